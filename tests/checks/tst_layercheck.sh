#!/usr/bin/env bash
# The layer check on the project's own build and on a small tree built for
# real. The project's tree as it is passes. The small tree in layertree/
# (layers core, model, services, control, gui, with their tests and a
# tests/support) passes as it is; one fault planted in it at a time, then
# built, fails with the place and the rule it breaks, and what the
# preprocessor never reads passes. The faults: upward includes however they
# are written (a macro, a relative path, an include folder, a precompiled or
# forced header), forward declarations and friends of a class above, designer
# forms outside gui, upward links from every CMake file (the top list,
# cmake/, bench/, a function, a variable, a generator expression) and from
# the projects built apart (tsan/, fuzz/), a source of a layer above in a
# target, a function of gui that model declares for itself (nm), and network
# traffic of control's own (an access manager, a request, a reply or its
# member, a socket of Qt, of the C library or of asio, also spelled so that
# only nm sees it). A helper of tests/support that includes a header above
# is named where it does. A tree with nothing to check fails; a build tree
# is left out; no input ends in a traceback.
set -uo pipefail
root=$1
build=$2
fixture=$(dirname "$0")/layertree
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
total=0
# Builds what it can (a planted fault may not compile), then checks.
check() {
    cmake --build "$work/build" -- -k 0 >"$work/build.log" 2>&1
    python3 "$root/scripts/checks/layers.py" "$work" "$work/build" >"$work/out" 2>&1
}
expect() { # name, expected exit, texts the output must hold
    local name=$1 code=$2 text
    shift 2
    total=$((total + 1))
    if [ "$code" = 0 ] && ! check; then
        echo "FAIL $name: exit non-zero"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    if [ "$code" != 0 ] && check; then
        echo "FAIL $name: exit 0"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    if grep -q '^Traceback' "$work/out"; then
        echo "FAIL $name: a traceback instead of a report"; cat "$work/out"; fails=$((fails + 1)); return
    fi
    for text in "$@"; do
        if ! grep -qF -- "$text" "$work/out"; then
            echo "FAIL $name: output lacks '$text'"; cat "$work/out"
            # A plant that did not build shows nothing to nm.
            grep -E 'error|FAILED' "$work/build.log" | head -n 20
            fails=$((fails + 1)); return
        fi
    done
    echo "PASS $name"
}
passes="every include, link, forward declaration and symbol points to its own layer or below"

total=$((total + 1))
if python3 "$root/scripts/checks/layers.py" "$root" "$build" >"$work/out" 2>&1 && grep -qF "$passes" "$work/out"; then
    echo "PASS the project's tree as it is"
else
    echo "FAIL the project's tree as it is"; cat "$work/out"; fails=$((fails + 1))
fi

# reset() makes the copy the small tree again, touching only what differs,
# so that the build redoes only what a plant changed.
reset() {
    (cd "$fixture" && find . -type f) | while read -r f; do
        cmp -s "$fixture/$f" "$work/$f" || { mkdir -p "$(dirname "$work/$f")" && cp "$fixture/$f" "$work/$f"; }
    done
    (cd "$work" && find . -path ./build -prune -o -type f -print) | while read -r f; do
        [ -e "$fixture/$f" ] || rm -f "$work/$f"
    done
    find "$work" -mindepth 1 -path "$work/build" -prune -o -type d -empty -print | xargs -r rmdir -p 2>/dev/null
    true
}
plant() { # file (made when missing), line
    reset
    mkdir -p "$(dirname "$work/$1")" && touch "$work/$1"
    lines=$(wc -l <"$work/$1")
    printf '%s\n' "$2" >>"$work/$1"
    at="$1:$((lines + 1))"
}

reset
mkdir -p "$work/build/.cmake/api/v1/query" && touch "$work/build/.cmake/api/v1/query/codemodel-v2"
# Debug: a link that only that configuration makes is in the configured build.
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$work/build.log" 2>&1 || cat "$work/build.log"
expect "small tree as it is" 0 "$passes"

