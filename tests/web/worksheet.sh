#!/bin/sh
# The browser tests of printed worksheets, for CTest:
#   worksheet.sh PROGRAM   prints PROGRAM's worksheets in headless Chromium
# Exits with 77 (skipped), saying why, when the browser, poppler, Java or
# the tests' node packages are missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
browser=${SANSU_BROWSER:-/usr/bin/chromium-headless-shell}

skip() {
  echo "skipped: $*" >&2
  exit 77
}

[ -x "$browser" ] || skip "no headless browser at $browser (Debian: chromium-headless-shell)"
command -v node >/dev/null 2>&1 || skip "node is not installed (Debian: nodejs)"
command -v pdftotext >/dev/null 2>&1 || skip "pdftotext is not installed (Debian: poppler-utils)"
command -v java >/dev/null 2>&1 || skip "Java is not installed (Debian: default-jre-headless)"
for package in playwright-core axe-core vnu-jar; do
  [ -f "$here/node_modules/$package/package.json" ] ||
    skip "the node packages of the tests are missing: run 'npm ci' in tests/web (tools/install-deps.sh test does)"
done
cd "$here"
SANSU_PROGRAM=$1 SANSU_BROWSER="$browser" exec node --test --test-concurrency=1 worksheet.test.mjs
