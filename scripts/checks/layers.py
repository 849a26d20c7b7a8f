#!/usr/bin/env python3
"""Fails when a file of one layer includes a project header of a layer above it.

A file of src/<layer>/ may include headers of its own layer and of the layers
that TM_BELOW_<layer> in cmake/Layers.cmake names; nothing else. Includes are
written from src/, so the first folder of an included path is its layer.
Usage: layers.py [root]   (root defaults to the project folder)
"""
import os
import re
import sys

# gSOAP proxies and services are generated in the build tree (cmake/WebVotingSoap.cmake).
GENERATED = re.compile(r'^(ui_[^/]*\.h|[^/]*ServiceSoap(Proxy|Service)\.h|[^/]*\.moc|moc_[^/]*|core/tallomirbuildinfo\.h)$')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(root):
    text = open(os.path.join(root, 'cmake', 'Layers.cmake'), encoding='utf-8').read()
    layers = re.search(r'set\(TM_LAYERS\s+([^)]*)\)', text).group(1).split()
    below = {}
    for layer in layers:
        m = re.search(r'set\(TM_BELOW_%s\b([^)]*)\)' % re.escape(layer), text)
        below[layer] = set(m.group(1).replace('"', ' ').split()) if m else set()
    return layers, below


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
    src = os.path.join(root, 'src')
    layers, below = read_layers(root)
    failures = []
    for dirpath, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(('.h', '.cpp', '.c', '.hpp')):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src)
            layer = rel.split(os.sep)[0]
            if layer not in layers:
                failures.append('%s: file outside every layer folder' % os.path.join('src', rel))
                continue
            allowed = below[layer] | {layer}
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = m.group(1)
                    if GENERATED.match(included):
                        continue
                    where = '%s:%d' % (os.path.join('src', rel), number)
                    target = os.path.normpath(included)
                    if target.startswith('..') or not os.path.isfile(os.path.join(src, target)):
                        failures.append('%s: "%s" is not a project header written from src/' % (where, included))
                        continue
                    to = target.split(os.sep)[0]
                    if to not in allowed:
                        failures.append('%s: layer %s includes "%s" of layer %s above it' % (where, layer, included, to))
    for line in failures:
        print(line)
    if failures:
        print('layer check: %d offending include(s)' % len(failures))
        return 1
    print('layer check: every include points to its own layer or below')
    return 0


if __name__ == '__main__':
    sys.exit(main())
