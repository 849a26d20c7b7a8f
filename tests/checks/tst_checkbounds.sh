#!/usr/bin/env bash
# The bounds of the checks, on checks and programs planted for them. Side by
# side (scripts/sidebyside.sh): a check that hangs is killed at its bound,
# what it started with it, and named as failed with its output so far; one
# that gives no bound is not run and fails; a failing one is named with its
# status; the others still run and pass, and the whole run fails. The
# ThreadSanitizer checks' runner (scripts/checks/tsanplants.sh) kills a test
# program past its bound and names it, and runs the next.
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
expect() { # name, then the condition
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
  else
    echo "FAIL $name"
    fails=$((fails + 1))
  fi
}
holds() { grep -qF -- "$1" "$work/out"; }
lacks() { ! grep -qF -- "$1" "$work/out"; }

mkdir "$work/checks"
cat >"$work/checks/passing.sh" <<'EOF'
# Bound: 30 s
echo "passing: done"
EOF
cat >"$work/checks/hanging.sh" <<EOF
# Bound: 2 s
echo "hanging: started"
sleep 600 &
echo \$! >"$work/child"
wait
EOF
cat >"$work/checks/failing.sh" <<'EOF'
# Bound: 30 s
echo "failing: said why"
exit 3
EOF
cat >"$work/checks/unbounded.sh" <<EOF
touch "$work/unbounded-ran"
EOF

start=$SECONDS
status=0
timeout 60 bash "$root/scripts/sidebyside.sh" "$work"/checks/{passing,hanging,failing,unbounded}.sh \
  >"$work/out" 2>&1 || status=$?
took=$((SECONDS - start))
cat "$work/out"
expect "the run fails, ended by the runner, not by the test's own bound (exit $status)" \
  test "$status" -eq 1
expect "the hanging check is killed at its bound ($took s)" test "$took" -lt 20
expect "the hanging check is named with its bound" holds "hanging.sh: FAILED: killed past its bound of 2 s"
expect "the hanging check's output so far is shown" holds "hanging: started"
# Ended, or ended and not yet reaped by the one it was left to.
ended() { [ -s "$1" ] && ! ps -o stat= -p "$(cat "$1")" | grep -qv '^Z'; }
expect "what the hanging check started is killed with it" ended "$work/child"
expect "the check without a bound is named" holds "unbounded.sh: FAILED: no bound"
expect "the check without a bound is not run" test ! -e "$work/unbounded-ran"
expect "the failing check is named with its status" holds "failing.sh: FAILED (exit 3)"
expect "the failing check's output is shown" holds "failing: said why"
expect "the passing check runs and passes" holds "passing: done"
expect "the passing check is not named as failed" lacks "passing.sh: FAILED"

status=0
bash "$root/scripts/sidebyside.sh" "$work/checks/passing.sh" >"$work/out" 2>&1 || status=$?
expect "checks that pass within their bounds pass (exit $status)" test "$status" -eq 0

mkdir "$work/build"
cat >"$work/build/tst_hangs_tsan" <<'EOF'
#!/bin/sh
echo "tst_hangs: started"
sleep 600
EOF
cat >"$work/build/tst_passes_tsan" <<'EOF'
#!/bin/sh
echo "Totals: 1 passed, 0 failed"
EOF
chmod +x "$work/build/tst_hangs_tsan" "$work/build/tst_passes_tsan"
start=$SECONDS
status=0
timeout 60 bash -c ". '$root/scripts/checks/tsanplants.sh' &&
  tsan_tests planted '$work/build' /dev/null tst_hangs:2 tst_passes:30" >"$work/out" 2>&1 || status=$?
took=$((SECONDS - start))
cat "$work/out"
expect "a ThreadSanitizer test program past its bound fails the check (exit $status)" test "$status" -eq 1
expect "it is killed at its bound ($took s)" test "$took" -lt 20
expect "it is named with its bound" holds "planted: tst_hangs FAILED: killed past its bound of 2 s"
expect "its output so far is shown" holds "tst_hangs: started"
expect "the next test program still runs" holds "tst_passes: Totals: 1 passed"

if [ "$fails" -ne 0 ]; then
  echo "$fails of the expectations failed"
  exit 1
fi
echo "every expectation held"
