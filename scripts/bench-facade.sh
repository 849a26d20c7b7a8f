#!/usr/bin/env bash
# Builds and runs the driver facade benchmark: votes per second from the
# simulated base's reports to the queued vote signal with 1,000 remotes,
# report-to-tally latency at 12,000 votes/s, idle CPU with a base open and
# the teardown time of a running facade, measured in one run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target bench_facade -j"$(nproc)" >/dev/null
exec ./build/bench/bench_facade "$@"
