#!/usr/bin/env bash
# Every project include, forward declaration, elaborated type and friend of
# src/ and tests/ points to its own layer or to one below it (cmake/Layers.cmake
# holds the order; a test may also use tests/support), so do the link lists
# of every CMake file of the tree (build trees left out), with variables and
# generator expressions resolved or refused; designer forms are included only
# in gui, and no layer's subfolders include each other in a cycle. A tree with
# nothing to check fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/checks/layers.py
