#!/usr/bin/env python3
"""Fails when the sources, the tests or the build break the layer order of cmake/Layers.cmake.

A file of src/<layer>/ may use its own layer and the layers that
TM_BELOW_<layer> in cmake/Layers.cmake names; nothing else. tests/<layer>/
mirrors src/<layer>/: a test may use its own layer, the layers below it (their
sources and their tests' helpers) and tests/support.

What the build does is read from the build itself, never from the CMake
files: CMake's File API codemodel of the configured build (each target's
sources, include folders, precompiled headers, compile options and the
targets it links, each with the place of the CMake command that made it),
the compiler's dependency lists (Ninja's record of each object's -MD output,
or `-M -MG` with the object's own command where the record is missing or
older than a file it names) and, to say where an include is, the object's
preprocessor output. The check fails on:
- a target of a layer that links, directly or through another target, a
  target of a layer not below it, or builds a source of such a layer; a
  target outside the layer folders (tsan/, bench/, fuzz/) takes the layer of
  the tests it builds, else of the highest layer whose sources it builds;
- an include folder, a precompiled header or a forced include (-include) of
  a layer not below;
- an object that includes, however the include is written (a macro, a
  relative path, an include folder, a precompiled or forced header), a file
  of a layer not below: its own or a generated one (the build folders mirror
  the source folders);
- a designer form header (ui_*.h) included outside gui (for a test: outside
  the tests of gui and of the layers above it);
- a layer library (src/ and tests/, nm over the built archives) that uses a
  symbol that only libraries of layers not below it define;
- a project that CMake builds apart (a CMakeLists.txt with a project() of
  its own outside the main build: tsan/, fuzz/) is configured into the build
  folder's layercheck/ and checked the same way, except for nm;
and, read from the sources (comments, string literals and `#if 0` blocks
left out):
- an include, "..." or <...>, of a project header of a layer not below, and
  a "..." include of src/ that is not a project header written from src/;
- a forward declaration at namespace scope, an elaborated type (`class X *`)
  or a `friend class X` naming a class that a header of a layer not below
  defines at namespace scope;
- a file of src/ or tests/ outside every layer folder;
- an include cycle between the subfolders of one layer of src/ (the files
  directly in src/<layer>/ are the layer's shared part and belong to no
  subfolder);
- a source of src/control that makes or handles network traffic itself: an
  include of the access manager, the request or a socket (Qt's, the C
  library's socket headers, asio's, Boost's or the standalone one), or code
  naming them, a QNetworkReply object or member (the clients of services do
  the HTTP; control may name the error codes they report,
  QNetworkReply::NoError and the other ...Error values), a socket address or
  family, a call of the C library's socket functions (socket(), ::connect()
  and the like); and, from nm, a control library that uses a symbol of those
  classes (but QNetworkReply's meta-object, which naming the error codes
  takes), of the C library's socket functions, or of asio.
An include that a helper of tests/support makes is the fault of the test
that reads it, named at the helper's line. An input the check cannot
handle ends in a report of where it was, not a traceback.
A tree with nothing to check (no cmake/Layers.cmake, no source, no layer
target in the build) fails.
Usage: layers.py [root [build]]   (root defaults to the project folder, build to root/build)
"""
import bisect
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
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
NETWORK_CLASSES = (r'QNetworkAccessManager|QNetworkRequest|QAbstractSocket|QTcpSocket|QUdpSocket|QSslSocket'
                   r'|QTcpServer|QSslServer|QWebSocket|QWebSocketServer')
# Sockets of the C library and of asio (Boost's or the standalone one), next to Qt's.
POSIX_SOCKET_HEADERS = r'sys/socket\.h|netinet/[\w/]+\.h|arpa/inet\.h|netdb\.h'
ASIO_HEADERS = r'(?:boost/)?asio(?:\.hpp|/[\w/.]+)'
NETWORK_INCLUDE = re.compile(r'^(?:(?:Qt(?:Network|WebSockets)/)?(?:%s)|%s|%s)$'
                             % (NETWORK_CLASSES, POSIX_SOCKET_HEADERS, ASIO_HEADERS))
