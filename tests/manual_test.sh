#!/usr/bin/env bash
# manual_test.sh ENGLISH_PAGE JAPANESE_PAGE VERSION PROGRAM: the two manual
# pages as built. Both lint clean with mandoc; the English page formats
# without a warning in the C locale; both carry the version; they keep in
# step: the same sections in the same order, and the same numbers in their
# text. The Japanese page runs on without a space after 。 and 、 and spells
# the screen's ideographic spaces as the screen does; the step the pages give
# for reading it works; and --help is as they say.
set -u
en=$1 ja=$2 version=$3 program=$4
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

# Both pages name the address for faults and the home page that --help names.
help=$(LC_ALL=C "$program" --help 2>/dev/null)
for name in 'Report bugs to: ' 'sansu home page: '; do
  value=$(printf '%s\n' "$help" | sed -n "s/^$name<\?\([^>]*\)>\?\$/\1/p")
  [ -n "$value" ] || fail "--help has no line '$name…'"
  for page in "$en" "$ja"; do
    grep -qF "<$value>" "$page" || fail "$page does not name <$value>"
  done
done

# The sections of the Japanese page, named in English; subsections by
# their exercise number.
sections() {
  sed -n 's/^\.\(SH\|SS\) *//p' "$1" | sed 's/^"//; s/"$//' | sed \
    -e 's/^名前$/NAME/' -e 's/^書式$/SYNOPSIS/' -e 's/^説明$/DESCRIPTION/' -e 's/^オプション$/OPTIONS/' \
    -e 's/^メニューのキー$/KEYS AT THE MENU/' -e 's/^練習のあとのキー$/KEYS AFTER AN EXERCISE/' \
    -e 's/^数の打ち込み$/TYPING NUMBERS/' -e 's/^七つの練習$/THE SEVEN EXERCISES/' \
    -e 's/^れんしゅう$/PRACTICE/' -e 's/^途中の式を書く$/Writing the working step by step/' -e 's/^ファイル$/FILES/' \
    -e 's/^印刷するプリント$/PRINTED WORKSHEETS/' -e 's/^先生のための記録$/CLASS REPORT/' -e 's/^まちがった入力$/BAD ENTRIES/' -e 's/^端末$/TERMINAL/' \
    -e 's/^標準出力が端末でないとき$/WHEN STANDARD OUTPUT IS NOT A TERMINAL/' \
    -e 's/^環境変数$/ENVIRONMENT/' -e 's/^終了ステータス$/EXIT STATUS/' -e 's/^不具合の報告$/REPORTING BUGS/' -e 's/^著作権$/COPYRIGHT/' \
    -e 's/^\([0-9][0-9]*\)  .*/exercise \1/'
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

# Japanese text runs on: no space after 。 or 、 in the page as formatted
# (a line break in the source makes one unless the line ends in \c).
for formatter in man mandoc; do
  command -v $formatter >/dev/null || continue
  case $formatter in
    man) text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$ja" 2>/dev/null) ;;
    mandoc) text=$(mandoc -Tutf8 "$ja" 2>/dev/null | sed 's/.\x08//g') ;;
  esac
  spaced=$(grep -nE '[。、] +[^ ]' <<<"$text")
  [ -z "$spaced" ] || fail "$formatter: a space after 。 or 、 in $ja:"$'\n'"$spaced"
done
# The questions of the screen as the screen has them, an ideographic space
# before and after the question mark, never ASCII spaces.
for question in "いくつまで　？"; do
  grep -qF "$question" "$ja" || fail "$ja: no 「$question」 as the screen shows it"
done
if grep -nE '[^ -~]  +？' "$ja"; then fail "$ja: ASCII spaces before ？ where the screen has 　"; fi

# The step both pages give for a system without the Japanese locale builds
# one that man then reads the Japanese page in, with nothing on standard
# error.
step="localedef -i ja_JP -f UTF-8 ja_JP.UTF-8"
for page in "$en" "$ja"; do
  sed 's/\\-/-/g' "$page" | grep -qF "$step" || fail "$page: no step $step"
done
if command -v localedef >/dev/null && command -v man >/dev/null; then
  locales=$(mktemp -d)
  if localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" >/dev/null 2>&1; then
    errors=$(LOCPATH=$locales LANG=ja_JP.UTF-8 MANWIDTH=80 man -l "$ja" 2>&1 >/dev/null)
    [ -z "$errors" ] || fail "LANG=ja_JP.UTF-8 man -l $ja with the locale built: $errors"
    LOCPATH=$locales LANG=ja_JP.UTF-8 MANWIDTH=80 man -l "$ja" 2>/dev/null | grep -q '^名前' ||
      fail "LANG=ja_JP.UTF-8 man -l $ja with the locale built: no Japanese"
  else
    fail "$step does not build the locale (Debian package locales)"
  fi
  rm -rf "$locales"
fi

# --help as the pages say: Japanese and English where the locale can spell
# Japanese, English alone where it cannot.
LC_ALL=C.UTF-8 "$program" --help | grep -q '使い方' || fail "--help in C.UTF-8: no Japanese"
LC_ALL=C.UTF-8 "$program" --help | grep -q '^Usage' || fail "--help in C.UTF-8: no English"
help_c=$(LC_ALL=C "$program" --help)
grep -q '^Usage' <<<"$help_c" || fail "--help in C: no English"
if LC_ALL=C grep -q '[^ -~]' <<<"$help_c"; then fail "--help in C: more than English"; fi
grep -q "English alone" "$en" || fail "$en: --help in a locale without Japanese not said"
grep -q "英語だけ" "$ja" || fail "$ja: --help in a locale without Japanese not said"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
[ "$skipped" -eq 0 ] || exit 77
echo "manual pages passed"
