#!/usr/bin/env bash
# Repeats tests of the plain build the way a loaded two-core machine runs
# them: pinned to two cores that `stress -c 4` keeps busy at the same time.
# A test that waits on a guessed time instead of its condition fails here.
#   scripts/repeat.sh REGEX [REPEATS] [CORES]
# REGEX picks the tests (ctest -R), REPEATS is 20 unless given (the run ends
# at the first failure), CORES is 0,1 unless given (a taskset list).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: scripts/repeat.sh REGEX [REPEATS] [CORES]" >&2
  exit 2
fi
regex=$1
repeats=${2:-20}
cores=${3:-0,1}
./scripts/install-deps.sh
./scripts/build.sh
# Its own process group, so that its workers end with it.
setsid taskset -c "$cores" stress -c 4 >/dev/null 2>&1 &
load=$!
trap 'kill -- "-$load" 2>/dev/null || true' EXIT
cd build
QT_QPA_PLATFORM=offscreen taskset -c "$cores" \
  ctest --output-on-failure --no-tests=error -R "$regex" --repeat until-fail:"$repeats" \
  -j"$((2 * $(taskset -c "$cores" nproc)))"
