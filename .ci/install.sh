#!/usr/bin/env bash
# Install check: the release build installed into a temporary prefix plays a level headless from
# another folder, finding its installed assets with no option; the .desktop file and icon are there.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
cmake --preset release >/dev/null
# The game and the content it ships (made by the build), as an installed game has them.
cmake --build --preset release -j"$(nproc)" --target ricochet baked_content >/dev/null
bash tests/install/install_test.sh build/release
echo "== install check: release build installed and played, ${SECONDS} s"
