#!/bin/sh
# Takes a picture of the web edition's screen for each of the seven
# exercises after its example entry, in Debian's headless Chromium, into
# docs/web/*.png (README.md shows one of them).
#
# Usage: docs/capture_web_screens.sh
# Builds the page in build-web/ first (SANSU_WEB_BUILD_DIR changes the
# directory); needs emscripten, chromium-headless-shell, fonts-noto-cjk and
# the node packages of tests/web (npm ci there).
set -eu
cd "$(dirname "$0")/.."
build_dir=${SANSU_WEB_BUILD_DIR:-build-web}
[ -f tests/web/node_modules/playwright-core/package.json ] || {
  echo "capture_web_screens: run 'npm ci' in tests/web first" >&2
  exit 2
}
hosts/web/build.sh "$build_dir" >/dev/null
SANSU_PAGE="$build_dir/sansu.html" node docs/capture_web_screens.mjs docs/web
