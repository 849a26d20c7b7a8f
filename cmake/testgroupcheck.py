#!/usr/bin/env python3
"""Fails when tests built into one program (tm_add_test, cmake/Layers.cmake)
could share a definition unnoticed. The linker keeps one copy of an inline
function, of a class's inline members and vtable, of a template instance:
two tests that each define a class or inline function of the same name
outside an anonymous namespace would silently run one test's code in the
other. Also fails when a test registers a start-up function, which would
run in every test of the program.

Checks, over the tests' sources and the program's objects:
- a class or struct defined at namespace scope, outside an anonymous
  namespace, in two test sources;
- a weak symbol of the project's code (not Qt's, the standard library's or
  Boost's) defined in two test objects at different places (the debug
  information's file), or, without debug information, with different sizes;
- a test object that calls qAddPreRoutine (Q_COREAPP_STARTUP_FUNCTION).
Usage: testgroupcheck.py <root> --sources tst_*.cpp... --objects *.o...
"""
import os
import re
import subprocess
import sys

# Names the project does not define: weak copies of these come from headers
# of Qt, the standard library, Boost or the compiler.
FOREIGN = re.compile(r'^(std::|__gnu_cxx::|__cxxabiv1::|boost::|Qt[A-Za-z]*::|QTest|Q[A-Z]\w*|q[A-Z]\w*|'
                     r'operator|__)')
SPECIAL = re.compile(r'^(vtable for |VTT for |construction vtable for .*-in-|typeinfo for |typeinfo name for |'
                     r'guard variable for )')
# A thunk's debug information names the object's source; its function is checked itself.
THUNK = re.compile(r'^(non-virtual thunk to |virtual thunk to |covariant return thunk to )')


def test_classes(path, scan_classes):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    return {(name, line) for kind, name, line in scan_classes(text)
            if kind == 'define' and '(anonymous)' not in name}


def in_tree(place, root, known={}):
    """The defining file relative to the source tree: an object taken from the
    compiler cache names the checkout it was first built in."""
    if place not in known:
        parts = place.split(os.sep)
        known[place] = next((os.path.join(*parts[i:]) for i in range(1, len(parts))
                             if os.path.exists(os.path.join(root, *parts[i:]))), place)
    return known[place]


def weak_symbols(obj, root):
    """Weak symbols of the project's code: name -> (size, defining file or None)."""
    out = subprocess.run(['nm', '-C', '-S', '-l', '--defined-only', obj], check=True, capture_output=True,
                         text=True).stdout
    symbols = {}
    for line in out.splitlines():
        line, _, place = line.partition('\t')
        parts = line.split(' ', 3)
        if len(parts) != 4 or parts[2] not in ('W', 'V', 'u') or THUNK.match(parts[3]):
            continue
        name = SPECIAL.sub('', parts[3])
        if not FOREIGN.match(name):
            where = in_tree(os.path.normpath(place.rpartition(':')[0]), root) if place else None
            symbols[parts[3]] = (int(parts[1], 16), where)
    return symbols


def calls_startup_hook(obj):
    out = subprocess.run(['nm', '--undefined-only', obj], check=True, capture_output=True, text=True).stdout
    return any(line.split()[-1].startswith('_Z13qAddPreRoutine') for line in out.splitlines() if line.strip())


def main(argv):
    root = argv[1]
    sources = argv[argv.index('--sources') + 1:argv.index('--objects')]
    objects = argv[argv.index('--objects') + 1:]
    sys.path.insert(0, os.path.join(root, 'scripts', 'checks'))
    from layers import scan_classes

    failures = []
    defined = {}
    for src in sources:
        for name, line in sorted(test_classes(src, scan_classes)):
            defined.setdefault(name, []).append('%s:%d' % (os.path.relpath(src, root), line))
    for name, places in sorted(defined.items()):
        if len(places) > 1:
            failures.append('class %s is defined in %s: put each test\'s own in an anonymous namespace'
                            % (name, ' and '.join(places)))

    # Test objects only: the program's own main and moc output hold no test's code.
    by_source = {os.path.basename(src) + '.o': src for src in sources}
    copies = {}
    for obj in objects:
        src = by_source.get(os.path.basename(obj))
        if not src:
            continue
        test = os.path.relpath(src, root)
        if calls_startup_hook(obj):
            failures.append('%s registers a start-up function, which would run in every test of the '
                            'program: give it ALONE in tm_add_test' % test)
        for symbol, copy in weak_symbols(obj, root).items():
            copies.setdefault(symbol, []).append(copy + (test,))
    for symbol, found in sorted(copies.items()):
        places = {where for _, where, _ in found}
        differ = len(places) > 1 if None not in places else len({size for size, _, _ in found}) > 1
        if len(found) > 1 and differ:
            failures.append('%s has different definitions in %s: put each test\'s own in an anonymous namespace'
                            % (symbol, ' and '.join(test for _, _, test in found)))
    for failure in failures:
        print('testgroupcheck: ' + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
