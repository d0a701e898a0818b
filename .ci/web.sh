#!/usr/bin/env bash
# The browser build: builds it (the libraries come from their cache when it is warm), checks its
# size budgets, serves it on loopback and plays it in Debian's chromium (tools/web/check.mjs).
# Prints one "N passed, N failed" line; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== browser build"
need=(chromium nodejs)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
start=$(date +%s)
bash tools/web/build.sh >/tmp/ricochet-web-build.log 2>&1 || { tail -40 /tmp/ricochet-web-build.log; echo "0 passed, 1 failed"; exit 1; }
echo "web: built in $(( $(date +%s) - start )) s"
( cd tools/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null )

passed=0 failed=0
budget() {  # name bytes limit
  if [ "$2" -le "$3" ]; then passed=$((passed + 1)); echo "PASS $1: $2 bytes (at most $3)";
  else failed=$((failed + 1)); echo "FAIL $1: $2 bytes, over $3"; fi
}
wasm=$(stat -c %s build/web/index.wasm)
wasm_gz=$(gzip -9c build/web/index.wasm | wc -c)
total=$(du -cb build/web/* | tail -1 | cut -f1)
budget "module size" "$wasm" $((5 * 1024 * 1024))
budget "module size gzipped" "$wasm_gz" $((2 * 1024 * 1024))
budget "all files" "$total" $((8 * 1024 * 1024))

# A free loopback port, then the server in the background until this script ends.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/tmp/ricochet-web-serve.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
set +e
node tools/web/check.mjs "http://127.0.0.1:$port/" | tee /tmp/ricochet-web-check.log | grep -v " passed, "
set -e
line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' /tmp/ricochet-web-check.log || echo "0 passed, 1 failed")
passed=$((passed + ${line%% passed*}))
f=${line#*passed, }
failed=$((failed + ${f%% failed*}))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
