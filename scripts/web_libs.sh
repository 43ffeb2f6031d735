#!/usr/bin/env bash
# Builds the game's libraries for the web, once, from Debian's own source
# packages: SDL2, FreeType, HarfBuzz, SDL2_ttf, SDL2_image (its built-in
# PNG and SVG decoders) and SDL2_mixer (WAV only), each as a static library
# made with `emcmake cmake`. Emscripten's own ports would download their
# sources; these need only apt's deb-src entry (scripts/web_deps.sh).
#
#   scripts/web_libs.sh CACHE_DIR [JOBS]
#
# The libraries go to CACHE_DIR/prefix; a library whose stamp names the same
# source version and build flags is not built again. Any failure stops the
# script with a message and a non-zero status.
set -euo pipefail

cache=${1:?usage: web_libs.sh CACHE_DIR [JOBS]}
jobs=${2:-6}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
mkdir -p "$cache/src" "$cache/build" "$prefix"

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcmake >/dev/null || { echo "web libs: emcmake is missing; run scripts/web_deps.sh" >&2; exit 1; }

fail() { echo "web libs: $*" >&2; exit 1; }

# The source folder of a Debian source package, fetched and unpacked (with
# Debian's patches) when it is not there yet.
source_dir() {
  local package=$1 version dir
  version=$(apt-cache showsrc "$package" 2>/dev/null | awk '/^Version:/ { print $2; exit }')
  [ -n "$version" ] || fail "apt knows no source package '$package' (is there a deb-src entry? run scripts/web_deps.sh)"
  dir=$cache/src/$package-$version
  if [ ! -f "$dir/CMakeLists.txt" ]; then
    rm -rf "$dir" "$cache/src/fetch-$package"
    mkdir -p "$cache/src/fetch-$package"
    local log=$cache/src/fetch-$package.log
    (cd "$cache/src/fetch-$package" && apt-get source -q --download-only "$package=$version") >"$log" 2>&1 ||
      { cat "$log" >&2; fail "cannot fetch the source package $package $version"; }
    dpkg-source -x --no-check "$cache/src/fetch-$package/"*.dsc "$dir" >>"$log" 2>&1 ||
      { cat "$log" >&2; fail "cannot unpack the source package $package $version"; }
    rm -rf "$cache/src/fetch-$package"
  fi
  echo "$dir"
}

# build PACKAGE LIBRARY_FILE CMAKE_OPTIONS...
build() {
  local package=$1 library=$2
  shift 2
  local dir stamp want
  dir=$(source_dir "$package")
  stamp=$prefix/$package.stamp
  want="$(basename "$dir") $*"
  if [ -f "$prefix/lib/$library" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
    return 0
  fi
  echo "web libs: building $(basename "$dir")" >&2
  rm -rf "$cache/build/$package"
  emcmake cmake -S "$dir" -B "$cache/build/$package" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$package.configure.log" 2>&1 ||
    { tail -40 "$cache/build/$package.configure.log" >&2; fail "configuring $package failed"; }
  cmake --build "$cache/build/$package" -j "$jobs" >"$cache/build/$package.build.log" 2>&1 ||
    { tail -40 "$cache/build/$package.build.log" >&2; fail "building $package failed"; }
  cmake --install "$cache/build/$package" >"$cache/build/$package.install.log" 2>&1 ||
    { tail -20 "$cache/build/$package.install.log" >&2; fail "installing $package failed"; }
  [ -f "$prefix/lib/$library" ] || fail "$package built, but $prefix/lib/$library is missing"
  echo "$want" >"$stamp"
}

build libsdl2 libSDL2.a -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype libfreetype.a -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# HarfBuzz shapes the text as on the desktop (its kerning is in the fonts'
# GPOS tables, which FreeType alone does not read).
build harfbuzz libharfbuzz.a -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
build libsdl2-ttf libSDL2_ttf.a -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
build libsdl2-image libSDL2_image.a -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
build libsdl2-mixer libSDL2_mixer.a -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF
echo "web libs: ready in $prefix" >&2
