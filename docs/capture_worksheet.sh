#!/bin/sh
# Prints the README's class set (たし算 level 4, 30 sheets, code class5) to
# PDF in Debian's headless Chromium and takes pictures of its first sheet,
# of the first page of its table of answers and of the first sheet's key:
# docs/worksheet/sheet.png, answers.png and key.png.
#
# Usage: docs/capture_worksheet.sh [PROGRAM]   (default: build/sansu)
# Needs chromium-headless-shell, fonts-noto-cjk and poppler-utils.
set -eu
cd "$(dirname "$0")/.."
program=${1:-build/sansu}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --worksheet add:4 --versions 30 --seed class5 >"$work/class5.html"
chromium-headless-shell --headless --no-sandbox --no-pdf-header-footer \
  --print-to-pdf="$work/class5.pdf" "file://$work/class5.html" 2>/dev/null
# The sheets' pages, then the table's, then the keys'.
sheets=$(grep -c '<section class="page sheet">' "$work/class5.html")
tables=$(grep -c '<section class="page table">' "$work/class5.html")
picture() {
  pdftoppm -r 75 -png -singlefile -f "$2" -l "$2" "$work/class5.pdf" "docs/worksheet/$1"
}
picture sheet 1
picture answers $((sheets + 1))
picture key $((sheets + tables + 1))
echo "docs/worksheet/sheet.png docs/worksheet/answers.png docs/worksheet/key.png"
