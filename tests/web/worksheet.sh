#!/bin/sh
# The browser tests of printed documents, for CTest:
#   worksheet.sh print PROGRAM        PROGRAM's worksheets printed in headless Chromium
#   worksheet.sh web PROGRAM MODULE   the web edition's MODULE makes the same documents
#   worksheet.sh engines PROGRAM      PROGRAM's worksheets printed in Firefox and WebKitGTK
#   worksheet.sh report PROGRAM       PROGRAM's class report printed in headless Chromium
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
  print|report)
    command -v pdftotext >/dev/null 2>&1 || skip "pdftotext is not installed (Debian: poppler-utils)"
    command -v java >/dev/null 2>&1 || skip "Java is not installed (Debian: default-jre-headless)"
    command -v python3 >/dev/null 2>&1 || skip "python3 is not installed"
    tests=worksheet.test.mjs
    [ "$mode" = report ] && tests=report.test.mjs
    SANSU_PROGRAM=$program SANSU_BROWSER="$browser" exec node --test --test-concurrency=1 "$tests"
    ;;
  engines)
    command -v pdftotext >/dev/null 2>&1 || skip "pdftotext is not installed (Debian: poppler-utils)"
    [ -f "$here/node_modules/puppeteer-core/package.json" ] ||
      skip "the node packages of the tests are missing: run 'npm ci' in tests/web (tools/install-deps.sh test does)"
    [ -x "${SANSU_FIREFOX:-/usr/bin/firefox-esr}" ] || skip "Firefox is not installed (Debian: firefox-esr)"
    command -v xvfb-run >/dev/null 2>&1 || skip "xvfb-run is not installed (Debian: xvfb, xauth)"
    /usr/bin/python3 -c "import gi; gi.require_version('WebKit2', '4.1'); gi.require_version('Gtk', '3.0')" 2>/dev/null ||
      skip "WebKitGTK for Python is not installed (Debian: python3-gi, gir1.2-webkit2-4.1)"
    SANSU_PROGRAM=$program exec node --test --test-concurrency=1 engines.test.mjs
    ;;
  web)
    [ -f "$3" ] || skip "$3 was not built (the test web_build says why)"
    SANSU_PROGRAM=$program SANSU_MODULE=$3 SANSU_BROWSER="$browser" exec node --test worksheet_web.test.mjs
    ;;
  *)
    echo "usage: $0 print PROGRAM | web PROGRAM MODULE | report PROGRAM" >&2
    exit 2
    ;;
esac