# Includes, as the sources write them and as the compiler reads them.
above="of layer gui above it"
plant src/model/tally/tally.cpp '#include "gui/window/window.h"'
expect "upward include" 1 "$at: layer model includes \"gui/window/window.h\" $above"

plant src/model/tally/tally.cpp '#include <gui/window/window.h>'
expect "upward include in angle brackets" 1 "$at: layer model includes <gui/window/window.h> $above"

plant src/model/tally/tally.cpp '#include <core/log.h>'
expect "downward include in angle brackets" 0 "$passes"

plant src/model/tally/tally.cpp '#include "tally.h"'
expect "header not written from src/" 1 "$at: \"tally.h\" is not a project header"

plant src/control/updater/updatestate.cpp $'#include "core/log.h"\n#include "WebVotingServiceProdServiceSoapProxy.h"'
expect "layer below and generated header" 0 "$passes"

plant src/model/tally/tally.cpp '#include <../src/gui/window/window.h>'
expect "relative include into gui" 1 \
    "$at: layer model includes src/gui/window/window.h $above (#include <../src/gui/window/window.h>)"

plant src/model/tally/tally.cpp '#include "../../gui/window/window.h"'
expect "relative include from the file's folder" 1 \
    "$at: layer model includes src/gui/window/window.h $above (#include \"../../gui/window/window.h\")"

plant src/model/tally/tally.cpp $'#define WINDOW_HEADER <gui/window/window.h>\n#include WINDOW_HEADER'
expect "macro include" 1 "src/model/tally/tally.cpp:$((lines + 2)): layer model includes src/gui/window/window.h \
$above (#include WINDOW_HEADER)"

plant tests/model/tst_tally.cpp '#include "gui/windowfixture.h"'
expect "test includes a gui test's helper" 1 "$at: layer model includes \"gui/windowfixture.h\" $above"

plant tests/support/guipeer.h $'#pragma once\n#include "gui/window/window.h"'
echo '#include "guipeer.h"' >>"$work/tests/model/tst_tally.cpp"
expect "a model test reads a tests/support helper that includes a gui header" 1 \
    "tests/support/guipeer.h:$((lines + 2)): layer model includes src/gui/window/window.h $above \
(#include \"gui/window/window.h\"), read by tests/model/tst_tally.cpp"

plant src/model/tally/tally.cpp '#include "ui_window.h"'
expect "designer form outside gui" 1 "$at: layer model includes the designer form \"ui_window.h\", which only gui may include"

plant tests/model/tst_tally.cpp '#include "ui_window.h"'
expect "designer form in a model test" 1 \
    "$at: layer model includes the designer form \"ui_window.h\", which only the tests of gui and above may include"

plant tests/model/tst_tally.cpp '#include "gui/window/window.h"'
expect "test includes a gui header" 1 "$at: layer model includes \"gui/window/window.h\" $above"

plant tests/control/tst_updatestate.cpp '#include "gui/window/window.h"'
expect "control test includes a gui header" 1 "$at: layer control includes \"gui/window/window.h\" $above"

plant src/model/tally/tally.cpp $'/*\n#include "gui/window/window.h"\n*/'
expect "include inside a comment" 0 "$passes"

plant src/model/tally/tally.h $'#if 0\n#include "gui/window/window.h"\nclass Window;\n#endif'
expect "include and declaration inside #if 0" 0 "$passes"

plant src/model/tally/tally.cpp $'#if 0\n#elif 0\n#else\n#include "gui/window/window.h"\n#endif'
expect "include in the #else of #if 0" 1 "src/model/tally/tally.cpp:$((lines + 4)): layer model includes"

plant src/model/votes/poll.cpp '#include "model/tally/tally.h"'
expect "include cycle between subfolders" 1 "layer model: include cycle between the subfolders tally, votes" \
    "votes -> tally: $at"

