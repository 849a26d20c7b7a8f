#!/usr/bin/env bash
# Builds and runs the driver idle benchmark: CPU time of the device reader's
# path with a simulated base open and no votes, waiting reads against 1 ms
# polling reads, measured in one run. Argument: seconds per variant (3).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target bench_driveridle -j"$(nproc)" >/dev/null
exec ./build/bench/bench_driveridle "$@"
