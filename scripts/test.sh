#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the extra checks in
# scripts/checks/ (sanitizer and fuzz builds), then the CTest suite, whose
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
# The sanitizer check runs alone: its tests' bounds leave little room under
# its slowdown. The other checks run side by side, each one's output shown
# when all have ended: the ThreadSanitizer tests wait on the driver's
# time-outs most of the time.
echo "== scripts/checks/asan.sh"
bash scripts/checks/asan.sh
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
checks=()
pids=()
for check in scripts/checks/*.sh; do
  if [ ! -e "$check" ] || [ "$check" = scripts/checks/asan.sh ]; then
    continue
  fi
  bash "$check" >"$logs/${#checks[@]}.log" 2>&1 &
  checks+=("$check")
  pids+=("$!")
done
failed=0
for i in "${!checks[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== ${checks[$i]}"
  cat "$logs/$i.log"
  if [ "$status" -ne 0 ]; then
    echo "${checks[$i]}: FAILED (exit $status)" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
cd build
# Most tests wait on their peers, timers and the display most of the time:
# two per core keep the cores busy.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$((2 * $(nproc)))"
