#!/usr/bin/env bash
# Captures the screen of each exercise of tests/exercises/exercises.tsv for
# its example entry, from the real program in an 80 by 25 tmux pane, into
# docs/screens/*.txt, checks each against the screen the tests expect
# (tests/exercises/*.txt), and puts the captures into README.md between the
# markers "<!-- screens -->" and "<!-- /screens -->".
#
# Usage: docs/capture_screens.sh [--no-readme]
# The program is built in build/ first when needed (SANSU_BUILD_DIR changes
# the directory).
set -euo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)
build_dir=${SANSU_BUILD_DIR:-build}
update_readme=1
if [ "${1:-}" = "--no-readme" ]; then update_readme=0; fi

command -v tmux >/dev/null || { echo "capture_screens: tmux is not installed" >&2; exit 2; }
if infocmp tmux-256color >/dev/null 2>&1; then
  term=tmux-256color
else
  term=screen
fi

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" >/dev/null
fi
cmake --build "$build_dir" --target sansu -j "$(nproc)" >/dev/null
case "$build_dir" in /*) program="$build_dir/sansu" ;; *) program="$root/$build_dir/sansu" ;; esac

socket="sansu-capture-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
work=$(mktemp -d "${TMPDIR:-/tmp}/sansu-capture.XXXXXX")
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The exercises, their example entries and their expected screens: one
# list for the tests and the captures (tests/exercises/exercises.tsv).
list=tests/exercises/exercises.tsv
exercises=()
while IFS=$'\t' read -r key name menu typed prompt heading; do
  case "$key" in '#'* | '') continue ;; esac
  exercises+=("$key|$name|$typed|$prompt|$heading")
done <"$list"
[ "${#exercises[@]}" -gt 0 ] || { echo "capture_screens: no exercises in $list" >&2; exit 1; }
last_menu_line=$(awk -F'\t' '!/^#/ && NF { line = $3 } END { print line }' "$list")

screen_text() { tm capture-pane -p -t cap 2>/dev/null || true; }

# Every exercise ends by printing "＞" at the start of a row, below its
# working (in exercise 5 on the row of the last denominators). The entry
# screen has none.
finished() { screen_text | grep -q '^＞'; }

# Runs a predicate until it holds, for up to about ten seconds.
wait_for() {
  local i
  for ((i = 0; i < 200; i++)); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

shows() { screen_text | grep -qF -- "$1"; }

status=0
mkdir -p docs/screens
for entry in "${exercises[@]}"; do
  IFS='|' read -r key name typed prompt heading <<<"$entry"
  # A server of its own for each exercise: a new session on the socket of
  # a server that is still shutting down can lose its server.
  socket="sansu-capture-$$-$key"
  tm new-session -d -s cap -x 80 -y 25 "LC_ALL=C.UTF-8 TERM=$term $(printf '%q' "$program")"
  tm set -g escape-time 0
  wait_for shows "$last_menu_line" || { echo "capture_screens: no menu" >&2; exit 1; }
  tm send-keys -t cap "$key"
  wait_for shows "$prompt" || { echo "capture_screens: exercise $key did not start" >&2; exit 1; }
  tm send-keys -t cap -l "$typed"
  tm send-keys -t cap Enter
  if ! wait_for finished; then
    # Captured all the same, so that the fault shows in the file.
    echo "capture_screens: the screen of exercise $key shows no closing ＞" >&2
    status=1
  fi
  # Once more after a pause, so that nothing is still being drawn.
  sleep 0.2
  screen_text | sed -e 's/[[:space:]]*$//' >"$work/screen"
  # Blank rows under the last one are left out.
  awk '{ rows[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; i++) print rows[i] }' \
    "$work/screen" >"docs/screens/$name.txt"
  # The pane keeps a glyph it draws one column wide (×, ÷, the arrows, the
  # dots) in the two columns of its two bytes, with a blank beside it.
  if ! sed 's/×/× /g; s/÷/÷ /g; s/→/→ /g; s/…/… /g; s/←/ ←/g' "tests/exercises/$name.txt" |
    sed -e 's/[[:space:]]*$//' | cmp -s "docs/screens/$name.txt" -; then
    echo "capture_screens: docs/screens/$name.txt differs from tests/exercises/$name.txt" >&2
    status=1
  fi
  printf '%s\n' "$heading" >"$work/$name.heading"
  echo "captured docs/screens/$name.txt"
  tm kill-server >/dev/null 2>&1 || true
done

[ "$update_readme" = 1 ] || exit "$status"
grep -q '^<!-- screens -->$' README.md && grep -q '^<!-- /screens -->$' README.md || {
  echo "capture_screens: README.md has no <!-- screens --> ... <!-- /screens --> markers" >&2
  exit 1
}
{
  echo '<!-- screens -->'
  echo '<!-- Written by docs/capture_screens.sh from docs/screens/; edits here are overwritten. -->'
  for entry in "${exercises[@]}"; do
    IFS='|' read -r key name typed prompt heading <<<"$entry"
    echo
    echo "### $heading"
    echo
    echo '```text'
    cat "docs/screens/$name.txt"
    echo '```'
  done
  echo
  echo '<!-- /screens -->'
} >"$work/section"
awk -v section="$work/section" '
  $0 == "<!-- screens -->" { while ((getline line < section) > 0) print line; skipping = 1; next }
  $0 == "<!-- /screens -->" { skipping = 0; next }
  !skipping { print }
' README.md >"$work/README.md"
cat "$work/README.md" >README.md
echo "updated README.md"
exit "$status"
