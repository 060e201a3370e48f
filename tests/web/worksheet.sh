#!/bin/sh
# The browser tests of printed worksheets, for CTest:
#   worksheet.sh print PROGRAM        PROGRAM's worksheets printed in headless Chromium
#   worksheet.sh web PROGRAM MODULE   the web edition's MODULE makes the same documents
# Exits with 77 (skipped), saying why, when what a test needs is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
browser=${SANSU_BROWSER:-/usr/bin/chromium-headless-shell}
mode=$1
program=$2

skip() {
  echo "skipped: $*" >&2
  exit 77
}

[ -x "$browser" ] || skip "no headless browser at $browser (Debian: chromium-headless-shell)"
command -v node >/dev/null 2>&1 || skip "node is not installed (Debian: nodejs)"
for package in playwright-core axe-core vnu-jar; do
  [ -f "$here/node_modules/$package/package.json" ] ||
    skip "the node packages of the tests are missing: run 'npm ci' in tests/web (tools/install-deps.sh test does)"
done
cd "$here"
case "$mode" in
  print)
    command -v pdftotext >/dev/null 2>&1 || skip "pdftotext is not installed (Debian: poppler-utils)"
    command -v java >/dev/null 2>&1 || skip "Java is not installed (Debian: default-jre-headless)"
    SANSU_PROGRAM=$program SANSU_BROWSER="$browser" exec node --test --test-concurrency=1 worksheet.test.mjs
    ;;
  web)
    [ -f "$3" ] || skip "$3 was not built (the test web_build says why)"
    SANSU_PROGRAM=$program SANSU_MODULE=$3 SANSU_BROWSER="$browser" exec node --test worksheet_web.test.mjs
    ;;
  *)
    echo "usage: $0 print PROGRAM | web PROGRAM MODULE" >&2
    exit 2
    ;;
esac