# QNetworkReply's error codes are what control reads of a reply; all end in "Error".
NETWORK_USE = re.compile(r'\b(%s|QNetworkReply(?!\s*::\s*\w*Error\b)(?:\s*::\s*\w+)?'
                         r'|boost\s*::\s*asio|asio\s*::\s*ip|sockaddr\w*|[AP]F_INET6?|SOCK_(?:STREAM|DGRAM|RAW)'
                         r'|getaddrinfo|gethostbyname\w*|inet_(?:pton|addr|aton))\b' % NETWORK_CLASSES)
# The C library's socket calls as the sources write them: socket(...) as a
# function, ::connect(...) and the like (a plain connect(...) is QObject's).
POSIX_CALL = re.compile(r'(::\s*)?\b(socket|connect|bind|listen|accept4?|sendto|recvfrom)\s*\(')
WORD_BEFORE = re.compile(r'(\w+)$')
# Words after which a name still starts an expression.
EXPRESSION_WORDS = {'return', 'else', 'do', 'case', 'throw', 'co_return', 'co_await'}
# The same in nm's demangled names; naming an error code takes the meta-object.
NETWORK_SYMBOL = re.compile(r'^(?:(?:typeinfo|typeinfo name|vtable) for )?(?:%s|QNetworkReply)(?:::|$)'
                            r'|^(?:socket|connect|bind|listen|accept4?|sendto|recvfrom|sendmsg|recvmsg'
                            r'|getaddrinfo|gethostbyname\w*)$' % NETWORK_CLASSES)
NETWORK_SYMBOL_ALLOWED = re.compile(r'^QNetworkReply::staticMetaObject$')
# asio is all templates and inline functions: what control takes of it, it defines itself.
NETWORK_DEFINED = re.compile(r'(?:^|[^\w:])((?:boost::)?asio)::')


class Progress:
    """What the check reads now, for the report of an input it cannot handle."""
    at = 'the tree'


PROGRESS = Progress()
# What the check found so far; an input it cannot handle ends the list.
FAILURES = []


def posix_calls(code):
    """(position, name) of every call of the C library's socket functions in
    the code: not a member (a.socket(), X::socket()), not a declaration
    (QTcpSocket socket(this))."""
    for m in POSIX_CALL.finditer(code):
        before = code[:m.start()].rstrip()
        word = WORD_BEFORE.search(before)
        after_word = bool(word) and word.group(1) not in EXPRESSION_WORDS
        last = before[-1:]
        if m.group(1):
            if not after_word and last != '>':
                yield m.start(), m.group(2)
        elif m.group(2) == 'socket' and not after_word and last not in ('.', '>', ':'):
            yield m.start(), m.group(2)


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


# --- The build: CMake's codemodel, the compiler's dependencies, nm ---------

QUERY = os.path.join('.cmake', 'api', 'v1', 'query', 'codemodel-v2')
REPLY = os.path.join('.cmake', 'api', 'v1', 'reply')
# Options of the projects built apart, as the scripts that build them configure them.
APART_OPTIONS = {'fuzz': ['-DCMAKE_CXX_COMPILER=clang++']}
# Folders that hold no project of the tree: the checks' planted trees.
APART_SKIPPED = (os.path.join('tests', 'checks'),)
PROJECT_CALL = re.compile(r'^\s*project\s*\(', re.M | re.I)
# Options of a compile command that write files; the check's own passes drop them.
OUTPUT_OPTIONS = {'-o', '-MF', '-MT', '-MQ'}
OUTPUT_FLAGS = {'-c', '-MD', '-MMD', '-M', '-MM', '-MP', '-MG'}


def run(command, cwd=None):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          errors='replace')


def parallel(function, items):
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        return list(pool.map(function, items))


def configure(source, build, options):
    """Makes the codemodel reply of the build in <build> current: a build
    without the query is configured again, one with it brought up to date by
    Ninja's own rerun of CMake. Returns an error text or None."""
    query = os.path.join(build, QUERY)
    has_reply = os.path.isdir(os.path.join(build, REPLY)) and any(
        name.startswith('index-') for name in os.listdir(os.path.join(build, REPLY)))
    if not os.path.exists(query):
        os.makedirs(os.path.dirname(query), exist_ok=True)
        open(query, 'w').close()
        has_reply = False
    configured = os.path.exists(os.path.join(build, 'CMakeCache.txt'))
    if configured and has_reply and not options and os.path.exists(os.path.join(build, 'build.ninja')):
        done = run(['ninja', '-C', build, 'build.ninja'])
    elif configured and has_reply and not options:
        return None
    else:
        generator = [] if configured else ['-G', 'Ninja']
        done = run(['cmake', '-S', source, '-B', build] + generator + options)
    if done.returncode:
        return (done.stdout + done.stderr).strip()
    return None