# What the build gives a target: include folders, precompiled and forced headers, sources.
plant src/model/CMakeLists.txt 'target_include_directories(tm_model PRIVATE ${PROJECT_SOURCE_DIR}/src/gui/window)'
expect "a gui folder among model's include folders" 1 \
    "$at: target tm_model of layer model takes the include folder src/gui/window $above"

plant src/model/CMakeLists.txt 'target_precompile_headers(tm_model PRIVATE <gui/window/window.h>)'
expect "a gui header precompiled for model" 1 \
    "$at: target tm_model of layer model precompiles <gui/window/window.h> $above" \
    "the precompiled header of tm_model of layer model includes src/gui/window/window.h $above"

plant src/model/CMakeLists.txt \
    'target_compile_options(tm_model PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/src/gui/window/window.h")'
expect "a gui header forced into model" 1 \
    "$at: target tm_model of layer model forces in src/gui/window/window.h $above (-include)" \
    "an object of tm_model of layer model is forced to include src/gui/window/window.h $above"

plant src/model/CMakeLists.txt 'target_sources(tm_model PRIVATE $<1:${PROJECT_SOURCE_DIR}/src/gui/window/window.cpp>)'
expect "a gui source in a generator expression" 1 \
    "$at: target tm_model of layer model builds src/gui/window/window.cpp $above"

# Forward declarations, elaborated types and friends.
plant src/model/tally/tally.h 'class Window;'
expect "forward declaration of a gui class" 1 \
    "$at: layer model forward-declares Window, which src/gui/window/window.h $above defines"

plant src/model/tally/tally.h 'namespace fixture { class Panel; }'
expect "forward declaration of a gui class in its namespace" 1 \
    "$at: layer model forward-declares fixture::Panel, which src/gui/window/window.h $above defines"

plant src/gui/window/window.h 'class Tally;'
expect "forward declaration of a lower class" 0 "$passes"

plant src/model/tally/tally.cpp 'class Window;'
expect "forward declaration of a gui class in a source" 1 \
    "$at: layer model forward-declares Window, which src/gui/window/window.h $above defines"

plant src/model/tally/tally.cpp 'void show(class Window *window);'
expect "elaborated type of a gui class" 1 "$at: layer model names Window, which src/gui/window/window.h $above defines"

plant src/model/tally/tally.h 'struct Friendly { friend class Window; };'
expect "friend of a gui class" 1 "$at: layer model names Window, which src/gui/window/window.h $above"

plant tests/model/tst_tally.cpp 'class Window;'
expect "test forward-declares a gui class" 1 \
    "$at: layer model forward-declares Window, which src/gui/window/window.h $above defines"

# Symbols, from nm over the built libraries.
plant src/model/tally/tally.cpp $'void showWindow();\nvoid tallyShows()\n{\n    showWindow();\n}'
expect "model declares and calls a gui function of its own accord" 1 \
    "libtm_model.a (tally.cpp.o): layer model uses showWindow(), which only tm_gui of layer gui above it defines"

# Network traffic of control's own.
source=src/control/updater/updatestate.cpp
control_network() { # name, lines, expected exit, texts after the place
    local name=$1 text=$2 code=$3
    shift 3
    plant "$source" "$text"
    expect "$name" "$code" "${@/@/$at: }"
}
control_network "control includes the access manager" '#include <QNetworkAccessManager>' 1 \
    "@layer control includes <QNetworkAccessManager>; its network requests belong to a client of services"
control_network "control includes the request" '#include <QtNetwork/QNetworkRequest>' 1 \
    "@layer control includes <QtNetwork/QNetworkRequest>"
control_network "control includes a socket" '#include <QTcpSocket>' 1 "@layer control includes <QTcpSocket>"
control_network "control makes a manager" $'#include <QNetworkAccessManager>\nauto *manager = new QNetworkAccessManager;' 1 \
    "src/control/updater/updatestate.cpp:$((lines + 2)): layer control uses QNetworkAccessManager" \
    "libtm_control.a (updatestate.cpp.o): layer control uses QNetworkAccessManager::QNetworkAccessManager(QObject*)"
