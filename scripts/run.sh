#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Without a USB base
# station the simulated base is used; without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

have_base=no
for v in /sys/bus/usb/devices/*/idVendor; do
  [ -r "$v" ] && [ "$(cat "$v")" = "1881" ] && have_base=yes
done
if [ "$have_base" = no ] && [ -z "${TALLOMIR_SIMULATED_BASE:-}" ]; then
  export TALLOMIR_SIMULATED_BASE=30   # number of virtual remotes
fi

# The program's working folder (its courses and settings); the smoke check
# gives one of its own.
root=$PWD
run_dir=${TALLOMIR_RUN_DIR:-run}
mkdir -p "$run_dir"
cd "$run_dir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$root/build/src/tallomir" "$@"
fi
exec "$root/build/src/tallomir" "$@"