class Build:
    """One configured build: its targets from the codemodel, its objects from
    compile_commands.json."""

    def __init__(self, root, build):
        self.root, self.dir = root, build
        reply = os.path.join(build, REPLY)
        index = max(name for name in os.listdir(reply) if name.startswith('index-'))
        index = json.load(open(os.path.join(reply, index)))
        model = json.load(open(os.path.join(reply, index['reply']['codemodel-v2']['jsonFile'])))
        configuration = model['configurations'][0]
        self.top = model['paths']['source']
        self.directories = [self.absolute(d['source']) for d in configuration['directories']]
        self.targets = {}
        ids = {}
        for entry in configuration['targets']:
            data = json.load(open(os.path.join(reply, entry['jsonFile'])))
            ids[data['id']] = data['name']
            self.targets[data['name']] = data
        for data in self.targets.values():
            data['depends'] = [(ids[d['id']], d.get('backtrace')) for d in data.get('dependencies', [])]
        self.by_folder = {(t['paths']['build'], name): name for name, t in self.targets.items()}

    def absolute(self, path):
        return os.path.normpath(path if os.path.isabs(path) else os.path.join(self.top, path))

    def where(self, target, backtrace):
        """The CMake commands behind a backtrace, outermost first:
        'src/model/CMakeLists.txt:3 > cmake/Layers.cmake:120'."""
        if backtrace is None:
            # CMake names no command for an order it made up, as in a cycle of libraries.
            return '%s (no CMake command named)' % os.path.relpath(
                self.absolute(self.targets[target]['paths']['source']), self.root)
        graph = self.targets[target]['backtraceGraph']
        frames = []
        while backtrace is not None:
            node = graph['nodes'][backtrace]
            if node.get('line', -1) > 0:
                path = os.path.relpath(self.absolute(graph['files'][node['file']]), self.root)
                frames.append('%s:%d' % (path, node['line']))
            backtrace = node.get('parent')
        return ' > '.join(reversed(frames)) or '?'

    def objects(self):
        """(target, source, object, arguments, folder) of every compile command."""
        path = os.path.join(self.dir, 'compile_commands.json')
        out = []
        for entry in json.load(open(path)) if os.path.exists(path) else []:
            args = shlex.split(entry['command']) if 'command' in entry else entry['arguments']
            obj = args[args.index('-o') + 1] if '-o' in args else None
            if obj is None:
                continue
            rel = os.path.relpath(os.path.join(entry['directory'], obj), self.dir).replace(os.sep, '/')
            m = re.match(r'^(?:(.*)/)?CMakeFiles/([^/]+)\.dir/', rel)
            if not m:
                continue
            target = self.by_folder.get((m.group(1) or '.', m.group(2)))
            if target:
                out.append((target, os.path.normpath(os.path.join(entry['directory'], entry['file'])),
                            os.path.normpath(os.path.join(entry['directory'], obj)), args, entry['directory']))
        return out


def pass_command(args, extra):
    """A compile command without what it writes, with <extra> options."""
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in OUTPUT_OPTIONS:
            skip = True
        elif a in OUTPUT_FLAGS or (a.startswith(('-MF', '-MT', '-MQ')) and len(a) > 3):
            continue
        else:
            out.append(a)
    return out[:1] + extra + out[1:]


def make_rule(text):
    """The files of a make rule (-M's output)."""
    text = text.replace('\\\n', ' ')
    files = []
    for line in text.splitlines():
        if ':' in line:
            files += line.split(':', 1)[1].split()
    return files


