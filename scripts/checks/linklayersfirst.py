#!/usr/bin/env python3
"""Links a test program of the sanitizer tree so that the program's
instrumented code wins: linklayersfirst.py <layers folder> <link command>.

The tests' objects come from the plain build, and each holds its own
uninstrumented copy of every inline function and template of the program's
headers it uses. The linker keeps the first copy it reads, and it reads a
library's object only when a symbol asks for it, after the tests' objects:
so every caller, the library's own among them, would run the tests' copy. A
first link lists the objects of the program's libraries (under <layers
folder>) that the program needs; the second links those same objects ahead
of the tests' ones. The first link writes no debug information, only the
list. The second fails if one of the libraries' objects still comes from an
archive, that is after the tests' objects."""
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

layers = os.path.realpath(sys.argv[1]) + os.sep
command = sys.argv[2:]


def expand(args):
    out = []
    for a in args:
        if a.startswith("@") and os.path.isfile(a[1:]):
            with open(a[1:], encoding="utf-8") as f:
                out.extend(shlex.split(f.read()))
        else:
            out.append(a)
    return out


def link(args, output=None):
    """Runs the link with --trace; returns the archive members it loaded, as
    (archive, member), the archives being those of the program's libraries."""
    args = [*args, "-Wl,--trace"]
    if output:
        args[args.index("-o") + 1] = output
    # The command may be too long for one line: the arguments go in a file.
    with tempfile.NamedTemporaryFile("w", suffix=".rsp", delete=False) as rsp:
        rsp.write("\n".join(re.sub(r"([\\\s'\"])", r"\\\1", a) for a in args[1:]))
    try:
        run = subprocess.run([args[0], "@" + rsp.name], capture_output=True, text=True)
    finally:
        os.unlink(rsp.name)
    members = []
    for line in run.stdout.splitlines():
        m = re.match(r"^(.+\.a)\((.+)\)$", line.strip())
        if m and os.path.realpath(m.group(1)).startswith(layers):
            members.append((m.group(1), m.group(2)))
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        sys.exit(run.returncode)
    return members


def object_of(archive, member):
    # A library's objects stay in its folder of the tree, as CMake built them.
    folder = os.path.dirname(archive)
    name = re.sub(r"^lib(.+)\.a$", r"\1", os.path.basename(archive))
    found = glob.glob(os.path.join(folder, "CMakeFiles", glob.escape(name) + ".dir", "**", glob.escape(member)),
                      recursive=True)
    if len(found) != 1:
        sys.exit(f"linklayersfirst: {len(found)} objects named {member} for {archive}")
    return found[0]


args = expand(command)
output = args[args.index("-o") + 1]
scratch = output + ".first"
try:
    needed = link([*args, "-Wl,--strip-debug"], scratch)
finally:
    if os.path.exists(scratch):
        os.unlink(scratch)
first = next(i for i, a in enumerate(args) if a.endswith(".o") and args[i - 1] != "-o")
objects = list(dict.fromkeys(object_of(a, m) for a, m in needed))
late = link(args[:first] + objects + args[first:])
if late:
    sys.exit(f"linklayersfirst: {output}: linked after the tests' objects: " +
             ", ".join(f"{a}({m})" for a, m in late))
