# Sourced by the ThreadSanitizer checks: each race of tsan/plant.cpp must be
# reported, as a data race between its two functions, by the build's tsan_plant run
# with the options and suppressions of the tests, so that a build, an option
# or a suppression that would hide our races fails the check too.
# Every program a check runs has a bound, about three times its time on two
# cores: past it the program is killed, with what it started, and named.

# Runs a command with the tests' options and suppressions, its output to a
# file, within a bound; the status is the command's, or timeout's past the
# bound (124, or 137 once it had to be killed).
# Arguments: the bound in seconds, the suppressions file, the output file, the
# command.
tsan_run() {
  local bound=$1 suppressions=$2 out=$3
  shift 3
  TSAN_OPTIONS="suppressions=$suppressions halt_on_error=0 exitcode=66 second_deadlock_stack=1" \
  QT_QPA_PLATFORM=offscreen timeout --kill-after=10 "$bound" "$@" >"$out" 2>&1
}

# Says why a run failed, to standard error.
# Arguments: the check's name, what ran, its status, its bound in seconds.
tsan_failed() {
  if [ "$3" -eq 124 ] || [ "$3" -eq 137 ]; then
    echo "$1: $2 FAILED: killed past its bound of $4 s, its output so far above" >&2
  else
    echo "$1: $2 FAILED (exit $3)" >&2
  fi
}

tsan_plants() {
  local check=$1 build=$2 suppressions=$3 race status plantlog
  plantlog=$(mktemp)
  for race in thread qthread worker slot; do
    status=0
    tsan_run 60 "$suppressions" "$plantlog" "$build/tsan_plant" "$race" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "WARNING: ThreadSanitizer: data race" "$plantlog" ||
      ! grep -qE "SUMMARY: ThreadSanitizer: data race [^ ]*tsan/plant\.cpp:[0-9]+ in second$" "$plantlog" ||
      ! grep -qE "^ +#0 first [^ ]*tsan/plant\.cpp:[0-9]+ " "$plantlog"; then
      cat "$plantlog"
      rm -f "$plantlog"
      if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        tsan_failed "$check" "the planted $race race" "$status" 60
      fi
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
# tests as <test>:<bound in seconds> (their programs are <test>_tsan in the
# build folder).
tsan_tests() {
  local check=$1 build=$2 suppressions=$3 entry test bound status log failed=0
  shift 3
  log=$(mktemp)
  for entry in "$@"; do
    test=${entry%%:*}
    bound=${entry#*:}
    status=0
    tsan_run "$bound" "$suppressions" "$log" env TALLOMIR_SIMULATED_BASE= "$build/${test}_tsan" || status=$?
    if grep -q "WARNING: ThreadSanitizer" "$log" || [ "$status" -ne 0 ]; then
      cat "$log"
      tsan_failed "$check" "$test" "$status" "$bound"
      failed=1
    else
      echo "$test: $(grep -E '^Totals' "$log")"
    fi
  done
  rm -f "$log"
  [ "$failed" -eq 0 ] || return 1
  echo "$check: no ThreadSanitizer report"
}