def ninja_deps(build):
    """Ninja's record of the compiler's -MD output: output -> [files]."""
    if not os.path.exists(os.path.join(build, '.ninja_deps')):
        return {}
    done = run(['ninja', '-C', build, '-t', 'deps'])
    deps, current = {}, None
    for line in done.stdout.splitlines():
        if line.startswith('    '):
            if current is not None:
                deps[current].append(os.path.normpath(os.path.join(build, line.strip())))
        elif ': #deps' in line:
            current = os.path.normpath(os.path.join(build, line.split(': #deps', 1)[0]))
            deps[current] = []
        else:
            current = None
    return deps


def current(obj, files, mtimes):
    """Whether a record of an object's files is as new as every file it names."""
    try:
        made = os.stat(obj).st_mtime_ns
    except OSError:
        return False
    for f in files:
        if f not in mtimes:
            try:
                mtimes[f] = os.stat(f).st_mtime_ns
            except OSError:
                mtimes[f] = None
        if mtimes[f] is None or mtimes[f] > made:
            return False
    return True


def chains(args, cwd):
    """From the preprocessor's line markers: the files an object reads ->
    (the file that includes it, the line of the include)."""
    done = run(pass_command(args, ['-E', '-w', '-o', '-']), cwd=cwd)
    found = {}
    where = ['', 0]
    stack = []
    marker = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"((?: \d)*)$')
    for line in done.stdout.splitlines():
        m = marker.match(line) if line.startswith('# ') else None
        if not m:
            where[1] += 1
            continue
        number, name, flags = int(m.group(1)), m.group(2), m.group(3).split()
        if not name.startswith('<'):
            name = os.path.normpath(os.path.join(cwd, name))
        if '1' in flags:
            found.setdefault(name, (where[0], where[1]))
            stack.append(where)
            where = [name, number]
        elif '2' in flags:
            while stack and stack[-1][0] != name:
                stack.pop()
            if stack:
                stack.pop()
            where = [name, number]
        else:
            where = [name, number]
    return found


