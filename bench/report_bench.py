#!/usr/bin/env python3
"""sansu --report on a district's records, beside a floor that only splits them.

  bench/report_bench.py [BUILD_DIR]      (default: build)

The records are made by bench/report_records.py once and kept in
REPORT_DATA (default /tmp/sansu-report-bench): a district of 10 000 pupils
with 1 000 answers each (every tenth as the page's CSV file), and a class of
30 over eight weeks (each pupil's answers as the weeks give them). For each, the program and report_floor (bench/floor: the
same files read and split into fields at their tabs, commas and line feeds,
nothing more) run alternately on one core, RUNS times (default 5); printed
are the minimum and median of the wall and CPU times, the lines read a
second, the ratio to the floor, the peak memory and the report's size.
"""
import os
import statistics
import subprocess
import sys

from timing import CPU, timed

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SANSU = os.path.join(BUILD, "sansu")
FLOOR = os.path.join(BUILD, "bench", "report_floor")
DATA = os.environ.get("REPORT_DATA", "/tmp/sansu-report-bench")
RUNS = int(os.environ.get("RUNS", "5"))
HERE = os.path.dirname(os.path.abspath(__file__))


def records(name, pupils, lines, extra):
    folder = os.path.join(DATA, name)
    done = os.path.join(folder, ".done")
    if not os.path.exists(done):
        print(f"making {name}: {pupils} pupils x {lines} answers ...", flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, "report_records.py"), folder, str(pupils),
                        str(lines)] + extra, check=True)
        open(done, "w").close()
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if not f.startswith("."))



def line_count(files):
    n = 0
    for f in files:
        with open(f, "rb") as data:
            n += data.read().count(b"\n")
    return n


def case(name, files):
    lines = line_count(files)
    report = os.path.join(DATA, name + ".html")
    sansu, floor = [], []
    for run in range(RUNS):
        pair = [("sansu", [SANSU, "--report"] + files), ("floor", [FLOOR] + files)]
        if run % 2:
            pair.reverse()
        for who, argv in pair:
            with open(report if who == "sansu" else os.devnull, "wb") as out:
                (sansu if who == "sansu" else floor).append(timed(argv, out))
    size = os.path.getsize(report)

    def figures(runs, k):
        values = [r[k] for r in runs]
        return min(values), statistics.median(values)

    print(f"\n{name}: {len(files)} files, {lines} lines, report {size / 1e6:.1f} MB")
    print(f"  {'':8}{'wall min':>10}{'median':>10}{'CPU min':>10}{'median':>10}"
          f"{'lines/s (CPU)':>16}{'peak MB':>9}")
    for who, runs in (("sansu", sansu), ("floor", floor)):
        wall = figures(runs, 0)
        cpu = figures(runs, 1)
        peak = max(r[2] for r in runs) / 1024
        print(f"  {who:8}{wall[0]:10.3f}{wall[1]:10.3f}{cpu[0]:10.3f}{cpu[1]:10.3f}"
              f"{lines / cpu[1]:16,.0f}{peak:9.1f}")
    print(f"  ratio   wall {figures(sansu, 0)[1] / figures(floor, 0)[1]:.2f}x, "
          f"CPU {figures(sansu, 1)[1] / figures(floor, 1)[1]:.2f}x (medians)")


def main():
    district = records("district", 10_000, 1_000, ["--exact", "--csv", "10"])
    klass = records("class", 30, 1_000, ["--class", "--weeks", "8", "--csv", "5"])
    case("class of 30, eight weeks", klass)
    case("district of 10 000 pupils x 1 000 answers", district)


if __name__ == "__main__":
    main()