control_network "control builds a request" 'static void ask(const QUrl &url) { QNetworkRequest request(url); }' 1 \
    "@layer control uses QNetworkRequest"
control_network "control holds a reply" 'static QNetworkReply *held = nullptr;' 1 "@layer control uses QNetworkReply"
control_network "control takes a reply's signal" 'auto replyFinished = &QNetworkReply::finished;' 1 \
    "@layer control uses QNetworkReply::finished" \
    "libtm_control.a (updatestate.cpp.o): layer control uses QNetworkReply::finished()"
control_network "control takes a reply's signal under another spelling" \
    $'#define NETWORK(name) QNetwork##name\nauto replyFinished = &NETWORK(Reply)::finished;' 1 \
    "libtm_control.a (updatestate.cpp.o): layer control uses QNetworkReply::finished()"
control_network "control opens a socket" \
    $'#include <QtNetwork/qtcpsocket.h>\nvoid knock()\n{\n    QTcpSocket socket;\n    socket.connectToHost(QStringLiteral("127.0.0.1"), 1);\n}' 1 \
    "src/control/updater/updatestate.cpp:$((lines + 4)): layer control uses QTcpSocket" \
    "libtm_control.a (updatestate.cpp.o): layer control uses QTcpSocket::QTcpSocket(QObject*)"
control_network "control names a web socket" $'class QWebSocket;\nQWebSocket *socket = nullptr;' 1 \
    "src/control/updater/updatestate.cpp:$((lines + 2)): layer control uses QWebSocket"
control_network "control includes the C library's socket header" '#include <sys/socket.h>' 1 \
    "@layer control includes <sys/socket.h>"
control_network "control includes asio" '#include <boost/asio/ip/tcp.hpp>' 1 \
    "@layer control includes <boost/asio/ip/tcp.hpp>"
control_network "control opens a socket of the C library" \
    $'#include <netinet/in.h>\n#include <sys/socket.h>\n#include <unistd.h>\nvoid knockLibc()\n{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);\n    sockaddr_in address{};
    ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);\n    ::close(fd);\n}' 1 \
    "src/control/updater/updatestate.cpp:$((lines + 6)): layer control uses socket()" \
    "src/control/updater/updatestate.cpp:$((lines + 6)): layer control uses AF_INET" \
    "src/control/updater/updatestate.cpp:$((lines + 7)): layer control uses sockaddr_in" \
    "src/control/updater/updatestate.cpp:$((lines + 8)): layer control uses connect()" \
    "libtm_control.a (updatestate.cpp.o): layer control uses socket;" \
    "libtm_control.a (updatestate.cpp.o): layer control uses connect;"
control_network "control opens a socket of the C library spelled so that only nm sees it" \
    $'#define SOCKETS <sys/socket.h>\n#include SOCKETS\n#define LIBC(a, b) a##b\nvoid knockLibc()\n{
    LIBC(con, nect)(LIBC(soc, ket)(2, 1, 0), nullptr, 0);\n}' 1 \
    "libtm_control.a (updatestate.cpp.o): layer control uses socket;" \
    "libtm_control.a (updatestate.cpp.o): layer control uses connect;"
control_network "control opens an asio socket" \
    $'#include <boost/asio.hpp>\nvoid knockAsio()\n{\n    boost::asio::io_context context;
    boost::asio::ip::tcp::socket socket(context);\n    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), 1}, error);\n}' 1 \
    "@layer control includes <boost/asio.hpp>" \
    "src/control/updater/updatestate.cpp:$((lines + 4)): layer control uses boost::asio" \
    "libtm_control.a (updatestate.cpp.o): layer control uses boost::asio ("
control_network "control opens an asio socket spelled so that only nm sees it" \
    $'#define NET <boost/asio.hpp>\n#include NET\n#define JOIN(a, b) a##b\nnamespace net = boost::JOIN(as, io);
