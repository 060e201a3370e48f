#!/usr/bin/env python3
"""The whole program beside its floors, each pair run interleaved on one core.

  bench/program_bench.py [BUILD_DIR]      (default: build)

A floor is a small C program in bench/floor/, built with the benchmarks,
that does the program's unavoidable work for the case and no more: the same
bytes written, the same rows drawn, the same keys read. Every pair runs
alternately (the order swapped each round) on one core; for each figure the
minimum and the median of both, and their ratios, are printed.

  stream start-up     start, menu, Escape, exit, output to /dev/null:
                      wall and CPU time, peak memory (stream_floor)
  terminal start-up   the same on a pseudo-terminal of 80x25 (terminal_floor)
  terminal screens    the prime listing to 1000000 on the pseudo-terminal, a
                      key sent as each screen is shown (terminal_primes_floor)
  prime listing       the whole listing in the stream, a key at every pause,
                      to 1e4 ... 2147483647 (primes_floor); the floor's bytes
                      are checked against the program's
  pasted lines        a line of 1 KB ... 1 MB typed into an exercise's entry

CPU time is user + system from wait4; peak memory is VmHWM, read while the
program waits for its last key (what wait4 reports would count the pages of
this script, which the child shares until it runs its program). RUNS scales
the number of rounds (default 1.0); BENCH_CPU names the core (default: the
last one this process may use); PARTS, a comma-separated choice of stream,
terminal, screens, listing and lines, runs only those.
"""
import atexit
import fcntl
import os
import shutil
import signal
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
    if sys.argv[1:] in (["-h"], ["--help"]):
        print(__doc__.strip())
        sys.exit(0)
    print("usage: bench/program_bench.py [BUILD_DIR]  (see --help)", file=sys.stderr)
    sys.exit(2)
BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SANSU = os.path.join(BUILD, "sansu")
if not os.access(SANSU, os.X_OK) or not os.path.isdir(os.path.join(BUILD, "bench")):
    sys.exit("bench/program_bench.py: no %s or %s/bench: build the benchmarks there first "
             "(cmake -S . -B %s -DBUILD_TESTING=ON && cmake --build %s)" % (SANSU, BUILD, BUILD, BUILD))
FLOORS = os.path.join(BUILD, "bench")
SCALE = float(os.environ.get("RUNS", "1"))
PAUSE = "つづき＞".encode("cp932")
LARGEST = 2147483647
PARTS = os.environ.get("PARTS", "stream,terminal,screens,listing,lines").split(",")

ENV = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm-256color", ESCDELAY="25")
ENV.pop("COLUMNS", None)
ENV.pop("LINES", None)


def floor(name):
    return os.path.join(FLOORS, name)


def rounds(n):
    return max(1, int(round(n * SCALE)))


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    sys.exit("no VmHWM for %d" % pid)


def stream_run(argv, keys, out=None):
    """Keys from a file, output to /dev/null (or `out`): wall, CPU."""
    with open(keys, "rb") as stdin, open(out or os.devnull, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdin=stdin, stdout=stdout, env=ENV)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit("%s exited with %d" % (argv[0], status))
    return {"wall (ms)": wall * 1e3, "CPU (ms)": (usage.ru_utime + usage.ru_stime) * 1e3}