class Checker:
    def __init__(self, root, layers, below, failures):
        self.root, self.layers, self.below, self.failures = root, layers, below, failures
        self.seen = set()
        self.stale = set()  # targets with an object older than a file it reads

    def fail(self, text, key=None):
        key = key or text
        if key not in self.seen:
            self.seen.add(key)
            self.failures.append(text)

    def place(self, path, build):
        """(top, layer) of a file of the tree or of a build folder, which
        mirrors it; None for other files and for CMake's own (CMakeFiles/)."""
        path = os.path.normpath(path)
        for base in (build.dir, self.root):
            rel = os.path.relpath(path, base)
            if not rel.startswith('..'):
                parts = rel.split(os.sep)
                if 'CMakeFiles' in parts:
                    return None
                if len(parts) >= 3 and parts[0] in ('src', 'tests') and (
                        parts[1] in self.layers or parts[0] == 'tests' and parts[1] == SUPPORT):
                    return parts[0], parts[1]
                if base == self.root:
                    return None
        return None

    def allowed(self, where):
        top, layer = where
        allowed = {('src', l) for l in self.below[layer] | {layer}}
        if top == 'tests':
            allowed |= {('tests', l) for l in self.below[layer] | {layer}} | {('tests', SUPPORT)}
        return allowed

    def target_place(self, build, name):
        """The layer a target answers to: its folder's, or for one outside
        the layer folders that of the lowest layer whose tests it builds,
        else of the highest layer whose sources it builds."""
        t = build.targets[name]
        folder = build.absolute(t['paths']['source'])
        where = self.place(os.path.join(folder, 'x'), build) if folder != self.root else None
        if where and where[1] != SUPPORT:
            return where
        if where:
            return None
        built = [self.place(build.absolute(s['path']), build) for s in t.get('sources', [])]
        tests = [w[1] for w in built if w and w[0] == 'tests' and w[1] != SUPPORT]
        if tests:
            return 'tests', min(tests, key=self.layers.index)
        src = [w[1] for w in built if w and w[0] == 'src']
        if src:
            return 'src', max(src, key=self.layers.index)
        return None

    def check_build(self, build, name_of_build):
        PROGRESS.at = 'the build in %s' % name_of_build
        targets = build.targets
        places = {name: self.target_place(build, name) for name in targets}
        brings = {}

        def bring(name):
            """What a target links or builds: (top, layer) -> (target, the source or None).
            A target of a layer folder brings its layer; what it links and
            builds is checked at that target."""
            if name not in brings:
                t = targets[name]
                folder = self.place(os.path.join(build.absolute(t['paths']['source']), 'x'), build)
                out = {}
                for s in t.get('sources', []):
                    w = self.place(build.absolute(s['path']), build)
                    if w:
                        out.setdefault(w, (name, os.path.relpath(build.absolute(s['path']), self.root)))
                if folder and folder[1] != SUPPORT and folder in out:
                    brings[name] = {folder: (name, None)}
                    return brings[name]
                brings[name] = {}  # a cycle ends here
                for dep, _ in t['depends']:
                    for w, via in bring(dep).items():
                        out.setdefault(w, via)
                brings[name] = out
            return brings[name]

        behind = {name: {d for d, _ in t['depends']} for name, t in targets.items()}
        archives = {os.path.normpath(os.path.join(build.dir, a['path'])): name
                    for name, t in targets.items() for a in t.get('artifacts', [])}
        checked = 0
        for name in sorted(targets):
            t = targets[name]
            where = places[name]
            if not where or t['type'] == 'UTILITY':
                continue
            PROGRESS.at = '%s: target %s' % (build.where(name, None).split(' ')[0], name)
            checked += 1
            allowed = self.allowed(where)
            what = 'test' if where[0] == 'tests' else 'target'
            head = '%s %s of layer %s' % (what, name, where[1])
            deps = [d for d, _ in t['depends']]
            for dep, backtrace in t['depends']:
                # Name the link that brings a layer in, not each target behind it.
                if any(dep in behind[other] and other not in behind[dep] for other in deps if other != dep):
                    continue
                for w, (via, built) in sorted(bring(dep).items()):
                    if w in allowed or w == ('tests', SUPPORT):
                        continue
                    how = '' if via == dep else ', which links %s,' % via
                    if built:
                        how = ', which builds %s,' % built if via == dep else \
                            ', which links %s, which builds %s,' % (via, built)
                    self.fail('%s: %s links %s%s of layer %s above it'
                              % (build.where(name, backtrace), head, dep, how, w[1]))
            for fragment in t.get('link', {}).get('commandFragments', []):
                owner = archives.get(os.path.normpath(os.path.join(build.dir, fragment['fragment'])))
                if owner and owner != name and owner not in deps:
                    for w, _ in sorted(bring(owner).items()):
                        if w not in allowed and w != ('tests', SUPPORT):
                            self.fail('%s: %s links %s, the library of %s, of layer %s above it'
                                      % (build.where(name, fragment.get('backtrace')), head, fragment['fragment'],
                                         owner, w[1]))
            for s in t.get('sources', []):
                path = build.absolute(s['path'])
                w = self.place(path, build)
                if w and w not in allowed and w != ('tests', SUPPORT):
                    self.fail('%s: %s builds %s of layer %s above it'
                              % (build.where(name, s.get('backtrace')), head, os.path.relpath(path, self.root), w[1]))
            for group in t.get('compileGroups', []):
                for inc in group.get('includes', []):
                    w = self.place(os.path.join(inc['path'], 'x'), build)
                    if w and w not in allowed:
                        self.fail('%s: %s takes the include folder %s of layer %s above it'
                                  % (build.where(name, inc.get('backtrace')), head,
                                     os.path.relpath(inc['path'], self.root), w[1]))
                folders = [i['path'] for i in group.get('includes', [])]
                for pch in group.get('precompileHeaders', []):
                    header = pch['header'].strip('<>"')
                    paths = [header] if os.path.isabs(header) else [os.path.join(f, header) for f in folders]
                    for path in paths:
                        w = self.place(path, build) if os.path.exists(path) else None
                        if w and w not in allowed:
                            self.fail('%s: %s precompiles %s of layer %s above it'
                                      % (build.where(name, pch.get('backtrace')), head, pch['header'], w[1]))
                            break
                        if os.path.exists(path):
                            break
                words = [(w, f.get('backtrace')) for f in group.get('compileCommandFragments', [])
                         for w in shlex.split(f['fragment'])]
                for i, (word, backtrace) in enumerate(words):
                    forced = words[i + 1][0] if word == '-include' and i + 1 < len(words) else \
                        word[len('-include'):] if word.startswith('-include') and len(word) > 8 else None
                    if not forced:
                        continue
                    w = self.place(build.absolute(forced), build)
                    if w and w not in allowed:
                        self.fail('%s: %s forces in %s of layer %s above it (-include)'
                                  % (build.where(name, backtrace), head, os.path.relpath(forced, self.root), w[1]))
        if not checked:
            self.fail('%s: no target of a layer in the build; nothing was checked' % name_of_build)
        self.check_objects(build, places)

    def check_objects(self, build, places):
        """Every file each object reads, from the compiler."""
        recorded = ninja_deps(build.dir)
        mtimes = {}
        todo = []
        for target, source, obj, args, cwd in build.objects():
            where = places.get(target)
            if where is None:
                continue
            if not os.path.exists(source) and not os.path.exists(obj):
                continue  # generated by a build step that has not run
            files = recorded.get(obj)
            todo.append((target, source, obj, args, cwd, where, files if files and current(obj, files, mtimes)
                         else None))

        def read(item):
            target, source, obj, args, cwd, where, files = item
            if files is None:
                done = run(pass_command(args, ['-M', '-MG', '-w']), cwd=cwd)
                files = [os.path.normpath(os.path.join(cwd, f)) if '/' in f or os.path.exists(os.path.join(cwd, f))
                         else f for f in make_rule(done.stdout)]
            # A precompiled header forced in: what went into it, from its own record.
            for i, a in enumerate(args):
                if a == '-include' and i + 1 < len(args) and args[i + 1].endswith('cmake_pch.hxx'):
                    files = files + recorded.get(os.path.normpath(args[i + 1] + '.gch'), [])
            return files

        PROGRESS.at = 'the objects of the build in %s' % os.path.relpath(build.dir, self.root)
        for item, files in zip(todo, parallel(read, todo)):
            target, source, obj, args, cwd, where, recorded_files = item
            PROGRESS.at = '%s (an object of %s)' % (os.path.relpath(source, self.root), target)
            if recorded_files is None:
                self.stale.add(target)
            allowed = self.allowed(where)
            bad = []
            for f in files:
                if f == source:
                    continue  # a source of a layer above is a fault of the target that builds it
                base = os.path.basename(f)
                w = self.place(f, build) if os.sep in f else None
                form = FORM.match(base) and (FORM_LAYER not in {l for _, l in allowed} or
                                             where[0] == 'src' and where[1] != FORM_LAYER)
                if (w and w not in allowed) or form:
                    bad.append((f, w, bool(form)))
            if bad:
                self.explain(build, target, source, args, cwd, where, bad)

    def explain(self, build, target, source, args, cwd, where, bad):
        found = chains(args, cwd)
        for f, w, form in bad:
            includer, line = found.get(f, (None, 0))
            shown = os.path.relpath(f, self.root) if os.sep in f else f
            what = ('the designer form %s, which only %s may include' % (
                shown, 'the tests of %s and above' % FORM_LAYER if where[0] == 'tests' else FORM_LAYER)
                if form else '%s of layer %s above it' % (shown, w[1]))
            rel = os.path.relpath(includer, self.root) if includer and not includer.startswith('<') else None
            if rel and not rel.startswith('..') and 'CMakeFiles' not in rel:
                text = ''
                try:
                    text = open(includer, encoding='utf-8', errors='replace').read().splitlines()[line - 1].strip()
                except (OSError, IndexError):
                    pass
                owner = self.place(includer, build) or where
                through = ''
                if owner == ('tests', SUPPORT):
                    # Every test may use the tests' helpers, not what a helper includes.
                    owner = where
                    through = ', read by %s' % os.path.relpath(source, self.root)
                if w and w in self.allowed(owner):
                    continue  # a file of that layer: the include that led to it is the fault
                self.fail('%s:%d: layer %s includes %s (%s)%s' % (rel, line, owner[1], what, text, through),
                          key=('include', rel, line))
            elif includer == '<command-line>':
                self.fail('%s: an object of %s of layer %s is forced to include %s (-include)'
                          % (os.path.relpath(source, self.root), target, where[1], what), key=('forced', target, f))
            elif includer:
                self.fail('%s: the precompiled header of %s of layer %s includes %s'
                          % (os.path.relpath(source, self.root), target, where[1], what), key=('pch', target, f))
            else:
                self.fail('%s: %s of layer %s includes %s' % (os.path.relpath(source, self.root), target, where[1],
                                                              what), key=('object', target, f))

    def check_symbols(self, build):
        """nm over the layer libraries: a symbol one uses that only libraries
        of layers not below it define."""
        libraries = []
        for name, t in sorted(build.targets.items()):
            if t['type'] != 'STATIC_LIBRARY':
                continue
            folder = build.absolute(t['paths']['source'])
            where = self.place(os.path.join(folder, 'x'), build)
            if not where:
                continue
            for artifact in t.get('artifacts', []):
                path = os.path.join(build.dir, artifact['path'])
                if not os.path.exists(path):
                    self.fail('%s: library %s is not built; build the tree before the layer check'
                              % (os.path.relpath(path, self.root), name))
                    continue
                libraries.append((name, where, path))
        # An archive older than its sources (a failed build) shows no symbol of what changed.
        for name, where, path in libraries:
            if name in self.stale:
                self.fail('%s: library %s is older than its sources; build the tree before the layer check'
                          % (os.path.relpath(path, self.root), name))
        PROGRESS.at = 'the layer libraries of %s (nm)' % os.path.relpath(build.dir, self.root)
        tables = parallel(lambda lib: run(['nm', '-A', '-g', '-C', lib[2]]).stdout, libraries)
        line = re.compile(r'^[^:]*:([^:]*):\s*(?:[0-9a-f]+\s+)?([A-Za-z])\s+(.*)$')
        defined, used, upward = {}, [], []
        for (name, where, path), table in zip(libraries, tables):
            PROGRESS.at = '%s (nm)' % os.path.relpath(path, self.root)
            for text in table.splitlines():
                m = line.match(text)
                if not m:
                    continue
                member, kind, symbol = m.groups()
                asio = NETWORK_DEFINED.search(symbol)
                if asio and where[0] == 'src' and where[1] in NETWORK_FREE:
                    lib = os.path.basename(path)
                    self.fail('%s (%s): layer %s uses %s (%s); its network requests belong to a client of services'
                              % (lib, member, where[1], asio.group(1), symbol), key=(lib, member, asio.group(1)))
                if kind == 'U':
                    used.append((name, where, member, symbol))
                elif kind.isupper() or kind in 'ui':
                    defined.setdefault(symbol, {})[where] = name
        for name, where, member, symbol in used:
            lib = os.path.basename(build.targets[name]['artifacts'][0]['path'])
            if where[0] == 'src' and where[1] in NETWORK_FREE and NETWORK_SYMBOL.match(symbol) and \
                    not NETWORK_SYMBOL_ALLOWED.match(symbol):
                self.fail('%s (%s): layer %s uses %s; its network requests belong to a client of services'
                          % (lib, member, where[1], symbol))
            owners = defined.get(symbol)
            if not owners or where == ('tests', SUPPORT):
                continue
            if not set(owners) & (self.allowed(where) | {('tests', SUPPORT)}):
                upward.append((lib, member, where, symbol, owners))
        # A symbol that an outside library defines too (an inline function of
        # Qt's) is not only a layer's above; the outside ones are read only then.
        outside = set()
        if upward:
            shared = sorted({os.path.normpath(os.path.join(build.dir, f['fragment']))
                             for t in build.targets.values() for f in t.get('link', {}).get('commandFragments', [])
                             if f.get('role') == 'libraries' and re.search(r'\.so(\.[0-9.]+)?$', f['fragment'])})
            exported = re.compile(r'^[0-9a-f]+\s+[A-Za-z]\s+(.*)$')
            for table in parallel(lambda so: run(['nm', '-D', '--defined-only', '-C', so]).stdout, shared):
                outside.update(m.group(1) for m in map(exported.match, table.splitlines()) if m)
        for lib, member, where, symbol, owners in upward:
            if symbol in outside:
                continue
            w, owner = sorted(owners.items(), key=lambda o: self.layers.index(o[0][1]))[0]
            self.fail('%s (%s): layer %s uses %s, which only %s of layer %s above it defines'
                      % (lib, member, where[1], symbol, owner, w[1]), key=(lib, symbol))


