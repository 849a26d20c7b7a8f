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
  tm_layer_link, TM_EXT_<layer>) that reaches a layer not below, directly or
  through another target, and a source list naming a file of such a layer.
  Every CMakeLists.txt and *.cmake of the tree is read (build trees, hidden
  folders and tests/checks left out), in the top one's and cmake/'s scope,
  each folder in its parent's, a project() of its own in none; ${...} is
  resolved from set(), list(APPEND), get_filename_component() and foreach(),
  $<LINK_ONLY:...> and the like are unwrapped. A link the check cannot read
  fails: an unresolved variable, another generator expression,
  link_libraries(), a function that links its own variables (other than the
  project's own, FOLLOWED_FUNCTIONS). A target outside the layer folders
  (tsan/, bench/, fuzz/) takes the layer of the tests it builds, if any;
- a tree without cmake/Layers.cmake, without sources in src/ or without
  CMake files: nothing would be checked;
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


# --- CMake: every CMake file of the source tree, read as CMake reads it ----

# Folders that hold no CMake file of the project: a build tree (it holds a
# CMakeCache.txt), a hidden folder (.git), and the checks' planted trees.
CMAKE_SKIPPED = (os.path.join('tests', 'checks'),)
CMAKE_TOKEN = re.compile(r'''
    (?P<bracket_comment>\#\[(?P<eq1>=*)\[.*?\](?P=eq1)\])
  | (?P<comment>\#[^\n]*)
  | (?P<open>\()
  | (?P<close>\))
  | (?P<bracket>\[(?P<eq2>=*)\[.*?\](?P=eq2)\])
  | (?P<quoted>"(?:[^"\\]|\\.)*")
  | (?P<word>(?:[^\s()#"\\]|\\.|\#(?<=[^\s(]\#))+)
  | (?P<space>\s+)
''', re.S | re.X)
COMMAND_NAME = re.compile(r'([A-Za-z_][A-Za-z0-9_]*)\s*\(')
VARIABLE = re.compile(r'\$\{([^${}]*)\}')
# Wrappers of one target name that link it all the same.
GENEX_WRAPPER = re.compile(r'\$<(?:LINK_ONLY|BUILD_INTERFACE|TARGET_NAME|LINK_LIBRARY:[^:<>]*):([^$<>]*)>')
LINK_WORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'LINK_PUBLIC', 'LINK_PRIVATE', 'LINK_INTERFACE_LIBRARIES',
              'debug', 'optimized', 'general'}
LIBRARY_KINDS = {'STATIC', 'SHARED', 'OBJECT', 'MODULE', 'INTERFACE', 'EXCLUDE_FROM_ALL', 'WIN32', 'MACOSX_BUNDLE'}
TEST_WORDS = {'XVFB', 'ALONE'}
# The project's functions that link, and why the check may leave their
# bodies' links to their calls: what else they link follows the layers.
FOLLOWED_FUNCTIONS = {
    'tm_add_test': "its LIBS are read at each call; it adds the tests' shared library",
    'tm_layer_link': 'what follows the layer is read at each call',
    'tm_sources': 'it links TM_EXT_<layer>, read as links of tm_<layer>',
    'tm_finish_layers': 'it links each layer to those of TM_BELOW_<layer>, the order itself',
    'tm_test_pch_target': "the precompiled header of a layer's tests links that layer",
    'tm_test_group': 'a shared test program links what its first test links, read at that test',
}
LINKING = ('target_link_libraries', 'tm_layer_link', 'link_libraries')
UNKNOWN = object()  # a variable whose value the check cannot know


def cmake_files(root):
    """Every CMakeLists.txt and *.cmake of the source tree, top first."""
    found = []
    for dirpath, dirnames, names in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        keep = []
        for d in sorted(dirnames):
            sub = os.path.join(dirpath, d)
            if d.startswith('.') or os.path.normpath(os.path.join(rel, d)) in CMAKE_SKIPPED or \
                    os.path.exists(os.path.join(sub, 'CMakeCache.txt')):
                continue
            keep.append(d)
        dirnames[:] = keep
        for name in sorted(names):
            if name == 'CMakeLists.txt' or name.endswith('.cmake'):
                found.append(os.path.join(dirpath, name))
    return found


