#!/usr/bin/env bash
# Installs a build into a temporary prefix and plays one level with the installed binary, started
# from an unrelated folder, with no option pointing at the assets: it must find its own.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR}
prefix=$(mktemp -d)
data=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$data" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/ricochet share/applications/ricochet.desktop share/icons/hicolor/256x256/apps/ricochet.png \
         share/ricochet/assets/Resources/Levels/LevelData0.json share/ricochet/assets/Resources/Videos; do
  [ -e "$prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
# A build that makes the shipped content installs it with the assets, so a first start paints nothing.
if [ -d "$build/baked" ]; then
  ls "$prefix/share/ricochet/assets/Baked/"*.bin >/dev/null 2>&1 || { echo "install: the content the build made is not installed"; exit 1; }
fi
grep -q '^Exec=ricochet$' "$prefix/share/applications/ricochet.desktop" || { echo "install: the .desktop file does not start ricochet"; exit 1; }
cd "$elsewhere"
version=$(env -u RICOCHET_ASSETS "$prefix/bin/ricochet" --version)
[[ "$version" =~ ^ricochet\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "install: --version said '$version'"; exit 1; }
env -u RICOCHET_ASSETS "$prefix/bin/ricochet" --help | grep -q '^Usage: ricochet \[OPTIONS\]' || { echo "install: --help has no usage line"; exit 1; }
out=$(env -u RICOCHET_ASSETS "$prefix/bin/ricochet" --headless --autoplay 1 --data-dir "$data" 2>/dev/null)
echo "$out" | grep -q '"levels_played":1' || { echo "install: the installed game did not play a level: $out"; exit 1; }
grep -q "APP: assets from $prefix/share/ricochet/assets" "$data/ricochet.log" || {
  echo "install: the installed game did not use its installed assets:"; grep 'assets from' "$data/ricochet.log"; exit 1; }
echo "install: ok ($version, one level played from $prefix)"
