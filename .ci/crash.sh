#!/usr/bin/env bash
# Crash test: a headless game playing by itself is killed with SIGKILL at seeded random moments
# and at its reward moments (the win screen before and after its x5 advert, inside the chest game,
# the shop's free coins); after each kill the database is sound, the stored level never went
# back, every analytics line is whole, the stored money is never below what the game promised,
# and a chest game killed midway comes back with its attempts. CRASH_KILLS (default 24) and
# CRASH_SEED (to re-run a failure) tune it.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
command -v python3 >/dev/null || { echo "crash test: FAILED: python3 is missing (tools/install-deps.sh installs it)"; exit 1; }
[ -x build/dev/ricochet ] || { echo "crash test: FAILED: build/dev/ricochet was not built"; exit 1; }
python3 tools/ci/crash_test.py build/dev/ricochet
echo "== crash test step took ${SECONDS} s"