def parse_cmake(text):
    """The commands of a CMake file: [(name in lower case, [(argument, quoted)], line)]."""
    commands = []
    pos, n = 0, len(text)
    while pos < n:
        m = CMAKE_TOKEN.match(text, pos)
        if not m:
            pos += 1
            continue
        if m.group('word'):
            call = COMMAND_NAME.match(text, m.start())
            if call:
                line = text.count('\n', 0, m.start()) + 1
                pos = call.end()
                args, depth = [], 1
                while pos < n and depth:
                    t = CMAKE_TOKEN.match(text, pos)
                    if not t:
                        pos += 1
                        continue
                    pos = t.end()
                    if t.group('open'):
                        depth += 1
                    elif t.group('close'):
                        depth -= 1
                    elif t.group('quoted'):
                        args.append((t.group('quoted')[1:-1], True))
                    elif t.group('bracket'):
                        args.append((re.sub(r'^\[=*\[\n?|\]=*\]$', '', t.group('bracket')), True))
                    elif t.group('word'):
                        args.append((t.group('word'), False))
                commands.append((call.group(1).lower(), args, line))
                continue
        pos = m.end()
    return commands


def blocks(commands):
    """The commands as a tree: foreach, while, if and function bodies nested
    as (name, args, line, body)."""
    ends = {'foreach': 'endforeach', 'while': 'endwhile', 'if': 'endif', 'function': 'endfunction',
            'macro': 'endmacro', 'block': 'endblock'}
    stack = [('', [], 0, [])]
    for name, args, line in commands:
        if name in ends:
            node = (name, args, line, [])
            stack[-1][3].append(node)
            stack.append(node)
        elif name in ends.values():
            if len(stack) > 1:
                stack.pop()
        else:
            stack[-1][3].append((name, args, line, None))
    return stack[0][3]


def expand(word, scope):
    """The value of an argument with its ${...} references: (text, None) or
    (None, the first reference the scope cannot resolve)."""
    while True:
        m = VARIABLE.search(word)
        if not m:
            return word, None
        value = scope.get(m.group(1), UNKNOWN)
        if value is UNKNOWN:
            return None, m.group(0)
        word = word[:m.start()] + value + word[m.end():]


def values(args, scope):
    """Arguments as CMake hands them on: [(item, as written, unresolved
    reference or None)], unquoted ones split at ';'."""
    out = []
    for word, quoted in args:
        text, missing = expand(word, scope)
        if missing is not None:
            out.append((None, word, missing))
        elif quoted:
            out.append((text, word, None))
        else:
            out.extend((item, word, None) for item in text.split(';') if item)
    return out


