#!/usr/bin/env python3
"""Fails when the sources or the tests break the layer order of cmake/Layers.cmake.

A file of src/<layer>/ may use its own layer and the layers that
TM_BELOW_<layer> in cmake/Layers.cmake names; nothing else. Includes are
written from src/, so the first folder of an included path is its layer.
tests/<layer>/ mirrors src/<layer>/: a test may use its own layer, the layers
below it (their sources and their tests' helpers) and tests/support. The
check fails on:
- an include, "..." or <...>, of a project header of a layer not below (for a
  test: a header of src/ or of tests/ of such a layer);
- a "..." include of src/ that is not a project header written from src/;
- a designer form header (ui_*.h) included outside gui (for a test: outside
  the tests of gui and of the layers above it);
- a forward declaration at namespace scope, an elaborated type (`class X *`)
  or a `friend class X` naming a class that a header of a layer not below
  defines at namespace scope;
- a CMake link list (tm_add_test's LIBS, target_link_libraries,
  tm_layer_link) that reaches a layer not below, directly or through a
  library of tests/, and a test source list naming a file of such a layer;
- a file of src/ or tests/ outside every layer folder;
- an include cycle between the subfolders of one layer of src/ (the files
  directly in src/<layer>/ are the layer's shared part and belong to no
  subfolder);
- a source of src/control that makes or handles network requests itself:
  an include of <QNetworkAccessManager> or <QNetworkRequest>, or code naming
  QNetworkAccessManager, QNetworkRequest or a QNetworkReply object (the
  clients of services do the HTTP; control may name the error codes they
  report, QNetworkReply::NetworkError).
Comments, string literals and `#if 0` blocks are not read.
Usage: layers.py [root]   (root defaults to the project folder)
"""
import bisect
import os
import re
import sys

# gSOAP proxies and services are generated in the build tree (cmake/WebVotingSoap.cmake).
GENERATED = re.compile(r'^([^/]*ServiceSoap(Proxy|Service)\.h|[^/]*\.moc|moc_[^/]*|core/tallomirbuildinfo\.h)$')
# uic writes the designer forms' headers; only gui may include them.
FORM = re.compile(r'^ui_[^/]*\.h$')
FORM_LAYER = 'gui'
INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)')
SOURCES = ('.h', '.cpp', '.c', '.hpp')
HEADERS = ('.h', '.hpp')
# The tests' shared library: every test may use it.
SUPPORT = 'support'
# Folders of tests/ that hold no test of a layer: the checks' own planted trees.
TESTS_SKIPPED = ('checks',)
# Layers above services that drive its network clients and make no request themselves.
NETWORK_FREE = ('control',)
NETWORK_INCLUDE = re.compile(r'^(?:QtNetwork/)?(QNetworkAccessManager|QNetworkRequest)$')
NETWORK_USE = re.compile(r'\b(QNetworkAccessManager|QNetworkRequest|QNetworkReply(?!\s*::))\b')


def read_layers(root):
    text = open(os.path.join(root, 'cmake', 'Layers.cmake'), encoding='utf-8').read()
    layers = re.search(r'set\(TM_LAYERS\s+([^)]*)\)', text).group(1).split()
    below = {}
    for layer in layers:
        m = re.search(r'set\(TM_BELOW_%s\b([^)]*)\)' % re.escape(layer), text)
        below[layer] = set(m.group(1).replace('"', ' ').split()) if m else set()
    return layers, below


# One pass over a source: a directive up to a comment on its line, comments,
# raw and plain literals.
PIECES = re.compile(r"""
    (?=[#/"'RuUL])
    (?:(?P<directive>\#(?:[^\n\\/]|\\\n|\\.|/(?![/*]))*)
  | //[^\n]*
  | /\*.*?(?:\*/|\Z)
  | (?<!\w)(?:u8|[uUL])?R"(?P<delim>[^()\\\s"]{0,16})\(.*?\)(?P=delim)"
  | (?P<literal>"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'))
""", re.M | re.S | re.X)
CONDITIONAL = re.compile(r'#\s*(if|ifdef|ifndef|elif|else|endif)\b\s*(.*)', re.S)
ZERO = ('0', 'false')


