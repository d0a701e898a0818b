#!/usr/bin/env bash
# Builds the browser version into build/web/ (index.html and the module's files) with Debian's
# emscripten. The libraries are built once into a cache (tools/web/deps.sh); after that only the
# game compiles. Serve the folder with tools/web/serve.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${RICOCHET_WEB_JOBS:-6}"
need=(emscripten dpkg-dev fonts-dejavu-core libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev libbullet-dev
      libsqlite3-dev libfmt-dev nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev libavcodec-dev libavformat-dev
      libswscale-dev cmake make)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web build: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JavaScript tools find acorn there
RICOCHET_WEB_DEPS="$(bash tools/web/deps.sh | tail -1)"
export RICOCHET_WEB_DEPS
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
ls -l build/web
