#!/usr/bin/env python3
"""Crash test: a headless game playing by itself is killed with SIGKILL at seeded random moments
and at the moments it promises a reward.

After every kill the data directory must hold what a player trusts it with: the preferences
database opens and passes PRAGMA integrity_check, the stored level never goes backwards, every
line of every analytics log is whole JSON, and the next game starts on it (its lock is gone with
the killed process, and nothing was moved aside as damaged).

Rewards: the kills also aim at the win screen before and after its x5 advert pays, inside the
chest game and at the shop's free coins, by watching the game's log on stderr. The game logs
every change of the wallet ("MONEY: +110 -> 1234", a spend before it is stored, a gain after)
and every reward it promises ("WIN: level 4 pays 110", "WIN: x5 pays 550", "CHEST: a box holds
75 coins", "SHOP: free coins: 100 paid"). After each kill the stored money must be at least what
the run started with plus every reward it promised less every spend, and each promise must have
been in the wallet before it was made. A kill inside a chest game must leave its attempts stored,
and the next run must come back to that chest game with them.

  crash_test.py GAME [--kills N] [--seed S] [--data-dir DIR]

Prints one summary line; exits 1 on the first kill the data did not survive, with the random number seed to repeat that run.
"""
import argparse
import re
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

LEVEL_KEY = "RicochetLevel"
MONEY_KEY = "RicochetMoney"
CHEST_KEY = "RicochetChestAttemptsLeft"
START_MONEY = 100  # the wallet's balance before anything was ever stored

# What a run's log says about its rewards (the game's own lines, see its wallet, chest and screens).
MONEY_LINE = re.compile(r"\] MONEY: ([+-]\d+) -> (\d+)$")
WIN_LINE = re.compile(r"\] WIN: level \d+ pays (\d+)$")
X5_LINE = re.compile(r"\] WIN: x\d+ pays (\d+)$")
BOX_LINE = re.compile(r"\] CHEST: a box holds (\d+) coins$")
COINS_LINE = re.compile(r"\] SHOP: free coins: (\d+) paid$")
ATTEMPTS_LINE = re.compile(r"\] CHEST: (\d+) attempts left$")
CHEST_START_LINE = re.compile(r"\] CHEST: a chest game starts$")
CHEST_BACK_LINE = re.compile(r"\] CHEST: an unfinished chest game comes back with (\d+) attempts$")
CHEST_OVER_LINE = re.compile(r"\] CHEST: chest game over$")

# Where a kill aims: a random moment, or just after the line that marks a reward moment.
TARGETS = {
    "random": None,
    "win": WIN_LINE,
    "x5": X5_LINE,
    "chest": ATTEMPTS_LINE,
    "coins": COINS_LINE,
}
TARGET_WAIT_SECONDS = 8.0  # a run that does not reach its moment by then is killed anyway
COMEBACK_WAIT_SECONDS = 10.0


def fail(seed, kill, why):
    print(f"crash test: FAILED after kill {kill} (re-run with --seed {seed}): {why}")
    sys.exit(1)


def stored(db_path):
    """integrity_check's answer and the stored level, money and chest attempts (None if absent)."""
    # Read-only, so the check itself never checkpoints or repairs what the kill left.
    con = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0]
        values = {}
        for key in (LEVEL_KEY, MONEY_KEY, CHEST_KEY):
            row = con.execute("SELECT value FROM prefs WHERE name = ?", (key,)).fetchone()
            values[key] = row[0] if row else None
    finally:
        con.close()
    return ok, values