def blank(text):
    if '\n' not in text:
        return ' ' * len(text)
    return re.sub(r'[^\n]', ' ', text)


def read_source(text):
    """Returns (includes, code): the include directives the preprocessor
    reads, as (line, directive), outside comments and `#if 0` blocks; and the
    text with comments, directives and `#if 0` blocks blanked out and only the
    quotes of literals left. Lengths and line breaks stay, so a position in
    the code is the same in the text."""
    directives = []  # (line, text, start, end)
    state = {'pos': 0, 'line': 1}

    def piece(m):
        s = m.group(0)
        if m.group('directive') is not None:
            line_start = text.rfind('\n', 0, m.start()) + 1
            if text[line_start:m.start()].strip(' \t'):
                return s  # not at the start of its line: no directive
            state['line'] += text.count('\n', state['pos'], m.start())
            state['pos'] = m.start()
            directives.append((state['line'], s, m.start(), m.end()))
        elif m.group('literal') is not None:
            return s[0] + blank(s[1:-1]) + s[-1]
        return blank(s)

    code = PIECES.sub(piece, text)
    includes = []
    stack = []  # per open conditional: whether its current branch is an `#if 0` one
    dead_from = 0
    dead = []
    for line, directive, start, end in directives:
        m = CONDITIONAL.match(directive.strip())
        if not m:
            if not any(stack):
                includes.append((line, directive))
            continue
        word, condition = m.group(1), m.group(2).strip()
        was_dead = any(stack)
        if word in ('if', 'ifdef', 'ifndef'):
            stack.append(word == 'if' and condition in ZERO)
        elif word in ('elif', 'else') and stack:
            stack[-1] = word == 'elif' and condition in ZERO
        elif word == 'endif' and stack:
            stack.pop()
        if any(stack) and not was_dead:
            dead_from = end
        elif was_dead and not any(stack):
            dead.append((dead_from, start))
    if any(stack):
        dead.append((dead_from, len(code)))
    for start, end in reversed(dead):
        code = code[:start] + blank(code[start:end]) + code[end:]
    return includes, code


CLASS_TOKENS = re.compile(r'[{}]|\b(?:namespace|extern|template|enum|friend|class|struct)\b')
NAMESPACE = re.compile(r'\s*((?:(?:inline\s+)?[A-Za-z_]\w*\s*(?:::\s*)?)*)(\{)?')
EXTERN_C = re.compile(r'\s*"\s*"\s*\{')
ANGLE = re.compile(r'\s*<')
CLASS_KEY = re.compile(r'\s+(?:class|struct)\b')
# What follows class or struct: names (a macro may stand before the class's
# name), then the next character.
NAMES = re.compile(r'((?:\s*(?:::\s*)?[A-Za-z_]\w*(?:\s*::\s*[A-Za-z_]\w*)*)*)\s*(.?)', re.S)
NAME = re.compile(r'(?:::\s*)?[A-Za-z_]\w*(?:\s*::\s*[A-Za-z_]\w*)*')
SPACED = re.compile(r'\s+')


