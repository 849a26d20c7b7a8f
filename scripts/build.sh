#!/usr/bin/env bash
# Configures and builds the program and its tests in build/. The query asks
# CMake for its codemodel, which the layer check reads.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/.cmake/api/v1/query
touch build/.cmake/api/v1/query/codemodel-v2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
