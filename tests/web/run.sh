#!/bin/sh
# The browser tests of the web edition, for CTest:
#   run.sh build DIRECTORY   builds DIRECTORY/sansu.html with emscripten
#   run.sh test DIRECTORY PROGRAM
#                            drives DIRECTORY/sansu.html in headless Chromium;
#                            PROGRAM is the terminal program, whose printed
#                            worksheets the page's must equal
# Exits with 77 (skipped), saying why, when emscripten, the browser or the
# test's node packages are missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mode=$1
directory=$2
browser=${SANSU_BROWSER:-/usr/bin/chromium-headless-shell}

skip() {
  echo "skipped: $*" >&2
  exit 77
}

case "$mode" in
  build)
    command -v emcmake >/dev/null 2>&1 ||
      skip "emscripten is not installed (Debian: emscripten), so the web edition is not built"
    exec "$root/hosts/web/build.sh" "$directory"
    ;;
  test)
    [ -x "${3:-}" ] || {
      echo "run.sh test: give the terminal program as PROGRAM, whose worksheets the page's must equal" >&2
      exit 2
    }
    [ -f "$directory/sansu.html" ] ||
      skip "$directory/sansu.html was not built (the test web_build says why)"
    [ -x "$browser" ] || skip "no headless browser at $browser (Debian: chromium-headless-shell)"
    command -v node >/dev/null 2>&1 || skip "node is not installed (Debian: nodejs)"
    [ -f "$here/node_modules/playwright-core/package.json" ] && [ -f "$here/node_modules/axe-core/axe.min.js" ] ||
      skip "the node packages of the tests are missing: run 'npm ci' in tests/web (tools/install-deps.sh test does)"
    command -v pdftoppm >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1 ||
      skip "pdfinfo, pdftotext and pdftoppm are missing (Debian: poppler-utils), which read the page's print"
    command -v soffice >/dev/null 2>&1 && command -v ssconvert >/dev/null 2>&1 ||
      skip "soffice and ssconvert are missing (Debian: libreoffice-calc-nogui gnumeric), which open the record's CSV"
    cd "$here"
    SANSU_PAGE="$directory/sansu.html" SANSU_BROWSER="$browser" SANSU_PROGRAM="$3" \
      exec node --test --test-concurrency=1 page.test.mjs devices.test.mjs access.test.mjs controls.test.mjs pupils.test.mjs
    ;;
  *)
    echo "usage: $0 build DIRECTORY | test DIRECTORY PROGRAM" >&2
    exit 2
    ;;
esac