def class_names(code):
    """Yields (kind, names, position) for the classes and structs that the
    code names: 'define' and 'declare' for a definition and a forward
    declaration at namespace scope, 'local' for one inside a class or a
    function ([its qualified name] each); 'use' for an elaborated type or a
    friend anywhere (the qualified names it may mean, innermost first)."""
    scopes = []  # per open brace: ('namespace' or 'class', name), ('namespace', '') for extern "C", None for others
    pending = None  # the class whose body the next '{' opens
    pos, n = 0, len(code)
    while True:
        m = CLASS_TOKENS.search(code, pos)
        if not m:
            return
        tok = m.group(0)
        pos = m.end()
        if tok == '{':
            scopes.append(('class', pending) if pending else None)
            pending = None
            continue
        if tok == '}':
            if scopes:
                scopes.pop()
            continue
        if tok == 'namespace':
            ns = NAMESPACE.match(code, pos)
            if ns.group(2):
                name = SPACED.sub('', ns.group(1).replace('inline', ''))
                scopes.append(('namespace', name if name else '(anonymous)'))
                pos = ns.end()
            continue
        if tok == 'extern':
            block = EXTERN_C.match(code, pos)
            if block:
                scopes.append(('namespace', ''))
                pos = block.end()
            continue
        if tok == 'template':
            angle = ANGLE.match(code, pos)
            if angle:
                pos = angle.end()
                depth = 1
                while pos < n and depth:
                    depth += (code[pos] == '<') - (code[pos] == '>')
                    pos += 1
            continue
        before = None
        if tok in ('enum', 'friend'):
            key = CLASS_KEY.match(code, pos)
            if not key:
                continue
            pos = key.end()
            if tok == 'enum':
                continue
            before = tok
        after = NAMES.match(code, pos)
        words = [SPACED.sub('', w) for w in NAME.findall(after.group(1))]
        while words and words[-1] == 'final':
            words.pop()
        follow = after.group(2)
        if not words:
            continue
        path = [s[1] for s in scopes if s and s[1]]
        if before == 'friend' or follow not in ('{', ':', ';') or (follow == ';' and len(words) > 1):
            name = words[-1] if before == 'friend' else words[0]
            if name.startswith('::'):
                yield 'use', [name[2:]], m.start()
            else:
                yield 'use', ['::'.join(path[:k] + [name]) for k in range(len(path), -1, -1)], m.start()
            continue
        qualified = '::'.join(path + [words[-1]])
        if follow == ';':
            kind = 'declare'
        else:
            k = code.find('{', after.end() - 1)
            s = code.find(';', after.end() - 1)
            if k < 0 or 0 <= s < k:
                continue
            kind = 'define'
            pending = words[-1]
        at_namespace_scope = all(s and s[0] == 'namespace' for s in scopes)
        yield (kind if at_namespace_scope else 'local'), [qualified], m.start()


def line_of(code):
    """The line number of a position in the code."""
    breaks = [m.start() for m in re.finditer('\n', code)]
    return lambda position: bisect.bisect_left(breaks, position) + 1


def scan_classes(text):
    """Yields (kind, qualified name, line) for every class or struct that the
    text defines ('define') or forward-declares ('declare') at namespace scope."""
    code = read_source(text)[1]
    line = line_of(code)
    for kind, names, position in class_names(code):
        if kind in ('define', 'declare'):
            yield kind, names[0], line(position)


