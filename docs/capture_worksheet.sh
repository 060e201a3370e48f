#!/bin/sh
# Prints the README's example worksheet (たし算 level 4, code class5) to PDF
# in Debian's headless Chromium and takes a picture of its first sheet page
# and of its first key page: docs/worksheet/sheet.png and key.png.
#
# Usage: docs/capture_worksheet.sh [PROGRAM]   (default: build/sansu)
# Needs chromium-headless-shell, fonts-noto-cjk and poppler-utils.
set -eu
cd "$(dirname "$0")/.."
program=${1:-build/sansu}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --worksheet add:4 --seed class5 >"$work/class5.html"
chromium-headless-shell --headless --no-sandbox --no-pdf-header-footer \
  --print-to-pdf="$work/class5.pdf" "file://$work/class5.html" 2>/dev/null
# Two sheet pages, then the key's.
pdftoppm -gray -r 60 -png -singlefile -f 1 -l 1 "$work/class5.pdf" docs/worksheet/sheet
pdftoppm -gray -r 60 -png -singlefile -f 3 -l 3 "$work/class5.pdf" docs/worksheet/key
echo "docs/worksheet/sheet.png docs/worksheet/key.png"