def waiting_for_key(pid):
    """True while the process sleeps in a read or a poll."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open("/proc/%d/syscall" % pid) as f:
            call = f.read().split()[0]
    except OSError:
        return False
    return state == "S" and call in ("0", "7", "23", "270", "271")


def converse(pid, fd, key_fd, keys, answer_position):
    """Sends keys[i] each time the program has written something since the
    last key and then waits for one; the peak memory is read before the last
    key. Answers a cursor position request as a terminal with the box line
    one column wide would. Reads to the end."""
    seen = b""
    fresh = False
    sent = 0
    peak = None
    deadline = time.monotonic() + 600
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.0005 if fresh else 0.5)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            if answer_position and b"\x1b[6n" in seen[-3:] + chunk:
                os.write(fd, b"\x1b[1;2R")
            seen = seen[-8:] + chunk
            fresh = True
            continue
        if fresh and sent < len(keys) and waiting_for_key(pid):
            if sent == len(keys) - 1:
                peak = peak_kb(pid)
            os.write(key_fd, keys[sent])
            sent += 1
            fresh = False
    if sent < len(keys):
        if time.monotonic() >= deadline:
            os.kill(pid, signal.SIGKILL)
        sys.exit("the program stopped before its keys were all sent")
    return peak


def stream_memory(argv, keys):
    child = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=ENV)
    peak = converse(child.pid, child.stdout.fileno(), child.stdin.fileno(),
                    [keys], False)
    child.wait()
    return peak


def pty_run(argv, keys):
    """On a pseudo-terminal of 80x25, one key per screen: wall, CPU, peak."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, env=ENV,
                             start_new_session=True)
    os.close(slave)
    peak = converse(child.pid, master, master, keys, True)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    os.close(master)
    if status != 0:
        sys.exit("%s exited with %d" % (argv[0], status))
    return {"wall (ms)": wall * 1e3, "CPU (ms)": (usage.ru_utime + usage.ru_stime) * 1e3,
            "peak memory (kB)": peak}


