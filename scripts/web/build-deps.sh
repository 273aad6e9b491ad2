#!/usr/bin/env bash
# build-deps.sh WORK: builds the C libraries the web build links (zlib,
# libpng, FreeType, SDL2, SDL2_ttf, SDL2_mixer, SQLite) from Debian's source
# packages with emscripten, into WORK/prefix. Each library is built once; a
# stamp file marks it done.
set -euo pipefail
work="$1"
here="$(cd "$(dirname "$0")" && pwd)"
src="$work/src"
prefix="$work/prefix"
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"
"$here/fetch-sources.sh" "$src" zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer sqlite3
mkdir -p "$prefix" "$work/deps"

source_of() { ls -d "$src/$1"-*/ | head -1; }

# emcmake: a static, optimised build found through the prefix.
cmake_lib() {
  local name="$1" dir="$2"; shift 2
  local stamp="$work/deps/$name.done"
  [ -f "$stamp" ] && return 0
  echo "web: building $name"
  rm -rf "$work/deps/$name"
  emcmake cmake -S "$dir" -B "$work/deps/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/deps/$name.log" 2>&1
  cmake --build "$work/deps/$name" --parallel "$jobs" >>"$work/deps/$name.log" 2>&1
  cmake --install "$work/deps/$name" >>"$work/deps/$name.log" 2>&1
  touch "$stamp"
}

# zlib: Debian's source drops the files its CMake list names for Windows, so
# its few C files are compiled directly.
if [ ! -f "$work/deps/zlib.done" ]; then
  echo "web: building zlib"
  z="$(source_of zlib)"
  rm -rf "$work/deps/zlib" && mkdir -p "$work/deps/zlib" "$prefix/lib" "$prefix/include"
  cp "$z/zconf.h.in" "$prefix/include/zconf.h"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -I"$prefix/include" -c "$z/$c.c" -o "$work/deps/zlib/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$work/deps/zlib"/*.o
  cp "$z/zlib.h" "$prefix/include/"
  touch "$work/deps/zlib.done"
fi
cmake_lib libpng "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
# FreeType reads its gzip fonts through the zlib above, not a copy of its own.
cmake_lib freetype "$(source_of freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_lib sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_ttf "$(source_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
# The game makes its own sounds: no music codecs.
cmake_lib sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# SQLite: Debian's source has no amalgamation; its own makefile makes one.
if [ ! -f "$work/deps/sqlite.done" ]; then
  echo "web: building sqlite"
  sq="$(source_of sqlite3)"
  rm -rf "$work/deps/sqlite" && mkdir -p "$work/deps/sqlite"
  (cd "$work/deps/sqlite" && "$sq/configure" --disable-tcl >/dev/null 2>&1 && make sqlite3.c >sqlite.log 2>&1)
  # No threads and no extension loading in a page; no WAL either, whose shared
  # memory file the browser cannot map: commits go straight to the one file
  # that persistent storage keeps.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -c "$work/deps/sqlite/sqlite3.c" -o "$work/deps/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/deps/sqlite/sqlite3.o"
  cp "$work/deps/sqlite/sqlite3.h" "$prefix/include/"
  touch "$work/deps/sqlite.done"
fi
# nlohmann-json is header-only: a folder holding only a link to it keeps the
# rest of the machine's headers off the web build's include path.
mkdir -p "$prefix/json-include"
ln -sfn /usr/include/nlohmann "$prefix/json-include/nlohmann"
