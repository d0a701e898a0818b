#!/usr/bin/env python3
"""Soak: a long autoplay under AddressSanitizer + UndefinedBehaviorSanitizer with leak checks, and
the peak memory of a long release autoplay against a short one.

  soak.py sanitizers ASAN_GAME [--levels 50]
  soak.py memory RELEASE_GAME [--short 100] [--long 300] [--runs 3] [--limit 1.05]

Each prints one summary line and exits 1 when the promise is broken.
"""
import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w+Sanitizer")


def autoplay(game, levels, env=None, seed=5):
    """Runs one headless autoplay on a fresh data directory: (exit status, peak RSS in KB, report, stderr)."""
    with tempfile.TemporaryDirectory(prefix="ricochet-soak-") as data:
        cmd = [game, "--headless", "--autoplay", str(levels), "--data-dir", data, "--seed", str(seed)]
        child = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        out, err = child.communicate()
        status = child.returncode
    lines = [l for l in out.decode(errors="replace").splitlines() if l.startswith("{")]
    report = json.loads(lines[-1]) if lines else None
    return status, report, err.decode(errors="replace")


def peak_rss_kb(game, levels, seed=5):
    with tempfile.TemporaryDirectory(prefix="ricochet-soak-") as data:
        cmd = [game, "--headless", "--autoplay", str(levels), "--data-dir", data, "--seed", str(seed)]
        child = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        out = child.stdout.read()
        # wait4 gives this child's own peak, not the largest over every child the script ran.
        _, status, usage = os.wait4(child.pid, 0)
    lines = [l for l in out.decode(errors="replace").splitlines() if l.startswith("{")]
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss, (json.loads(lines[-1]) if lines else None)


def need(game):
    if not os.access(game, os.X_OK):
        print(f"soak: FAILED: no game at {game} (build it first)")
        sys.exit(1)


def sanitizers(args):
    need(args.game)
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = "detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23"
    env["LSAN_OPTIONS"] = "exitcode=23"
    env["UBSAN_OPTIONS"] = "halt_on_error=1:print_stacktrace=1"
    started = time.monotonic()
    status, report, err = autoplay(args.game, args.levels, env)
    seconds = time.monotonic() - started
    found = REPORT.search(err)
    played = report.get("levels_played", 0) if report else 0
    if status != 0 or found or played < args.levels:
        tail = "\n".join(err.splitlines()[-30:])
        print(f"soak: FAILED: exit {status}, {played} of {args.levels} levels played"
              f"{', sanitizer report' if found else ''}\n{tail}")
        sys.exit(1)
    print(f"soak: {played} levels soaked under ASan+UBSan with leak checks, no report, in {seconds:.0f} s")


def memory(args):
    need(args.game)
    started = time.monotonic()
    # A first run fills the content and clip caches, so no measured run pays for a cold one.
    peak_rss_kb(args.game, 1)
    # A run's peak moves by a megabyte or so from run to run (which library pages it happens to
    # touch), a few per cent of the whole: the median of a few runs of each length, side by side.
    lengths = [args.short] * args.runs + [args.long] * args.runs
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(lengths)) as pool:
        results = list(pool.map(lambda levels: peak_rss_kb(args.game, levels), lengths))
    peaks = {args.short: [], args.long: []}
    for levels, (status, peak, report) in zip(lengths, results):
        played = report.get("levels_played", 0) if report else 0
        if status != 0 or played < levels:
            print(f"soak memory: FAILED: the {levels}-level autoplay ended with {status} after {played} levels")
            sys.exit(1)
        peaks[levels].append(peak)
    short, long = statistics.median(peaks[args.short]), statistics.median(peaks[args.long])
    ratio = long / short
    seconds = time.monotonic() - started
    runs = lambda levels: ", ".join(f"{p / 1024:.1f}" for p in sorted(peaks[levels]))
    line = (f"soak memory: median peak {long / 1024:.1f} MB over {args.long} levels ({runs(args.long)}) / "
            f"{short / 1024:.1f} MB over {args.short} ({runs(args.short)}) = ratio {ratio:.3f} "
            f"(limit {args.limit}) in {seconds:.0f} s")
    if ratio > args.limit:
        print(line.replace("soak memory:", "soak memory: FAILED:"))
        sys.exit(1)
    print(line)


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="what", required=True)
    s = sub.add_parser("sanitizers")
    s.add_argument("game")
    s.add_argument("--levels", type=int, default=50)
    m = sub.add_parser("memory")
    m.add_argument("game")
    m.add_argument("--short", type=int, default=100)
    m.add_argument("--long", type=int, default=300)
    m.add_argument("--runs", type=int, default=3)
    m.add_argument("--limit", type=float, default=1.05)
    args = ap.parse_args()
    sanitizers(args) if args.what == "sanitizers" else memory(args)


if __name__ == "__main__":
    main()
