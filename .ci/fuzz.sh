#!/usr/bin/env bash
# Fuzzing: the level loader, the preferences reader, the clip-facts reader and the content-cache
# reader under libFuzzer with ASan+UBSan (clang). First every committed regression input
# (fuzz/regressions/<target>/) runs once, then each target fuzzes for FUZZ_SECONDS (default 60;
# all at once) from the committed seed corpus. A crash
# leaves its input in build/fuzz/artifacts/<target>/: fix the fault, then commit the input under
# fuzz/regressions/<target>/ so it is checked on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
jobs=$(nproc)
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-$RANDOM}
targets=(level_loader prefs_reader clip_facts content_cache)
command -v clang++ >/dev/null || { echo "fuzz: FAILED: clang++ is missing (tools/install-deps.sh installs clang)"; exit 1; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null
build_seconds=$SECONDS

regressions=0
for t in "${targets[@]}"; do
  inputs=()
  [ -d "fuzz/regressions/$t" ] && while IFS= read -r -d '' f; do inputs+=("$f"); done \
    < <(find "fuzz/regressions/$t" -type f ! -name '*.md' -print0)
  [ ${#inputs[@]} -eq 0 ] && continue
  if ! "build/fuzz/fuzz_$t" "${inputs[@]}" >"build/fuzz/regressions-$t.log" 2>&1; then
    echo "fuzz: FAILED: a committed regression input of $t crashes again"
    tail -40 "build/fuzz/regressions-$t.log"
    exit 1
  fi
  regressions=$((regressions + ${#inputs[@]}))
done

pids=()
for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] || { echo "fuzz: FAILED: no seed corpus in fuzz/corpus/$t"; exit 1; }
  work="build/fuzz/corpus/$t"
  mkdir -p "$work" "build/fuzz/artifacts/$t"
  dirs=("$work" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  "build/fuzz/fuzz_$t" -max_total_time="$seconds" -seed="$seed" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/artifacts/$t/" "${dirs[@]}" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done
summary=()
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    echo "fuzz: FAILED: $t crashed (seed $seed); input in build/fuzz/artifacts/$t/:"
    ls "build/fuzz/artifacts/$t/"
    grep -v '^#' "build/fuzz/$t.log" | tail -40
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$t.log")
  [ -n "$runs" ] || { echo "fuzz: FAILED: $t printed no statistics"; tail -20 "build/fuzz/$t.log"; exit 1; }
  summary+=("$t $runs runs")
done
[ $status -eq 0 ] || exit 1
echo "fuzz: $(IFS=,; echo "${summary[*]}" | sed 's/,/, /g') (${seconds} s each, seed $seed, ${regressions} regression inputs ok)"
echo "== fuzz step took ${SECONDS} s (build ${build_seconds} s)"
