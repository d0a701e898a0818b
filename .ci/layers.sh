#!/usr/bin/env bash
# The layers between the folders of src/, lowest first: a folder may include only itself and the
# folders below it, and only src/engine (with its own tests) may include SDL, GL, Bullet or
# SQLite. The tests of a layer (tests/<layer>/) keep to the same order, so a test cannot lean on
# code above what it tests. Includes count however they are written, "../x.h" as well.
# Prints the layers and every include that breaks them; exits non-zero on any.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

LAYERS=(engine sdk core ui platform ball level content economy scenes autoplay)
declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

# Every top-level folder of src/ must have its place, or a new one would go unchecked.
for d in src/*/; do
  d=$(basename "$d")
  if [ -z "${rank[$d]+x}" ]; then
    echo "layers: src/$d/ has no place in the layers (add it to LAYERS in .ci/layers.sh and the README)"
    exit 1
  fi
done
echo "layers (lowest first): ${LAYERS[*]}"

# The layer of a path under src/ or tests/ (tests/<layer>/ tests that layer); nothing for
# files outside the layers (tests/support; src/main.cpp sits above them all).
layer_of() {
  local rest=${1#*/}
  local first=${rest%%/*}
  layer=
  if [ "$rest" != "$first" ] && [ -n "${rank[$first]+x}" ]; then layer=$first; fi
}

bad=0
files=0
while IFS= read -r file; do
  files=$((files + 1))
  root=${file%%/*}
  layer_of "$file"
  top=$layer
  if [ -n "$top" ]; then
    own=${rank[$top]}
  elif [ "$root" = src ]; then
    own=${#LAYERS[@]}  # files directly in src/ (main.cpp) sit above every layer
  else
    continue  # tests/support: fixtures for every layer; one used above its layer fails to link
  fi
  dir=$(dirname "$file")
  while IFS=: read -r line included; do
    # Resolved as the compiler does: beside the file first ("../x/y.h" included), then from src/
    # (and, for tests, from tests/).
    if [ -e "$dir/$included" ]; then
      target=$dir/$included
      case $target in *./*) target=$(realpath -m --relative-to=. "$target") ;; esac
    elif [ -e "src/$included" ]; then
      target=src/$included
    elif [ "$root" = tests ] && [ -e "tests/$included" ]; then
      target=tests/$included
    else
      continue
    fi
    layer_of "$target"
    to=$layer
    [ -n "$to" ] || continue
    if [ "${rank[$to]}" -gt "$own" ]; then
      echo "  $file:$line: includes $included ($target), a higher layer than ${top:-src}"
      bad=$((bad + 1))
    fi
  done < <(grep -noE '^\s*#\s*include\s*"[^"]+"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/')
done < <(find src tests \( -name '*.h' -o -name '*.cpp' \) | sort)

# The engine's backends, by their headers.
backend='^\s*#\s*include\s*[<"](SDL2?/|SDL[_.a-z]|epoxy/|GL/|GLES[0-9]*/|KHR/|btBullet|Bullet[A-Za-z]*/|LinearMath/|sqlite3)'
while IFS= read -r hit; do
  echo "  $hit: a backend header outside src/engine"
  bad=$((bad + 1))
done < <(grep -rnE "$backend" src tests tools bench --include='*.h' --include='*.cpp' --include='*.hpp' |
           grep -vE '^(src/engine|tests/engine)/' || true)

elapsed=$(( $(date +%s) - start ))
if [ "$bad" -gt 0 ]; then
  echo "layers: FAILED, $bad include(s) break the layers (${files} files, ${elapsed}s)"
  exit 1
fi
echo "layers: ok, ${#LAYERS[@]} layers, ${files} files, 0 includes against the order (${elapsed}s)"
