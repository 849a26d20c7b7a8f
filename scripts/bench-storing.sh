#!/usr/bin/env bash
# Builds and runs the storing benchmark: one store (processing, export, both
# session files) at 60 against 30 questions of 500 remotes, and against a
# plain write of the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target bench_storing -j"$(nproc)" >/dev/null
exec ./build/bench/bench_storing "$@"
