#!/usr/bin/env bash
# Crash test: a headless game playing by itself is killed with SIGKILL at seeded random moments;
# after each kill the database is sound, the stored level never went back and every analytics
# line is whole. CRASH_KILLS (default 24) and CRASH_SEED (to re-run a failure) tune it.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
command -v python3 >/dev/null || { echo "crash test: FAILED: python3 is missing (tools/install-deps.sh installs it)"; exit 1; }
[ -x build/dev/ricochet ] || { echo "crash test: FAILED: build/dev/ricochet was not built"; exit 1; }
python3 tools/ci/crash_test.py build/dev/ricochet
echo "== crash test step took ${SECONDS} s"
