#!/usr/bin/env bash
# Runs sansu in tmux panes, the way a pupil sees it on a terminal, and checks
# the screen: the menu, the prime listing and its pages, keys that must not
# end the program, every way of ending it and the terminal state it leaves,
# resizing, terminals it cannot use, each exercise of
# tests/exercises/exercises.tsv against its expected screen there, a repeat
# on a fresh screen, keys from a pipe that ends; job control (Ctrl-Z, fg, bg,
# the background), Ctrl-\, a signal while the output is stuck in a pipe, a
# read error, bytes the locale cannot read, and digits typed full width; the
# bars set wide by the variable and by the option, a line edited at the
# row's end, a round of practice, one written step by step, and practice's
# mark beside a missed step. A list of exercises that cannot be read, or a
# wrong menu, ends the suite at once.
#
# Usage: terminal_suite.sh PATH_TO_SANSU [SHELL]
# SHELL is the shell in each pane, bash (the default) or dash: bash gives
# the terminal its own mode back whenever a job stops or ends, dash does not.
set -u

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -x "$1" ]; then
  echo "usage: $0 path/to/sansu [bash|dash]" >&2
  exit 2
fi
bin=$(realpath "$1")
pane_shell=${2:-bash}
case $pane_shell in
  bash) shell_command="HISTFILE=/dev/null INPUTRC=/dev/null bash --norc --noprofile -i" ;;
  dash) shell_command="ENV= dash -i" ;;
  *) echo "$0: the pane's shell is bash or dash" >&2; exit 2 ;;
esac
# 77: skipped, for CTest's SKIP_RETURN_CODE.
command -v tmux >/dev/null || { echo "tmux is not installed; skipped" >&2; exit 77; }
command -v "$pane_shell" >/dev/null || { echo "$pane_shell is not installed; skipped" >&2; exit 77; }

if infocmp tmux-256color >/dev/null 2>&1; then
  term=tmux-256color
elif infocmp screen-256color >/dev/null 2>&1; then
  term=screen-256color
else
  term=screen
fi

export LC_ALL=C.UTF-8
socket="sansu-suite-$$"
work=$(mktemp -d "${TMPDIR:-/tmp}/sansu-suite.XXXXXX")
# Each program the suite started, as "PID START": its pid and its start
# time. Pids come round again on a busy machine, and the start time tells a
# later process that took the pid from the program.
started_pids=()

tm() { tmux -L "$socket" -f /dev/null "$@"; }

# The start time of a process, in clock ticks since the boot (the 22nd field
# of /proc/PID/stat, the 20th after the command's name); false when there is
# no such process.
start_time() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  set -- $stat
  echo "${20}"
}

# remember_program PID: keeps the program with that pid in started_pids.
remember_program() {
  local start
  start=$(start_time "$1") || start=gone
  started_pids+=("$1 $start")
}

# still_running PID START: the process started then with that pid runs
# still. A zombie has ended: an orphan's waits for a reaper that a
# container's first process may never be.
still_running() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  set -- "$2" $stat
  [ "$2" != Z ] && [ "${21}" = "$1" ]
}

# kill_program SIGNAL PID START: signals the program when it runs still,
# never a later process that took its pid.
kill_program() {
  still_running "$2" "$3" && kill -"$1" "$2" 2>/dev/null
}

