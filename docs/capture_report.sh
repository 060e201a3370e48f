#!/bin/sh
# Makes the README's example class report (a made-up class of 30 over eight
# weeks, bench/report_records.py), prints it to PDF in Debian's headless
# Chromium and takes a picture of the pages a teacher looks at first: the
# levels, the misses by step, the weeks, and the first pupil's page
# (docs/report/levels.png, misses.png, weeks.png, pupil.png).
#
# Usage: docs/capture_report.sh [PROGRAM]   (default: build/sansu)
# Needs python3, chromium-headless-shell, fonts-noto-cjk and poppler-utils.
set -eu
cd "$(dirname "$0")/.."
program=${1:-build/sansu}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/report_records.py "$work/class" 30 1000 --class --weeks 8 --csv 5
"$program" --report "$work"/class/* >"$work/report.html"
chromium-headless-shell --headless --no-sandbox --no-pdf-header-footer \
  --print-to-pdf="$work/report.pdf" "file://$work/report.html" 2>/dev/null
# A page's number by the first words on it.
page_of() {
  pages=$(pdfinfo "$work/report.pdf" | sed -n 's/^Pages: *//p')
  n=1
  while [ "$n" -le "$pages" ]; do
    if pdftotext -f "$n" -l "$n" -layout "$work/report.pdf" - | grep -q "$1"; then
      echo "$n"
      return
    fi
    n=$((n + 1))
  done
  echo "no page with $1" >&2
  exit 1
}
for shot in "levels:一人ひとりのレベル" "misses:単元ごとのまちがい" "weeks:週ごとの進み具合" \
            "pupil:さんの算数の練習"; do
  name=${shot%%:*}
  page=$(page_of "${shot#*:}")
  pdftoppm -r 60 -png -singlefile -f "$page" -l "$page" "$work/report.pdf" "docs/report/$name"
  echo "docs/report/$name.png"
done