def apart_projects(root, main_folders):
    """Folders with a CMake project of their own outside the main build."""
    out = []
    for dirpath, dirnames, names in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if 'CMakeCache.txt' in names or rel in APART_SKIPPED:
            dirnames[:] = []
            continue
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.'))
        if rel != '.' and 'CMakeLists.txt' in names and os.path.normpath(dirpath) not in main_folders:
            with open(os.path.join(dirpath, 'CMakeLists.txt'), encoding='utf-8', errors='replace') as f:
                if PROJECT_CALL.search(f.read()):
                    out.append(rel)
    return out


def check_build(root, build_dir, layers, below, failures, seen):
    checker = Checker(root, layers, below, failures)
    checker.seen = seen
    PROGRESS.at = os.path.relpath(build_dir, root)
    error = configure(root, build_dir, [])
    if error:
        failures.append('%s: CMake could not configure the build:\n%s' % (build_dir, error))
        return
    main_build = Build(root, build_dir)
    checker.check_build(main_build, os.path.relpath(build_dir, root))
    checker.check_symbols(main_build)
    for folder in apart_projects(root, set(main_build.directories)):
        where = os.path.join(build_dir, 'layercheck', folder.replace(os.sep, '_'))
        PROGRESS.at = folder
        error = configure(os.path.join(root, folder), where,
                          ['-DCMAKE_EXPORT_COMPILE_COMMANDS=ON'] + APART_OPTIONS.get(folder, []))
        if error:
            failures.append('%s: CMake could not configure this project apart:\n%s' % (folder, error))
            continue
        checker.check_build(Build(root, where), folder)


