#!/usr/bin/env bash
# Builds the polling model with its class-session concurrency test, the
# roll-call session test and the event-bridge test (events relayed from worker
# threads), the serial worker's, the store queue's and the keychain store's
# tests alone with ThreadSanitizer and runs them. Fails on any report; the
# suppressions name only frames inside the Qt libraries, which are not
# instrumented. First the planted races of tsan/plant.cpp must each be
# reported (scripts/checks/tsanplants.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${TM_TSAN_MODEL_BUILD:-$root/build-tsan-model}
cmake -S tsan/model -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
# shellcheck source=tsanplants.sh
. scripts/checks/tsanplants.sh
tsan_plants tsan-model "$build" "$root/tsan/model/qt.supp"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The keychain store as its tests run it: without a session bus, under one
# with no secret service, and under an unlocked keyring.
for test in tst_pollingconcurrency_tsan tst_rollcallsession_tsan tst_eventbridges_tsan tst_serialworker_tsan \
  tst_sessionstorequeue_tsan "env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY tst_keychainstore_tsan" \
  "dbus-run-session -- tst_keychainstore_tsan" \
  "dbus-run-session -- sh tests/settings/withkeyring.sh tst_keychainstore_tsan"; do
  read -r -a command <<<"$test"
  command[-1]=$build/${command[-1]}
  status=0
  TSAN_OPTIONS="suppressions=$root/tsan/model/qt.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen \
    "${command[@]}" >"$log" 2>&1 || status=$?
  if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
    cat "$log"
    echo "tsan-model: $test FAILED (exit $status)" >&2
    exit 1
  fi
  echo "$test: $(grep -E '^Totals' "$log")"
done
echo "tsan-model: no ThreadSanitizer report"
