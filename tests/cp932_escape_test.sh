#!/usr/bin/env bash
# cp932_escape_test.sh TOOL: runs the literal rewriter on one-line sources and
# compares what it writes with what g++ -fexec-charset=CP932 would make of
# them: ordinary literals escaped, everything else untouched.
set -u
tool=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cp932-escape.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# rewrites SOURCE EXPECTED: the tool turns SOURCE into EXPECTED.
rewrites() {
  printf '%s\n' "$1" >"$work/in.cpp"
  if ! "$tool" "$work/in.cpp" "$work/out.cpp" 2>"$work/err"; then
    echo "FAIL: refused $1: $(cat "$work/err")"
    failures=$((failures + 1))
  elif [ "$(cat "$work/out.cpp")" != "$2" ]; then
    echo "FAIL: $1"
    echo "  expected: $2"
    echo "  got:      $(cat "$work/out.cpp")"
    failures=$((failures + 1))
  fi
}

# refuses SOURCE: the tool fails with a message and the line number.
refuses() {
  printf '\n%s\n' "$1" >"$work/in.cpp"
  if "$tool" "$work/in.cpp" "$work/out.cpp" 2>"$work/err"; then
    echo "FAIL: accepted $1"
    failures=$((failures + 1))
  elif ! grep -q ':2: ' "$work/err"; then
    echo "FAIL: no line number for $1: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

rewrites 'puts("＝");' 'puts("\201\201");'
rewrites 'puts("1 と 2");' 'puts("1 \202\306 2");'
rewrites 'puts("－");' 'puts("\201\174");'
rewrites "char c = '＞';" "char c = '\201\204';"
rewrites 'puts("a\"＝\\");' 'puts("a\"\201\201\\");'
rewrites 'puts("＝" "＝");' 'puts("\201\201" "\201\201");'
rewrites 'int n = 1'"'"'000; puts("＝");' 'int n = 1'"'"'000; puts("\201\201");'
rewrites 'f(L"画面", u8"画", u"画", U"画", L'"'"'画'"'"');' 'f(L"画面", u8"画", u"画", U"画", L'"'"'画'"'"');'
rewrites 'f(LR"(画)", u8R"x(画)x"); g("＝");' 'f(LR"(画)", u8R"x(画)x"); g("\201\201");'
rewrites 'f(R"(a"b)"); g("＝");' 'f(R"(a"b)"); g("\201\201");'
rewrites '// a "＝" and it'"'"'s ＞' '// a "＝" and it'"'"'s ＞'
rewrites '/* "＝" */ puts("＝");' '/* "＝" */ puts("\201\201");'
rewrites 'puts("//＝");' 'puts("//\201\201");'

refuses 'f(R"(＝)");'
refuses 'puts("😀");'
refuses 'puts("＝);'

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "cp932_escape test passed"
