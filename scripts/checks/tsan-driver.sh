#!/usr/bin/env bash
# Builds the driver's transport, protocol and writer with the station library,
# the platform layer and the simulated base alone with ThreadSanitizer, and
# runs their threaded tests. Fails on any report. First the planted races of
# tsan/plant.cpp must each be reported (scripts/checks/tsanplants.sh).
# Bound: 660 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../lib/quietly.sh
. scripts/lib/quietly.sh
root=$(pwd)
build=${TM_TSAN_DRIVER_BUILD:-$root/build-tsan-driver}
quietly tsan-driver cmake -S tsan/driver -B "$build" -G Ninja
quietly tsan-driver cmake --build "$build" -j"$(nproc)"
# shellcheck source=tsanplants.sh
. scripts/checks/tsanplants.sh
tsan_plants tsan-driver "$build" "$root/tsan/driver/qt.supp"
tsan_tests tsan-driver "$build" "$root/tsan/driver/qt.supp" tst_writerbaseloop:60 tst_protocoltallomir:60 \
  tst_hidhidapi:240
