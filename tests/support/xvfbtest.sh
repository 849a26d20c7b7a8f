#!/bin/sh
# Runs a command (a test, the smoke run) under an Xvfb of its own, of the
# screen TM_XVFB_SCREEN (1280x1024x24 unless said). The server picks a free
# display itself (-displayfd): xvfb-run -a's pick races the other tests
# starting their servers at the same moment, and a test that lost the race
# connected to another test's server and was refused.
# -noreset: a test that ends and starts the application again must find the
# server up, not resetting after its last client left.
work=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 "${TM_XVFB_SCREEN:-1280x1024x24}" -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
tries=0
while ! grep -q '^[0-9]' "$work/display" 2>/dev/null; do
  tries=$((tries + 1))
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -gt 600 ]; then
    echo "Xvfb did not start (ended, or no display within 30 s):" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
unset XAUTHORITY WAYLAND_DISPLAY
"$@"