def main():
    args = sys.argv[1:]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..'))
    build_dir = os.path.abspath(args[1] if len(args) > 1 else os.path.join(root, 'build'))
    try:
        layers, below = read_layers(root)
    except (OSError, AttributeError):
        print('layer check: %s has no cmake/Layers.cmake that sets TM_LAYERS; nothing was checked' % root)
        return 1
    failures = FAILURES
    files = [p for p in walk(os.path.join(root, 'src')) if p.endswith(SOURCES)]
    if not files:
        print('layer check: %s has no source under src/; nothing was checked' % root)
        return 1
    tests_dir = os.path.join(root, 'tests')
    test_files = [p for p in walk(tests_dir, TESTS_SKIPPED) if p.endswith(SOURCES)] if os.path.isdir(tests_dir) else []

    seen = set()  # includes the sources' scan reported, which the build's need not repeat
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
        PROGRESS.at = shown
        try:
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
        except OSError as error:
            failures.append('%s: cannot be read (%s)' % (shown, error.strerror or error))
            continue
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
                    seen.add(('include', shown, number))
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
                seen.add(('include', shown, number))
            elif not is_test and to == layer:
                to_parts = os.path.relpath(target, os.path.join(root, 'src')).split(os.sep)
                if len(parts) > 3 and len(to_parts) > 2 and parts[2] != to_parts[1]:
                    edges.setdefault((layer, parts[2], to_parts[1]), where)
        if not is_test and layer in NETWORK_FREE:
            line = line_of(code)
            network = [(m.start(), SPACED.sub('', m.group(1))) for m in NETWORK_USE.finditer(code)]
            network += [(position, name + '()') for position, name in posix_calls(code)]
            for position, name in sorted(network):
                failures.append('%s:%d: layer %s uses %s; its network requests belong to a client of services'
                                % (shown, line(position), layer, name))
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


    check_build(root, build_dir, layers, below, failures, seen)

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
    print('layer check: every include, link, forward declaration and symbol points to its own layer or below; '
          'no include cycle between the subfolders of a layer')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main())
    except Exception as error:  # an input the check does not know: where it was, never a traceback
        FAILURES.append('%s: the layer check cannot read this (%s: %s); what comes after it was not checked'
                        % (PROGRESS.at, type(error).__name__, error))
        for failure in FAILURES:
            print(failure)
        print('layer check: %d failure(s)' % len(FAILURES))
        sys.exit(1)
