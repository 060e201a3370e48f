"""One run of a program on the benchmarks' core, timed."""
import os
import subprocess
import sys
import time

CPU = int(os.environ.get("BENCH_CPU", str(max(os.sched_getaffinity(0)))))


def timed(argv, out):
    """Wall seconds, CPU seconds and peak memory (KB) of one run, its output to out."""
    start = time.perf_counter()
    # taskset execs the program itself, so that the peak memory is the
    # program's, not this script's pages a forked child would share.
    child = subprocess.Popen(["taskset", "-c", str(CPU)] + argv, stdout=out, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed: {status}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss
