#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the CTest suite, then
# each extra check in scripts/checks/ (sanitizer and fuzz builds).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  echo "== $check"
  bash "$check"
done
