#!/usr/bin/env bash
# Builds the polling model with its class-session concurrency test, the
# roll-call session test and the event-bridge test (events relayed from worker
# threads), the serial worker's, the store queue's and the keychain store's
# tests alone with ThreadSanitizer and runs them. Fails on any report; the
# suppressions name only frames inside the Qt libraries, which are not
# instrumented. First the planted races of tsan/plant.cpp must each be
# reported (scripts/checks/tsanplants.sh).
# Bound: 660 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../lib/quietly.sh
. scripts/lib/quietly.sh
root=$(pwd)
build=${TM_TSAN_MODEL_BUILD:-$root/build-tsan-model}
quietly tsan-model cmake -S tsan/model -B "$build" -G Ninja
quietly tsan-model cmake --build "$build" -j"$(nproc)"
# shellcheck source=tsanplants.sh
. scripts/checks/tsanplants.sh
tsan_plants tsan-model "$build" "$root/tsan/model/qt.supp"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The keychain store as its tests run it: without a session bus, under one
# with no secret service, and under an unlocked keyring. Each entry is the
# bound in seconds, then the command.
for test in "60 tst_pollingconcurrency_tsan" "60 tst_rollcallsession_tsan" "60 tst_eventbridges_tsan" \
  "60 tst_serialworker_tsan" "60 tst_sessionstorequeue_tsan" \
  "60 env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY tst_keychainstore_tsan" \
  "60 dbus-run-session -- tst_keychainstore_tsan" \
  "60 dbus-run-session -- sh tests/settings/withkeyring.sh tst_keychainstore_tsan"; do
  read -r bound test <<<"$test"
  read -r -a command <<<"$test"
  command[-1]=$build/${command[-1]}
  status=0
  tsan_run "$bound" "$root/tsan/model/qt.supp" "$log" "${command[@]}" || status=$?
  if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
    cat "$log"
    tsan_failed tsan-model "$test" "$status" "$bound"
    exit 1
  fi
  echo "$test: $(grep -E '^Totals' "$log")"
done
echo "tsan-model: no ThreadSanitizer report"
