#!/usr/bin/env bash
# Builds the web-voting source with its fetch threads, the client facade with
# its connection watch and the protocol object, with what they use of the
# layers below, alone with ThreadSanitizer, and runs their threaded tests
# against the tests' web-voting service. Fails on any report. First the
# planted races of tsan/plant.cpp must each be reported
# (scripts/checks/tsanplants.sh).
# Bound: 660 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../lib/quietly.sh
. scripts/lib/quietly.sh
root=$(pwd)
build=${TM_TSAN_WEBVOTING_BUILD:-$root/build-tsan-webvoting}
quietly tsan-webvoting cmake -S tsan/webvoting -B "$build" -G Ninja
quietly tsan-webvoting cmake --build "$build" -j"$(nproc)"
# shellcheck source=tsanplants.sh
. scripts/checks/tsanplants.sh
tsan_plants tsan-webvoting "$build" "$root/tsan/webvoting/qt.supp"
tsan_tests tsan-webvoting "$build" "$root/tsan/webvoting/qt.supp" tst_webbasefetch:60 \
  tst_connectwebbase:120 tst_vellumetapi:180