class CMakeTree:
    """What the CMake files of a tree say about targets: name -> {place, file,
    line, test, links: [(name, as written, line, file)], sources: [(path, as
    written, line, file)]}; and what the check cannot read, in refusals."""

    def __init__(self, root, layers):
        self.root = root
        self.layers = layers
        self.targets = {}
        self.refusals = []
        self.files = cmake_files(root)
        self.functions = {}  # name -> (file, line, body, parameters)
        self.sets = {}  # variable -> (file, line, its words as written), the last set() of each
        scopes = {}  # folder -> its variables after its CMakeLists.txt
        top_scope = self.builtins(root, root)
        # The top list and cmake/ first: their variables reach every folder.
        first = [p for p in self.files if os.path.dirname(p) in (root, os.path.join(root, 'cmake'))]
        first.sort(key=lambda p: (os.path.dirname(p) != root, p))
        for path in first:
            self.run_file(path, top_scope)
        scopes[root] = top_scope
        for path in self.files:
            if path in first:
                continue
            folder = os.path.dirname(path)
            text = self.read(path)
            if os.path.basename(path) == 'CMakeLists.txt' and re.search(r'(?im)^\s*project\s*\(', text):
                scope = self.builtins(folder, folder)  # a project of its own
            else:
                parent = folder
                while parent not in scopes and parent != root:
                    parent = os.path.dirname(parent)
                scope = dict(scopes.get(parent, top_scope))
                scope.update(self.builtins(folder, scope.get('PROJECT_SOURCE_DIR', root)))
            self.run_file(path, scope)
            if os.path.basename(path) == 'CMakeLists.txt':
                scopes[folder] = scope
        self.check_functions(top_scope)
        # tm_sources links TM_EXT_<layer> into tm_<layer>.
        for layer in layers:
            where = self.sets.get('TM_EXT_' + layer)
            if where:
                for item, written, missing in values([(w, False) for w in where[2]], top_scope):
                    self.link('tm_' + layer, item, written, missing, where[1], where[0])

    def builtins(self, folder, project):
        return {'CMAKE_CURRENT_SOURCE_DIR': folder, 'CMAKE_CURRENT_LIST_DIR': folder,
                'PROJECT_SOURCE_DIR': project, 'CMAKE_SOURCE_DIR': project}

    def read(self, path):
        with open(path, encoding='utf-8', errors='replace') as f:
            return f.read()

    def run_file(self, path, scope):
        folder = os.path.dirname(path)
        scope.update(self.builtins(folder, scope.get('PROJECT_SOURCE_DIR', self.root)))
        if folder == os.path.join(self.root, 'cmake'):
            scope['CMAKE_CURRENT_SOURCE_DIR'] = self.root  # included from the top list
        self.run(blocks(parse_cmake(self.read(path))), scope, path)

    def run(self, nodes, scope, path):
        for name, args, line, body in nodes:
            if name in ('function', 'macro'):
                if args:
                    self.functions[args[0][0]] = (path, line, body, [a for a, _ in args[1:]])
                continue
            if name == 'foreach' and args:
                var = args[0][0]
                items = []
                rest = args[1:]
                if rest and rest[0][0] == 'RANGE':
                    items = [UNKNOWN]
                else:
                    mode = 'ITEMS'
                    for word, quoted in rest:
                        if word in ('IN', 'ITEMS', 'LISTS', 'ZIP_LISTS'):
                            mode = 'ITEMS' if word == 'IN' else word
                            continue
                        if mode == 'LISTS':
                            value = scope.get(word, UNKNOWN)
                            if value is UNKNOWN:
                                items.append(UNKNOWN)
                            else:
                                items.extend(v for v in value.split(';') if v)
                        else:
                            items.extend(v if v is not None else UNKNOWN for v, _, _ in values([(word, quoted)], scope))
                for item in items:
                    if item is UNKNOWN:
                        scope.pop(var, None)
                    else:
                        scope[var] = item
                    self.run(body, scope, path)
                continue
            if body is not None:  # if, while, block: every branch counts
                self.run(body, scope, path)
                continue
            self.command(name, args, line, scope, path)

    def command(self, name, args, line, scope, path):
        if name == 'set' and args:
            words = []
            for word, quoted in args[1:]:
                if word in ('CACHE', 'PARENT_SCOPE') and not quoted:
                    break
                words.append((word, quoted))
            items = values(words, scope)
            var = args[0][0]
            if any(missing for _, _, missing in items):
                scope.pop(var, None)
            else:
                scope[var] = ';'.join(item for item, _, _ in items)
            self.sets[var] = (path, line, [w for w, _ in words])
            return
        if name == 'list' and len(args) >= 2 and args[0][0] in ('APPEND', 'PREPEND'):
            var = args[1][0]
            items = values(args[2:], scope)
            if var in scope and not any(missing for _, _, missing in items):
                added = [item for item, _, _ in items]
                old = [v for v in scope[var].split(';') if v]
                scope[var] = ';'.join(old + added if args[0][0] == 'APPEND' else added + old)
            else:
                scope.pop(var, None)
            return
        if name == 'get_filename_component' and len(args) >= 3:
            text, missing = expand(args[1][0], scope)
            mode = args[2][0]
            if missing is None and mode in ('ABSOLUTE', 'REALPATH', 'DIRECTORY'):
                text = os.path.normpath(os.path.join(os.path.dirname(path), text))
                scope[args[0][0]] = os.path.dirname(text) if mode == 'DIRECTORY' else text
            else:
                scope.pop(args[0][0], None)
            return
        if name in ('add_library', 'add_executable', 'tm_add_test', 'target_sources') or name in LINKING:
            self.target_command(name, args, line, scope, path)

    def target_command(self, name, args, line, scope, path):
        folder = os.path.dirname(path)
        if name == 'link_libraries':
            self.refusals.append('%s:%d: link_libraries() links into every target after it; link each target '
                                 'with target_link_libraries()' % (os.path.relpath(path, self.root), line))
            return
        if not args:
            return
        subject, written, missing = (values(args[:1], scope) or [(None, args[0][0], None)])[0]
        if subject is None:
            if name in LINKING or name == 'tm_add_test':
                self.refusals.append('%s:%d: %s() names its target as %s, a variable the layer check cannot '
                                     'resolve' % (os.path.relpath(path, self.root), line, name, written))
            return
        if name == 'tm_layer_link':
            subject = 'tm_' + subject
        rest = values(args[1:], scope)
        if name in ('add_library', 'add_executable', 'tm_add_test'):
            if any(item in ('IMPORTED', 'ALIAS') for item, _, _ in rest):
                if rest and rest[0][0] == 'ALIAS' and len(rest) > 1 and rest[1][0]:
                    self.target(subject, path, line, False, define=False)['links'].append(
                        (rest[1][0], rest[1][0], line, path))
                return
            self.target(subject, path, line, name == 'tm_add_test', define=True)
        else:
            self.target(subject, path, line, False, define=False)
        section = 'LIBS' if name in LINKING else 'SOURCES'
        skip_next = False
        for item, word, missing in rest:
            if skip_next:
                skip_next = False
                continue
            if name == 'tm_add_test' and item in ('SOURCES', 'LIBS'):
                section = item
                continue
            if name == 'tm_add_test' and item == 'TIMEOUT':
                skip_next = True
                continue
            if section == 'LIBS':
                self.link(subject, item, word, missing, line, path)
            elif missing is None and item not in LIBRARY_KINDS | TEST_WORDS | LINK_WORDS and '$<' not in item:
                self.targets[subject]['sources'].append(
                    (os.path.normpath(os.path.join(folder, item)), word, line, path))

    def target(self, name, path, line, test, define):
        target = self.targets.setdefault(name, {'links': [], 'sources': []})
        if define or 'place' not in target:
            m = re.match(r'^tm_(\w+)$', name)
            if m and m.group(1) in self.layers:
                where = ('src', m.group(1))
            else:
                where = place(self.root, os.path.join(os.path.dirname(path), name))
            target.update(place=where, file=path, line=line, test=test)
        return target

    def link(self, subject, item, word, missing, line, path):
        shown = os.path.relpath(path, self.root)
        if missing is not None:
            self.refusals.append('%s:%d: %s links %s, a variable the layer check cannot resolve; name the target'
                                 % (shown, line, subject, word))
            return
        if item in LINK_WORDS or item.startswith('-') or '::' in item:
            return
        name = item
        while True:
            unwrapped = GENEX_WRAPPER.sub(r'\1', name)
            if unwrapped == name:
                break
            name = unwrapped
        if '$<' in name:
            self.refusals.append('%s:%d: %s links %s, a generator expression the layer check does not read; '
                                 'name the target' % (shown, line, subject, word))
            return
        if '/' in name or not name:
            return  # a library file of the system
        target = self.targets.setdefault(subject, {'links': [], 'sources': []})
        if 'place' not in target:
            self.target(subject, path, line, False, define=False)
        target['links'].append((name, word, line, path))

    def check_functions(self, scope):
        """A function whose links come from its own variables: its calls
        must be what the check reads, or what FOLLOWED_FUNCTIONS says."""
        for function, (path, _, body, _) in sorted(self.functions.items()):
            for name, args, at in self.flatten(body):
                if name not in LINKING:
                    continue
                local = [word for word, _ in args if expand(word, scope)[1] is not None]
                literal = [item for item, _, missing in values(args[1:], scope) if missing is None]
                shown = os.path.relpath(path, self.root)
                if local and function not in FOLLOWED_FUNCTIONS:
                    self.refusals.append(
                        '%s:%d: function %s links %s from its own variables, which the layer check does not '
                        'follow; link in target_link_libraries(), tm_layer_link() or tm_add_test() with the '
                        "targets' names" % (shown, at, function, ' '.join(local)))
                elif local:
                    for item in literal:
                        m = re.match(r'^tm_(\w+)$', item)
                        if m and m.group(1) in self.layers:
                            self.refusals.append('%s:%d: function %s links %s into every target it makes'
                                                 % (shown, at, function, item))
                else:
                    self.command(name, args, at, dict(scope), path)

    def flatten(self, nodes):
        for name, args, line, body in nodes:
            if body is None:
                yield name, args, line
            elif name not in ('function', 'macro'):
                yield from self.flatten(body)


