#!/usr/bin/env bash
# The format check on small trees of its own: a tree without sources fails,
# one formatted source passes, one source off the format fails naming it.
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
total=0
expect() { # name, expected exit, text the output must hold
    total=$((total + 1))
    bash "$work/scripts/checks/format.sh" >"$work/out" 2>&1
    local code=$?
    if [ "$2" = 0 ] && [ "$code" != 0 ]; then
        echo "FAIL $1: exit $code"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    if [ "$2" != 0 ] && [ "$code" = 0 ]; then
        echo "FAIL $1: exit 0"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    if ! grep -qF -- "$3" "$work/out"; then
        echo "FAIL $1: output lacks '$3'"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    echo "PASS $1"
}

mkdir -p "$work/scripts/checks" "$work/src/core"
cp "$root/scripts/checks/format.sh" "$work/scripts/checks/"
cp "$root/.clang-format" "$work/"
git -C "$work" init -q

expect "no source" 1 "format: no source found to check"

printf 'int answer()\n{\n    return 42;\n}\n' >"$work/src/core/answer.cpp"
expect "formatted source" 0 "format: every source follows .clang-format"

printf 'int answer() { return   42; }\n' >"$work/src/core/answer.cpp"
expect "source off the format" 1 "src/core/answer.cpp"

echo "$((total - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
