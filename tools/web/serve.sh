#!/usr/bin/env bash
# Serves the browser build (build/web, made by tools/web/build.sh) on loopback only:
#   bash tools/web/serve.sh [PORT]   then open http://127.0.0.1:PORT/ (default 8080)
set -euo pipefail
cd "$(dirname "$0")/../.."
port="${1:-8080}"
[ -f build/web/index.html ] || { echo "serve: no build/web/index.html; run bash tools/web/build.sh first" >&2; exit 1; }
echo "serve: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
