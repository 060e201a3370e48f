#!/bin/sh
# Whole-process figures of build/sansu:
#   1. start, menu, Escape, exit in the stream front end: median, and its
#      ratio to /bin/true measured in the same run;
#   2. peak resident memory in the stream front end and in the terminal
#      front end (under tmux);
#   3. the time to the first screen of primes for the limit 2000000000
#      (Escape at the pause, Escape at the repeat key, Escape at the menu),
#      and of the whole listing to 10000000 through all its 2889 pauses.
# Uses hyperfine when it is installed, otherwise a loop timed with date.
#
#   bench/program_bench.sh [path/to/sansu]
set -eu

program=${1:-build/sansu}
runs=${RUNS:-200}
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed for the medians" >&2; exit 1; }

work=$(mktemp -d)
socket="sansu-bench-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Keys for the two runs, as files so both commands read them the same way.
printf '\033' > "$work/escape"
printf '12000000000\n\033\033\033' > "$work/primes"
{ printf '110000000\n'; i=0; while [ "$i" -lt 2889 ]; do printf ' '; i=$((i + 1)); done
  printf '\033\033'; } > "$work/primes_10m"

# Checks that a run ends the way the figures assume.
check_run() {
  keys=$1
  status=0
  "$program" < "$keys" > "$work/out" || status=$?
  [ "$status" -eq 0 ] || { echo "sansu exited with $status on $keys" >&2; exit 1; }
}
check_run "$work/escape"
check_run "$work/primes_10m"
LC_ALL=C grep -q ' 9999991' "$work/out" || { echo "the listing to 10000000 did not end" >&2; exit 1; }
check_run "$work/primes"
# "つづき＞" in code page 932: the listing paused once.
pause=$(printf '\202\302\202\303\202\253\201\204')
LC_ALL=C grep -q "$pause" "$work/out" || { echo "the listing did not pause" >&2; exit 1; }

# Median wall time in milliseconds of each command, in one run so the
# machine's state is the same for all.
medians() {
  if command -v hyperfine >/dev/null; then
    hyperfine --warmup 20 --runs "$runs" --export-json "$work/times.json" "$@" > /dev/null 2>&1
    python3 - "$work/times.json" <<'EOF'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print("%.3f" % (r["median"] * 1000.0))
EOF
  else
    for command in "$@"; do
      i=0
      : > "$work/samples"
      while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        sh -c "$command"
        end=$(date +%s%N)
        echo $(( (end - start) )) >> "$work/samples"
        i=$((i + 1))
      done
      python3 - "$work/samples" <<'EOF'
import statistics, sys
print("%.3f" % (statistics.median(int(l) for l in open(sys.argv[1])) / 1e6))
EOF
    done
  fi
}

if command -v hyperfine >/dev/null; then tool="hyperfine $(hyperfine --version | cut -d' ' -f2)"; else tool="date loop"; fi
echo "timings: median of $runs runs ($tool)"

set -- $(medians "/bin/true < $work/escape" \
                 "$program < $work/escape > /dev/null" \
                 "$program < $work/primes > /dev/null" \
                 "$program < $work/primes_10m > /dev/null")
true_ms=$1
menu_ms=$2
primes_ms=$3
primes_10m_ms=$4
ratio() { python3 -c "print('%.1f' % ($1 / $2))"; }
echo "  /bin/true                                  ${true_ms} ms"
echo "  start, menu, Escape, exit (stream)         ${menu_ms} ms  ($(ratio "$menu_ms" "$true_ms") x /bin/true)"
echo "  primes to 2000000000, first screen, exit   ${primes_ms} ms  ($(ratio "$primes_ms" "$true_ms") x /bin/true)"
echo "  primes to 10000000, all 2890 screens       ${primes_10m_ms} ms"

# Peak resident memory.
peak_kb() { sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$1"; }
if [ -x /usr/bin/time ]; then
  /usr/bin/time -v -o "$work/stream.time" "$program" < "$work/escape" > /dev/null
  /usr/bin/time -v -o "$work/primes.time" "$program" < "$work/primes" > /dev/null
  echo "peak resident memory"
  echo "  stream, menu and exit                      $(peak_kb "$work/stream.time") kB"
  echo "  stream, first screen of primes             $(peak_kb "$work/primes.time") kB"

  if command -v tmux >/dev/null; then
    tmux -L "$socket" -f /dev/null new-session -d -s s -x 80 -y 25 \
      "LC_ALL=C.UTF-8 TERM=tmux-256color /usr/bin/time -v -o $work/terminal.time $program; sleep 30"
    tmux -L "$socket" set -g escape-time 0
    i=0
    until tmux -L "$socket" capture-pane -p -t s | LC_ALL=C grep -q '７）'; do
      i=$((i + 1))
      [ "$i" -lt 100 ] || { echo "the menu did not appear under tmux" >&2; exit 1; }
      sleep 0.05
    done
    tmux -L "$socket" send-keys -t s Escape
    i=0
    until grep -q 'Maximum resident' "$work/terminal.time" 2>/dev/null; do
      i=$((i + 1))
      [ "$i" -lt 100 ] || { echo "sansu did not end under tmux" >&2; exit 1; }
      sleep 0.05
    done
    echo "  terminal (tmux 80x25), menu and exit       $(peak_kb "$work/terminal.time") kB"
  else
    echo "  terminal: tmux not installed, not measured"
  fi
else
  echo "peak resident memory: /usr/bin/time not installed (apt-get install time)"
fi
