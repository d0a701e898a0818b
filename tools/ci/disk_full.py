#!/usr/bin/env python3
"""Disk-full run: the game plays on a data directory whose file system fills up, then frees again.

  disk_full.py GAME MOUNTED_DIR [--levels 20]

MOUNTED_DIR is an empty small file system of its own (a tmpfs; .ci/disk_full.sh mounts one). The
run stores some progress, fills the disk, plays on while nothing can be saved, frees the disk, and
checks: the game kept playing every level, said once that saving failed (and that it works again),
lost nothing already stored, and saved everything once space returned. Then it starts a game on
the full disk, frees it while that game plays, and checks the same. All along, the database's
log (-wal) must stay under WAL_LIMIT bytes: on a small disk the journal must not take the room.
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

LEVEL_KEY = "RicochetLevel"
WAL_LIMIT = 256 * 1024  # the store checkpoints every 16 pages and cuts the log back to 64 KiB


def fail(why):
    print(f"disk full: FAILED: {why}")
    sys.exit(1)


def stored_level(data):
    path = os.path.join(data, "prefs.sqlite3")
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        return 0  # nothing saved yet
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        if con.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            fail("the database fails its integrity check")
        if not con.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone():
            return 0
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

    # The log's size, sampled while the games run.
    wals = [os.path.join(data, "prefs.sqlite3-wal"), os.path.join(data, "fresh", "prefs.sqlite3-wal")]
    largest_wal = [0]
    stop = threading.Event()

    def watch():
        while not stop.is_set():
            for wal in wals:
                try:
                    largest_wal[0] = max(largest_wal[0], os.path.getsize(wal))
                except OSError:
                    pass
            time.sleep(0.01)

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()

    filler = os.path.join(data, "filler")
    played, after = play_through_full_disk(args, data, filler, before, fill_first=False, seed=4)
    # A game started on the full disk: it reads the progress, plays, and saves once space returns.
    played2, after2 = play_through_full_disk(args, data, filler, after, fill_first=True, seed=5)
    # The same with no progress yet: the database cannot even be made at start.
    fresh = os.path.join(data, "fresh")
    os.mkdir(fresh)
    played3, after3 = play_through_full_disk(args, fresh, filler, 0, fill_first=True, seed=6)
    stop.set()
    watcher.join()
    if largest_wal[0] > WAL_LIMIT:
        fail(f"the database log reached {largest_wal[0]} bytes, more than {WAL_LIMIT}")
    print(f"disk full: {played} levels played through a full disk, the failed saving said once, stored level {before} kept, "
          f"level {after} saved once space returned; started on a full disk: {played2} levels, level {after2} saved "
          f"once space returned, and from nothing {played3} levels, level {after3} saved; log at most {largest_wal[0] // 1024} KiB (limit {WAL_LIMIT // 1024}); "
          f"in {time.monotonic() - started:.0f} s")


def play_through_full_disk(args, data, filler, before, fill_first, seed):
    """Plays --levels levels with the disk full for a while: filled before the game starts
    (fill_first) or once it is playing. Returns the levels played and the stored level after."""
    if fill_first:
        fill(filler)
    with tempfile.TemporaryFile() as err:
        cmd = [args.game, "--headless", "--autoplay", str(args.levels), "--data-dir", data, "--seed", str(seed)]
        child = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=err)
        if not fill_first:
            # Let it save a little first, then fill the disk under it.
            time.sleep(0.2)
            fill(filler)
        deadline = time.monotonic() + 60
        while b"PREFS: cannot write" not in (err.seek(0) or err.read()):
            if child.poll() is not None or time.monotonic() > deadline:
                child.kill()
                fail("the game never said that saving failed on the full disk")
            time.sleep(0.02)
        # Let it play a while on the full disk before space returns (a level takes under 0.1 s).
        time.sleep(0.5)
        if child.poll() is not None:
            fail("the game ended before space returned: play it longer (--levels)")
        during = stored_level(data)
        os.remove(filler)
        out, _ = child.communicate(timeout=300)
        err.seek(0)
        log = err.read().decode(errors="replace")

    where = "started on a full disk" if fill_first else "the disk filled while playing"
    if child.returncode != 0:
        fail(f"{where}: the game exited with {child.returncode}:\n" + "\n".join(log.splitlines()[-20:]))
    lines = [l for l in out.decode().splitlines() if l.startswith("{")]
    report = json.loads(lines[-1]) if lines else {}
    won = report.get("levels_won", 0)
    played = report.get("levels_played", 0)
    failures = log.count("PREFS: cannot write")
    after = stored_level(data)
    if os.environ.get("DISK_FULL_VERBOSE"):
        print(log)
    if during < before:
        fail(f"{where}: stored progress was lost while the disk was full: level {before} -> {during}")
    if played < args.levels:
        fail(f"{where}: the game stopped playing: {played} of {args.levels} levels played")
    if failures != 1:
        fail(f"{where}: saving failures were reported {failures} times, not once")
    if "works again" not in log:
        fail(f"{where}: the game never said that saving works again")
    if after != before + won:
        fail(f"{where}: not everything was saved when space returned: level {after}, expected {before + won}")
    return played, after


if __name__ == "__main__":
    main()
