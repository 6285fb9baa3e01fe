#!/usr/bin/env bash
# Builds, for the browser, the C libraries the game needs and Emscripten does not ship: zlib, FreeType,
# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and Box2D, each from Debian's own source package (apt-get
# source, so the sources are the versions Debian has, checked against its signed index) into
# DIR/prefix as static libraries. Only the codecs the game uses are built: PNG and JPEG through the
# image library's own stb_image, Ogg Vorbis and WAV through the mixer's own stb_vorbis and dr_wav.
# Usage: build-libs.sh DIR [JOBS]. A second run with the same packages does nothing.
set -euo pipefail

dir=$(realpath -m "$1")
jobs=${2:-4}
packages=(zlib freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d)
prefix="$dir/prefix"
src="$dir/src"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emscripten finds its acorn there

# The stamp names every source package with its version: a Debian update rebuilds.
wanted=""
for p in "${packages[@]}"; do
  version=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  [ -n "$version" ] || { echo "no source package $p: is there a deb-src entry (tools/web/install-deps.sh)?" >&2; exit 1; }
  wanted+="$p=$version "
done
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$wanted" ]; then exit 0; fi

echo "Building the browser's libraries from Debian source packages into $dir"
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
(cd "$src" && apt-get source -qq "${packages[@]}" >/dev/null 2>"$src/apt-get-source.log") || {
  cat "$src/apt-get-source.log" >&2
  exit 1
}

# The unpacked folder of a source package (NAME-VERSION, the Debian revision dropped).
unpacked() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

cmake_build() {
  local name=$1
  shift
  local from
  from=$(unpacked "$name")
  emcmake cmake -S "$from" -B "$src/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build-$name.log" 2>&1 || { tail -n 40 "$src/build-$name.log" >&2; exit 1; }
  cmake --build "$src/build-$name" -j "$jobs" --target install >>"$src/build-$name.log" 2>&1 ||
    { tail -n 40 "$src/build-$name.log" >&2; exit 1; }
}

# Debian's zlib source leaves out the Windows files its CMake list names; its own configure script is
# the plain way.
(cd "$(unpacked zlib)" && emconfigure ./configure --static --prefix="$prefix" >"$src/build-zlib.log" 2>&1 &&
  emmake make -j "$jobs" install >>"$src/build-zlib.log" 2>&1) || { tail -n 40 "$src/build-zlib.log" >&2; exit 1; }
cmake_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
# SDL's configure runs some 160 checks one at a time, each a compile and link through emcc: about five
# minutes, more than all of its compiling. For the versions they were recorded with, the answers are
# handed over instead (tools/web/sdl2-checks.cmake); other versions run the checks, and their answers
# are written out to keep.
sdl_versions="$(tr ' ' '\n' <<<"$wanted" | grep '^libsdl2=') emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
sdl_checks="$(dirname "$0")/sdl2-checks.cmake"
sdl_answers=()
if head -n 1 "$sdl_checks" | grep -qF "for $sdl_versions,"; then sdl_answers=(-C "$(realpath "$sdl_checks")"); fi
cmake_build libsdl2 "${sdl_answers[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
if [ ${#sdl_answers[@]} -eq 0 ]; then
  { echo "# The answers of SDL2's configure checks for $sdl_versions, recorded from"
    sed -n '2,3p' "$sdl_checks"
    grep -E '^HAVE_[A-Za-z0-9_]*:INTERNAL=|^(LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$src/build-libsdl2/CMakeCache.txt" |
      sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$src/sdl2-checks.cmake"
  echo "SDL2's configure checks ran in full; their answers, to keep in tools/web/: $src/sdl2-checks.cmake"
fi
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_build libsdl2-image "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF
cmake_build libsdl2-ttf "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cmake_build libsdl2-mixer "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
cmake_build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

echo -n "$wanted" >"$prefix/.built"
echo "Browser libraries ready in $prefix"
