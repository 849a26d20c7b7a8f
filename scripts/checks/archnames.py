#!/usr/bin/env python3
"""Fails when ARCHITECTURE.md names, in backquotes, something that is gone.

- A name with a "/" or a source suffix is a path: it must exist from the
  project folder, or from src/ or tests/ when it starts with a layer folder
  or with a subsystem folder of a layer (`rollcall/` is src/model/rollcall/).
- A bare identifier is a class: src/ (or the test support and benchmarks)
  must define it, as a class or struct with a body or a base list; a CMake
  target or function (`tm_add_test`) counts too. A name in capitals is a
  macro or a CMake variable, defined in src/ or cmake/.
- `Class::member` and `function()` forms need their class, or the function's
  name, to be defined in src/.
- `<...>` placeholders, `*` patterns, `:/` resource paths and texts with a
  space are skipped.
Usage: archnames.py [root]   (root defaults to the project folder)
"""
import os
import re
import sys

SUFFIXES = ('.h', '.cpp', '.c', '.ui', '.qrc', '.py', '.sh', '.cmake', '.in', '.txt', '.md',
            '.html', '.js', '.css', '.xsl', '.xml', '.json', '.ts')
SOURCE_FILES = ('.h', '.cpp', '.c', '.hpp')
BACKQUOTED = re.compile(r'`([^`\n]+)`')
IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
MEMBER = re.compile(r'^([A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)(\(\))?$')


def read_tree(root, tops, suffixes, names=()):
    texts = []
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith(suffixes) or name in names:
                    with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                        texts.append(f.read())
    return '\n'.join(texts)


def cmake_names(root):
    # Targets and CMake functions: `tm_cloudpeer`, `tm_add_test`.
    text = read_tree(root, ('cmake', 'src', 'tests', 'bench'), ('.cmake',), ('CMakeLists.txt',))
    top = os.path.join(root, 'CMakeLists.txt')
    if os.path.exists(top):
        with open(top, encoding='utf-8') as f:
            text += f.read()
    found = set(re.findall(r'\b(?:add_library|add_executable|tm_add_test|function|macro)\(\s*([A-Za-z_][\w-]*)', text))
    return found


def defined_classes(text):
    # An export macro in capitals may stand before the name.
    return set(re.findall(r'\b(?:class|struct)\s+(?:[A-Z][A-Z0-9_]*\s+)?([A-Za-z_]\w*)\s*(?:final\s*)?[:{]', text))


def defined_names(text):
    # Namespaces, functions, enums, aliases and macros: enough to say a name is still there.
    names = set(re.findall(r'\bnamespace\s+([A-Za-z_]\w*)', text))
    names |= set(re.findall(r'\b([A-Za-z_]\w*)\s*\([^;{)]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?[{;]', text))
    names |= set(re.findall(r'\benum\s+(?:class\s+)?([A-Za-z_]\w*)', text))
    names |= set(re.findall(r'\busing\s+([A-Za-z_]\w*)\s*=', text))
    names |= set(re.findall(r'#\s*define\s+([A-Za-z_]\w*)', text))
    return names


def path_exists(root, name, roots):
    name = name.rstrip('/')
    if os.path.exists(os.path.join(root, name)):
        return True
    first = name.split('/')[0]
    for base in ('src', 'tests'):
        if first in roots[base] and os.path.exists(os.path.join(root, base, name)):
            return True
        for layer in roots[base]:
            if os.path.isdir(os.path.join(root, base, layer, first)) and \
                    os.path.exists(os.path.join(root, base, layer, name)):
                return True
    return False


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    doc = os.path.join(root, 'ARCHITECTURE.md')
    # Classes of the program, and of the test support and benchmarks the tour names.
    text = read_tree(root, ('src', 'tests/support', 'bench'), SOURCE_FILES)
    classes = defined_classes(text) | cmake_names(root)
    names = classes | defined_names(text)
    cmake = read_tree(root, ('cmake', 'src'), ('.cmake',), ('CMakeLists.txt',))
    macros = set(re.findall(r'#\s*define\s+([A-Z_][A-Z0-9_]*)', text)) | set(re.findall(r'\bset\(\s*([A-Z_][A-Z0-9_]*)', cmake))
    for options in re.findall(r'cmake_parse_arguments\(([^)]*)\)', cmake):
        macros |= set(re.findall(r'[A-Z][A-Z0-9_]+', options))
    roots = {base: {d for d in os.listdir(os.path.join(root, base)) if os.path.isdir(os.path.join(root, base, d))}
             for base in ('src', 'tests') if os.path.isdir(os.path.join(root, base))}
    for base in ('src', 'tests'):
        roots.setdefault(base, set())
    faults = []
    with open(doc, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for number, line in enumerate(lines, 1):
        for name in BACKQUOTED.findall(line):
            name = name.strip()
            if '<' in name or '*' in name or name.startswith(':/') or ' ' in name:
                continue
            if '/' in name or name.endswith(SUFFIXES):
                if not path_exists(root, name, roots):
                    faults.append('ARCHITECTURE.md:%d: path `%s` does not exist' % (number, name))
            elif IDENT.match(name) and name.isupper():
                if name not in macros:
                    faults.append('ARCHITECTURE.md:%d: macro or CMake variable `%s` is not defined' % (number, name))
            elif IDENT.match(name):
                if name not in classes:
                    faults.append('ARCHITECTURE.md:%d: class `%s` is not defined in src/' % (number, name))
            else:
                m = MEMBER.match(name)
                if m:
                    head = m.group(1).split('::')[0] if '::' in m.group(1) else m.group(1)
                    if head not in names:
                        faults.append('ARCHITECTURE.md:%d: `%s` is not defined in src/' % (number, name))
    for fault in faults:
        print(fault)
    if faults:
        print('architecture names: %d name(s) in ARCHITECTURE.md no longer exist' % len(faults))
        return 1
    print('architecture names: every path and class ARCHITECTURE.md names exists')
    return 0


if __name__ == '__main__':
    sys.exit(main())
