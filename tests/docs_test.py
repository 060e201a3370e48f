#!/usr/bin/env python3
"""What the README says of the build and the environment, against the tree.

  docs_test.py SOURCE_DIR

- The README's table of presets holds every configure preset of
  CMakePresets.json with its folder, and says `ctest --preset` works for
  exactly those that have a test preset.
- Every environment variable the program reads (getenv in its sources) is
  named in the README and in both manual pages.
- bench/program_bench.py answers --help with its usage, and an unknown
  option with status 2, instead of taking either for a build folder.
"""
import json
import os
import re
import subprocess
import sys

root = sys.argv[1]
failures = []


def read(name):
    with open(os.path.join(root, name), encoding="utf-8") as f:
        return f.read()


readme = read("README.md")

# The presets.
presets = json.loads(read("CMakePresets.json"))
tested = {p["configurePreset"] for p in presets.get("testPresets", [])}
rows = {}
for line in readme.splitlines():
    m = re.fullmatch(r"\| `([a-z]+)` \| `([^`]+)/` \| .* \| (yes|no) \|", line)
    if m:
        rows[m.group(1)] = (m.group(2), m.group(3) == "yes")
for preset in presets["configurePresets"]:
    name = preset["name"]
    if name not in rows:
        failures.append(f"the README's table of presets has no row for {name}")
        continue
    folder, says_tested = rows.pop(name)
    if preset["binaryDir"] != "${sourceDir}/" + folder:
        failures.append(f"preset {name}: the README says {folder}/, CMakePresets.json {preset['binaryDir']}")
    if says_tested != (name in tested):
        failures.append(f"preset {name}: the README says ctest --preset {'works' if says_tested else 'does not'}")
for name in rows:
    failures.append(f"the README names a preset {name} that CMakePresets.json lacks")

# The environment.
program_folders = ["console", "entry", "figures", "fractions", "whole", "menu", "practice", "worksheet", "hosts"]
read_names = set()
for folder in program_folders:
    for directory, _, files in os.walk(os.path.join(root, folder)):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(directory, name), encoding="utf-8") as f:
                    read_names |= set(re.findall(r'getenv\("([A-Z_]+)"\)', f.read()))
if not read_names:
    failures.append("no getenv found in the program's sources")
pages = {"README.md": readme, "docs/sansu.1.in": read("docs/sansu.1.in"), "docs/sansu.ja.1.in": read("docs/sansu.ja.1.in")}
for variable in sorted(read_names):
    for page, text in pages.items():
        if not re.search(r"(?<![A-Z_])" + variable + r"(?![A-Z_])", text):
            failures.append(f"{page} does not name the environment variable {variable}")

# The benchmark script's command line.
script = os.path.join(root, "bench", "program_bench.py")
for argv, status, words in [(["--help"], 0, "program_bench.py [BUILD_DIR]"), (["--bogus"], 2, "usage:")]:
    run = subprocess.run([sys.executable, script, *argv], capture_output=True, text=True, timeout=60, cwd=root)
    if run.returncode != status or words not in run.stdout + run.stderr:
        failures.append(f"program_bench.py {' '.join(argv)}: status {run.returncode}, wanted {status} and '{words}'")

for failure in failures:
    print("FAIL: " + failure)
if failures:
    sys.exit(1)
print("the README's presets, environment and benchmark command hold")
