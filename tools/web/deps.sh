#!/usr/bin/env bash
# Builds the web build's libraries with emscripten from Debian's own sources, of the versions the
# desktop build links, into a cache folder named after those versions: a second build finds them
# there and compiles only the game. Prints the folder (an install prefix: include/, lib/) last.
#
# The sources come through `apt-get source` with an APT configuration of our own whose lists hold
# deb-src lines for the mirror the machine already uses; the machine's apt setup is not touched.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${RICOCHET_WEB_JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's own JavaScript tools need acorn from there

# Source package and version of each library, read off the installed -dev packages.
libs=(libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev libbullet-dev libsqlite3-dev
      libfmt-dev nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev libavcodec-dev libavformat-dev libswscale-dev)
declare -A src_version
# Raise the recipe number when a change here changes what is built.
key_text="recipe 1, emscripten $(dpkg-query -W -f='${Version}' emscripten)"
for p in "${libs[@]}"; do
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$p")
  src_version[${line%% *}]=${line#* }
  key_text+=" $line"
done
key=$(echo "$key_text" | sha256sum | cut -c1-16)
cache_root="${RICOCHET_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ricochet-web-deps}"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "web deps: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

# An interrupted build resumes: each library leaves a stamp in the prefix once installed.
work="$cache_root/work-$key"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src" "$prefix/include" "$prefix/lib"

# A private APT whose only sources are the deb-src twins of the machine's deb lines.
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: one deb-src line per suite of each "Types: deb" stanza on a Debian mirror.
    awk 'BEGIN{RS=""; FS="\n"} {
      types=""; uris=""; suites=""; comps=""; key="";
      for (i=1;i<=NF;i++) { split($i, kv, ": ");
        if (kv[1]=="Types") types=kv[2]; else if (kv[1]=="URIs") uris=kv[2];
        else if (kv[1]=="Suites") suites=kv[2]; else if (kv[1]=="Components") comps=kv[2];
        else if (kv[1]=="Signed-By") key=kv[2]; }
      opt = key != "" ? "[signed-by=" key "] " : "";
      if (types ~ /deb/ && uris ~ /debian/) { n=split(suites, s, " "); for (j=1;j<=n;j++) print "deb-src " opt uris " " s[j] " " comps } }' "$f"
  done
} | grep -E 'debian' | sort -u > "$work/apt/sources.list"
cat > "$work/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "$work/apt/none";
Dir::State::Lists "$work/apt/lists";
Dir::Cache::Archives "$work/apt/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$work/apt/apt.conf"
echo "web deps: fetching sources ($(wc -l < "$work/apt/sources.list") deb-src lines)" >&2
[ -f "$work/src/.fetched" ] || {
  apt-get update -qq >&2
  ( cd "$work/src"
    for s in libsdl2 libsdl2-mixer libsdl2-ttf freetype bullet sqlite3 fmtlib; do
      apt-get source -qq "$s=${src_version[$s]}" >/dev/null
    done
    touch .fetched )
}
unset APT_CONFIG
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
cmake_lib() {  # name source-dir cmake-options...
  local name=$1 dir=$2; shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  echo "web deps: $name" >&2
  emcmake cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 \
    || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 && cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 \
    || { tail -30 "$work/$name.log" >&2; exit 1; }
  touch "$prefix/.built-$name"
}

cmake_lib sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_lib freetype "$(srcdir 'freetype-2*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(srcdir 'libsdl2-ttf-2*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
# The game synthesises its sounds: the mixer needs no decoder of any format.
cmake_lib sdl2_mixer "$(srcdir 'libsdl2-mixer-2*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib bullet "$(srcdir 'bullet-3*')" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
cmake_lib fmt "$(srcdir 'fmtlib-*')" -DFMT_TEST=OFF -DFMT_DOC=OFF

# SQLite: the amalgamation is generated by the host's tools, then compiled for the web.
echo "web deps: sqlite" >&2
sq="$(srcdir 'sqlite3-3*')"
( mkdir -p "$work/build-sqlite-host" && cd "$work/build-sqlite-host" \
  && "$sq/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null ) >"$work/sqlite.log" 2>&1 \
  || { tail -30 "$work/sqlite.log" >&2; exit 1; }
emcc -O2 -c "$work/build-sqlite-host/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/build-sqlite-host/sqlite3.h" "$work/build-sqlite-host/sqlite3ext.h" "$prefix/include/"

# Header-only libraries: Debian's headers as installed; stb's image writer compiled once.
cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/glm /usr/include/stb "$prefix/include/"
# FFmpeg's headers only: the video code compiles, but the browser build opens no decoder.
for d in libavcodec libavformat libavutil libswscale; do
  cp -r "$(dirname "$(dpkg -L "${d}-dev" 2>/dev/null | grep "/$d/avconfig.h\|/$d/version.h" | head -1)")" "$prefix/include/"
done
printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' > "$work/stb.c"
emcc -O2 -c "$work/stb.c" -I"$prefix/include/stb" -o "$work/stb.o"
emar rcs "$prefix/lib/libstb.a" "$work/stb.o"

touch "$prefix/.complete"
rm -rf "$work"
echo "web deps: built in $prefix" >&2
echo "$prefix"
