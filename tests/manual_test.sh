#!/usr/bin/env bash
# manual_test.sh ENGLISH_PAGE JAPANESE_PAGE VERSION: the two manual pages as
# built. Both lint clean with mandoc; the English page formats without a
# warning in the C locale; both carry the version; and they keep in step:
# the same sections in the same order, and the same numbers in their text.
set -u
en=$1 ja=$2 version=$3
failures=0
skipped=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for page in "$en" "$ja"; do
  grep -q "^\.TH SANSU 1 [0-9-]* \"sansu $version\" " "$page" || fail "$page: no .TH line with version $version"
done

# mandoc: the English page without any message; the Japanese one without
# warnings (mandoc counts a Japanese line's length in escapes, so its style
# notes on line length are left out).
if command -v mandoc >/dev/null; then
  lint=$(mandoc -Tlint "$en" 2>&1) || true
  [ -z "$lint" ] || fail "mandoc -Tlint $en: $lint"
  lint=$(mandoc -Tlint -Wwarning "$ja" 2>&1) || true
  [ -z "$lint" ] || fail "mandoc -Tlint -Wwarning $ja: $lint"
else
  echo "SKIP: no mandoc"
  skipped=1
fi

# man-db and groff: the English page in the C locale, the Japanese page in a
# UTF-8 locale, both with nothing on standard error.
if command -v man >/dev/null; then
  errors=$(LANG=C LC_ALL=C MANWIDTH=80 man -l "$en" 2>&1 >/dev/null)
  [ -z "$errors" ] || fail "LANG=C man -l $en: $errors"
  LANG=C LC_ALL=C MANWIDTH=80 man -l "$en" 2>/dev/null | grep -q 'KEYS AFTER AN EXERCISE' ||
    fail "LANG=C man -l $en: no section KEYS AFTER AN EXERCISE in the text"
  errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$ja" 2>&1 >/dev/null)
  [ -z "$errors" ] || fail "LC_ALL=C.UTF-8 man -l $ja: $errors"
else
  echo "SKIP: no man"
  skipped=1
fi

# The sections of the Japanese page, named in English; subsections by
# their exercise number.
sections() {
  sed -n 's/^\.\(SH\|SS\) *//p' "$1" | sed 's/^"//; s/"$//' | sed \
    -e 's/^名前$/NAME/' -e 's/^書式$/SYNOPSIS/' -e 's/^説明$/DESCRIPTION/' -e 's/^オプション$/OPTIONS/' \
    -e 's/^メニューのキー$/KEYS AT THE MENU/' -e 's/^練習のあとのキー$/KEYS AFTER AN EXERCISE/' \
    -e 's/^数の打ち込み$/TYPING NUMBERS/' -e 's/^七つの練習$/THE SEVEN EXERCISES/' \
    -e 's/^れんしゅう$/PRACTICE/' -e 's/^ファイル$/FILES/' \
    -e 's/^印刷するプリント$/PRINTED WORKSHEETS/' -e 's/^まちがった入力$/BAD ENTRIES/' -e 's/^端末$/TERMINAL/' \
    -e 's/^標準出力が端末でないとき$/WHEN STANDARD OUTPUT IS NOT A TERMINAL/' \
    -e 's/^環境変数$/ENVIRONMENT/' -e 's/^終了ステータス$/EXIT STATUS/' -e 's/^著作権$/COPYRIGHT/' \
    -e 's/^\([1-7]\)  .*/exercise \1/'
}
if ! diff <(sections "$en") <(sections "$ja") >/dev/null; then
  fail "the pages' sections differ (English < > Japanese):"
  diff <(sections "$en") <(sections "$ja")
fi

# Every number in the text of one page is in the other.
numbers() {
  grep -v '^\.\(TH\|\\"\)' "$1" | grep -o '[0-9][0-9]*' | sort -u
}
if ! diff <(numbers "$en") <(numbers "$ja") >/dev/null; then
  fail "the pages' numbers differ (English < > Japanese):"
  diff <(numbers "$en") <(numbers "$ja")
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
[ "$skipped" -eq 0 ] || exit 77
echo "manual pages passed"
