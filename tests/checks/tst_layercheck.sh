#!/usr/bin/env bash
# The layer check on copies of trees. The project's tree as it is passes; an
# upward include added to a model file or a control test, a test's link to
# gui, a header that is not written from src/, a network request or reply of
# control's own, and a gui source in the model's sanitizer build, each fail
# with the offending file and line. The small tree in layertree/ (layers
# core, model, gui, with their tests and a tests/support) passes as it is; one
# fault planted in a copy of it at a time fails with the place and the rule it
# breaks, and what the preprocessor never reads passes. Upward links fail in
# every CMake file (the top list, cmake/, bench/, fuzz/, tsan/), written as
# a variable or a generator expression too; a link the check cannot read, a
# tree with nothing to check, fail; a build tree is left out.
set -uo pipefail
root=$1
fixture=$(dirname "$0")/layertree
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
total=0
check() { python3 "$root/scripts/checks/layers.py" "$work" >"$work/out" 2>&1; }
expect() { # name, expected exit, text the output must hold
    total=$((total + 1))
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
passes="every include and forward declaration points to its own layer or below"

# The project's CMake files and sources; its build trees stay out.
for entry in CMakeLists.txt cmake src tests bench fuzz tsan asan; do
    [ -e "$root/$entry" ] && cp -r "$root/$entry" "$work/$entry"
done
file=src/model/voteresults.cpp
lines=$(wc -l <"$work/$file")

expect "tree as it is" 0 "$passes"

cp "$root/$file" "$work/$file"
echo '#include "gui/mainwindow/mainwindow.h"' >>"$work/$file"
expect "model includes a gui header" 1 "$file:$((lines + 1)): layer model includes \"gui/mainwindow/mainwindow.h\" of layer gui"

cp "$root/$file" "$work/$file"
echo '#include "voteresults.h"' >>"$work/$file"
expect "header not written from src/" 1 "$file:$((lines + 1)): \"voteresults.h\" is not a project header"

cp "$root/$file" "$work/$file"
echo '#include "core/fatalexit.h"' >>"$work/$file"
echo '#include "WebVotingServiceProdServiceSoapProxy.h"' >>"$work/$file"
expect "layer below and generated header" 0 "$passes"

cp "$root/$file" "$work/$file"
test=tests/control/tst_lcdscreenmessage.cpp
lines=$(wc -l <"$work/$test")
echo '#include "gui/actions/actionlist.h"' >>"$work/$test"
expect "control test includes a gui header" 1 \
    "$test:$((lines + 1)): layer control includes \"gui/actions/actionlist.h\" of layer gui above it"

cp "$root/$test" "$work/$test"
lists=tests/control/CMakeLists.txt
lines=$(wc -l <"$work/$lists")
echo 'target_link_libraries(tst_lcdscreenmessage PRIVATE tm_gui)' >>"$work/$lists"
expect "control test links gui" 1 \
    "$lists:$((lines + 1)): test tst_lcdscreenmessage of layer control links tm_gui of layer gui above it"

cp "$root/$lists" "$work/$lists"
source=src/control/states/stateupdater.cpp
lines=$(wc -l <"$work/$source")
control_network() { # name, line, expected exit, text after the place
    cp "$root/$source" "$work/$source"
    printf '%s\n' "$2" >>"$work/$source"
    expect "$1" "$3" "${4/@/$source:$((lines + 1)): }"
}
control_network "control includes the access manager" '#include <QNetworkAccessManager>' 1 \
    "@layer control includes <QNetworkAccessManager>; its network requests belong to a client of services"
control_network "control includes the request" '#include <QtNetwork/QNetworkRequest>' 1 \
    "@layer control includes <QtNetwork/QNetworkRequest>"
control_network "control makes a manager" 'static auto *manager = new QNetworkAccessManager;' 1 \
    "@layer control uses QNetworkAccessManager"
control_network "control builds a request" 'static void ask(const QUrl &url) { QNetworkRequest request(url); }' 1 \
    "@layer control uses QNetworkRequest"
control_network "control holds a reply" 'static QNetworkReply *held = nullptr;' 1 "@layer control uses QNetworkReply"
control_network "control names a reply's error code" \
    'static const QNetworkReply::NetworkError none = QNetworkReply::NoError;' 0 "$passes"
control_network "a request in a comment" '// QNetworkRequest request(url);' 0 "$passes"
cp "$root/$source" "$work/$source"

lists=tsan/model/CMakeLists.txt
lines=$(wc -l <"$work/$lists")
echo 'target_sources(tsan_model PRIVATE ${TM_SRC}/gui/mainwindow/mainwindow.cpp)' >>"$work/$lists"
expect "sanitizer build of the model builds a gui source" 1 \
    "target tst_pollingconcurrency_tsan of layer model links tsan_model, which builds src/gui/mainwindow/mainwindow.cpp, of layer gui above it"
cp "$root/$lists" "$work/$lists"

# From here on the small tree; plant() appends a line to one of its files.
reset() {
    rm -rf "$work/CMakeLists.txt" "$work/cmake" "$work/src" "$work/tests" "$work/bench" "$work/fuzz" "$work/tsan" \
        "$work/asan" "$work/build" && cp -r "$fixture/cmake" "$fixture/src" "$fixture/tests" "$work/"
}
plant() { # file (made when missing), line
    reset
    mkdir -p "$(dirname "$work/$1")" && touch "$work/$1"
    lines=$(wc -l <"$work/$1")
    printf '%s\n' "$2" >>"$work/$1"
    at="$1:$((lines + 1))"
}

reset
expect "small tree as it is" 0 "$passes"

plant src/model/tally/tally.cpp '#include <gui/window/window.h>'
expect "upward include in angle brackets" 1 "$at: layer model includes <gui/window/window.h> of layer gui above it"

plant src/model/tally/tally.cpp '#include <core/log.h>'
expect "downward include in angle brackets" 0 "$passes"

plant src/model/tally/tally.cpp '#include "ui_window.h"'
expect "designer form outside gui" 1 "$at: layer model includes the designer form \"ui_window.h\", which only gui may include"

plant src/model/tally/tally.h 'class Window;'
expect "forward declaration of a gui class" 1 \
    "$at: layer model forward-declares Window, which src/gui/window/window.h of layer gui above it defines"

plant src/model/tally/tally.h 'namespace fixture { class Panel; }'
expect "forward declaration of a gui class in its namespace" 1 \
    "$at: layer model forward-declares fixture::Panel, which src/gui/window/window.h of layer gui above it defines"

plant src/gui/window/window.h 'class Tally;'
expect "forward declaration of a lower class" 0 "$passes"

plant src/model/votes/poll.cpp '#include "model/tally/tally.h"'
expect "include cycle between subfolders" 1 "layer model: include cycle between the subfolders tally, votes"
grep -qF "votes -> tally: $at" "$work/out" || { echo "FAIL cycle names the include that closes it"; cat "$work/out"; fails=$((fails + 1)); }

plant src/model/tally/tally.cpp 'class Window;'
expect "forward declaration of a gui class in a source" 1 \
    "$at: layer model forward-declares Window, which src/gui/window/window.h of layer gui above it defines"

plant src/model/tally/tally.cpp 'void show(class Window *window);'
expect "elaborated type of a gui class" 1 \
    "$at: layer model names Window, which src/gui/window/window.h of layer gui above it defines"

plant src/model/tally/tally.h 'struct Friendly { friend class Window; };'
expect "friend of a gui class" 1 "$at: layer model names Window, which src/gui/window/window.h of layer gui above it"

plant src/model/tally/tally.cpp $'/*\n#include "gui/window/window.h"\n*/'
expect "include inside a comment" 0 "$passes"

plant src/model/tally/tally.h $'#if 0\n#include "gui/window/window.h"\nclass Window;\n#endif'
expect "include and declaration inside #if 0" 0 "$passes"

plant src/model/tally/tally.cpp $'#if 0\n#elif 0\n#else\n#include "gui/window/window.h"\n#endif'
expect "include in the #else of #if 0" 1 "src/model/tally/tally.cpp:$((lines + 4)): layer model includes"

plant src/model/CMakeLists.txt 'tm_layer_link(model tm_gui)'
expect "layer linking a layer above" 1 "$at: target tm_model of layer model links tm_gui of layer gui above it"

plant tests/model/tst_tally.cpp '#include "gui/window/window.h"'
expect "test includes a gui header" 1 "$at: layer model includes \"gui/window/window.h\" of layer gui above it"

plant tests/model/tst_tally.cpp '#include "gui/windowfixture.h"'
expect "test includes a gui test's helper" 1 "$at: layer model includes \"gui/windowfixture.h\" of layer gui above it"

plant tests/model/tst_tally.cpp '#include "ui_window.h"'
expect "designer form in a model test" 1 \
    "$at: layer model includes the designer form \"ui_window.h\", which only the tests of gui and above may include"

plant tests/model/tst_tally.cpp 'class Window;'
expect "test forward-declares a gui class" 1 \
    "$at: layer model forward-declares Window, which src/gui/window/window.h of layer gui above it defines"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE tm_gui)'
