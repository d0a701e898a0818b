#!/usr/bin/env bash
# Every test program of the dev build run as one process, whole and then shuffled. ctest gives
# each test a process of its own, which hides state one test leaves behind for the next; here a
# test sees whatever the tests before it in the program left. SHUFFLE_SEED re-runs one order.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
seed=${SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
jobs=${SHUFFLE_JOBS:-$(nproc)}
# The test preset's environment (CMakePresets.json), as ctest would give it.
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy RICOCHET_ASSETS="$PWD/assets"
# The programs CMake makes: one per folder of tests/ holding C++ sources (tests/engine/physics ->
# test_engine_physics), so a stale binary of a folder since removed is not run.
programs=()
while IFS= read -r dir; do
  rel=${dir#tests/}
  p=build/dev/test_${rel//\//_}
  [ -x "$p" ] || { echo "shuffle: FAILED: $p was not built (build the dev preset first)"; exit 1; }
  programs+=("$p")
done < <(find tests -name '*.cpp' -printf '%h\n' | sort -u)
[ "${#programs[@]}" -gt 0 ] || { echo "shuffle: FAILED: no test sources under tests/"; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run() {  # program, "whole" or "shuffled"
  local name log
  name=$(basename "$1")
  log="$3/$name.$2.log"
  if [ "$2" = whole ]; then "$1" >"$log" 2>&1; else "$1" --gtest_shuffle --gtest_random_seed="$4" >"$log" 2>&1; fi ||
    echo "$name $2: $(grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sed -E 's/^\[  FAILED  \] //; s/ \(.*//' | sort -u | tr '\n' ' ')"
}
export -f run
failures=$(for p in "${programs[@]}"; do printf '%s\n%s\n' "$p whole" "$p shuffled"; done |
  xargs -P "$jobs" -L 1 bash -c 'run "$0" "$1" "'"$logs"'" "'"$seed"'"')
if [ -n "$failures" ]; then
  echo "$failures" | sed 's/^/  /'
  echo "shuffle: FAILED: $(echo "$failures" | wc -l) run(s) of ${#programs[@]} programs failed (SHUFFLE_SEED=$seed re-runs this order)"
  exit 1
fi
echo "== shuffle: ${#programs[@]} test programs pass whole and shuffled (seed $seed), ${SECONDS} s"
