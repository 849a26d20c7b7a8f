#!/usr/bin/env bash
# Builds the polling model with its class-session concurrency test, the
# roll-call session test and the event-bridge test (events relayed from worker
# threads) alone with ThreadSanitizer and runs them. Fails on any report; the
# suppressions name only frames inside the Qt libraries, which are not
# instrumented.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${TM_TSAN_MODEL_BUILD:-$root/build-tsan-model}
cmake -S tsan/model -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for test in tst_pollingconcurrency_tsan tst_rollcallsession_tsan tst_eventbridges_tsan; do
  status=0
  TSAN_OPTIONS="suppressions=$root/tsan/model/qt.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen \
    "$build/$test" >"$log" 2>&1 || status=$?
  if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
    cat "$log"
    echo "tsan-model: $test FAILED (exit $status)" >&2
    exit 1
  fi
  grep -E "^Totals" "$log"
done
echo "tsan-model: no ThreadSanitizer report"
