#!/usr/bin/env bash
# Installs the built program into a temporary prefix (and once more through
# DESTDIR), checks where the program and its manual page land, and runs the
# installed program in the stream mode with a short script of keys; the
# uninstall target takes it all away again.
#
# Usage: install_test.sh CMAKE BUILD_DIR BINDIR MANDIR MANUAL_DIR
# BINDIR and MANDIR are the GNUInstallDirs values, relative to the prefix;
# MANUAL_DIR holds the built pages, man1/sansu.1 and ja/man1/sansu.1.
set -u

if [ $# -ne 5 ]; then
  echo "usage: $0 cmake build-dir bindir mandir manual-dir" >&2
  exit 2
fi
cmake=$1 build=$2 bindir=$3 mandir=$4 manuals=$5
for dir in "$bindir" "$mandir"; do
  case "$dir" in
    /*) echo "$dir is absolute: it would not go under a temporary prefix"; exit 77 ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/sansu-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check_installed ROOT: the program and both compressed manual pages under
# ROOT, each the built page of its language.
check_installed() {
  local root=$1
  [ -x "$root/$bindir/sansu" ] || fail "no program at $root/$bindir/sansu"
  local page
  for page in man1/sansu.1 ja/man1/sansu.1; do
    if [ ! -f "$root/$mandir/$page.gz" ]; then
      fail "no manual page at $root/$mandir/$page.gz"
    elif ! gzip -dc "$root/$mandir/$page.gz" | cmp -s - "$manuals/$page"; then
      fail "$root/$mandir/$page.gz is not $manuals/$page"
    fi
  done
}

# run_keys PROGRAM KEYS: runs PROGRAM with KEYS on standard input and its
# output going to a file; sets `status` and leaves the bytes in $work/out.
run_keys() {
  printf '%b' "$2" | "$1" >"$work/out" 2>"$work/err"
  status=$?
}

ends_with_function_key_line() {
  printf '\033[>1l' >"$work/ending"
  tail -c 5 "$work/out" | cmp -s - "$work/ending"
}

# Into a prefix given on the command line.
prefix="$work/prefix"
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install --prefix failed"
fi
check_installed "$prefix"

if [ -x "$prefix/$bindir/sansu" ]; then
  # Exercise 3 with 12 18, Escape back to the menu, Escape to end.
  run_keys "$prefix/$bindir/sansu" '3''12 18\n''\033''\033'
  [ "$status" -eq 0 ] || fail "exit status $status after Escape at the menu"
  [ -s "$work/err" ] && fail "wrote to standard error: $(cat "$work/err")"
  if ! iconv -f CP932 -t UTF-8 <"$work/out" >"$work/text"; then
    fail "output is not code page 932"
  fi
  grep -qF '12 と 18 の 最大公約数は 6' "$work/text" || fail "no greatest common divisor sentence in the output"
  grep -qF '12 は 6 の 2 倍' "$work/text" || fail "no quotient sentence in the output"
  ends_with_function_key_line || fail "output does not end with ESC [>1l"

  # The input ends in the middle of an exercise: still status 0.
  run_keys "$prefix/$bindir/sansu" '2''4 6\n'
  [ "$status" -eq 0 ] || fail "exit status $status at the end of input"
  iconv -f CP932 -t UTF-8 <"$work/out" | grep -qF '4 と 6 の 最小公倍数は 12' ||
    fail "no least common multiple sentence when the input ends after it"
  ends_with_function_key_line || fail "output at the end of input does not end with ESC [>1l"
fi

# The uninstall target takes away all the install put there.
if ! "$cmake" --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
  cat "$work/uninstall.log"
  fail "the uninstall target failed"
fi
left=$(find "$prefix" -type f -o -type l -o -type d -name sansu)
[ -z "$left" ] || fail "left after uninstall: $left"

# Into a staging directory in front of the prefix.
stage="$work/stage"
if ! DESTDIR="$stage" "$cmake" --install "$build" --prefix /opt/sansu >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "DESTDIR install failed"
fi
check_installed "$stage/opt/sansu"
if [ -x "$stage/opt/sansu/$bindir/sansu" ]; then
  run_keys "$stage/opt/sansu/$bindir/sansu" '\033'
  [ "$status" -eq 0 ] || fail "staged program: exit status $status after Escape"
  ends_with_function_key_line || fail "staged program: output does not end with ESC [>1l"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "install test passed"
