# shellcheck shell=bash
# quietly <what> <command...>: runs a build step with its output kept aside,
# so that a check's own output stays short; if the step fails, the end of
# that output is shown with the free space of the build's disk (a full disk
# fails a compile with a line buried among hundreds), and the step's status
# is returned.
quietly() {
  local what=$1 log status=0
  shift
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "== $what: the last lines of '$*'"
    grep -E "FAILED:|error:|Error|No space left" "$log" | head -n 20 || true
    echo "--"
    tail -n 40 "$log"
    df -h . | tail -n 1
    echo "$what: '$*' failed (exit $status)" >&2
  fi
  rm -f "$log"
  return "$status"
}