void knockAsio()\n{\n    net::io_context context;\n    net::ip::tcp::socket socket(context);\n}' 1 \
    "libtm_control.a (updatestate.cpp.o): layer control uses boost::asio ("
control_network "control names a socket member and QObject's connect" \
    $'#include <QObject>\nstruct Peer\n{\n    int socket() const { return 0; }\n};
int knockNone(const Peer &peer, QObject *a)\n{
    QObject::connect(a, &QObject::destroyed, a, [] {});\n    return peer.socket();\n}' 0 "$passes"
control_network "control names a reply's error code" \
    'static const QNetworkReply::NetworkError none = QNetworkReply::NoError;' 0 "$passes"
control_network "a request in a comment" '// QNetworkRequest request(url);' 0 "$passes"

# Links of every CMake file, as CMake made them.
upward="target tm_model of layer model links tm_gui of layer gui above it"
# A link that closes a cycle of libraries is named where a program links them.
cycle="test tst_tally of layer model links src/gui/libtm_gui.a, the library of tm_gui, $above"
plant src/model/CMakeLists.txt 'tm_layer_link(model tm_gui)'
expect "layer linking a layer above" 1 "$at > cmake/Layers.cmake:25: $cycle"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE tm_gui)'
expect "test links a layer above" 1 "$at: test tst_tally of layer model links tm_gui $above"

plant tests/control/CMakeLists.txt 'target_link_libraries(tst_updatestate PRIVATE tm_gui)'
expect "control test links gui" 1 "$at: test tst_updatestate of layer control links tm_gui $above"

plant tests/model/CMakeLists.txt 'tm_add_test(tst_votes SOURCES tst_tally.cpp LIBS tm_model tm_windowpeer)'
expect "test links a support library built on a layer above" 1 \
    "$at > cmake/Layers.cmake:" "test tst_votes of layer model links tm_windowpeer, which links tm_gui, $above"

plant tests/model/CMakeLists.txt 'tm_add_test(tst_votes SOURCES tst_tally.cpp ../gui/windowfixture.h LIBS tm_model)'
expect "test builds a gui test's file" 1 "test tst_votes of layer model builds tests/gui/windowfixture.h $above"

plant CMakeLists.txt 'target_link_libraries(tm_model PUBLIC tm_gui)'
expect "the top list links a layer above" 1 "$at: $cycle"

plant cmake/Layers.cmake 'cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL target_link_libraries tm_model PUBLIC tm_gui)'
expect "cmake/ links a layer above, deferred" 1 "$at: $cycle"

plant cmake/Layers.cmake 'set(TM_EXT_model tm_gui)'
expect "a layer's outside libraries name a layer above" 1 "src/model/CMakeLists.txt:1 > cmake/Layers.cmake:20: $cycle"

plant bench/CMakeLists.txt 'target_link_libraries(tm_model PRIVATE tm_gui)'
expect "bench/ links a layer above" 1 "$at: $cycle"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE $<LINK_ONLY:tm_gui>)'
expect "a link in a generator expression" 1 "$at: test tst_tally of layer model links tm_gui $above"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE $<$<CONFIG:Debug>:tm_gui>)'
expect "a link in a generator expression of the configuration" 1 "$at: test tst_tally of layer model links tm_gui $above"

plant tests/model/CMakeLists.txt $'set(extra tm_gui)\ntarget_link_libraries(tst_tally PRIVATE ${extra})'
expect "a link in a variable" 1 "tests/model/CMakeLists.txt:$((lines + 2)): test tst_tally of layer model links tm_gui"

plant tests/model/CMakeLists.txt 'target_link_libraries(tst_tally PRIVATE ${NOWHERE})'
expect "a link in a variable set nowhere links nothing" 0 "$passes"

plant tests/model/CMakeLists.txt \
    $'function(tm_link target library)\n  target_link_libraries(${target} PRIVATE ${library})\nendfunction()\ntm_link(tst_tally tm_gui)'
