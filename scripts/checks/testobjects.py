#!/usr/bin/env python3
"""Writes, for a CMake configure, the object files that each program and
library of tests/ links in a built tree: testobjects.py <build> <out.cmake>.

The sanitizer build links the tests' own code from the plain build instead of
compiling it a second time (see TM_TEST_OBJECTS in tests/CMakeLists.txt)."""
import re
import subprocess
import sys

build, out = sys.argv[1], sys.argv[2]
link = re.compile(r"^(tests/[^:]+): (C|CXX)_(EXECUTABLE|STATIC_LIBRARY)_LINKER__(.+)_[A-Za-z]+$")


def ninja(*args):
    return subprocess.run(["ninja", "-C", build, *args], check=True, capture_output=True,
                          text=True).stdout


artifacts = {}
for line in ninja("-t", "targets", "all").splitlines():
    m = link.match(line)
    if m:
        artifacts[m.group(1)] = (m.group(4), m.group(2))
if not artifacts:
    sys.exit(f"testobjects: {build} links no program of tests/")

# The explicit inputs of each link edge are its objects; libraries are
# implicit inputs ("| ..."), order-only ones follow "||".
objects = {}
current = None
section = None
for line in ninja("-t", "query", *sorted(artifacts)).splitlines():
    if not line.startswith(" "):
        current = line.rstrip(":")
        objects[current] = []
    elif line.startswith("  ") and not line.startswith("    "):
        section = line.strip().split(":")[0]
    elif section == "input" and not line.strip().startswith("|"):
        path = line.strip()
        if path.endswith(".o"):
            objects[current].append(path if path.startswith("/") else f"{build}/{path}")

with open(out, "w", encoding="utf-8") as f:
    for artifact, (target, language) in sorted(artifacts.items()):
        if not objects.get(artifact):
            sys.exit(f"testobjects: no object file links {artifact}")
        f.write(f'set(TM_TEST_OBJECTS_{target} "{";".join(objects[artifact])}")\n')
        f.write(f"set(TM_TEST_LANGUAGE_{target} {language})\n")
