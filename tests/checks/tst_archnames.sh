#!/usr/bin/env bash
# The architecture-names check on the project's tree (it passes) and on a small
# tree where one name at a time is made to vanish (it fails, naming the line):
# paths, classes, functions, macros, and members of classes and namespaces.
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
check() { python3 "$root/scripts/checks/archnames.py" "$1" >"$work/out" 2>&1; }
expect() { # name, tree, expected exit, text the output must hold
    check "$2"
    local rc=$?
    if { [ "$3" = 0 ] && [ $rc != 0 ]; } || { [ "$3" != 0 ] && [ $rc = 0 ]; } || ! grep -qF -- "$4" "$work/out"; then
        echo "FAIL $1 (exit $rc)"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    echo "PASS $1"
}
passes="every path and class ARCHITECTURE.md names exists"

expect "project tree" "$root" 0 "$passes"

tree=$work/tree
mkdir -p "$tree/src/model/rollcall" "$tree/cmake" "$tree/tests/model"
cat >"$tree/src/model/votes.h" <<'H'
#define TALLY_LOG() 0
namespace tally {
int sumOf(int a);
}
class Base
{
public:
    void reset();
};
class Poll final : public Base
{
    Q_OBJECT
public:
    void start();
    int count = 0;
    enum State { Open, Closed = 2 };
signals:
    void started();
};
struct
    Vote
{
};
H
cat >"$tree/src/model/votes.cpp" <<'C'
#include "votes.h"
// void Poll::hidden() is only a comment.
void Vote::cast(int choice)
{
    int stop = choice;
}
C
touch "$tree/src/model/rollcall/scheme.cpp"
echo 'function(tm_add_test name)
cmake_parse_arguments(T "XVFB" "" "" ${ARGN})
endfunction()
set(TM_LAYERS core model)' >"$tree/cmake/Layers.cmake"
cat >"$tree/ARCHITECTURE.md" <<'M'
| model | `src/model/votes.h`, `model/rollcall/`, `rollcall/scheme.cpp` | `Poll`, `Vote` |
Skipped: `tm_<layer>`, `:/html/page.html`, `ui_*.h`, `a b`. Others: `tally::sumOf()`,
`TALLY_LOG`, `TM_LAYERS`, `XVFB`, `tm_add_test`, `tally::sumOf`.
Members: `Poll::start()`, `Poll::count`, `Poll::State`, `Poll::Open`, `Poll::Closed`, `Poll::started`,
`Poll::reset` (of its base), `Vote::cast`.
M
expect "small tree" "$tree" 0 "$passes"

cp "$tree/ARCHITECTURE.md" "$work/doc"
echo 'Gone: `src/model/tally.h`.' >>"$tree/ARCHITECTURE.md"
expect "vanished path" "$tree" 1 "ARCHITECTURE.md:6: path \`src/model/tally.h\` does not exist"

cp "$work/doc" "$tree/ARCHITECTURE.md"
echo 'Gone: `Tally`.' >>"$tree/ARCHITECTURE.md"
expect "vanished class" "$tree" 1 "ARCHITECTURE.md:6: class \`Tally\` is not defined in src/"

cp "$work/doc" "$tree/ARCHITECTURE.md"
sed -i 's/class Poll final/class PollOld final/' "$tree/src/model/votes.h"
expect "renamed class" "$tree" 1 "ARCHITECTURE.md:1: class \`Poll\` is not defined in src/"

sed -i 's/class PollOld final/class Poll final/' "$tree/src/model/votes.h"
# The reference beside the tour is read too.
printf '# Reference\n\nThreads: `Poll`, `Tally`.\n' >"$tree/ARCHITECTURE-REFERENCE.md"
expect "vanished class in the reference" "$tree" 1 "ARCHITECTURE-REFERENCE.md:3: class \`Tally\` is not defined in src/"
rm "$tree/ARCHITECTURE-REFERENCE.md"
echo 'Wrong layer: `votes/rollcall/scheme.cpp`, `runPoll()`, `TALLY_GONE`.' >>"$tree/ARCHITECTURE.md"
expect "path under no folder" "$tree" 1 "path \`votes/rollcall/scheme.cpp\` does not exist"
expect "vanished function" "$tree" 1 "\`runPoll()\` is not defined in src/"
expect "vanished macro" "$tree" 1 "macro or CMake variable \`TALLY_GONE\` is not defined"

# Members: each name planted alone fails; a name in a comment or a local
# variable of a function body is no member.
member() { # name, member as written, expected text
    cp "$work/doc" "$tree/ARCHITECTURE.md"
    echo "Gone: \`$2\`." >>"$tree/ARCHITECTURE.md"
    expect "$1" "$tree" 1 "ARCHITECTURE.md:6: \`$2\`: $3"
}
member "vanished member" 'Poll::stop()' "Poll has no member stop in src/"
member "member of another class" 'Vote::start' "Vote has no member start in src/"
member "member only in a comment" 'Poll::hidden' "Poll has no member hidden in src/"
member "local variable of a member function" 'Vote::stop' "Vote has no member stop in src/"
member "vanished function of a namespace" 'tally::productOf' "tally has no member productOf in src/"
member "member of a vanished class" 'Tally::sumOf' "no class or namespace Tally in src/"

[ $fails = 0 ] || { echo "$fails case(s) failed"; exit 1; }
