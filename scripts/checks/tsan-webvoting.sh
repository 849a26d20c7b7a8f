#!/usr/bin/env bash
# Builds the web-voting source with its fetch threads, the client facade with
# its connection watch and the protocol object, with what they use of the
# layers below, alone with ThreadSanitizer, and runs their threaded tests
# against the tests' web-voting service. Fails on any report. First the
# planted races of tsan/plant.cpp must each be reported
# (scripts/checks/tsanplants.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${TM_TSAN_WEBVOTING_BUILD:-$root/build-tsan-webvoting}
cmake -S tsan/webvoting -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
# shellcheck source=tsanplants.sh
. scripts/checks/tsanplants.sh
tsan_plants tsan-webvoting "$build" "$root/tsan/webvoting/qt.supp"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
for test in tst_webbasefetch tst_connectwebbase tst_vellumetapi; do
  status=0
  TSAN_OPTIONS="suppressions=$root/tsan/webvoting/qt.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen \
    "$build/${test}_tsan" >"$log" 2>&1 || status=$?
  if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
    cat "$log"
    echo "tsan-webvoting: $test FAILED (exit $status)" >&2
    failed=1
  else
    echo "$test: $(grep -E '^Totals' "$log")"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "tsan-webvoting: no ThreadSanitizer report"