cleanup() {
  local entry
  tm kill-server >/dev/null 2>&1
  for entry in "${started_pids[@]}"; do
    # shellcheck disable=SC2086  # "PID START", two words
    kill_program KILL $entry
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
# A suite killed outright (SIGKILL, as a test runner's timeout may) runs no
# trap: a watcher in a session of its own ends the tmux server then, which
# closes the panes and so ends the programs in them, and removes the files.
suite_pid=$$
setsid sh -c "while kill -0 $suite_pid 2>/dev/null; do sleep 1; done
  tmux -L '$socket' -f /dev/null kill-server 2>/dev/null; rm -rf '$work'" \
  </dev/null >/dev/null 2>&1 &
# A session that lives as long as the suite: the server does not exit, and
# start again, each time a case closes the last pane.
tm new-session -d -s keep -x 80 -y 25 "exec sleep 100000" || exit 1

# Run by the shell in a pane, run.sh sourced before the program and
# after.sh after it. They are two command lines because a program that ends
# by SIGINT makes the shell drop the rest of the line (the "<<end>>" marker
# included):
# `sansu_case=NAME sansu_env='VAR=VALUE...'; . run.sh`, then
# `sh after.sh NAME $?` (dash's `.` takes no arguments). When the file
# NAME.input exists the program reads it from a pipe instead of the keyboard.
cat >"$work/run.sh" <<EOF
stty -g > "$work/\$sansu_case.before"
echo "<<begin>>"
if [ -e "$work/\$sansu_case.input" ]; then cat "$work/\$sansu_case.input" | "$bin"
elif [ -n "\$sansu_env" ]; then env \$sansu_env "$bin" \$sansu_args; else "$bin" \$sansu_args; fi
ran=\$?
echo "<<end>>"
(exit \$ran)
EOF
cat >"$work/after.sh" <<EOF
echo "\$2" > "$work/\$1.status"
stty -g > "$work/\$1.after"
stty -a > "$work/\$1.after_a"
: > "$work/\$1.finished"
EOF

passed=0
failed=0

capture() { tm capture-pane -p -t "$1" 2>/dev/null; }
row() { capture "$1" | sed -n "${2}p"; }
cursor() { tm display -p -t "$1" '#{cursor_x} #{cursor_y}' 2>/dev/null; }

# Runs a predicate until it holds, for up to about five seconds.
eventually() {
  local i
  for ((i = 0; i < 50; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

pass() {
  passed=$((passed + 1))
  echo "ok   - $1"
}

# fail DESCRIPTION [SESSION]: the screen of SESSION is shown to help.
fail() {
  failed=$((failed + 1))
  echo "FAIL - $1"
  if [ -n "${2:-}" ]; then
    echo "  screen of $2 (cursor $(cursor "$2")):"
    capture "$2" | sed 's/^/  | /'
  fi
}

# check DESCRIPTION SESSION PREDICATE...
check() {
  local what=$1 session=$2
  shift 2
  if eventually "$@"; then pass "$what"; else fail "$what" "$session"; fi
}

row_is() { [ "$(row "$1" "$2")" = "$3" ]; }
row_starts() { [[ "$(row "$1" "$2")" == "$3"* ]]; }
screen_has() { capture "$1" | grep -qF -- "$2"; }
cursor_at() { [ "$(cursor "$1")" = "$2 $3" ]; }
exists() { [ -e "$1" ]; }
# has_row SESSION TEXT: a row of the screen is TEXT, whichever row it is.
has_row() { capture "$1" | grep -qxF -- "$2"; }

# The key the practice menu shows beside a choice's words (" ８）きろく"),
# as a pupil presses it: its full-width digit or letter in ASCII.
menu_key() {
  capture "$1" | sed -n "s/^ \(.\)）$2\( .*\)\{0,1\}\$/\1/p" | head -n 1 |
    sed 'y/０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲ/0123456789abcdefghijklmnopqr/'
}

# press_choice SESSION WORDS: presses the key of the practice menu's choice.
press_choice() {
  local key
  key=$(menu_key "$1" "$2")
  if [ -z "$key" ]; then
    fail "the practice menu has a row for $2" "$1"
    return 1
  fi
  tm send-keys -t "$1" "$key"
}

# Text on standard input, trailing spaces and blank rows at the bottom left
# out, as in the files of tests/exercises and docs/screens.
trimmed() {
  sed 's/ *$//' | awk '{ rows[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; i++) print rows[i] }'
}

# The exercises, in menu order, from tests/exercises: for each its menu key,
# the name of its expected screen (NAME.txt there, the screen once its
# example entry is worked), its menu line, the example entry as typed, and a
# text its entry screen shows. A row that cannot be read ends the suite
# before any case runs.
exercise_dir=$(cd "$(dirname "$0")/../exercises" 2>/dev/null && pwd)
menu_rows=() keys=() names=() entries=() ready_texts=() list_faults=()
if [ -n "$exercise_dir" ] && [ -r "$exercise_dir/exercises.tsv" ]; then
  while IFS=$'\t' read -r key name menu typed ready heading; do
    case $key in '#'* | '') continue ;; esac
    # Tabs are blanks to `read`: a row short of a field, or with one left
    # empty, leaves the heading empty; a field too many puts a tab in it.
    if [ -z "$heading" ] || [[ $heading == *$'\t'* ]]; then
      list_faults+=("exercises.tsv: not six fields in the row of key $key")
    elif [ ! -r "$exercise_dir/$name.txt" ]; then
      list_faults+=("exercises.tsv: no tests/exercises/$name.txt for key $key")
    fi
    keys+=("$key") names+=("$name") menu_rows+=("$menu") entries+=("$typed") ready_texts+=("$ready")
  done <"$exercise_dir/exercises.tsv"
  [ "${#keys[@]}" -gt 0 ] || list_faults+=("exercises.tsv: no exercises")
else
  list_faults+=("tests/exercises/exercises.tsv cannot be read")
fi

# A screen of tests/exercises as the panes show it: the screen model gives
# a character of two bytes two columns, and the front end keeps a glyph the
# terminal draws one column wide (×, ÷, the arrows, the dots) in both, with
# a blank behind it, or before the left arrow.
as_drawn() { sed 's/×/× /g; s/÷/÷ /g; s/→/→ /g; s/…/… /g; s/←/ ←/g'; }

# read_screens NAME TYPED READY: reads tests/exercises/NAME.txt, the screen
# after the entry TYPED, and sets: done_screen, the screen once the exercise
# is worked; entry_screen, the screen that asks for the entry (rows down to
# the question, without what was typed); ask_x ask_y, the cursor after the
# question; end_y, the row of the closing "＞" (counted from 0, like the
# cursor). False unless the file shows the entry, a closing "＞", and READY
# on the entry screen.
read_screens() {
  local file="$exercise_dir/$1.txt" typed=$2 ready=$3 n=0 line ask=""
  done_screen=$(as_drawn <"$file" | trimmed)
  entry_screen=""
  end_y=""
  while IFS= read -r line; do
    n=$((n + 1))
    if [ -z "$ask" ] && [[ $line == *"$typed" ]]; then
      ask=${line%"$typed"}
      entry_screen+="$ask"
      ask_x=$(printf '%s' "$ask" | wc -L)
      ask_y=$((n - 1))
    elif [ -z "$ask" ]; then
      entry_screen+="$line"$'\n'
    fi
    if [[ $line == "＞"* ]]; then end_y=$((n - 1)); fi
  done <"$file"
  entry_screen=$(trimmed <<<"$entry_screen")
  [ -n "$ask" ] && [ -n "$end_y" ] && [[ $entry_screen == *"$ready"* ]]
}

if [ "${#list_faults[@]}" -eq 0 ]; then
  for i in "${!keys[@]}"; do
    read_screens "${names[$i]}" "${entries[$i]}" "${ready_texts[$i]}" ||
      list_faults+=("tests/exercises/${names[$i]}.txt: no entry \"${entries[$i]}\" after its question, no closing ＞, or no \"${ready_texts[$i]}\" above the entry")
  done
fi

# exercise_row KEY: sets `row_index` to the row of the exercise of KEY.
exercise_row() {
  local i
  for i in "${!keys[@]}"; do
    if [ "${keys[$i]}" = "$1" ]; then row_index=$i; return 0; fi
  done
  return 1
}

# The menu: a line for each exercise from row 1, the prompt on the row
# below, the cursor after it.
menu_shown() {
  local s=$1 i n=${#menu_rows[@]}
  for i in "${!menu_rows[@]}"; do
    row_is "$s" $((i + 1)) "${menu_rows[$i]}" || return 1
  done
  row_starts "$s" $((n + 1)) "＞" && cursor_at "$s" 2 "$n"
}

program_pid() {
  local shell_pid
  shell_pid=$(tm display -p -t "$1" '#{pane_pid}' 2>/dev/null) || return 1
  pgrep -P "$shell_pid" -f "^$bin( |\$)" | head -n 1
}

# new_pane SESSION [ROWS]: an 80 by 25 (or ROWS) pane with a plain
# interactive shell.
new_pane() {
  tm new-session -d -s "$1" -x 80 -y "${2:-25}" -c "$work" \
    "env PS1='\$ ' LC_ALL=C.UTF-8 TERM=$term $shell_command" ||
    return 1
  tm set -g escape-time 0 >/dev/null
  eventually row_starts "$1" 1 '$'
}

# The shell's own screen, with its prompt last: the program has ended.
shell_back() {
  local text
  text=$(capture "$1")
  grep -qx '<<begin>>' <<<"$text" && [ "$(grep -v '^$' <<<"$text" | tail -n 1)" = '$' ]
}

# start_program SESSION [VAR=VALUE...] [ARGUMENTS]: runs the program from
# the pane's shell, with those settings and arguments when given, and waits
# until it is running (or has already ended).
start_program() {
  local s=$1 pid=""
  tm send-keys -t "$s" -l "sansu_case=$s sansu_env='${2:-}' sansu_args='${3:-}'; . $work/run.sh"
  tm send-keys -t "$s" Enter
  running_or_ended() { pid=$(program_pid "$s") && [ -n "$pid" ] || shell_back "$s"; }
  eventually running_or_ended
  if [ -n "$pid" ]; then remember_program "$pid"; fi
  echo "$pid" >"$work/$s.pid"
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# finish_program SESSION: once the program has ended, records its exit
# status and the terminal settings.
finish_program() {
  local s=$1 pid
  pid=$(cat "$work/$s.pid")
  ended() { { [ -z "$pid" ] || gone "$pid"; } && shell_back "$s"; }
  eventually ended || return 1
  tm send-keys -t "$s" -l "sh $work/after.sh $s \$?"
  tm send-keys -t "$s" Enter
  eventually exists "$work/$s.finished"
}

# The program has ended, its shell runs again, and the terminal is as it
# was before: same stty settings, echo and canonical input on.
check_ended_cleanly() {
  local s=$1 how=$2
  if ! finish_program "$s"; then
    fail "$how ends the program, the shell's screen is back" "$s"
    return
  fi
  pass "$how ends the program, the shell's screen is back"
  if cmp -s "$work/$s.before" "$work/$s.after" &&
    grep -Eq '(^| )echo( |$)' "$work/$s.after_a" &&
    grep -Eq '(^| )icanon( |$)' "$work/$s.after_a"; then
    pass "$how: terminal settings restored (echo, icanon)"
  else
    fail "$how: terminal settings restored (echo, icanon)"
    echo "  before: $(cat "$work/$s.before")"
    echo "  after:  $(cat "$work/$s.after")"
  fi
}

# Primes up to 2000, eight columns each, ten to a row.
mapfile -t prime_rows < <(awk 'BEGIN {
  for (i = 2; i <= 2000; i++) {
    p = 1
    for (j = 2; j * j <= i; j++) if (i % j == 0) { p = 0; break }
    if (p) { line = line sprintf("%8d", i); if (++n % 10 == 0) { print line; line = "" } }
  }
  if (line != "") print line
}')

# --- 1 and 4: the menu, then Escape ends the program --------------------------
test_menu_and_escape() {
  local s=menu
  new_pane $s || { fail "pane for the menu"; return; }
  start_program $s
  check "menu: rows 1-${#menu_rows[@]}, prompt on row $((${#menu_rows[@]} + 1)), cursor after it" $s menu_shown $s
  tm send-keys -t $s Escape
  check_ended_cleanly $s "Escape at the menu"
  if [ "$(cat "$work/$s.status" 2>/dev/null)" = 0 ]; then
    pass "Escape at the menu: exit status 0"
  else
    fail "Escape at the menu: exit status 0 (got $(cat "$work/$s.status" 2>/dev/null))"
  fi
}

# Rows FIRST.. of the screen hold prime_rows[FROM..TO], exactly.
rows_hold_primes() {
  local s=$1 first=$2 from=$3 to=$4 text i
  text=$(capture "$s")
  for ((i = from; i <= to; i++)); do
    [ "$(sed -n "$((first + i - from))p" <<<"$text")" = "${prime_rows[$i]}" ] || return 1
  done
}

prompt_after_listing() {
  local s=$1 first=$2 i
  for ((i = first; i <= 25; i++)); do
    row_starts "$s" "$i" "＞" && return 0
  done
  return 1
}

# --- a terminal one row short: the row with the cursor is always shown -----
test_short_terminal() {
  local s=short
  new_pane $s 24 || { fail "pane of 24 rows"; return; }
  start_program $s
  check "24 rows: the menu" $s menu_shown $s
  tm send-keys -t $s 1
  check "24 rows: the primes' question" $s row_starts $s 2 "いくつまで　？　"
  tm send-keys -t $s -l 2000
  tm send-keys -t $s Enter
  check "24 rows: the pause on the last row" $s \
    eval 'row_is short 24 "つづき＞" && cursor_at short 8 23'
  tm send-keys -t $s Escape
  check "24 rows: the prompt below the pause shows on the last row, the rest moved up" $s \
    eval 'row_is short 23 "つづき＞" && row_is short 24 "＞" && cursor_at short 2 23 &&
          row_starts short 1 "いくつまで"'
  tm send-keys -t $s Escape
  check "24 rows: back to the menu from its first row" $s menu_shown $s
  tm send-keys -t $s Escape
  check_ended_cleanly $s "Escape on a terminal of 24 rows"
}

# --- 2: the prime listing and its second page --------------------------------
test_primes() {
  local s=primes
  new_pane $s || { fail "pane for the primes"; return; }
  start_program $s
  eventually menu_shown $s
  tm send-keys -t $s 1
  check "primes: title on row 1" $s row_is $s 1 "１）素　　　数"
  check "primes: question on row 2" $s row_starts $s 2 "いくつまで　？　"
  tm send-keys -t $s -l 2000
  tm send-keys -t $s Enter
  check "primes: page 1 rows 3-23 hold 2 to 1291, eight columns each" $s \
    rows_hold_primes $s 3 0 20
  check "primes: row 24 asks to go on, cursor after it" $s \
    eval 'row_is primes 24 "つづき＞" && cursor_at primes 8 23'
  tm send-keys -t $s Space
  check "primes: page 2 starts on row 1 with 1297 and ends with 1999" $s \
    rows_hold_primes $s 1 21 $((${#prime_rows[@]} - 1))
  check "primes: prompt after the listing" $s prompt_after_listing $s $((${#prime_rows[@]} - 20))
  tm kill-session -t $s
}

# --- 3: an arrow key at the menu ----------------------------------------------
test_arrow_key() {
  local s=arrow pid
  new_pane $s || { fail "pane for the arrow key"; return; }
  start_program $s
  eventually menu_shown $s
  tm send-keys -t $s Up
  sleep 0.5  # time to misread the key, if it would be
  pid=$(cat "$work/$s.pid")
  if [ -n "$pid" ] && ! gone "$pid" && menu_shown $s; then
    pass "Up at the menu: program still runs, menu unchanged"
  else
    fail "Up at the menu: program still runs, menu unchanged" $s
  fi
  tm send-keys -t $s 1
  check "Up at the menu: the next key is still read (1 opens the primes)" $s \
    row_starts $s 2 "いくつまで"
  tm kill-session -t $s
  if [ -z "$pid" ] || eventually gone "$pid"; then
    pass "closing the pane ends the program"
  else
    fail "closing the pane ends the program"
  fi
}

# --- 5: Ctrl-C, SIGTERM, SIGHUP -----------------------------------------------
test_interrupts() {
  local how s pid
  for how in C-c TERM HUP; do
    s="stop-$how"
    new_pane "$s" || { fail "pane for $how"; continue; }
    start_program "$s"
    eventually menu_shown "$s"
    pid=$(cat "$work/$s.pid")
    case $how in
      C-c) tm send-keys -t "$s" C-c ;;
      *) [ -n "$pid" ] && kill -"$how" "$pid" ;;
    esac
    check_ended_cleanly "$s" "$how"
    tm kill-session -t "$s"
  done
}

# --- 6: too small, then large enough again ------------------------------------
# The message and the size, the cursor right after its last row
# "（いまは横W桁、縦H行）", ten full-width characters and the digits.
small_message() {
  row_starts "$1" 1 "画面が小さすぎます" && screen_has "$1" "横$2桁、縦$3行" &&
    cursor_at "$1" $((20 + ${#2} + ${#3})) 2
}

test_resize() {
  local s=resize size w h what
  new_pane $s || { fail "pane for resizing"; return; }
  start_program $s
  eventually menu_shown $s
  for size in "60 20 small" "79 25 small" "80 23 small" "20 10 narrow" "80 24 menu" "100 30 menu" "80 25 menu"; do
    read -r w h what <<<"$size"
    tm resize-window -t $s -x "$w" -y "$h"
    case $what in
      small) check "${w}x$h: the too-small message with the size" $s small_message $s "$w" "$h" ;;
      narrow) check "${w}x$h: the too-small message wraps" $s row_is $s 1 "画面が小さすぎます。" ;;
      menu) check "${w}x$h: the menu is drawn again in full" $s menu_shown $s ;;
    esac
  done
  tm kill-session -t $s
}

# Keys pressed while the too-small message is up are dropped: nothing
# happens behind the message, and the screen comes back as it was.
test_keys_while_too_small() {
  local s=small-keys
  new_pane $s || { fail "pane for keys while too small"; return; }
  start_program $s
  eventually menu_shown $s
  tm resize-window -t $s -x 60 -y 20
  eventually small_message $s 60 20
  tm send-keys -t $s 3
  tm send-keys -t $s -l "12 18"
  tm send-keys -t $s Enter
  sleep 0.5  # time to act on the keys, if they would be
  tm resize-window -t $s -x 80 -y 25
  check "keys while too small are dropped: the menu comes back as it was" $s menu_alone $s
  tm send-keys -t $s 3
  check "keys while too small: the next key is read (3 opens its exercise)" $s \
    row_starts $s 2 "いくつ と いくつ"
  tm kill-session -t $s
}

# --- 7: terminals without cursor addressing, a locale without Japanese -------
# Between the markers the pane got the one-line message and nothing else.
only_message() {
  local raw=$1 pattern=$2 body
  body=$(tr -d '\r' <"$raw" | sed -n '/<<begin>>/,/<<end>>/p' | sed '1s/.*<<begin>>/<<begin>>/')
  [ "$(wc -l <<<"$body")" -eq 3 ] || return 1
  ! grep -q $'\e' <<<"$body" || return 1
  sed -n 2p <<<"$body" | grep -Eq "^sansu: .*$pattern"
}

test_unusable_terminals() {
  local i name settings pattern s status
  # What the case is called, the settings it runs with, what the message says.
  local cases=("TERM=dumb|TERM=dumb|TERM='dumb'"
    "TERM=sansu-no-such-terminal|TERM=sansu-no-such-terminal|TERM='sansu-no-such-terminal'"
    "TERM unset|-u TERM|TERM is not set; set it to the terminal's type")
  # A locale whose encoding has no Japanese, built here.
  mkdir -p "$work/locale"
  if localedef -i en_US -f ISO-8859-1 "$work/locale/en_US.ISO-8859-1" >/dev/null 2>&1; then
    cases+=("LC_ALL=en_US.ISO-8859-1|LOCPATH=$work/locale LC_ALL=en_US.ISO-8859-1|\('ISO-8859-1'\).*UTF-8, EUC-JP or Shift-JIS")
  else
    fail "localedef builds an ISO-8859-1 locale (Debian package locales)"
  fi
  for i in "${!cases[@]}"; do
    IFS='|' read -r name settings pattern <<<"${cases[$i]}"
    s="refused-$i"
    new_pane "$s" || { fail "pane for $name"; continue; }
    tm pipe-pane -t "$s" "cat > $work/$s.raw"
    start_program "$s" "$settings"
    if finish_program "$s"; then
      status=$(cat "$work/$s.status")
      if [ "$status" = 1 ]; then
        pass "$name: the program exits with status 1"
      else
        fail "$name: the program exits with status 1 (got $status)" "$s"
      fi
    else
      fail "$name: the program exits at once" "$s"
    fi
    tm pipe-pane -t "$s"
    if eventually only_message "$work/$s.raw" "$pattern"; then
      pass "$name: one line of message, no screen control"
    else
      fail "$name: one line of message, no screen control" "$s"
      cat -v "$work/$s.raw" | sed 's/^/  raw: /'
    fi
    if cmp -s "$work/$s.before" "$work/$s.after"; then
      pass "$name: terminal settings unchanged"
    else
      fail "$name: terminal settings unchanged"
    fi
    tm kill-session -t "$s"
  done
}

# --- each exercise against its expected screen -------------------------------
screen_is() { [ "$(capture "$1" | trimmed)" = "$2" ]; }

menu_screen=$(printf '%s\n' "${menu_rows[@]}" "＞")
# The menu and its prompt, nothing else on the screen, the cursor after "＞".
menu_alone() { screen_is "$1" "$menu_screen" && cursor_at "$1" 2 "${#menu_rows[@]}"; }

# Rows FROM to TO are blank.
rows_blank() {
  local text i
  text=$(capture "$1")
  for ((i = $2; i <= $3; i++)); do
    [ -z "$(sed -n "${i}p" <<<"$text" | tr -d ' ')" ] || return 1
  done
}

# check_screen DESCRIPTION SESSION EXPECTED X Y: the whole screen is
# EXPECTED and the cursor is at X Y; a failure shows the difference.
check_screen() {
  local what=$1 s=$2 want=$3 x=$4 y=$5
  if eventually eval 'screen_is "$s" "$want" && cursor_at "$s" "$x" "$y"'; then
    pass "$what"
  else
    fail "$what (cursor wanted at $x $y)" "$s"
    diff -u <(printf '%s\n' "$want") <(capture "$s" | trimmed) | sed 's/^/  diff: /'
  fi
}

# read_exercise KEY: read_screens for the exercise of KEY, with `typed` set
# to its example entry.
read_exercise() {
  exercise_row "$1" || return 1
  typed=${entries[$row_index]}
  read_screens "${names[$row_index]}" "$typed" "${ready_texts[$row_index]}"
}

# end_case SESSION HOW: Escape at the menu, SESSION's program ends with
# status 0, gives the terminal back, and leaves no process in the pane.
end_case() {
  local s=$1 how=$2 shell_pid
  check_ended_cleanly "$s" "$how"
  if [ "$(cat "$work/$s.status" 2>/dev/null)" = 0 ]; then
    pass "$how: exit status 0"
  else
    fail "$how: exit status 0 (got $(cat "$work/$s.status" 2>/dev/null))"
  fi
  shell_pid=$(tm display -p -t "$s" '#{pane_pid}' 2>/dev/null)
  no_child() { [ -n "$shell_pid" ] && ! pgrep -P "$shell_pid" >/dev/null; }
  if eventually no_child; then
    pass "$how: no process left in the pane"
  else
    fail "$how: no process left in the pane ($(pgrep -a -P "$shell_pid"))"
  fi
}

# Each exercise from the menu: the question, the worked screen in full, then
# any other key than a repeat one (Escape) leads back to a clean menu. The
# capture of each in docs/screens is that same screen.
docs_screens=$(cd "$(dirname "$0")/../../docs/screens" 2>/dev/null && pwd)
test_exercises() {
  local key name typed s
  for key in "${keys[@]}"; do
    read_exercise "$key"
    name=${names[$row_index]}
    s="exercise-$key"
    if [ -n "$docs_screens" ] && [ -r "$docs_screens/$name.txt" ] &&
      [ "$(trimmed <"$docs_screens/$name.txt")" = "$done_screen" ]; then
      pass "exercise $key: docs/screens/$name.txt is its expected screen"
    else
      fail "exercise $key: docs/screens/$name.txt is its expected screen"
    fi
    new_pane "$s" || { fail "pane for exercise $key"; continue; }
    start_program "$s"
    eventually menu_shown "$s"
    tm send-keys -t "$s" "$key"
    check_screen "exercise $key: the question alone, cursor after it" "$s" \
      "$entry_screen" "$ask_x" "$ask_y"
    tm send-keys -t "$s" -l "$typed"
    tm send-keys -t "$s" Enter
    check_screen "exercise $key, \"$typed\": the screen of tests/exercises/$name.txt, cursor after ＞" "$s" \
      "$done_screen" 2 "$end_y"
    tm send-keys -t "$s" Escape
    check "exercise $key: Escape shows the menu with nothing left over" "$s" menu_alone "$s"
    tm send-keys -t "$s" Escape
    end_case "$s" "exercise $key, then Escape at the menu"
    tm kill-session -t "$s"
  done
}

# A repeat key after a long working starts the exercise on a fresh screen:
# nothing of the four bands of the first entry is left under the shorter
# second one.
test_repeat_is_fresh() {
  local s=repeat
  if ! read_exercise 6; then
    fail "repeat: exercise 6 in tests/exercises/exercises.tsv"
    return
  fi
  new_pane $s || { fail "pane for the repeat"; return; }
  start_program $s
  eventually menu_shown $s
  tm send-keys -t $s 6
  eventually eval 'screen_is $s "$entry_screen"'
  tm send-keys -t $s -l "0 2 1 0 6 5"
  tm send-keys -t $s Enter
  check "repeat: 1/2 + 5/6 works down to the ＞ on row 23" $s \
    eval 'row_is $s 23 "＞" && screen_has $s "＝   １ ──────"'
  tm send-keys -t $s Space
  check_screen "repeat: space asks again on a fresh screen" $s "$entry_screen" "$ask_x" "$ask_y"
  tm send-keys -t $s -l "0 2 1 0 2 1"
  tm send-keys -t $s Enter
  check "repeat: 1/2 + 1/2 ends with ＞ on row 15, rows 16-25 blank" $s \
    eval 'row_is $s 5 "A1 B1 C1 A2 B2 C2  0 2 1 0 2 1" && row_is $s 15 "＞" && cursor_at $s 2 14 && rows_blank $s 16 25'
  tm send-keys -t $s Escape
  check "repeat: Escape shows the menu with nothing left over" $s menu_alone $s
  tm send-keys -t $s Escape
  end_case $s "repeat, then Escape at the menu"
  tm kill-session -t $s
}

# Set to draw for a terminal that shows the box line two columns wide, the
# bars are drawn with the half-width prolonged sound mark "ｰ", one column on
# every terminal, and every row stays where it was. Inside tmux this is the
# remedy for an outer terminal that draws the line wide: tmux answers the
# start-up question from its own count, which is narrow.
test_wide_bars() {
  local s how settings option
  if ! read_exercise 6; then
    fail "wide bars: exercise 6 in tests/exercises/exercises.tsv"
    return
  fi
  for how in variable option; do
    s=wide-bars-$how settings="" option=""
    case $how in
      variable) settings=SANSU_AMBIGUOUS_WIDTH=wide ;;
      option) option=--ambiguous-width=wide ;;
    esac
    new_pane $s || { fail "pane for wide bars"; return; }
    start_program $s "$settings" "$option"
    eventually menu_shown $s
    tm send-keys -t $s 6
    check_screen "wide bars by the $how: the entry figure's bar of half-width marks" $s \
      "${entry_screen//─/ｰ}" "$ask_x" "$ask_y"
    tm send-keys -t $s -l "$typed"
    tm send-keys -t $s Enter
    check_screen "wide bars by the $how: the working of tests/exercises/${names[$row_index]}.txt, bars of half-width marks" $s \
      "${done_screen//─/ｰ}" 2 "$end_y"
    tm kill-session -t $s
  done
}

# A line edited at the row's end looks as if typed without the mistake: in
# exercise 2, "1" and 29 wide characters, the last of which does not fit in
# column 80 and goes to row 3; rubbed out, the "2" typed next stands in
# column 80 of row 2, as it does typed straight.
test_editing_at_the_rows_end() {
  local s how wides="" i
  for ((i = 0; i < 28; i++)); do wides+="漢"; done
  for how in edited straight; do
    s=row-end-$how
    new_pane $s || { fail "pane for editing at the row's end"; return; }
    start_program $s
    eventually menu_shown $s
    tm send-keys -t $s 2
    eventually row_starts $s 2 "いくつ と いくつ"
    tm send-keys -t $s -l "1$wides"
    if [ $how = edited ]; then
      tm send-keys -t $s -l "漢"
      eventually row_starts $s 3 "漢"
      tm send-keys -t $s BSpace
    fi
    tm send-keys -t $s -l 2
    check "editing at the row's end, $how: the 2 in column 80 of row 2, row 3 empty, the cursor after it" \
      $s eval "row_is $s 2 \"いくつ と いくつ　？　1${wides}2\" && row_is $s 3 '' &&
               cursor_at $s 79 1"
    tm kill-session -t $s
  done
}

# Escape while typing the numbers goes back to the menu at once, from any
# exercise; the next key is read at the menu, not taken as a repeat key.
test_escape_at_a_prompt() {
  local s=escprompt
  new_pane $s || { fail "pane for Escape at a prompt"; return; }
  start_program $s
  eventually menu_shown $s
  tm send-keys -t $s 6
  eventually row_starts $s 5 "A1 B1 C1 A2 B2 C2"
  tm send-keys -t $s -l "1 2"
  eventually row_is $s 5 "A1 B1 C1 A2 B2 C2  1 2"
  tm send-keys -t $s Escape
  check "Escape while typing exercise 6's numbers: the menu, nothing left over" $s menu_alone $s
  tm send-keys -t $s 1
  eventually row_starts $s 2 "いくつまで"
  tm send-keys -t $s Escape
  check "Escape at exercise 1's prompt: the menu" $s menu_alone $s
  tm send-keys -t $s 2
  check "after Escape the next key chooses at the menu (2: exercise 2)" $s \
    eval 'row_is $s 1 "２）最小公倍数" && row_starts $s 2 "いくつ と いくつ　？"'
  tm send-keys -t $s -l "4 6"
  tm send-keys -t $s Enter
  check "after Escape an exercise works as ever" $s row_is $s 3 "4 と 6 の 最小公倍数は 12"
  tm send-keys -t $s Escape
  eventually menu_alone $s
  tm send-keys -t $s Escape
  end_case $s "Escape at a prompt, then Escape at the menu"
  tm kill-session -t $s
}

# Practice: the answer typed into its figure (a full-width "／" as "/"), a
# wrong one's working with the verdict above it, Escape back to the
# practice menu, Escape there ends; the answer is in the record.
test_practice_round() {
  local s=practice
  new_pane $s || { fail "pane for practice"; return; }
  start_program $s "XDG_STATE_HOME=$work/state" "--practice --seed tmux --level 4"
  check "practice: the practice menu" $s row_is $s 1 "れんしゅう"
  press_choice $s "分数のたし算"
  check "practice: a problem of addition at level 4" $s \
    eval 'row_starts $s 1 "れんしゅう　分数のたし算　１もんめ" && screen_has $s "レベル ４／６"'
  tm send-keys -t $s -l "1 99／9"
  check "practice: the answer typed into its figure, the cursor behind it" $s \
    eval '[[ "$(row $s 8)" == *"９９" && "$(row $s 9)" == *"＝   １ ──────" && "$(row $s 10)" == *"９" ]] &&
      cursor_at $s 51 9'
  tm send-keys -t $s BSpace BSpace BSpace BSpace BSpace C-u
  tm send-keys -t $s -l "1・2"
  check "practice: the input method's middle dot typed as the fraction's slash" $s \
    eval '[[ "$(row $s 8)" == *"１" && "$(row $s 9)" == *"＝      ──────" && "$(row $s 10)" == *"２" ]] &&
      ! screen_has $s "こたえの 形に"'
  tm send-keys -t $s C-u
  tm send-keys -t $s -l "99"
  tm send-keys -t $s Enter
  check "practice: a wrong answer, its verdict and the whole working below" $s \
    eval 'row_starts $s 3 "ざんねん。こたえは " && row_is $s 4 "あなたの こたえ： ９９" && row_starts $s 24 "＞"'
  # The mark of the common denominator, ×２ above the fraction made ６／１０:
  # "×" is a character terminals draw one column wide, padded to the two
  # columns it takes on the screen, so the digit behind it and every
  # figure's row stay in their columns.
  check "practice: the working's × mark keeps its row in place" $s \
    eval '[[ "$(row $s 7)" == *"× ２" ]] && [ "$(row $s 7 | sed "s/×.*//" | wc -L)" = 47 ] &&
      [ "$(row $s 9 | sed "s/＝.*/＝/" | wc -L)" = 40 ]'
  tm send-keys -t $s Escape
  check "practice: Escape there goes back to the practice menu" $s row_is $s 1 "れんしゅう"
  tm send-keys -t $s Escape
  end_case $s "practice, then Escape at the practice menu"
  if grep -q $'\tadd\t4\t.*\t99\twrong\t' "$work/state/sansu/record.tsv" 2>/dev/null; then
    pass "practice: the answer is a line of the record"
  else
    fail "practice: the answer is a line of the record"
  fi
  tm kill-session -t $s
}

# Full-width digits as ASCII, and back.
ascii_digits() { sed 'y/０１２３４５６７８９/0123456789/'; }
full_width() { sed 'y/0123456789/０１２３４５６７８９/'; }

gcd() {
  local a=$1 b=$2 t
  while ((b)); do t=$((a % b)); a=$b; b=$t; done
  echo "$a"
}

# The subtraction the screen poses, as "A1 C1 B1 A2 C2 B2" (whole part,
# numerator, denominator; 0 for no whole part), read from the three rows
# of the problem's figures, the first that hold a "－".
shown_subtraction() {
  local text middle top bottom left right
  text=$(capture "$1" | ascii_digits)
  middle=$(grep -n -m 1 '－' <<<"$text" | cut -d: -f1)
  [ -n "$middle" ] && [ "$middle" -gt 1 ] || return 1
  top=$(sed -n "$((middle - 1))p" <<<"$text")
  bottom=$(sed -n "$((middle + 1))p" <<<"$text")
  left=$(sed -n "${middle}p" <<<"$text")
  left=${left%%＝*}
  right=${left#*－}
  left=${left%%－*}
  left=${left%%─*}
  right=${right%%─*}
  left=${left//[^0-9]/}
  right=${right//[^0-9]/}
  # shellcheck disable=SC2086  # the rows' numbers, a word each
  set -- $top $bottom
  [ $# -eq 4 ] || return 1
  echo "${left:-0} $1 $3 ${right:-0} $2 $4"
}

# One number of a working as a pupil types it: "W N/D", "N/D" without a
# whole part, "W" without a fraction.
typed_number() {
  if [ "$2" -eq 0 ]; then echo "$1"
  elif [ "$1" -eq 0 ]; then echo "$2/$3"
  else echo "$1 $2/$3"
  fi
}

# The textbook's working of A1 C1/B1 − A2 C2/B2, a step a line: the
# common denominator, the borrowing, the difference, the reduction.
subtraction_steps() {
  local a1=$1 c1=$2 b1=$3 a2=$4 c2=$5 b2=$6 l r1 r2 top g
  l=$((b1 / $(gcd "$b1" "$b2") * b2))
  r1=$((c1 * (l / b1)))
  r2=$((c2 * (l / b2)))
  [ "$b1" -ne "$b2" ] && echo "$(typed_number "$a1" "$r1" "$l") $(typed_number "$a2" "$r2" "$l")"
  if [ "$r1" -lt "$r2" ]; then
    a1=$((a1 - 1))
    r1=$((r1 + l))
    echo "$(typed_number "$a1" "$r1" "$l") $(typed_number "$a2" "$r2" "$l")"
  fi
  top=$((r1 - r2))
  typed_number $((a1 - a2)) "$top" "$l"
  g=$(gcd "$top" "$l")
  [ "$top" -gt 0 ] && [ "$g" -gt 1 ] && typed_number $((a1 - a2)) $((top / g)) $((l / g))
  return 0
}

equals_shown() { capture "$1" | grep -o '＝' | wc -l; }
more_equals() { [ "$(equals_shown "$1")" -gt "$2" ]; }

# A round of subtraction with the working written step by step, to its
# summary: a hint on "?", a step typed in its place after its "＝", a false
# one said so and marked beside its band (its arrow drawn one column wide,
# in the second of the two columns it takes), mended with Ctrl-U; every
# problem's working then typed step by step as the textbook works it;
# Escape in a problem back to the practice menu.
test_practice_steps() {
  local s=steps n problem step equals steps=() first_try b1 b2
  new_pane $s || { fail "pane for the steps"; return; }
  start_program $s "" "--practice --steps=all --seed tmux --level 5 --no-record"
  check "steps: the practice menu says how the working is written" $s \
    has_row $s " Ｔ）書くもの： とちゅうの 式を ぜんぶ"
  press_choice $s "分数のひき算"
  for ((n = 1; n <= 10; n++)); do
    if ! eventually eval 'row_starts $s 1 "れんしゅう　分数のひき算　$(full_width <<<$n)もんめ" &&
        row_is $s 2 "＝の あとに、つぎの 式を 書きましょう。" && problem=$(shown_subtraction $s)'; then
      fail "steps: problem $n of the round, the next step asked for" $s
      break
    fi
    mapfile -t steps < <(subtraction_steps $problem)
    if [ "$n" -eq 1 ]; then
      check "steps: a problem of subtraction, the next step asked for, the keys below" $s \
        row_is $s 24 "    Enter： 書く　　？： ヒント　　Esc： れんしゅうの メニューへ"
      tm send-keys -t $s -l "?"
      read -r _ _ b1 _ _ b2 <<<"$problem"
      check "steps: the hint, in the problem's own denominators" $s \
        eval 'row_is $s 3 "ヒント" && [[ "$(row $s 4)" == *"$(full_width <<<$b1)"*"$(full_width <<<$b2)"* ]]'
      tm send-keys -t $s -l "1 1/2 1/2"
      check "steps: the step typed as a pair of numbers after the ＝ beside the problem" $s \
        eval '[[ "$(row $s 9)" == *"＝   １ ──────  －       ──────" ]]'
      tm send-keys -t $s Enter
      check "steps: a false step said so, what the step does, and the step marked" $s \
        eval 'row_is $s 3 "もう一度 やって みよう。" && [ -n "$(row $s 4)" ] &&
          [[ "$(row $s 9)" == *"──────   ← ここ" ]]'
      tm send-keys -t $s C-u
      check "steps: Ctrl-U takes the false step away, its mark too, for another try" $s \
        eval '[[ "$(row $s 9)" == *"──────   ＝" ]] && ! screen_has $s "← ここ"'
    fi
    for step in "${steps[@]}"; do
      equals=$(equals_shown $s)
      tm send-keys -t $s -l "$step"
      tm send-keys -t $s Enter
      # A right step: the next "＝" waits for the step after it, or the
      # working is done.
      eventually eval 'more_equals $s $equals || row_starts $s 24 "＞"' || break
    done
    first_try="せいかい！ とちゅうの 式も ぜんぶ 書けました。"
    [ "$n" -eq 1 ] && first_try="できました！ さいごまで 書けました。"
    check "steps: problem $n ($problem) written step by step to its answer" $s \
      eval 'row_is $s 3 "$first_try" && row_starts $s 24 "＞  つぎへ："'
    tm send-keys -t $s Space
  done
  # Nine problems right at the first try; the first, after its hint and
  # its false step, at the second.
  check "steps: the round's summary, the first problem right at the second try, its code" $s \
    eval 'row_is $s 1 "れんしゅう　分数のひき算　おわり" &&
      has_row $s "  １回目で せいかい          ９もん" && has_row $s "  ２回目で せいかい          １もん" &&
      has_row $s "  まちがい                   ０もん" && has_row $s "  この ラウンドの コード： tmux" &&
      has_row $s "    sansu --practice --level 5 --seed tmux --steps=all"'
  tm send-keys -t $s Space
  check "steps: a key there goes back to the practice menu" $s row_is $s 1 "れんしゅう"
  press_choice $s "分数のひき算"
  check "steps: another round" $s row_starts $s 1 "れんしゅう　分数のひき算　１もんめ"
  tm send-keys -t $s Escape
  check "steps: Escape goes back to the practice menu" $s row_is $s 1 "れんしゅう"
  tm send-keys -t $s Escape
  end_case $s "a round of steps, then Escape at the practice menu"
  tm kill-session -t $s
}

# The mark beside a missed step: where the terminal draws the arrow one
# column wide, one space parts it from its words; set to draw for a terminal
# that draws such characters two columns wide, the arrow is "<-", one
# column a character on every terminal. 最大公約数 12 and 9, answered 1
# (a divisor, not the greatest), has its sentence marked.
test_practice_mark() {
  local s width mark
  for width in narrow wide; do
    s=mark-$width
    case $width in
      narrow) mark="  １２と ９の 最大公約数は ３   ← ここ" ;;
      wide) mark="  １２と ９の 最大公約数は ３  <- ここ" ;;
    esac
    new_pane $s || { fail "pane for the mark"; return; }
    start_program $s "" "--practice --seed tmux --level 2 --no-record --ambiguous-width=$width"
    check "mark, $width: the practice menu" $s row_is $s 1 "れんしゅう"
    press_choice $s "最大公約数"
    check "mark, $width: 12 and 9 of 最大公約数" $s screen_has $s "１２と ９の"
    tm send-keys -t $s -l 1
    tm send-keys -t $s Enter
    check "mark, $width: the sentence marked, the arrow whole and one space from ここ" $s \
      eval '[ "$(row $s 14)" = "$mark" ]'
    tm send-keys -t $s Escape
    check "mark, $width: the practice menu again" $s row_is $s 1 "れんしゅう"
    tm send-keys -t $s Escape
    end_case $s "mark, $width, then Escape at the practice menu"
    tm kill-session -t $s
  done
}

# Pupils sharing a login: a new pupil named with the input method's
# full-width characters, then on the next start the chooser lists them, a
# number chooses, and きろく shows that pupil's own progress.
test_pupil_chooser() {
  local s=pupils
  new_pane $s || { fail "pane for pupils"; return; }
  start_program $s "XDG_STATE_HOME=$work/pupils" "--practice"
  check "pupils: the practice menu" $s row_is $s 1 "れんしゅう"
  press_choice $s "ほかの 人に かわる"
  check "pupils: ほかの 人に かわる asks who is practising" $s row_is $s 1 "だれが れんしゅう しますか？"
  tm send-keys -t $s -l "０"
  tm send-keys -t $s Enter
  check "pupils: 0 asks a new pupil's name" $s row_is $s 1 "あたらしく はじめる"
  tm send-keys -t $s -l "はなこ"
  tm send-keys -t $s Enter
  check "pupils: the practice menu names the pupil" $s row_is $s 1 "れんしゅう　はなこ"
  tm send-keys -t $s Escape
  end_case $s "pupils, then Escape at the practice menu"
  tm kill-session -t $s
  # The next start in a pane of its own, its terminal's settings its own.
  s=pupils-again
  new_pane $s || { fail "pane for pupils again"; return; }
  start_program $s "XDG_STATE_HOME=$work/pupils" "--practice"
  check "pupils: the next start asks, listing the pupil" $s \
    eval 'row_is $s 1 "だれが れんしゅう しますか？" && row_is $s 3 "  　１　はなこ"'
  tm send-keys -t $s 1 Enter
  check "pupils: a number chooses" $s row_is $s 1 "れんしゅう　はなこ"
  press_choice $s "きろく"
  check "pupils: きろく, the pupil's own progress" $s \
    eval 'row_is $s 1 "きろく　はなこ" && row_starts $s 6 " 最小公倍数     まだ れんしゅう して いません"'
  tm send-keys -t $s Escape
  check "pupils: any key goes back to the practice menu" $s row_is $s 1 "れんしゅう　はなこ"
  tm send-keys -t $s Escape
  end_case $s "pupils: Escape at the practice menu"
  if head -1 "$work/pupils/sansu/pupil-1.tsv" 2>/dev/null | grep -qx $'#pupil\tはなこ'; then
    pass "pupils: the pupil's record begins with their name"
  else
    fail "pupils: the pupil's record begins with their name"
  fi
  tm kill-session -t $s
}

# Keys from a pipe that ends, the screen still the terminal: the program
# works the entry, then ends by itself.
test_piped_input() {
  local s=piped
  new_pane $s || { fail "pane for piped input"; return; }
  printf '3''12 18\n' >"$work/$s.input"
  tm pipe-pane -t $s "cat > $work/$s.raw"
  start_program $s
  end_case $s "end of piped input"
  tm pipe-pane -t $s
  # The answer was drawn, escape sequences aside.
  drawn() { sed 's/\x1b[[()][0-9;?>]*[A-Za-z]//g' "$work/$s.raw" | grep -qF "12 と 18 の 最大公約数は 6"; }
  if eventually drawn; then
    pass "piped input: the entry from the pipe is worked"
  else
    fail "piped input: the entry from the pipe is worked" $s
    cat -v "$work/$s.raw" | sed 's/^/  raw: /'
  fi
  # Its answer would go to the shell, not to the program.
  if grep -qF $'\e[6n' "$work/$s.raw"; then
    fail "piped input: the terminal is not asked where its cursor is"
  else
    pass "piped input: the terminal is not asked where its cursor is"
  fi
  tm kill-session -t $s
}

# --- job control, the remaining signals, keys the locale cannot read ---------
# Each case is a command line of its own in the pane's shell (a job stopped
# inside a sourced script would let the script run on), then its steps:
#   menu / alone       the menu is shown / the menu and nothing else (drawn
#                      anew in full), cursor after ＞
#   see / unseen TEXT  TEXT is / is not on the screen
#   row N TEXT         row N is exactly TEXT
#   key KEY...         tmux keys; type TEXT: typed as it is; bytes HEX...:
#                      raw bytes, as a key would send them; spaces N: N keys
#   answer KEY         the key, then the program's output file grows
#   raw                the terminal is in the program's mode (no echo, no
#                      line editing)
#   stopped            the job is stopped, the shell's prompt is back, the
#                      alternate screen off, the terminal's mode exactly as
#                      before the program
#   shell TEXT         TEXT as a command line of the shell (fg, bg)
#   resize W H         the window's new size
#   signal SIG         SIG sent to the program
#   written N          the program has written N bytes (a page of primes)
#   blocked            the program's output is stuck in a full pipe
#   timed SIG          SIG sent; the program must be gone within 100 ms
#   wrote TEXT         the program's output file (code page 932) has TEXT
#   exit N             the program's own status, written by its command line
#   stop-reader        the pipe's sleeping reader goes
#   nocore             no core file was written
#   end N              the program has ended, the shell's $? is N (- when
#                      the shell's status is not the program's), the
#                      terminal's mode as before, alternate screen off, no
#                      process left in the pane
# In commands %b is the program, %w the work directory, %c the case, %p a
# pipe. Steps are separated by ";".
job_cases=(
  "Ctrl-\\ at the menu|quit|%b|menu; key C-\\; end 131; unseen core dumped; nocore"
  "Ctrl-Z, fg, then an exercise|stop-fg|%b|menu; key C-z; stopped; shell fg; alone; key 3; type 12 18; key Enter; see 12 と 18 の 最大公約数は 6; key Escape; menu; key Escape; end 0"
  "Ctrl-Z, the window larger while stopped, fg|stop-larger|%b|menu; key C-z; stopped; resize 100 30; shell fg; alone; key Escape; end 0"
  "Ctrl-Z, the window too small while stopped, fg|stop-smaller|%b|key 2; see いくつ と いくつ; key C-z; stopped; resize 60 20; shell fg; see 横60桁、縦20行; resize 80 25; row 2 いくつ と いくつ　？　; type 4 6; key Enter; see 4 と 6 の 最小公倍数は 12; key Escape; menu; key Escape; end 0"
  "Ctrl-Z, then killed while stopped|stop-kill|%b|menu; key C-z; stopped; signal KILL; end -"
  "Ctrl-Z, then SIGTERM and SIGCONT|stop-term|%b|menu; key C-z; stopped; signal TERM; signal CONT; end -"
  "Ctrl-Z, bg (stops again at the terminal), fg|stop-bg|%b|menu; key C-z; stopped; shell bg; stopped; shell fg; alone; key Escape; end 0"
  "started in the background, then fg|background|%b &|stopped; shell fg; alone; key Escape; end 0"
  "output to a file, Ctrl-Z, fg: keys act at once, no echo|stream-stop|%b > %w/%c.out|raw; key C-z; stopped; shell fg; raw; key 3; wrote いくつ と いくつ; type 12 18; key Enter; wrote 12 と 18 の 最大公約数は 6; unseen 12 18; answer Escape; key Escape; end 0"
  "blocked pipe, keys typed, SIGTERM|pipe-term|{ %b; echo \$? > %w/%c.exit; } %p sh %w/reader.sh %c|raw; key 1; type 3000000; key Enter; written 1600; spaces 60; blocked; timed TERM; exit 143; stop-reader; end -"
  "blocked pipe, keys typed, SIGINT|pipe-int|{ %b; echo \$? > %w/%c.exit; } %p sh %w/reader.sh %c|raw; key 1; type 3000000; key Enter; written 1600; spaces 60; blocked; timed INT; exit 130; stop-reader; end -"
  "blocked pipe, keys typed, SIGHUP|pipe-hup|{ %b; echo \$? > %w/%c.exit; } %p sh %w/reader.sh %c|raw; key 1; type 3000000; key Enter; written 1600; spaces 60; blocked; timed HUP; exit 129; stop-reader; end -"
  "blocked pipe, keys from a file, SIGTERM|pipe-file|{ %b < %w/primes.keys; echo \$? > %w/%c.exit; } %p sh %w/reader.sh %c|blocked; timed TERM; exit 143; stop-reader; end -"
  "standard input a directory|read-error|%b < /|end 1; see sansu: read error on standard input"
  "standard input a directory, output to a file|read-error-stream|%b < / > %w/%c.out|end 1; see sansu: read error on standard input"
  "a lone E3 at a prompt, then Enter|byte-e3|%b|key 3; type 12 18; bytes e3; key Enter; see 12 と 18 の 最大公約数は 6; key Escape; menu; key Escape; end 0"
  "an FF at a prompt, then Enter|byte-ff|%b|key 3; type 12 18; bytes ff; key Enter; see 12 と 18 の 最大公約数は 6; key Escape; menu; key Escape; end 0"
  "broken sequences inside the line|byte-inside|%b|key 3; type 1; bytes ff; type 2; bytes e3 81; type  18; bytes c3; key Enter; see 12 と 18 の 最大公約数は 6; key Escape; menu; key Escape; end 0"
  "a lone E3 at the menu, then Escape|byte-menu|%b|menu; bytes e3; key Escape; end 0"
  "full-width digits, space and minus typed|fullwidth|%b|menu; type ３; see いくつ と いくつ; type １２　１８－; row 2 いくつ と いくつ　？　12 18-; key BSpace; key Enter; see 12 と 18 の 最大公約数は 6; type 　; row 2 いくつ と いくつ　？　; type ４　６; key Enter; see 4 と 6 の 最大公約数は 2; key Escape; menu; key Escape; end 0"
)

pane_tty() { tm display -p -t "$1" '#{pane_tty}' 2>/dev/null; }

# The program running on the pane's terminal, whatever its parent.
tty_program() {
  local tty
  tty=$(pane_tty "$1") && [ -n "$tty" ] || return 1
  pgrep -t "${tty#/dev/}" -f "^$bin( |\$)" | head -n 1
}

state=""
# Sets `state` to the state of a process (R, S, T, Z...), read without
# starting another; false when there is no such process.
process_state() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  state=${stat%% *}
}
# A process that is gone or a zombie has ended.
program_gone() { [ -z "$1" ] || ! process_state "$1" || [ "$state" = Z ]; }
stopped_job() { [ -n "$1" ] && process_state "$1" && [ "$state" = T ]; }
prompt_count() { capture "$1" | grep -c '^\$'; }
prompt_last() { [ "$(capture "$1" | grep -v '^ *$' | tail -n 1)" = '$' ]; }
alternate_off() { [ "$(tm display -p -t "$1" '#{alternate_on}' 2>/dev/null)" = 0 ]; }
program_mode() { stty -F "$(pane_tty "$1")" -a 2>/dev/null | grep -Eq '(^| )-icanon( |$)' &&
  stty -F "$(pane_tty "$1")" -a 2>/dev/null | grep -Eq '(^| )-echo( |$)'; }
written_out() { iconv -c -f CP932 -t UTF-8 <"$1" 2>/dev/null | grep -qF -- "$2"; }
bytes_written() { sed -n 's/^wchar: //p' "/proc/$1/io" 2>/dev/null; }
# Nothing more written for 0.3 s, and more than half a pipe's buffer.
output_stuck() {
  local before after
  before=$(bytes_written "$1")
  sleep 0.3
  after=$(bytes_written "$1")
  [ -n "$before" ] && [ "$before" = "$after" ] && [ "$before" -ge 32768 ]
}
file_is() { [ -s "$1" ] && [ "$(cat "$1")" = "$2" ]; }
no_core() { ! compgen -G "$work/core*" >/dev/null; }

# Sends SIG and measures how long the program takes to go, in ms (up to
# about two seconds).
signal_to_exit() {
  local pid=$1 sig=$2 start now
  start=${EPOCHREALTIME/./}
  kill -"$sig" "$pid" 2>/dev/null
  for (( ; ; )); do
    program_gone "$pid" && break
    now=${EPOCHREALTIME/./}
    [ $((now - start)) -gt 2000000 ] && break
    sleep 0.002
  done
  now=${EPOCHREALTIME/./}
  echo $(((now - start) / 1000))
}

# run_step WHAT SESSION STEP: one step of a case; false when it failed.
run_step() {
  local what=$1 s=$2 step=$3 verb arg ms n
  verb=${step%% *}
  arg=${step#"$verb"}
  arg=${arg# }
  case $verb in
    menu) eventually menu_shown "$s" ;;
    alone) eventually menu_alone "$s" ;;
    see) eventually screen_has "$s" "$arg" ;;
    unseen) ! screen_has "$s" "$arg" ;;
    row) n=${arg%% *}; eventually row_is "$s" "$n" "${arg#"$n" }" ;;
    # shellcheck disable=SC2086
    key) tm send-keys -t "$s" $arg ;;
    type) tm send-keys -t "$s" -l "$arg" ;;
    # shellcheck disable=SC2086
    bytes) tm send-keys -t "$s" -H $arg ;;
    spaces) tm send-keys -t "$s" -N "$arg" Space ;;
    answer)
      n=$(stat -c %s "$work/$s.out")
      tm send-keys -t "$s" "$arg"
      eventually eval '[ "$(stat -c %s "$work/$s.out")" -gt "$n" ]' ;;
    raw) eventually program_mode "$s" ;;
    stopped)
      eventually eval 'stopped_job "$pid" && prompt_last "$s"' && alternate_off "$s" || return 1
      rm -f "$work/$s.stopped"
      tm send-keys -t "$s" -l "stty -g > $work/$s.stopped"
      tm send-keys -t "$s" Enter
      eventually eval '[ -s "$work/$s.stopped" ] && prompt_last "$s"' &&
        cmp -s "$work/$s.before" "$work/$s.stopped" ;;
    shell) tm send-keys -t "$s" -l "$arg"; tm send-keys -t "$s" Enter ;;
    resize) tm resize-window -t "$s" -x "${arg% *}" -y "${arg#* }" ;;
    signal) kill -"$arg" "$pid" ;;
    written) eventually eval '[ "$(bytes_written "$pid")" -ge "$arg" ]' ;;
    blocked) eventually output_stuck "$pid" ;;
    timed)
      ms=$(signal_to_exit "$pid" "$arg")
      echo "measured: $what: SIG$arg to exit $ms ms" | tee -a "$work/timings"
      [ "$ms" -lt 100 ] ;;
    wrote) eventually written_out "$work/$s.out" "$arg" ;;
    exit) eventually file_is "$work/$s.exit" "$arg" ;;
    stop-reader) kill "$(cat "$work/$s.reader")" ;;
    nocore) no_core ;;
    end)
      eventually eval 'program_gone "$pid" && prompt_last "$s" && alternate_off "$s"' || return 1
      tm send-keys -t "$s" -l "sh $work/after.sh $s \$?"
      tm send-keys -t "$s" Enter
      eventually exists "$work/$s.finished" || return 1
      { [ "$arg" = - ] || file_is "$work/$s.status" "$arg"; } &&
        cmp -s "$work/$s.before" "$work/$s.after" && alternate_off "$s" &&
        eventually eval '! pgrep -P "$(tm display -p -t "$s" "#{pane_pid}")" >/dev/null' ;;
    *) echo "unknown step: $step" >&2; return 1 ;;
  esac
}