expect "a function that links its arguments" 1 \
    "tests/model/CMakeLists.txt:$((lines + 4)) > tests/model/CMakeLists.txt:$((lines + 2)): test tst_tally of layer model \
links tm_gui $above"

plant src/model/CMakeLists.txt 'target_link_libraries(tm_model PUBLIC ${CMAKE_BINARY_DIR}/src/gui/libtm_gui.a)'
expect "a link to gui's library by its path" 1 \
    "test tst_tally of layer model links src/gui/libtm_gui.a, the library of tm_gui, $above"

# Projects built apart: a sanitizer build, a fuzz build.
tsan=$'cmake_minimum_required(VERSION 3.19)
project(tsan_model LANGUAGES CXX)
find_package(Threads REQUIRED)
get_filename_component(TM_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/../.. ABSOLUTE)
set(sources ${TM_ROOT}/src/core/log.cpp ${TM_ROOT}/src/model/tally/tally.cpp)
add_library(tsan_model STATIC ${sources})
target_include_directories(tsan_model PUBLIC ${TM_ROOT}/src)
target_link_libraries(tsan_model PUBLIC Threads::Threads)
add_executable(tst_tally_tsan ${TM_ROOT}/tests/model/tst_tally.cpp)
target_include_directories(tst_tally_tsan PRIVATE ${TM_ROOT}/tests/support)
target_link_libraries(tst_tally_tsan PRIVATE tsan_model)'
plant tsan/model/CMakeLists.txt "$tsan"
expect "a sanitizer build of the model's sources" 0 "$passes"

plant tsan/model/CMakeLists.txt "${tsan/tally.cpp)/tally.cpp \${TM_ROOT\}/src/gui/window/window.cpp)}"
expect "a sanitizer build of the model that builds a gui source" 1 "tsan/model/CMakeLists.txt:11: test tst_tally_tsan \
of layer model links tsan_model, which builds src/gui/window/window.cpp, $above"

plant tsan/model/CMakeLists.txt "$tsan"$'\ntarget_compile_options(tsan_model PRIVATE -include ${TM_ROOT}/src/gui/window/window.h)'
expect "a sanitizer build of the model with a gui header forced in" 1 \
    "an object of tsan_model of layer model is forced to include src/gui/window/window.h $above"

plant fuzz/CMakeLists.txt $'cmake_minimum_required(VERSION 3.19)
project(fuzz_tally LANGUAGES CXX)
add_executable(fuzz_tally ${CMAKE_CURRENT_SOURCE_DIR}/../tests/model/tst_tally.cpp)
target_include_directories(fuzz_tally PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../src ${CMAKE_CURRENT_SOURCE_DIR}/../tests/support)
foreach(file model/tally/tally.cpp gui/window/window.cpp)
  target_sources(fuzz_tally PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../src/${file})
endforeach()'
expect "a loop of a fuzz build that builds a gui source" 1 \
    "fuzz/CMakeLists.txt:6: test fuzz_tally of layer model builds src/gui/window/window.cpp $above"

plant build-old/CMakeLists.txt $'project(old LANGUAGES CXX)\nadd_library(old STATIC ../src/gui/window/window.cpp)'
touch "$work/build-old/CMakeCache.txt"
expect "a build tree is left out" 0 "$passes"

# Inputs the check cannot read: each named, the rest still checked.
reset
ln -s nowhere "$work/tests/model/gone.h"
expect "a source that cannot be read" 1 "tests/model/gone.h: cannot be read (No such file or directory)"
rm -f "$work/tests/model/gone.h"

reset
index=$(ls "$work/build/.cmake/api/v1/reply/"index-*.json | tail -n 1)
: >"$index"
expect "an unreadable codemodel" 1 "build: the layer check cannot read this (JSONDecodeError:"
cmake -S "$work" -B "$work/build" >"$work/build.log" 2>&1 || cat "$work/build.log"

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