def check_links(root, layers, below, failures):
    """A target of a layer that links, directly or through a target of tests/
    or of another folder, a layer not below it; a target that builds a file
    of such a layer; a link the check cannot read."""
    tree = CMakeTree(root, layers)
    targets = tree.targets
    failures.extend(tree.refusals)
    reached = {}

    def layer_of_file(path):
        where = place(root, path)
        return where[1] if where and where[1] in layers else None

    def reach(name):
        """The layers a target links or builds: layer -> (the target that
        brings it in, the file it builds or None)."""
        m = re.match(r'^tm_(\w+)$', name)
        if m and m.group(1) in layers:
            return {m.group(1): (name, None)}
        target = targets.get(name)
        if target is None:
            return {}
        if name not in reached:
            reached[name] = {}  # a cycle ends here
            out = {}
            if target.get('place') and target['place'][0] == 'src' and target['place'][1] in layers:
                out[target['place'][1]] = (name, None)
            for source, written, _, _ in target['sources']:
                layer = layer_of_file(source)
                if layer:
                    out.setdefault(layer, (name, os.path.relpath(source, root)))
            for lib, _, _, _ in target['links']:
                for layer, via in reach(lib).items():
                    out.setdefault(layer, via)
            reached[name] = out
        return reached[name]

    def layer_of(target):
        """A target's layer: its folder's, or for one outside the layer
        folders the lowest layer whose tests it builds."""
        if target.get('place') and target['place'][1] in layers:
            return target['place']
        tested = [layer_of_file(s) for s, _, _, _ in target['sources'] if place(root, s) and
                  place(root, s)[0] == 'tests']
        tested = [t for t in tested if t]
        if tested:
            return 'tests', min(tested, key=layers.index)
        return None

    for name in sorted(targets, key=lambda name: (targets[name].get('file', ''), targets[name].get('line', 0))):
        target = targets[name]
        where = layer_of(target)
        if not where:
            continue
        top, layer = where
        allowed = below[layer] | {layer}
        what = 'test' if target.get('test') else 'target'
        for lib, written, line, path in target['links']:
            shown = lib if written == lib else '%s (as %s)' % (lib, written)
            for to, (via, built) in sorted(reach(lib).items()):
                if to not in allowed:
                    if built:
                        how = ', which builds %s,' % built if via == lib else ', which links %s, which builds %s,' % (
                            via, built)
                    else:
                        how = '' if via == lib else ', which links %s,' % via
                    failures.append('%s:%d: %s %s of layer %s links %s%s of layer %s above it'
                                    % (os.path.relpath(path, root), line, what, name, layer, shown, how, to))
        for source, written, line, path in target['sources']:
            to = place(root, source)
            if to and to[1] != SUPPORT and to[1] in layers and to[1] not in allowed:
                failures.append('%s:%d: %s %s of layer %s builds %s of layer %s above it'
                                % (os.path.relpath(path, root), line, what, name, layer, written, to[1]))
    return len(tree.files)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
    try:
        layers, below = read_layers(root)
    except (OSError, AttributeError):
        print('layer check: %s has no cmake/Layers.cmake that sets TM_LAYERS; nothing was checked' % root)
        return 1
    failures = []
    files = [p for p in walk(os.path.join(root, 'src')) if p.endswith(SOURCES)]
    if not files:
        print('layer check: %s has no source under src/; nothing was checked' % root)
        return 1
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

    if not check_links(root, layers, below, failures):
        failures.append('%s: no CMake file, so no link list was checked' % root)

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