def strongly_connected(graph):
    """The groups of nodes that reach each other (Tarjan), each of two or more."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for to in sorted(graph.get(node, ())):
            if to not in index:
                visit(to)
                low[node] = min(low[node], low[to])
            elif to in on_stack:
                low[node] = min(low[node], index[to])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups)


def place(root, path):
    """Where a path of the project belongs: ('src' or 'tests', its layer
    folder), or None outside those."""
    parts = os.path.relpath(path, root).split(os.sep)
    if len(parts) < 3 or parts[0] not in ('src', 'tests'):
        return None
    return parts[0], parts[1]


def walk(top, skipped=()):
    files = []
    for dirpath, dirnames, names in os.walk(top):
        dirnames.sort()
        if dirpath == top:
            dirnames[:] = [d for d in dirnames if d not in skipped]
        files += [os.path.join(dirpath, name) for name in sorted(names)]
    return files


def resolve(root, path, included, quoted, is_test):
    """The file a project include names, or None."""
    src = os.path.join(root, 'src')
    if not is_test:
        target = os.path.normpath(included)
        if target.startswith('..') or not os.path.isfile(os.path.join(src, target)):
            return None
        return os.path.join(src, target)
    # A test's include path: its own folder (for "..."), tests/, tests/support/, src/.
    tests = os.path.join(root, 'tests')
    bases = ([os.path.dirname(path)] if quoted else []) + [tests, os.path.join(tests, SUPPORT), src]
    for base in bases:
        target = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(target):
            return target
    return None


CMAKE_COMMAND = re.compile(
    r'\b(tm_add_test|target_link_libraries|tm_layer_link|add_library|add_executable)\s*\(([^)]*)\)')
DEFINING = ('tm_add_test', 'add_library', 'add_executable')
CMAKE_WORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'STATIC', 'SHARED', 'OBJECT', 'XVFB', 'ALONE'}


def read_cmake(root):
    """The targets that the CMake lists of src/ and tests/ name: name ->
    {place, file, line, test, links: [(name, line, file)], sources: [(path,
    as written, line, file)]}."""
    targets = {}
    for top in ('src', 'tests'):
        for path in walk(os.path.join(root, top), TESTS_SKIPPED if top == 'tests' else ()):
            if os.path.basename(path) != 'CMakeLists.txt':
                continue
            folder = os.path.dirname(path)
            text = re.sub(r'#[^\n]*', '', open(path, encoding='utf-8', errors='replace').read())
            for m in CMAKE_COMMAND.finditer(text):
                command, args = m.group(1), m.group(2).split()
                if not args:
                    continue
                line = text.count('\n', 0, m.start()) + 1
                name = 'tm_' + args[0] if command == 'tm_layer_link' else args[0]
                target = targets.setdefault(name, {'links': [], 'sources': []})
                if command in DEFINING or 'place' not in target:
                    target.update(place=place(root, os.path.join(folder, name)), file=path, line=line,
                                  test=command == 'tm_add_test')
                section = 'LIBS' if command in ('target_link_libraries', 'tm_layer_link') else 'SOURCES'
                words = iter(args[1:])
                for word in words:
                    if word == 'TIMEOUT':
                        next(words, None)
                    elif command == 'tm_add_test' and word in ('SOURCES', 'LIBS'):
                        section = word
                    elif word in CMAKE_WORDS or '$' in word:
                        continue
                    elif section == 'LIBS':
                        target['links'].append((word, line, path))
                    else:
                        target['sources'].append((os.path.normpath(os.path.join(folder, word)), word, line, path))
    return targets


def check_links(root, layers, below, failures):
    """A target of a layer folder that links, directly or through a target of
    tests/, a layer not below it; a test that builds a file of such a layer."""
    targets = read_cmake(root)
    reached = {}

    def reach(name):
        """The layers a target links, each with the target that brings it in."""
        m = re.match(r'^tm_(\w+)$', name)
        if m and m.group(1) in layers:
            return {m.group(1): name}
        target = targets.get(name)
        if target is None or not target['place']:
            return {}
        if name not in reached:
            reached[name] = {}  # a cycle ends here
            out = {}
            if target['place'][0] == 'src':
                out[target['place'][1]] = name
            for lib, _, _ in target['links']:
                for layer, via in reach(lib).items():
                    out.setdefault(layer, via)
            reached[name] = out
        return reached[name]

    for name in sorted(targets, key=lambda name: (targets[name].get('file', ''), targets[name].get('line', 0))):
        target = targets[name]
        if not target.get('place') or target['place'][1] not in layers:
            continue
        top, layer = target['place']
        allowed = below[layer] | {layer}
        what = 'test' if target['test'] else 'target'
        for lib, line, path in target['links']:
            for to, via in sorted(reach(lib).items()):
                if to not in allowed:
                    how = '' if via == lib else ', which links %s,' % via
                    failures.append('%s:%d: %s %s of layer %s links %s%s of layer %s above it'
                                    % (os.path.relpath(path, root), line, what, name, layer, lib, how, to))
        if top != 'tests':
            continue
        for source, written, line, path in target['sources']:
            to = place(root, source)
            if to and to[1] != SUPPORT and to[1] not in allowed:
                failures.append('%s:%d: %s %s of layer %s builds %s of layer %s above it'
                                % (os.path.relpath(path, root), line, what, name, layer, written, to[1]))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
    layers, below = read_layers(root)
    failures = []
    files = [p for p in walk(os.path.join(root, 'src')) if p.endswith(SOURCES)]
    tests_dir = os.path.join(root, 'tests')
    test_files = [p for p in walk(tests_dir, TESTS_SKIPPED) if p.endswith(SOURCES)] if os.path.isdir(tests_dir) else []

    # Subfolder include edges per layer of src/: (layer, from, to) -> first place.
    edges = {}
    definitions = {}  # qualified class name -> [(layer, header, of a test)]
    # (file, line, kind, the names it may mean, the file's own classes, of a test, layer, allowed)
    uses = []
    for path in files + test_files:
        shown = os.path.relpath(path, root)
        parts = shown.split(os.sep)
        is_test = parts[0] == 'tests'
        layer = parts[1] if len(parts) > 2 else None
        if layer not in layers and not (is_test and layer == SUPPORT):
            failures.append('%s: file outside every layer folder' % shown)
            continue
        allowed = (below[layer] | {layer}) if layer in layers else set(layers)
        if is_test:
            allowed = allowed | {SUPPORT}
        with open(path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        includes, code = read_source(text)
        for number, line in includes:
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted = m.group(1) is not None
            included = m.group(1) if quoted else m.group(2)
            written = '"%s"' % included if quoted else '<%s>' % included
            where = '%s:%d' % (shown, number)
            if FORM.match(included):
                if FORM_LAYER not in allowed or (not is_test and layer != FORM_LAYER):
                    who = 'the tests of %s and above' % FORM_LAYER if is_test else FORM_LAYER
                    failures.append('%s: layer %s includes the designer form %s, which only %s may include'
                                    % (where, layer, written, who))
                continue
            network = NETWORK_INCLUDE.match(included)
            if network and not is_test and layer in NETWORK_FREE:
                failures.append('%s: layer %s includes %s; its network requests belong to a client of services'
                                % (where, layer, written))
                continue
            if GENERATED.match(included):
                continue
            target = resolve(root, path, included, quoted, is_test)
            to_place = place(root, target) if target else None
            if not to_place:
                if quoted and not is_test:
                    failures.append('%s: "%s" is not a project header written from src/' % (where, included))
                continue
            to = to_place[1]
            if to not in allowed:
                failures.append('%s: layer %s includes %s of layer %s above it' % (where, layer, written, to))
            elif not is_test and to == layer:
                to_parts = os.path.relpath(target, os.path.join(root, 'src')).split(os.sep)
                if len(parts) > 3 and len(to_parts) > 2 and parts[2] != to_parts[1]:
                    edges.setdefault((layer, parts[2], to_parts[1]), where)
        if not is_test and layer in NETWORK_FREE:
            line = line_of(code)
            for m in NETWORK_USE.finditer(code):
                failures.append('%s:%d: layer %s uses %s; its network requests belong to a client of services'
                                % (shown, line(m.start()), layer, m.group(1)))
        own = set()  # what the file itself declares or defines
        defined = set()  # what it defines at namespace scope
        found = []
        for kind, names, position in class_names(code):
            if kind == 'use':
                found.append((kind, names, position))
                continue
            own.add(names[0])
            if kind == 'define':
                defined.add(names[0])
                if path.endswith(HEADERS):
                    definitions.setdefault(names[0], []).append((layer, shown, is_test))
            elif kind == 'declare':
                found.append((kind, names, position))
        if found:
            line = line_of(code)
            for kind, names, position in found:
                uses.append((shown, line(position), kind, names, own if kind == 'use' else defined, is_test, layer,
                             allowed))

    for shown, number, kind, names, own, is_test, layer, allowed in uses:
        for name in names:
            if name in own:
                break
            # A source of src/ cannot see the classes of tests/.
            known = [(to, header) for to, header, of_test in definitions.get(name, []) if is_test or not of_test]
            if not known:
                continue
            above = [(to, header) for to, header in known if to not in allowed]
            if above:
                to, header = above[0]
                verb = 'forward-declares' if kind == 'declare' else 'names'
                failures.append('%s:%d: layer %s %s %s, which %s of layer %s above it defines' % (
                    shown, number, layer, verb, name, header, to))
            break

    check_links(root, layers, below, failures)

    for layer in layers:
        graph = {}
        for (edge_layer, start, end) in edges:
            if edge_layer == layer:
                graph.setdefault(start, set()).add(end)
        for group in strongly_connected(graph):
            lines = ['layer %s: include cycle between the subfolders %s' % (layer, ', '.join(group))]
            for start in group:
                for end in sorted(graph[start] & set(group)):
                    lines.append('    %s -> %s: %s' % (start, end, edges[(layer, start, end)]))
            failures.append('\n'.join(lines))

    for line in failures:
        print(line)
    if failures:
        print('layer check: %d failure(s)' % len(failures))
        return 1
    print('layer check: every include and forward declaration points to its own layer or below; '
          'no include cycle between the subfolders of a layer')
    return 0


if __name__ == '__main__':
    sys.exit(main())