class Run:
    """One child game, its stderr read line by line as it comes."""

    def __init__(self, cmd):
        self.child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.lines = []
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.child.stderr:
            with self.changed:
                self.lines.append(raw.decode(errors="replace").rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_for(self, pattern, seconds, start=0):
        """The index of the first line from `start` on matching `pattern`, or None by the deadline."""
        deadline = time.monotonic() + seconds
        with self.changed:
            seen = start
            while True:
                for i in range(seen, len(self.lines)):
                    if pattern.search(self.lines[i]):
                        return i
                seen = len(self.lines)
                left = deadline - time.monotonic()
                if left <= 0 or self.child.poll() is not None:
                    return None
                self.changed.wait(left)

    def kill(self):
        self.child.send_signal(signal.SIGKILL)
        self.child.wait()
        self.reader.join()
        self.child.stderr.close()


def read_rewards(lines, start_money, tally):
    """What the run's log promised: (the least money it may have stored, an error or None, the
    moment the kill hit, whether it was inside a chest game, the attempts last said there).
    `tally` counts the promises and their coins."""
    least = start_money
    last_gain = None  # the wallet's last line, when it was a gain: (amount, index)
    win_reward = 0
    moment = "other"
    in_chest = False
    attempts = None
    for i, line in enumerate(lines):
        m = MONEY_LINE.search(line)
        if m:
            delta = int(m.group(1))
            if delta < 0:
                least += delta
                last_gain = None
            else:
                last_gain = delta
            moment = "other"
            continue
        promise = None
        for pattern, kind in ((WIN_LINE, "win"), (X5_LINE, "x5"), (BOX_LINE, "chest"), (COINS_LINE, "coins")):
            m = pattern.search(line)
            if m:
                promise = (kind, int(m.group(1)))
                break
        if promise:
            kind, amount = promise
            gain = amount - win_reward if kind == "x5" else amount
            if kind == "win":
                win_reward = amount
            elif kind == "x5":
                win_reward = amount
            if last_gain != gain:
                return least, f"{line.split('] ', 1)[-1]!r} was promised before the wallet had it", moment, in_chest, attempts
            least += gain
            tally["promises"] += 1
            tally["coins"] += gain
            last_gain = None
            moment = kind
            continue
        if CHEST_START_LINE.search(line):
            in_chest = True
        m = CHEST_BACK_LINE.search(line)
        if m:
            in_chest, attempts = True, int(m.group(1))
        m = ATTEMPTS_LINE.search(line)
        if m and in_chest:
            attempts = int(m.group(1))
            moment = "chest"
        if CHEST_OVER_LINE.search(line):
            in_chest, attempts = False, None
            moment = "other"
    if in_chest:
        moment = "chest"
    return least, None, moment, in_chest, attempts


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
    hits = {kind: 0 for kind in TARGETS if kind != "random"}
    chest_back = 0
    money = START_MONEY
    owed_chest = None  # attempts the next run must come back to a chest game with
    tally = {"promises": 0, "coins": 0}
    targets = list(TARGETS)
    for kill in range(1, args.kills + 1):
        target = targets[(kill - 1) % len(targets)]
        # Vary the run as well as the moment: each child plays its own seeded game.
        cmd = [args.game, "--headless", "--autoplay", "100000", "--data-dir", data_dir,
               "--seed", str(rng.randrange(1 << 32))]
        delay = rng.uniform(0.05, 1.5)
        aim_delay = rng.uniform(0.0, 0.004)
        run = Run(cmd)
        after = 0
        if owed_chest is not None:
            back = run.wait_for(CHEST_BACK_LINE, COMEBACK_WAIT_SECONDS)
            if back is None:
                run.kill()
                fail(args.seed, kill, f"the game did not come back to the chest game it was killed in ({owed_chest} attempts)")
            if any(WIN_LINE.search(l) or MONEY_LINE.search(l) for l in run.lines[:back]):
                run.kill()
                fail(args.seed, kill, "the game played on before coming back to the chest game it was killed in")
            shown = int(CHEST_BACK_LINE.search(run.lines[back]).group(1))
            if shown != owed_chest:
                run.kill()
                fail(args.seed, kill, f"the chest game came back with {shown} attempts, not the {owed_chest} it kept")
            chest_back += 1
            after = back + 1
        if TARGETS[target] is None:
            time.sleep(delay)
        elif run.wait_for(TARGETS[target], TARGET_WAIT_SECONDS, after) is not None:
            time.sleep(aim_delay)
        if run.child.poll() is not None:
            fail(args.seed, kill, f"the game ended by itself with code {run.child.returncode} before the kill: {run.lines[-3:]}")
        run.kill()
        kills += 1
        err = "\n".join(run.lines)
        if "moving it aside" in err or any(".corrupt-" in n for n in os.listdir(data_dir)):
            fail(args.seed, kill, "the game found the database damaged on start")
        if "another game is running" in err:
            fail(args.seed, kill, "the killed game's lock on the data directory outlived it")
        if not os.path.exists(db_path):
            continue  # killed before the first write: nothing stored yet
        try:
            ok, values = stored(db_path)
        except sqlite3.Error as e:
            fail(args.seed, kill, f"the database does not open: {e}")
        if ok != "ok":
            fail(args.seed, kill, f"integrity_check says {ok}")
        level = values[LEVEL_KEY] or 0
        if level < highest:
            fail(args.seed, kill, f"the stored level went back from {highest} to {level}")
        highest = level
        lines = check_json_lines(data_dir)
        if isinstance(lines, str):
            fail(args.seed, kill, lines)
        json_lines = lines

        least, why, moment, in_chest, attempts = read_rewards(run.lines, money, tally)
        if why:
            fail(args.seed, kill, why)
        kept = values[MONEY_KEY] if values[MONEY_KEY] is not None else START_MONEY
        if kept < least:
            fail(args.seed, kill, f"the stored money {kept} is below the {least} the game had promised (at {moment})")
        money = kept
        if moment in hits:
            hits[moment] += 1
        owed_chest = None
        if in_chest:
            left = values[CHEST_KEY]
            if left is None:
                fail(args.seed, kill, "killed inside a chest game, whose attempts were not kept")
            if attempts is not None and left < attempts:
                fail(args.seed, kill, f"the chest game kept {left} attempts where it showed {attempts}")
            owed_chest = left
    if highest == 0:
        fail(args.seed, kills, "no level was ever stored: the kills proved nothing")
    seconds = time.monotonic() - started
    moments = ", ".join(f"{kind} {n}" for kind, n in hits.items())
    print(f"crash test: {kills} of {args.kills} kills survived (seed {args.seed}; stored level 0 -> {highest}, "
          f"{json_lines} analytics lines whole; kills at rewards: {moments}; {tally['promises']} rewards of "
          f"{tally['coins']} coins promised, the stored money never below them; "
          f"{chest_back} chest games came back with their attempts) in {seconds:.0f} s")
    if not args.data_dir:
        subprocess.run(["rm", "-rf", data_dir], check=False)


if __name__ == "__main__":
    main()
