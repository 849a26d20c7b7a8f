#!/usr/bin/env bash
# Builds and runs the polling benchmark: votes per second through a poll and
# its tally, with the ratio to 12,000 votes/s (a full-speed HID base) per run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target bench_polling -j"$(nproc)" >/dev/null
exec ./build/bench/bench_polling "$@"
