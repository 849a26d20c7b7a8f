#!/usr/bin/env bash
# Builds the driver's transport, protocol and writer with the station library,
# the platform layer and the simulated base alone with ThreadSanitizer, and
# runs their threaded tests. Fails on any report. First the planted races of
# tsan/plant.cpp must each be reported (scripts/checks/tsanplants.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${TM_TSAN_DRIVER_BUILD:-$root/build-tsan-driver}
cmake -S tsan/driver -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
# shellcheck source=tsanplants.sh
. scripts/checks/tsanplants.sh
tsan_plants tsan-driver "$build" "$root/tsan/driver/qt.supp"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
for test in tst_writerbaseloop tst_protocoltallomir tst_hidhidapi; do
  status=0
  TSAN_OPTIONS="suppressions=$root/tsan/driver/qt.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen TALLOMIR_SIMULATED_BASE= \
    "$build/${test}_tsan" >"$log" 2>&1 || status=$?
  if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
    cat "$log"
    echo "tsan-driver: $test FAILED (exit $status)" >&2
    failed=1
  else
    echo "$test: $(grep -E '^Totals' "$log")"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "tsan-driver: no ThreadSanitizer report"
