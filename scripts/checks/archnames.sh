#!/usr/bin/env bash
# Every path and class that ARCHITECTURE.md names in backquotes still exists.
# Bound: 60 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec python3 scripts/checks/archnames.py
