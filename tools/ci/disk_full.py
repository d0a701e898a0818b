#!/usr/bin/env python3
"""Disk-full run: the game plays on a data directory whose file system fills up, then frees again.

  disk_full.py GAME MOUNTED_DIR [--levels 20]

MOUNTED_DIR is an empty small file system of its own (a tmpfs; .ci/disk_full.sh mounts one). The
run stores some progress, fills the disk, plays on while nothing can be saved, frees the disk, and
checks: the game kept playing every level, said once that saving failed (and that it works again),
lost nothing already stored, and saved everything once space returned.
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

LEVEL_KEY = "RicochetLevel"


def fail(why):
    print(f"disk full: FAILED: {why}")
    sys.exit(1)


def stored_level(data):
    con = sqlite3.connect(f"file:{os.path.join(data, 'prefs.sqlite3')}?mode=ro", uri=True)
    try:
        if con.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            fail("the database fails its integrity check")
        row = con.execute("SELECT value FROM prefs WHERE name = ?", (LEVEL_KEY,)).fetchone()
        return row[0] if row else 0
    finally:
        con.close()


def fill(path):
    chunk = b"\0" * 65536
    with open(path, "wb", buffering=0) as f:
        try:
            while True:
                f.write(chunk)
        except OSError:
            pass
        try:  # the last few bytes too
            while True:
                f.write(b"\0")
        except OSError:
            pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("data")
    ap.add_argument("--levels", type=int, default=20)
    args = ap.parse_args()
    started = time.monotonic()
    data = args.data
    if os.listdir(data):
        fail(f"{data} is not empty")

    first = subprocess.run([args.game, "--headless", "--autoplay", "3", "--data-dir", data, "--seed", "3"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    before = stored_level(data)
    if first.returncode != 0 or before < 3:
        fail(f"the first run did not store its progress (exit {first.returncode}, level {before})")

    filler = os.path.join(data, "filler")
    fill(filler)
    with tempfile.TemporaryFile() as err:
        cmd = [args.game, "--headless", "--autoplay", str(args.levels), "--data-dir", data, "--seed", "4"]
        child = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=err)
        deadline = time.monotonic() + 60
        while b"PREFS: cannot write" not in (err.seek(0) or err.read()):
            if child.poll() is not None or time.monotonic() > deadline:
                child.kill()
                fail("the game never said that saving failed on the full disk")
            time.sleep(0.02)
        # Let it play a while on the full disk before space returns.
        time.sleep(1.0)
        if child.poll() is not None:
            fail("the game ended before space returned: play it longer (--levels)")
        during = stored_level(data)
        os.remove(filler)
        out, _ = child.communicate(timeout=300)
        err.seek(0)
        log = err.read().decode(errors="replace")

    if child.returncode != 0:
        fail(f"the game exited with {child.returncode}:\n" + "\n".join(log.splitlines()[-20:]))
    lines = [l for l in out.decode().splitlines() if l.startswith("{")]
    report = json.loads(lines[-1]) if lines else {}
    won = report.get("levels_won", 0)
    played = report.get("levels_played", 0)
    failures = log.count("PREFS: cannot write")
    after = stored_level(data)
    if during < before:
        fail(f"stored progress was lost while the disk was full: level {before} -> {during}")
    if played < args.levels:
        fail(f"the game stopped playing: {played} of {args.levels} levels played")
    if failures != 1:
        fail(f"saving failures were reported {failures} times, not once")
    if "works again" not in log:
        fail("the game never said that saving works again")
    if os.environ.get("DISK_FULL_VERBOSE"):
        print(log)
    if after != before + won:
        fail(f"not everything was saved when space returned: level {after}, expected {before + won}")
    if os.environ.get("DISK_FULL_VERBOSE"):
        print(log)
    print(f"disk full: {played} levels played through a full disk, the failed saving said once, stored level {before} kept, "
          f"level {after} saved once space returned, in {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()
