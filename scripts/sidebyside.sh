#!/usr/bin/env bash
# Runs the checks named (scripts) side by side and shows each one's output, in
# order, once all have ended, with its time; fails when one failed, after all
# have ended. Each check gives its bound in its header, "# Bound: <seconds> s":
# about three times its time beside the others on two cores. A check past it
# is killed with what it started (a program it bounds itself ends by its own
# bound) and named as failed, with its output so far. A check that gives no
# bound is not run, and fails.
set -uo pipefail
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
checks=("$@")
bounds=()
pids=()
for i in "${!checks[@]}"; do
  bounds[i]=$(sed -n 's/^# Bound: \([0-9][0-9]*\) s\b.*/\1/p' "${checks[$i]}" | head -n 1)
  if [ -z "${bounds[$i]}" ]; then
    pids[i]=
    continue
  fi
  (
    start=$SECONDS
    status=0
    timeout --kill-after=10 "${bounds[$i]}" bash "${checks[$i]}" || status=$?
    echo $((SECONDS - start)) >"$logs/$i.time"
    exit "$status"
  ) >"$logs/$i.log" 2>&1 &
  pids[i]=$!
done
failed=0
for i in "${!checks[@]}"; do
  check=${checks[$i]}
  if [ -z "${pids[$i]}" ]; then
    echo "== $check"
    echo "$check: FAILED: no bound (a line \"# Bound: <seconds> s\" in its header)" >&2
    failed=1
    continue
  fi
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== $check ($(cat "$logs/$i.time" 2>/dev/null || echo '?') s)"
  cat "$logs/$i.log"
  # timeout's status: 124 once the check ended at the signal, 137 once it had
  # to be killed.
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "$check: FAILED: killed past its bound of ${bounds[$i]} s, its output so far above" >&2
    failed=1
  elif [ "$status" -ne 0 ]; then
    echo "$check: FAILED (exit $status)" >&2
    failed=1
  fi
done
exit "$failed"