test_job_cases() {
  local entry what s command steps step pid failed_step prompts
  printf '1\n3000000\n%400s' '' >"$work/primes.keys"
  printf 'echo $$ > "%s/$1.reader"\nexec sleep 300\n' "$work" >"$work/reader.sh"
  for entry in "${job_cases[@]}"; do
    IFS='|' read -r what s command steps <<<"$entry"
    command=${command//%b/\"$bin\"}
    command=${command//%w/$work}
    command=${command//%c/$s}
    command=${command//%p/|}
    new_pane "$s" || { fail "$what: a pane"; continue; }
    tm send-keys -t "$s" -l "stty -g > $work/$s.before; ulimit -c unlimited 2>/dev/null"
    tm send-keys -t "$s" Enter
    eventually eval '[ -s "$work/$s.before" ] && prompt_last "$s"'
    prompts=$(prompt_count "$s")
    tm send-keys -t "$s" -l "$command"
    tm send-keys -t "$s" Enter
    pid=""
    # Running, or already ended: a new prompt after the command's.
    program_found() {
      pid=$(tty_program "$s") && [ -n "$pid" ] || { [ "$(prompt_count "$s")" -gt "$prompts" ] && prompt_last "$s"; }
    }
    eventually program_found
    if [ -n "$pid" ]; then remember_program "$pid"; fi
    failed_step=""
    IFS=';' read -ra step_list <<<"$steps"
    for step in "${step_list[@]}"; do
      step=${step# }
      if ! run_step "$what" "$s" "$step"; then
        failed_step=$step
        break
      fi
    done
    if [ -z "$failed_step" ]; then
      pass "$what ($pane_shell)"
    else
      fail "$what ($pane_shell): step \"$failed_step\"" "$s"
      [ -e "$work/$s.before" ] && echo "  before: $(cat "$work/$s.before")"
      [ -e "$work/$s.after" ] && echo "  after:  $(cat "$work/$s.after")"
      [ -e "$work/$s.stopped" ] && echo "  while stopped: $(cat "$work/$s.stopped")"
      [ -n "$pid" ] && kill_program KILL ${started_pids[-1]}
      [ -e "$work/$s.reader" ] && kill "$(cat "$work/$s.reader")" 2>/dev/null
    fi
    tm kill-session -t "$s"
  done
}

if [ "${#list_faults[@]}" -gt 0 ]; then
  for fault in "${list_faults[@]}"; do fail "$fault"; done
  echo "the list of exercises is not as expected: no case is run"
  echo "$passed passed, $failed failed"
  exit 1
fi
test_menu_and_escape
if [ "$failed" -gt 0 ]; then
  # Every other case starts from the menu and would only wait for it.
  echo "the menu is not as expected: the other cases are not run"
  echo "$passed passed, $failed failed"
  exit 1
fi
test_primes
test_short_terminal
test_arrow_key
test_interrupts
test_resize
test_keys_while_too_small
test_unusable_terminals
test_exercises
test_repeat_is_fresh
test_wide_bars
test_editing_at_the_rows_end
test_escape_at_a_prompt
test_piped_input
test_practice_round
test_practice_steps
test_practice_mark
test_pupil_chooser
test_job_cases

left=0
for entry in "${started_pids[@]}"; do
  # shellcheck disable=SC2086  # "PID START", two words
  if ! eventually eval '! still_running $entry'; then
    left=$((left + 1))
    echo "  still running: ${entry% *} ($(ps -o stat=,args= -p "${entry% *}" 2>/dev/null))"
  fi
done
if [ "$left" -eq 0 ]; then
  pass "no program process left behind"
else
  fail "no program process left behind ($left still running)"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
