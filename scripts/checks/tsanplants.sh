# Sourced by the ThreadSanitizer checks: each race of tsan/plant.cpp must be
# reported, as a data race between its two functions, by the build's tsan_plant run
# with the options and suppressions of the tests, so that a build, an option
# or a suppression that would hide our races fails the check too.
# Arguments: the check's name, the build folder, the suppressions file.
tsan_plants() {
  local check=$1 build=$2 suppressions=$3 race status plantlog
  plantlog=$(mktemp)
  for race in thread qthread worker slot; do
    status=0
    TSAN_OPTIONS="suppressions=$suppressions halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
    QT_QPA_PLATFORM=offscreen \
      "$build/tsan_plant" "$race" >"$plantlog" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "WARNING: ThreadSanitizer: data race" "$plantlog" ||
      ! grep -qE "SUMMARY: ThreadSanitizer: data race [^ ]*tsan/plant\.cpp:[0-9]+ in second$" "$plantlog" ||
      ! grep -qE "^ +#0 first [^ ]*tsan/plant\.cpp:[0-9]+ " "$plantlog"; then
      cat "$plantlog"
      rm -f "$plantlog"
      echo "$check: the planted $race race was not reported (exit $status): the check cannot see races" >&2
      return 1
    fi
  done
  rm -f "$plantlog"
  echo "$check: the 4 planted races reported"
}

# Runs each named test of the build with the same options and suppressions
# and fails on any report or failure, after trying them all.
# Arguments: the check's name, the build folder, the suppressions file, the
# tests (their programs are <test>_tsan in the build folder).
tsan_tests() {
  local check=$1 build=$2 suppressions=$3 test status log failed=0
  shift 3
  log=$(mktemp)
  for test in "$@"; do
    status=0
    TSAN_OPTIONS="suppressions=$suppressions halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
    QT_QPA_PLATFORM=offscreen TALLOMIR_SIMULATED_BASE= \
      "$build/${test}_tsan" >"$log" 2>&1 || status=$?
    if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
      cat "$log"
      echo "$check: $test FAILED (exit $status)" >&2
      failed=1
    else
      echo "$test: $(grep -E '^Totals' "$log")"
    fi
  done
  rm -f "$log"
  [ "$failed" -eq 0 ] || return 1
  echo "$check: no ThreadSanitizer report"
}
