#!/usr/bin/env bash
# The layer order of cmake/Layers.cmake, checked against what the build does:
# CMake's codemodel of build/ (targets, sources, include folders, precompiled
# and forced headers, links), the compiler's dependency lists of every
# object, nm over the built layer libraries, and the projects CMake builds
# apart (tsan/, fuzz/), configured into build/layercheck/; then the sources'
# includes, forward declarations, elaborated types and friends, include
# cycles between a layer's subfolders, and control's network traffic. Run it
# after scripts/build.sh. A tree with nothing to check fails.
# Bound: 240 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/checks/layers.py "$PWD" "$PWD/build"
