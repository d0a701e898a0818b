#!/usr/bin/env python3
"""Crash test: a headless game playing by itself is killed with SIGKILL at seeded random moments.

After every kill the data directory must hold what a player trusts it with: the preferences
database opens and passes PRAGMA integrity_check, the stored level never goes backwards, every
line of every analytics log is whole JSON, and the next game starts on it (its lock is gone with
the killed process, and nothing was moved aside as damaged).

  crash_test.py GAME [--kills N] [--seed S] [--data-dir DIR]

Prints one summary line; exits 1 on the first kill the data did not survive, with the random number seed to repeat that run.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

LEVEL_KEY = "RicochetLevel"


def fail(seed, kill, why):
    print(f"crash test: FAILED after kill {kill} (re-run with --seed {seed}): {why}")
    sys.exit(1)


def stored_level(db_path):
    # Read-only, so the check itself never checkpoints or repairs what the kill left.
    con = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0]
        row = con.execute("SELECT value FROM prefs WHERE name = ?", (LEVEL_KEY,)).fetchone()
    finally:
        con.close()
    return ok, (row[0] if row else 0)


def check_json_lines(data_dir):
    lines = 0
    for name in sorted(os.listdir(data_dir)):
        if not name.endswith(".jsonl"):
            continue
        with open(os.path.join(data_dir, name), "rb") as f:
            data = f.read()
        for number, line in enumerate(data.split(b"\n"), 1):
            if not line:
                continue
            try:
                if not isinstance(json.loads(line), dict):
                    return f"{name} line {number} is not a JSON object"
            except ValueError:
                return f"{name} line {number} is torn: {line[:80]!r}"
            lines += 1
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--kills", type=int, default=int(os.environ.get("CRASH_KILLS", "24")))
    ap.add_argument("--seed", type=int, default=int(os.environ.get("CRASH_SEED", str(random.SystemRandom().randrange(1 << 31)))))
    ap.add_argument("--data-dir")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        print(f"crash test: FAILED: no game at {args.game} (build it first)")
        sys.exit(1)

    rng = random.Random(args.seed)
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="ricochet-crash-")
    db_path = os.path.join(data_dir, "prefs.sqlite3")
    started = time.monotonic()
    highest = 0
    json_lines = 0
    kills = 0
    for kill in range(1, args.kills + 1):
        # Vary the run as well as the moment: each child plays its own seeded game.
        cmd = [args.game, "--headless", "--autoplay", "100000", "--data-dir", data_dir,
               "--seed", str(rng.randrange(1 << 32))]
        child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(rng.uniform(0.05, 1.5))
        if child.poll() is not None:
            err = child.stderr.read().decode(errors="replace").strip().splitlines()[-3:]
            fail(args.seed, kill, f"the game ended by itself with code {child.returncode} before the kill: {err}")
        child.send_signal(signal.SIGKILL)
        child.wait()
        err = child.stderr.read().decode(errors="replace")
        child.stderr.close()
        kills += 1
        if "moving it aside" in err or any(".corrupt-" in n for n in os.listdir(data_dir)):
            fail(args.seed, kill, "the game found the database damaged on start")
        if "another game is running" in err:
            fail(args.seed, kill, "the killed game's lock on the data directory outlived it")
        if not os.path.exists(db_path):
            continue  # killed before the first write: nothing stored yet
        try:
            ok, level = stored_level(db_path)
        except sqlite3.Error as e:
            fail(args.seed, kill, f"the database does not open: {e}")
        if ok != "ok":
            fail(args.seed, kill, f"integrity_check says {ok}")
        if level < highest:
            fail(args.seed, kill, f"the stored level went back from {highest} to {level}")
        highest = level
        lines = check_json_lines(data_dir)
        if isinstance(lines, str):
            fail(args.seed, kill, lines)
        json_lines = lines
    if highest == 0:
        fail(args.seed, kills, "no level was ever stored: the kills proved nothing")
    seconds = time.monotonic() - started
    print(f"crash test: {kills} of {args.kills} kills survived (seed {args.seed}; stored level 0 -> {highest}, "
          f"{json_lines} analytics lines whole) in {seconds:.0f} s")
    if not args.data_dir:
        subprocess.run(["rm", "-rf", data_dir], check=False)


if __name__ == "__main__":
    main()
