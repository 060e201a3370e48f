#!/usr/bin/env python3
"""sansu --worksheet beside a floor that copies the same bytes.

  bench/worksheet_bench.py [BUILD_DIR]      (default: build)

For each case (a topic and level, problems on a sheet × sheets, the keys
included) the program writes its document to a file once; then the program
and document_floor (bench/floor: that file's bytes read and written to
standard output, nothing more) run alternately on one core, RUNS times
(default 9), each writing to a file in WORK (default /tmp). Printed are the
minimum and median of the wall and CPU times, the ratio of the medians, and
the program's CPU time for each problem beyond the smallest case's, which
stays flat while the cost grows linearly. With BEFORE set to another build
of the program, its rows follow in the same run, each document compared
with the program's byte for byte.
"""
import hashlib
import os
import statistics
import sys
import tempfile

from timing import CPU, timed

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SANSU = os.path.join(BUILD, "sansu")
FLOOR = os.path.join(BUILD, "bench", "document_floor")
BEFORE = os.environ.get("BEFORE")
RUNS = int(os.environ.get("RUNS", "9"))
WORK = os.environ.get("WORK", tempfile.gettempdir())
TOPIC = os.environ.get("TOPIC", "add:5")
SIZES = [(12, 1), (200, 1), (12, 100), (200, 100)]


def timed_to(argv, path):
    """Wall and CPU seconds of one run, its output written to path."""
    with open(path, "wb") as out:
        return timed(argv, out)


def case(program, count, versions):
    args = [program, "--worksheet", TOPIC, "--count", str(count), "--versions", str(versions),
            "--seed", "bench"]
    document = os.path.join(WORK, f"sansu-worksheet-{count}x{versions}.html")
    copy = document + ".copy"
    timed_to(args, document)
    sansu, floor = [], []
    for run in range(RUNS):
        pair = [("sansu", args, document), ("floor", [FLOOR, document], copy)]
        if run % 2:
            pair.reverse()
        for who, argv, path in pair:
            if who == "sansu":
                sansu.append(timed_to(argv, path + ".run"))
            else:
                floor.append(timed_to(argv, path))
    with open(document, "rb") as a, open(document + ".run", "rb") as b:
        digest = hashlib.sha256(a.read()).hexdigest()
        if digest != hashlib.sha256(b.read()).hexdigest():
            sys.exit("the program wrote another document on a later run")
    size = os.path.getsize(document)
    for path in (copy, document + ".run"):
        os.remove(path)
    os.remove(document)
    return size, digest, sansu, floor


def table(program, label):
    print(f"{label}: sansu --worksheet {TOPIC} --count N --versions K (with the keys) beside"
          f" document_floor, {RUNS} runs each, alternating, on CPU {CPU}")
    print(f"  {'N x K':>9}{'bytes':>12}{'CPU min':>10}{'median':>10}{'floor':>10}{'ratio':>8}"
          f"{'wall':>10}{'floor':>10}{'ratio':>8}{'us/problem':>12}")
    first = None
    digests = []
    for count, versions in SIZES:
        size, digest, sansu, floor = case(program, count, versions)
        digests.append(digest)
        cpu = [r[1] for r in sansu]
        floor_cpu = [r[1] for r in floor]
        wall = statistics.median(r[0] for r in sansu)
        floor_wall = statistics.median(r[0] for r in floor)
        median = statistics.median(cpu)
        problems = count * versions
        if first is None:
            first = (problems, median)
            per = ""
        else:
            per = f"{(median - first[1]) / (problems - first[0]) * 1e6:12.2f}"
        print(f"  {count:>4} x {versions:<3}{size:12,}{min(cpu) * 1e3:9.2f}m{median * 1e3:9.2f}m"
              f"{statistics.median(floor_cpu) * 1e3:9.2f}m{median / statistics.median(floor_cpu):7.2f}x"
              f"{wall * 1e3:9.2f}m{floor_wall * 1e3:9.2f}m{wall / floor_wall:7.2f}x{per}")
    return digests


def main():
    digests = table(SANSU, SANSU)
    if BEFORE:
        if table(BEFORE, "before: " + BEFORE) != digests:
            sys.exit("the documents differ from the other build's")
        print("the same documents, byte for byte")


if __name__ == "__main__":
    main()
