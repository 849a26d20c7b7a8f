#!/usr/bin/env bash
# Every project include points to its own layer or to one below it
# (cmake/Layers.cmake holds the order).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/checks/layers.py
