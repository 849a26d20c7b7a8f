#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the extra checks in
# scripts/checks/ (sanitizer and fuzz builds), then the CTest suite, whose
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
# A failed step is named, whatever it printed before.
trap 'status=$?; echo "test.sh: \"$BASH_COMMAND\" failed (exit $status)" >&2' ERR
./scripts/install-deps.sh
./scripts/build.sh
# The sanitizer check runs alone: its tests' bounds leave little room under
# its slowdown. The other checks run side by side, each within its bound
# (scripts/sidebyside.sh): the ThreadSanitizer tests wait on the driver's
# time-outs most of the time. tsanplants.sh is the ThreadSanitizer checks'
# shared part, no check.
echo "== scripts/checks/asan.sh"
bash scripts/checks/asan.sh
checks=()
for check in scripts/checks/*.sh; do
  case $check in
  scripts/checks/asan.sh | scripts/checks/tsanplants.sh) ;;
  *) [ ! -e "$check" ] || checks+=("$check") ;;
  esac
done
bash scripts/sidebyside.sh "${checks[@]}"
cd build
# Most tests wait on their peers, timers and the display most of the time:
# two per core keep the cores busy.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$((2 * $(nproc)))"
