#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the extra checks in
# scripts/checks/ (sanitizer and fuzz builds), then the CTest suite, whose
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "== $check"
  bash "$check"
done
cd build
# Most tests wait on their peers, timers and the display most of the time:
# two per core keep the cores busy.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$((2 * $(nproc)))"
