#!/usr/bin/env bash
# Every project include, forward declaration, elaborated type and friend of
# src/ and tests/ points to its own layer or to one below it (cmake/Layers.cmake
# holds the order; a test may also use tests/support), so do the CMake link
# lists; designer forms are included only in gui, and no layer's subfolders
# include each other in a cycle.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/checks/layers.py