def interleaved(n, program, reference):
    """Runs both n times, alternately; per figure the lists of both."""
    a, b = {}, {}
    for i in range(n + max(1, n // 10)):
        pair = [(program, a), (reference, b)]
        if i % 2:
            pair.reverse()
        for run, into in pair:
            figures = run()
            if i < max(1, n // 10):
                continue  # warming up
            for name, value in figures.items():
                into.setdefault(name, []).append(value)
    return a, b


def ratio_rows(title, a, b):
    print(title)
    for name in a:
        x, y = a[name], b[name]
        print("  %-20s %10.3f %10.3f %6.2fx   %10.3f %10.3f %6.2fx" % (
            name, min(x), min(y), min(x) / min(y),
            statistics.median(x), statistics.median(y),
            statistics.median(x) / statistics.median(y)))


def listing_keys(limit, pauses):
    return b"1" + str(limit).encode() + b"\n" + b" " * pauses + b"\x1b\x1b"


WORK = tempfile.mkdtemp()
atexit.register(shutil.rmtree, WORK, True)


def keys_file(name, data):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def count_pauses(limit):
    """The pauses of the listing to `limit`, counted in the floor's output:
    given more spaces than there can be pauses, it reads no more of them
    once the listing ends."""
    out = os.path.join(WORK, "out")
    keys = keys_file("count", listing_keys(limit, limit // 1000 + 10))
    with open(keys, "rb") as stdin, open(out, "wb") as stdout:
        subprocess.run([floor("primes_floor")], stdin=stdin, stdout=stdout, env=ENV)
    with open(out, "rb") as f:
        return f.read().count(PAUSE)


def same_stream_bytes(argv, keys):
    """Exits unless the program and the floor write the same bytes."""
    written = []
    for program in (argv, [floor("stream_floor")]):
        with open(keys, "rb") as stdin:
            written.append(subprocess.run(program, stdin=stdin, stdout=subprocess.PIPE,
                                          env=ENV).stdout)
    if written[0] != written[1]:
        sys.exit("the stream floor does not write what sansu writes")


def stream_start_up():
    escape = keys_file("escape", b"\x1b")
    same_stream_bytes([SANSU], escape)
    n = rounds(200)
    a, b = interleaved(n, lambda: stream_run([SANSU], escape),
                       lambda: stream_run([floor("stream_floor")], escape))
    m = rounds(30)
    a["peak memory (kB)"] = [stream_memory([SANSU], b"\x1b") for _ in range(m)]
    b["peak memory (kB)"] = [stream_memory([floor("stream_floor")], b"\x1b") for _ in range(m)]
    ratio_rows("stream start-up, %d runs: start, menu, Escape" % n, a, b)


def terminal_start_up():
    n = rounds(100)
    a, b = interleaved(n, lambda: pty_run([SANSU], [b"\x1b"]),
                       lambda: pty_run([floor("terminal_floor")], [b"\x1b"]))
    ratio_rows("terminal start-up, %d runs: start, menu, Escape" % n, a, b)


def terminal_screens():
    screens = count_pauses(1000000) + 1
    keys = ([b"1"] + [c.encode() for c in "1000000"] + [b"\r"] + [b" "] * (screens - 1) +
            [b"\x1b", b"\x1b"])
    n = rounds(5)
    a, b = interleaved(n, lambda: pty_run([SANSU], keys),
                       lambda: pty_run([floor("terminal_primes_floor")], keys))
    for d in (a, b):
        d.pop("peak memory (kB)")
        d["CPU a screen (us)"] = [c * 1e3 / screens for c in d["CPU (ms)"]]
    ratio_rows("terminal screens, %d runs: primes to 1000000, %d screens, a key each"
               % (n, screens), a, b)


def listing_growth():
    print("growth: the whole prime listing in the stream, a key at every pause; CPU")
    print("  %-12s %8s %6s %12s %12s %7s %7s" % (
        "limit", "screens", "runs", "sansu (ms)", "floor (ms)", "min", "median"))
    for limit in (10000, 100000, 1000000, 10000000, 100000000, 1000000000, LARGEST):
        count = count_pauses(limit)
        path = keys_file("listing", listing_keys(limit, count))
        mine = os.path.join(WORK, "mine")
        theirs = os.path.join(WORK, "theirs")
        stream_run([SANSU], path, mine)
        stream_run([floor("primes_floor")], path, theirs)
        if open(mine, "rb").read() != open(theirs, "rb").read():
            sys.exit("the floor writes other bytes than sansu for the limit %d" % limit)
        os.unlink(mine)
        os.unlink(theirs)
        n = rounds(max(3, min(41, int(4e8 / limit))))
        a, b = interleaved(n, lambda: stream_run([SANSU], path),
                           lambda: stream_run([floor("primes_floor")], path))
        x, y = a["CPU (ms)"], b["CPU (ms)"]
        print("  %-12d %8d %6d %12.2f %12.2f %6.2fx %6.2fx" % (
            limit, count + 1, n, statistics.median(x), statistics.median(y),
            min(x) / min(y), statistics.median(x) / statistics.median(y)))


def pasted_lines():
    print("growth: a pasted line of digits and spaces as the entry of exercise 2; CPU,")
    print("  the sizes taken in turn")
    print("  %-12s %6s %12s %16s" % ("line", "runs", "CPU (ms)", "a KB beyond 1 (us)"))
    sizes = (1, 10, 100, 1000)
    paths = {}
    for kb in sizes:
        line = (b"12 " * (kb * 1024 // 3 + 1))[:kb * 1024]
        paths[kb] = keys_file("line%d" % kb, b"2" + line + b"\n\x1b\x1b")
    n = rounds(41)
    times = {kb: [] for kb in sizes}
    for i in range(n + 2):
        for kb in sizes:
            cpu = stream_run([SANSU], paths[kb])["CPU (ms)"]
            if i >= 2:
                times[kb].append(cpu)
    base = statistics.median(times[1])
    for kb in sizes:
        med = statistics.median(times[kb])
        if kb == 1:
            print("  %-12s %6d %12.3f" % ("1 KB", n, med))
        else:
            print("  %-12s %6d %12.3f %16.3f" % ("%d KB" % kb, n, med, (med - base) * 1e3 / (kb - 1)))


def main():
    for path in (SANSU, floor("stream_floor"), floor("terminal_floor"),
                 floor("terminal_primes_floor"), floor("primes_floor")):
        if not os.access(path, os.X_OK):
            sys.exit("no %s (build with the benchmarks first)" % path)
    cpus = sorted(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {int(os.environ.get("BENCH_CPU", cpus[-1]))})
    print("ratios: sansu over its floor; min and median of interleaved runs")
    print("  %-20s %10s %10s %7s   %10s %10s %7s" % (
        "", "min", "floor", "", "median", "floor", ""))
    parts = [("stream", stream_start_up), ("terminal", terminal_start_up),
             ("screens", terminal_screens), ("listing", listing_growth),
             ("lines", pasted_lines)]
    for name, part in parts:
        if name in PARTS:
            if name in ("listing", "lines"):
                print()
            part()


main()
