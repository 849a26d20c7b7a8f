#!/usr/bin/env bash
# The layer check on a copy of the tree: the tree as it is passes; an upward
# include added to a model file, and a header that is not written from src/,
# each fail with the offending file and line.
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
check() { python3 "$root/scripts/checks/layers.py" "$work" >"$work/out" 2>&1; }
expect() { # name, expected exit, text the output must hold
    if [ "$2" = 0 ] && ! check; then
        echo "FAIL $1: exit non-zero"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    if [ "$2" != 0 ] && check; then
        echo "FAIL $1: exit 0"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    if ! grep -qF -- "$3" "$work/out"; then
        echo "FAIL $1: output lacks '$3'"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    echo "PASS $1"
}

mkdir -p "$work/cmake"
cp "$root/cmake/Layers.cmake" "$work/cmake/"
cp -r "$root/src" "$work/src"
file=src/model/voteresults.cpp
lines=$(wc -l <"$work/$file")

expect "tree as it is" 0 "every include points to its own layer or below"

cp "$root/$file" "$work/$file"
echo '#include "gui/mainwindow/mainwindow.h"' >>"$work/$file"
expect "model includes a gui header" 1 "$file:$((lines + 1)): layer model includes \"gui/mainwindow/mainwindow.h\" of layer gui"

cp "$root/$file" "$work/$file"
echo '#include "voteresults.h"' >>"$work/$file"
expect "header not written from src/" 1 "$file:$((lines + 1)): \"voteresults.h\" is not a project header"

cp "$root/$file" "$work/$file"
echo '#include "core/fatalexit.h"' >>"$work/$file"
echo '#include "ui_leftbar.h"' >>"$work/$file"
expect "layer below and generated header" 0 "every include points to its own layer or below"

passed=$((4 - fails))
echo "$passed passed, $fails failed"
[ "$fails" -eq 0 ]