expect "test links a layer above" 1 "$at: test tst_tally of layer model links tm_gui of layer gui above it"

plant tests/model/CMakeLists.txt 'tm_add_test(tst_votes SOURCES tst_tally.cpp LIBS tm_model tm_windowpeer)'
expect "test links a support library built on a layer above" 1 \
    "$at: test tst_votes of layer model links tm_windowpeer, which links tm_gui, of layer gui above it"

plant tests/model/CMakeLists.txt 'tm_add_test(tst_votes SOURCES tst_tally.cpp ../gui/windowfixture.h LIBS tm_model)'
expect "test builds a gui test's file" 1 "$at: test tst_votes of layer model builds ../gui/windowfixture.h of layer gui"

# Links of every CMake file, in whatever form CMake reads them.
upward="target tm_model of layer model links tm_gui of layer gui above it"
plant CMakeLists.txt 'target_link_libraries(tm_model PUBLIC tm_gui)'
expect "the top list links a layer above" 1 "$at: $upward"

plant cmake/Layers.cmake 'target_link_libraries(tm_model PUBLIC tm_gui)'
expect "cmake/ links a layer above" 1 "$at: $upward"

plant cmake/Layers.cmake 'set(TM_EXT_model Threads::Threads tm_gui)'
expect "a layer's outside libraries name a layer above" 1 "$at: $upward"

