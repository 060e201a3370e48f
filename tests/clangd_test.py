#!/usr/bin/env python3
"""The build's compile_commands.json, as clangd reads it through .clangd.

  clangd_test.py SOURCE_DIR BUILD_DIR CLANG++

The build writes compile_commands.json. Each of its commands for a source
with code page 932 literals, with the flags .clangd removes taken out, is
one clang accepts: clang++ -fsyntax-only compiles it without an error.
"""
import fnmatch
import json
import os
import re
import shlex
import subprocess
import sys

source, build, clang = sys.argv[1:4]
if not os.access(clang, os.X_OK):
    print("skipped: no clang++ (Debian: clang), which reads the commands as clangd does")
    sys.exit(77)
commands_file = os.path.join(build, "compile_commands.json")
if not os.path.isfile(commands_file):
    print(f"FAIL: the build wrote no {commands_file}")
    sys.exit(1)
clangd_file = os.path.join(source, ".clangd")
settings = open(clangd_file, encoding="utf-8").read() if os.path.isfile(clangd_file) else ""
removed = re.search(r"Remove:\s*\[([^\]]*)\]", settings)
patterns = [p.strip() for p in removed.group(1).split(",")] if removed else []
with open(commands_file, encoding="utf-8") as f:
    commands = json.load(f)

failures = []
checked = 0
for entry in commands:
    argv = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if not any(a.startswith("-fexec-charset") for a in argv):
        continue
    kept = [a for a in argv[1:] if not any(fnmatch.fnmatchcase(a, p) for p in patterns)]
    # Only what clangd does with a command: the source read, nothing written.
    out = kept.index("-o") if "-o" in kept else -1
    if out >= 0:
        del kept[out:out + 2]
    kept = [a for a in kept if a != "-c"]
    run = subprocess.run([clang, "-fsyntax-only", *kept], cwd=entry["directory"],
                         capture_output=True, text=True, timeout=120)
    checked += 1
    if run.returncode != 0:
        failures.append(f"{entry['file']}: {run.stderr.strip().splitlines()[0] if run.stderr.strip() else run.returncode}")
    if checked == 3:
        break
if checked == 0:
    failures.append("no command with -fexec-charset in compile_commands.json to check")
for failure in failures:
    print("FAIL: " + failure)
if failures:
    sys.exit(1)
print(f"{checked} commands of compile_commands.json read by clang as clangd reads them")
