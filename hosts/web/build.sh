#!/bin/sh
# Builds the web edition, one self-contained page: build-web/sansu.html
# (or DIRECTORY/sansu.html).
#
# Usage: hosts/web/build.sh [DIRECTORY]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build-web}
if ! command -v emcmake >/dev/null 2>&1; then
  echo "build.sh: emscripten is not installed (Debian: apt-get install emscripten)" >&2
  exit 2
fi
# Debian's emscripten runs its tools with node and finds their modules
# (acorn) in /usr/share/nodejs, which another node does not look into.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B "$build" -DSANSU_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
echo "built $build/sansu.html"
