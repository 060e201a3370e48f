#!/usr/bin/env bash
# Builds the Debian package with cpack, unpacks it into a temporary root with
# dpkg-deb -x, and checks it: its control fields, the stripped program, which
# runs in the stream mode, the compressed manual pages of both languages, the
# copyright file, the menu entry, the web edition's page when the build
# names one, the distribution's hardening where the build has it
# (SANSU_PACKAGE_HARDENED set), and lintian without errors.
#
# Usage: package_test.sh CPACK BUILD_DIR VERSION [WEB_PAGE]
set -u

if [ $# -ne 3 ] && [ $# -ne 4 ]; then
  echo "usage: $0 cpack build-dir version [web-page]" >&2
  exit 2
fi
cpack=$1 build=$2 version=$3 web=${4:-}
for tool in dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: no $tool (Debian: dpkg-dev, file)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/sansu-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
skipped=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB failed"
  exit 1
fi
deb=$(ls "$work"/out/*.deb 2>/dev/null)
if [ "$(printf '%s\n' "$deb" | grep -c .)" -ne 1 ]; then
  echo "FAIL: not one package in $work/out: $deb"
  exit 1
fi
[ "$(basename "$deb")" = "sansu_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file named $(basename "$deb")"

field() {
  dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = sansu ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
field Depends | grep -q 'libc6 (>=' || fail "Depends has no libc6: $(field Depends)"
field Depends | grep -q 'libncursesw6' || fail "Depends has no libncursesw6: $(field Depends)"
field Description | grep -q 'arithmetic practice' || fail "no English description"
field Description | grep -q '算数練習' || fail "no Japanese description"
field Maintainer | grep -q '@' || fail "no Maintainer address"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
program="$root/usr/bin/sansu"
if [ -x "$program" ]; then
  file -b "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$program")"
  if [ -n "${SANSU_PACKAGE_HARDENED:-}" ] && command -v readelf >/dev/null; then
    readelf --dyn-syms -W "$program" | grep -q ' __stack_chk_fail' ||
      fail "the program is built without the stack protector"
  fi
  # Exercise 2 with 4 6, Escape back to the menu, Escape to end.
  printf '2''4 6\n''\033''\033' | "$program" >"$work/out.bin" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "installed program: exit status $status"
  [ -s "$work/err" ] && fail "installed program wrote to standard error: $(cat "$work/err")"
  iconv -f CP932 -t UTF-8 <"$work/out.bin" | grep -qF '4 と 6 の 最小公倍数は 12' ||
    fail "installed program: no least common multiple sentence"
  # The package's home page is the one the program names.
  homepage=$(LC_ALL=C "$program" --help | sed -n 's/^sansu home page: <\(.*\)>$/\1/p')
  [ -n "$homepage" ] && [ "$(field Homepage)" = "$homepage" ] ||
    fail "Homepage: '$(field Homepage)', where --help names '$homepage'"
else
  fail "no program at usr/bin/sansu"
fi

for page in man1/sansu.1 ja/man1/sansu.1; do
  gz="$root/usr/share/man/$page.gz"
  if [ ! -f "$gz" ]; then
    fail "no manual page usr/share/man/$page.gz"
  elif ! gzip -t "$gz"; then
    fail "usr/share/man/$page.gz is not gzip"
  elif ! gzip -dc "$gz" | grep -q "^\.TH SANSU 1 .*\"sansu $version\""; then
    fail "usr/share/man/$page.gz is not the manual page of sansu $version"
  fi
done
if command -v man >/dev/null; then
  LC_ALL=C MANWIDTH=80 man -l "$root/usr/share/man/man1/sansu.1.gz" 2>&1 | grep -q 'EXIT STATUS' ||
    fail "man -l cannot read the installed English page"
fi
# The menu entry: valid, opening the installed program in a terminal, with
# its icon.
entry="$root/usr/share/applications/sansu.desktop"
if [ ! -f "$entry" ]; then
  fail "no menu entry usr/share/applications/sansu.desktop"
else
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >"$work/desktop" 2>&1 || { cat "$work/desktop"; fail "the menu entry is not valid"; }
  else
    echo "SKIP: no desktop-file-validate (Debian: desktop-file-utils), the menu entry was not validated"
    skipped=1
  fi
  grep -qx 'Terminal=true' "$entry" || fail "the menu entry does not open a terminal"
  for command_name in $(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry"); do
    [ -x "$root/usr/bin/$command_name" ] || fail "the menu entry runs $command_name, which the package lacks"
  done
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon.svg for the menu entry"
fi
# The package's changelog is CHANGELOG.md's: this version's entry first,
# with every item of its release there.
changelog="$root/usr/share/doc/sansu/changelog.gz"
if [ ! -f "$changelog" ]; then
  fail "no usr/share/doc/sansu/changelog.gz"
elif command -v dpkg-parsechangelog >/dev/null; then
  gzip -dc "$changelog" >"$work/changelog"
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's first entry is not version $version"
  dpkg-parsechangelog -l "$work/changelog" -S Changes | sed 's/^ *//; s/^[*] //' | tr '\n' ' ' >"$work/changes"
  notes=$(dirname "$0")/../CHANGELOG.md
  sed -n "/^## $version (/,/^## /p" "$notes" | sed -n 's/^- //p' >"$work/items"
  [ -s "$work/items" ] || fail "CHANGELOG.md has no items for $version"
  while IFS= read -r item; do
    grep -qF -- "$item" "$work/changes" || fail "the package's changelog lacks: $item"
  done <"$work/items"
fi
grep -q '^License: Expat' "$root/usr/share/doc/sansu/copyright" 2>/dev/null ||
  fail "no copyright file with the licence"
if [ -n "$web" ]; then
  cmp -s "$web" "$root/usr/share/sansu/sansu.html" || fail "usr/share/sansu/sansu.html is not $web"
elif [ -e "$root/usr/share/sansu" ]; then
  fail "usr/share/sansu in a package built without a web page"
fi

if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1
  if grep -q '^E: ' "$work/lintian"; then
    cat "$work/lintian"
    fail "lintian reports errors"
  fi
  grep '^[WE]: ' "$work/lintian"
  # Built with the distribution's hardening: lintian's notes on it (shown
  # only with -I) say nothing.
  if [ -n "${SANSU_PACKAGE_HARDENED:-}" ]; then
    lintian -I --tags hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro,hardening-no-pie \
      "$deb" >"$work/hardening" 2>&1
    if grep -q 'hardening-' "$work/hardening"; then
      cat "$work/hardening"
      fail "the program lacks hardening the distribution's flags give"
    fi
  fi
else
  echo "SKIP: no lintian, the package was not linted"
  skipped=1
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
[ "$skipped" -eq 0 ] || exit 77
echo "package test passed"
