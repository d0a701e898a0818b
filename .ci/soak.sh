#!/usr/bin/env bash
# Soak: a 50-level autoplay under ASan+UBSan with leak checks (the asan build, made by the step
# before), failing on any report; then the peak memory of a 300-level release autoplay against a
# 100-level one (medians of three runs each), which must stay within 5 %. The short run is long
# enough to have made once what the game makes on first use (arena themes and the like, about a
# megabyte by level 100), so what the two differ by is growth.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
jobs=$(nproc)
command -v python3 >/dev/null || { echo "soak: FAILED: python3 is missing (tools/install-deps.sh installs it)"; exit 1; }
[ -x build/asan/ricochet ] || { echo "soak: FAILED: build/asan/ricochet was not built (the sanitizer step builds it)"; exit 1; }
# The release build runs beside the sanitizer soak (one core): the step costs the longer of the two.
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target ricochet >build/release-build.log 2>&1 &
build=$!
trap 'kill "$build" 2>/dev/null || true' EXIT
python3 tools/ci/soak.py sanitizers build/asan/ricochet --levels "${SOAK_LEVELS:-50}"
wait "$build" || { echo "soak memory: FAILED: the release build failed"; tail -30 build/release-build.log; exit 1; }
python3 tools/ci/soak.py memory build/release/ricochet --short 100 --long 300 --runs 3 --limit 1.05
echo "== soak step took ${SECONDS} s"