plant bench/CMakeLists.txt 'target_link_libraries(tm_model PRIVATE tm_gui)'
expect "bench/ links a layer above" 1 "$at: $upward"

plant fuzz/CMakeLists.txt $'foreach(lib tm_core tm_model)\n  target_link_libraries(${lib} PUBLIC tm_gui)\nendforeach()'
expect "a loop of fuzz/ links a layer above" 1 "fuzz/CMakeLists.txt:$((lines + 2)): $upward"

tsan=$'project(tsan_model LANGUAGES CXX)
get_filename_component(TM_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/../.. ABSOLUTE)
set(sources ${TM_ROOT}/src/model/tally/tally.cpp)
add_library(tsan_model STATIC ${sources})
add_executable(tst_tally_tsan ${TM_ROOT}/tests/model/tst_tally.cpp)
target_link_libraries(tst_tally_tsan PRIVATE tsan_model)'
plant tsan/model/CMakeLists.txt "$tsan"
expect "a sanitizer build of the model's sources" 0 "$passes"

plant tsan/model/CMakeLists.txt "${tsan/tally.cpp)/tally.cpp \${TM_ROOT\}/src/gui/window/window.cpp)}"
expect "a sanitizer build of the model that builds a gui source" 1 "tsan/model/CMakeLists.txt:6: target tst_tally_tsan \
of layer model links tsan_model, which builds src/gui/window/window.cpp, of layer gui above it"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE $<LINK_ONLY:tm_gui>)'
expect "a link in a generator expression" 1 \
    "$at: test tst_tally of layer model links tm_gui (as \$<LINK_ONLY:tm_gui>) of layer gui above it"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE $<$<CONFIG:Debug>:tm_gui>)'
expect "a link in a generator expression the check cannot read" 1 \
    "$at: tst_tally links \$<\$<CONFIG:Debug>:tm_gui>, a generator expression the layer check does not read"

plant tests/model/CMakeLists.txt $'set(extra tm_gui)\ntarget_link_libraries(tst_tally PRIVATE ${extra})'
expect "a link in a variable" 1 "tests/model/CMakeLists.txt:$((lines + 2)): test tst_tally of layer model \
links tm_gui (as \${extra}) of layer gui above it"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE ${NOWHERE})'
expect "a link in a variable set nowhere" 1 "$at: tst_tally links \${NOWHERE}, a variable the layer check cannot resolve"

plant cmake/Layers.cmake $'function(tm_link target library)\n  target_link_libraries(${target} PUBLIC ${library})\nendfunction()'
expect "a function that links its arguments" 1 \
    "cmake/Layers.cmake:$((lines + 2)): function tm_link links \${target} \${library} from its own variables"

plant build/CMakeLists.txt 'target_link_libraries(tm_model PUBLIC tm_gui)'
touch "$work/build/CMakeCache.txt"
expect "a build tree is left out" 0 "$passes"

reset
rm -rf "$work/cmake" "$work/src" "$work/tests"
expect "an empty tree" 1 "has no cmake/Layers.cmake that sets TM_LAYERS; nothing was checked"

reset
rm -rf "$work/src" "$work/tests"
expect "a tree without sources" 1 "has no source under src/; nothing was checked"

reset
mkdir -p "$work/tests/elsewhere"
echo '#include "core/log.h"' >"$work/tests/elsewhere/tst_log.cpp"
expect "test outside every layer folder" 1 "tests/elsewhere/tst_log.cpp: file outside every layer folder"

echo "$((total - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
