#!/usr/bin/env python3
"""Fails when ARCHITECTURE.md names, in backquotes, something that is gone.

- A name with a "/" or a source suffix is a path: it must exist from the
  project folder, or from src/ or tests/ when it starts with a layer folder
  or with a subsystem folder of a layer (`rollcall/` is src/model/rollcall/).
- A bare identifier is a class: src/ (or the test support and benchmarks)
  must define it, as a class or struct with a body or a base list; a CMake
  target or function (`tm_add_test`) counts too. A name in capitals is a
  macro or a CMake variable, defined in src/ or cmake/.
- `Class::member` (also `namespace::name`, `A::B::member()`) needs a class
  or namespace of that name in src/ that declares the member, itself or in
  a base class: a member function, data member, nested type or enumerator,
  or an out-of-line definition `A::member(`; `function()` needs the
  function's name to be defined in src/.
- `<...>` placeholders, `*` patterns, `:/` resource paths and texts with a
  space are skipped.
Usage: archnames.py [root]   (root defaults to the project folder)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layers import read_source  # noqa: E402  (comments, literals and `#if 0` blocks blanked)

SUFFIXES = ('.h', '.cpp', '.c', '.ui', '.qrc', '.py', '.sh', '.cmake', '.in', '.txt', '.md',
            '.html', '.js', '.css', '.xsl', '.xml', '.json', '.ts')
SOURCE_FILES = ('.h', '.cpp', '.c', '.hpp')
BACKQUOTED = re.compile(r'`([^`\n]+)`')
IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
MEMBER = re.compile(r'^([A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)(\(\))?$')


def read_files(root, tops, suffixes, names=()):
    texts = []
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(suffixes) or name in names:
                    with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                        texts.append(f.read())
    return texts


def read_tree(root, tops, suffixes, names=()):
    return '\n'.join(read_files(root, tops, suffixes, names))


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


# --- Members of classes and namespaces, for `Class::member` --------------

TOKEN = re.compile(r'[A-Za-z_]\w*|::|[{}();,=<>\[\]:]|\S')
ACCESS = {'public', 'private', 'protected', 'signals', 'slots', 'Q_SIGNALS', 'Q_SLOTS'}
CLASS_KEYS = ('class', 'struct', 'union')
MACRO = re.compile(r'^[A-Z][A-Z0-9_]*$')
WORD = re.compile(r'^[A-Za-z_]\w*$')
NOT_BASES = {'public', 'private', 'protected', 'virtual'}


def without_macros(tokens):
    """The tokens less macros (Q_OBJECT, Q_PROPERTY(...)), which declare no member here."""
    out, i = [], 0
    while i < len(tokens):
        if MACRO.match(tokens[i]) and tokens[i] not in ACCESS:
            i += 1
            if i < len(tokens) and tokens[i] == '(':
                depth = 0
                while i < len(tokens):
                    depth += (tokens[i] == '(') - (tokens[i] == ')')
                    i += 1
                    if depth == 0:
                        break
            continue
        out.append(tokens[i])
        i += 1
    return out


def declared_names(statement):
    """The names a declaration at class or namespace scope introduces, and
    the qualifier of an out-of-line definition (A::B::f): (names, qualifier)."""
    if not statement or statement[0] in ('friend', 'return', 'static_assert'):
        return [], []
    if statement[0] == 'using':
        if '=' in statement:
            return [statement[statement.index('=') - 1]], []
        return ([statement[-1]] if WORD.match(statement[-1]) else []), []
    if '(' in statement:
        at = statement.index('(')
        if '=' in statement[:at]:  # a variable with an initializer
            eq = statement.index('=')
            return ([statement[eq - 1]] if eq > 0 and WORD.match(statement[eq - 1]) else []), []
        name = statement[at - 1] if at > 0 else ''
        if not WORD.match(name) or name == 'operator':
            return [], []
        qualifier, k = [], at - 2
        while k >= 1 and statement[k] == '::' and WORD.match(statement[k - 1]):
            qualifier.insert(0, statement[k - 1])
            k -= 2
        return [name], qualifier
    names, depth = [], 0
    for k, tok in enumerate(statement):
        if tok == '<':
            depth += 1
        elif tok == '>':
            depth = max(0, depth - 1)
        elif depth == 0 and tok in (',', '=', '[', ':', '{') and k > 0 and WORD.match(statement[k - 1]):
            names.append(statement[k - 1])
    if WORD.match(statement[-1]) and statement[-1] not in CLASS_KEYS:
        names.append(statement[-1])
    return names, []


def scan_members(code, members, bases):
    """Adds what the code declares to members (qualified class or namespace
    -> member names, nested classes and enumerators included) and the base
    classes it names to bases (qualified class -> names)."""
    stack = []  # per open brace: ('namespace' or 'class', qualified), ('enum', (owner, also)), ('block', '')
    statement = []
    parens = 0

    def owner():
        for kind, name in reversed(stack):
            if kind in ('namespace', 'class'):
                return kind, name
        return 'namespace', ''

    def add(scope, names):
        members.setdefault(scope, set()).update(n for n in names if n)

    def record(words):
        names, qualifier = declared_names(words)
        scope = owner()[1]
        if qualifier:
            scope = '::'.join([p for p in [scope] if p] + qualifier)
        add(scope, names)

    for tok in without_macros(TOKEN.findall(code)):
        in_block = any(kind == 'block' for kind, _ in stack)
        if tok in '()' and not in_block:
            parens = max(0, parens + (1 if tok == '(' else -1))
            statement.append(tok)
            continue
        if parens and not in_block:
            statement.append(tok)
            continue
        if tok == '{':
            kind, outer = owner()
            if in_block or (stack and stack[-1][0] == 'enum'):
                stack.append(('block', ''))
            elif 'namespace' in statement:
                name = ''.join(w for w in statement[statement.index('namespace') + 1:] if w != 'inline')
                stack.append(('namespace', '::'.join(p for p in [outer, name] if p)))
            elif statement[:1] == ['extern']:
                stack.append(('namespace', outer))
            elif 'enum' in statement and '(' not in statement:
                after = [w for w in statement[statement.index('enum') + 1:] if WORD.match(w)]
                scoped = bool(after) and after[0] in ('class', 'struct')
                named = [w for w in after if w not in ('class', 'struct')]
                name = named[0] if named else ''
                if name:
                    add(outer, [name])
                qualified = '::'.join(p for p in [outer, name] if p)
                # Enumerators of an unscoped enum are the enclosing scope's too.
                stack.append(('enum', (qualified, None if scoped else outer)))
            elif any(k in statement for k in CLASS_KEYS) and '(' not in statement:
                at = max(i for i, w in enumerate(statement) if w in CLASS_KEYS)
                head = statement[at + 1:]
                colon = head.index(':') if ':' in head else len(head)
                named = [w for w in head[:colon] if WORD.match(w) and w != 'final']
                name = named[-1] if named else ''
                qualified = '::'.join(p for p in [outer, name] if p)
                if name:
                    add(outer, [name])
                    bases.setdefault(qualified, []).extend(
                        w for w in head[colon + 1:] if WORD.match(w) and w not in NOT_BASES)
                stack.append(('class', qualified))
            else:
                if not in_block and statement:
                    record(statement)
                stack.append(('block', ''))
            statement = []
            continue
        if tok == '}':
            kind, name = stack.pop() if stack else ('block', '')
            if kind == 'enum':
                values = [statement[k - 1] for k in range(1, len(statement) + 1)
                          if (k == len(statement) or statement[k] in (',', '=')) and WORD.match(statement[k - 1])]
                for scope in name:
                    if scope is not None:
                        add(scope, values)
            statement = ['}'] if kind == 'class' else []  # `} member;` after a class body
            continue
        if in_block:
            continue
        if stack and stack[-1][0] == 'enum':
            statement.append(tok)
            continue
        if tok == ';':
            if statement[:1] == ['}']:
                add(owner()[1], [w for w in statement[1:] if WORD.match(w)])
            elif statement:
                record(statement)
            statement = []
            continue
        if tok == ':' and statement and all(w in ACCESS for w in statement):
            statement = []
            continue
        statement.append(tok)


def has_member(members, bases, scope, member, depth=0):
    """Whether a class or namespace named `scope` (or `...::scope`) has
    `member`, itself or through a base class."""
    found = [name for name in members if name == scope or name.endswith('::' + scope)]
    if any(member in members[name] for name in found):
        return True
    return depth < 8 and any(has_member(members, bases, base, member, depth + 1)
                             for name in found for base in bases.get(name, []))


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
    # The tour and the reference beside it, which holds its tables.
    docs = [d for d in ('ARCHITECTURE.md', 'ARCHITECTURE-REFERENCE.md') if os.path.exists(os.path.join(root, d))]
    # Classes of the program, and of the test support and benchmarks the tour names.
    sources = read_files(root, ('src', 'tests/support', 'bench'), SOURCE_FILES)
    text = '\n'.join(sources)
    members, bases = {}, {}
    for source in sources:
        scan_members(read_source(source)[1], members, bases)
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
    for doc in docs:
        with open(os.path.join(root, doc), encoding='utf-8') as f:
            lines = f.read().split('\n')
        faults += doc_faults(root, doc, lines, roots, macros, classes, members, bases, names)
    return report(faults)


def doc_faults(root, doc, lines, roots, macros, classes, members, bases, names):
    faults = []
    for number, line in enumerate(lines, 1):
        for name in BACKQUOTED.findall(line):
            name = name.strip()
            if '<' in name or '*' in name or name.startswith(':/') or ' ' in name:
                continue
            if '/' in name or name.endswith(SUFFIXES):
                if not path_exists(root, name, roots):
                    faults.append('%s:%d: path `%s` does not exist' % (doc, number, name))
            elif IDENT.match(name) and name.isupper():
                if name not in macros:
                    faults.append('%s:%d: macro or CMake variable `%s` is not defined' % (doc, number, name))
            elif IDENT.match(name):
                if name not in classes:
                    faults.append('%s:%d: class `%s` is not defined in src/' % (doc, number, name))
            else:
                m = MEMBER.match(name)
                if m and '::' in m.group(1):
                    scope, member = m.group(1).rsplit('::', 1)
                    if not any(n == scope or n.endswith('::' + scope) for n in members):
                        faults.append('%s:%d: `%s`: no class or namespace %s in src/'
                                      % (doc, number, name, scope))
                    elif not has_member(members, bases, scope, member):
                        faults.append('%s:%d: `%s`: %s has no member %s in src/'
                                      % (doc, number, name, scope, member))
                elif m and m.group(1) not in names:
                    faults.append('%s:%d: `%s` is not defined in src/' % (doc, number, name))
    return faults


def report(faults):
    for fault in faults:
        print(fault)
    if faults:
        print('architecture names: %d name(s) in ARCHITECTURE.md or its reference no longer exist' % len(faults))
        return 1
    print('architecture names: every path and class ARCHITECTURE.md names exists')
    return 0


if __name__ == '__main__':
    sys.exit(main())
