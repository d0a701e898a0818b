#!/usr/bin/env bash
# The layers between the folders of src/, lowest first: a folder may include only itself and the
# folders below it, and only src/engine (with its own tests) may include SDL, GL, Bullet or
# SQLite. Prints the layers and every include that breaks them; exits non-zero on any.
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

bad=0
files=0
while IFS= read -r file; do
  files=$((files + 1))
  top=${file#src/}
  top=${top%%/*}
  own=${rank[$top]:-${#LAYERS[@]}}  # files directly in src/ (main.cpp) sit above every layer
  while IFS=: read -r line included; do
    to=${included%%/*}
    [ -n "${rank[$to]+x}" ] || continue
    if [ "${rank[$to]}" -gt "$own" ]; then
      echo "  $file:$line: includes $included, a higher layer than $top"
      bad=$((bad + 1))
    fi
  done < <(grep -noE '^\s*#\s*include\s*"[^"]+"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/')
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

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
