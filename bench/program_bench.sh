#!/bin/sh
# Whole-process figures of build/sansu, each beside its floor: a minimal C
# program in bench/floor/ that does the same visible work, built here and
# measured in the same run the same way (bench/measure.py: medians, no shell
# in between, peak memory as VmHWM while the program waits for its key).
#   1. stream front end, start, menu, Escape, exit: wall time, CPU time and
#      peak memory, beside stream_floor.c (sets the locale, writes the same
#      bytes, reads one byte);
#   2. terminal front end on a pseudo-terminal of 80x25, start, menu,
#      Escape: CPU time and peak memory, beside terminal_floor.c (ncursesw:
#      the same menu, one key);
#   3. the prime listing in the stream front end: the first screen for the
#      limit 2000000000, and the whole listing to 10000000 through all its
#      2889 pauses.
#
#   bench/program_bench.sh [path/to/sansu]     (RUNS=200 by default)
set -eu

program=${1:-build/sansu}
runs=${RUNS:-200}
here=$(dirname "$0")
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }
command -v cc >/dev/null || { echo "a C compiler (cc) is needed for the floors" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

cc -O2 -o "$work/stream_floor" "$here/floor/stream_floor.c"
cc -O2 -D_XOPEN_SOURCE_EXTENDED $(pkg-config --cflags ncursesw) -o "$work/terminal_floor" \
  "$here/floor/terminal_floor.c" $(pkg-config --libs ncursesw)

# Both sides in the same locale and terminal; a quick Escape for both.
LC_ALL=C.UTF-8
TERM=xterm-256color
ESCDELAY=25
export LC_ALL TERM ESCDELAY

printf '\033' > "$work/escape"
printf '12000000000\n\033\033\033' > "$work/primes"
{ printf '110000000\n'; i=0; while [ "$i" -lt 2889 ]; do printf ' '; i=$((i + 1)); done
  printf '\033\033'; } > "$work/primes_10m"

# The floor writes exactly what sansu writes; the listings end as assumed.
"$program" < "$work/escape" > "$work/sansu.out"
"$work/stream_floor" < "$work/escape" > "$work/floor.out"
cmp -s "$work/sansu.out" "$work/floor.out" || { echo "the stream floor writes other bytes" >&2; exit 1; }
"$program" < "$work/primes" > "$work/out"
pause=$(printf '\202\302\202\303\202\253\201\204')  # "つづき＞" in code page 932
LC_ALL=C grep -q "$pause" "$work/out" || { echo "the listing did not pause" >&2; exit 1; }
"$program" < "$work/primes_10m" > "$work/out"
LC_ALL=C grep -q ' 9999991' "$work/out" || { echo "the listing to 10000000 did not end" >&2; exit 1; }

hex() { printf "$1" | od -An -tx1 | tr -d ' \n'; }
stream_mark=$(hex '\201\204')  # "＞" in code page 932: the menu is out
terminal_mark=$(hex '＞')       # and on the terminal, in UTF-8
measure() { python3 "$here/measure.py" "$@"; }
ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }
row() { printf '  %-34s %10s %10s %7s x\n' "$1" "$2" "$3" "$(ratio "$2" "$3")"; }

echo "medians of $runs runs; floor: the minimal C program beside sansu"
printf '  %-34s %10s %10s %9s\n' "" "sansu" "floor" "ratio"

set -- $(measure stream "$runs" "$work/escape" "$stream_mark" "$program") \
       $(measure stream "$runs" "$work/escape" "$stream_mark" "$work/stream_floor")
echo "stream: start, menu, Escape, exit"
row "wall time (ms)" "$1" "$4"
row "CPU time (ms)" "$2" "$5"
row "peak resident memory (kB)" "$3" "$6"

set -- $(measure pty "$runs" "$work/escape" "$terminal_mark" "$program") \
       $(measure pty "$runs" "$work/escape" "$terminal_mark" "$work/terminal_floor")
echo "terminal (pseudo-terminal 80x25): start, menu, Escape"
row "CPU time (ms)" "$2" "$5"
row "peak resident memory (kB)" "$3" "$6"

echo "prime listing (stream)"
set -- $(measure stream "$runs" "$work/primes" "$stream_mark" "$program")
printf '  %-34s %10s ms wall, %s ms CPU\n' "first screen to 2000000000" "$1" "$2"
set -- $(measure stream 20 "$work/primes_10m" "$stream_mark" "$program")
printf '  %-34s %10s ms wall, %s ms CPU\n' "to 10000000, all 2890 screens" "$1" "$2"
