#!/usr/bin/env python3
"""Runs a program many times and prints the medians of its wall time (ms),
its CPU time (user + system, ms) and its peak resident memory (kB, VmHWM),
on one line: "wall cpu rss".

  measure.py stream RUNS KEYS MARK PROGRAM [ARG...]
      standard input from the file KEYS, standard output to /dev/null, no
      shell in between; for the memory, pipes, with the peak read once the
      bytes MARK (hex) have come and the program waits for its key
  measure.py pty RUNS KEYS MARK PROGRAM [ARG...]
      on a pseudo-terminal of 80x25: once MARK (hex) has been drawn, the
      peak is read and the keys are sent; read to the end

The peak is read from /proc while the program waits for the key: the
resident memory a run reports to wait4 would count the pages of this
script too, which the child shares until it runs its program.
"""
import fcntl
import os
import select
import statistics
import struct
import subprocess
import sys
import termios
import time


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    sys.exit("no VmHWM for %d" % pid)


def timed_stream_run(keys, argv):
    with open(keys, "rb") as stdin, open(os.devnull, "wb") as stdout:
        actions = [(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                   (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)]
        start = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit("%s exited with %d" % (argv[0], status))
    return wall, usage.ru_utime + usage.ru_stime


# Reads from fd until mark has come; then sends keys on key_fd and reads
# to the end. Returns the peak memory seen while the program waited. On a
# pseudo-terminal it answers a request for the cursor's position (ESC [ 6 n)
# as a terminal that draws the box line one column wide would, after it.
def interact(pid, fd, key_fd, keys, mark):
    seen = b""
    answered = 0
    peak = None
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
        if key_fd == fd:
            while seen.count(b"\x1b[6n") > answered:
                os.write(fd, b"\x1b[1;2R")
                answered += 1
        if peak is None and mark in seen:
            time.sleep(0.005)  # into its wait for the key
            peak = peak_kb(pid)
            os.write(key_fd, keys)
            if key_fd != fd:
                os.close(key_fd)
    if peak is None:
        sys.exit("the program did not show its screen")
    return peak


def stream_memory_run(keys, mark, argv):
    child = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    peak = interact(child.pid, child.stdout.fileno(), child.stdin.fileno(), keys, mark)
    child.stdin.close = lambda: None  # closed above
    child.wait()
    return peak


def pty_run(keys, mark, argv):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave,
                             start_new_session=True)
    os.close(slave)
    peak = interact(child.pid, master, master, keys, mark)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    os.close(master)
    if status != 0:
        sys.exit("%s exited with %d" % (argv[0], status))
    return wall, usage.ru_utime + usage.ru_stime, peak


def main():
    mode, runs, keys_file, mark = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    mark = bytes.fromhex(mark)
    argv = sys.argv[5:]
    with open(keys_file, "rb") as f:
        keys = f.read()
    walls, cpus, peaks = [], [], []
    warm_up = max(1, runs // 10)
    for i in range(runs + warm_up):
        if mode == "stream":
            wall, cpu = timed_stream_run(keys_file, argv)
        else:
            wall, cpu, peak = pty_run(keys, mark, argv)
        if i < warm_up:
            continue
        walls.append(wall * 1000.0)
        cpus.append(cpu * 1000.0)
        if mode != "stream":
            peaks.append(peak)
    if mode == "stream":
        peaks = [stream_memory_run(keys, mark, argv) for _ in range(max(11, runs // 5))]
    print("%.3f %.3f %d" % (statistics.median(walls), statistics.median(cpus),
                            statistics.median(peaks)))


main()
