#!/usr/bin/env bash
# Starts the program as the README's run command does, under Xvfb with the
# simulated base, closes the language form and then the main window as the
# instructor would (the main window's close is its Quit) and expects exit
# code 0.
# Bound: 120 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O1 -o "$work/closewindow" scripts/checks/closewindow.c -lX11

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
root=$1; work=$2
export TALLOMIR_SIMULATED_BASE=5
export TALLOMIR_RUN_DIR=$work/run
# A runtime folder of its own: the single-instance lock lives there, and the
# program may already be open for this user.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# An installation whose instructor registered once: the first start's
# registration prompt closes only through its own buttons.
mkdir -p "$work/run/Resources"
cat >"$work/run/Resources/instructor_registration.json" <<'RECORD'
{
    "api": {
        "applicationId": "aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa",
        "email": "ann@example.edu",
        "firstName": "Ann",
        "id": "r-1",
        "institutionId": "11111111-1111-4111-8111-111111111111",
        "institutionName": "North State"
    },
    "local": {
        "localTime": "2026-01-01",
        "sendSuccess": true,
        "serverTime": "2026-01-01T00:00:00"
    }
}
RECORD
"$root/scripts/run.sh" >"$work/program.log" 2>&1 &
pid=$!
# The language form may come first, under the same title as the main window;
# the main window is the wide one (at least 622 pixels).
last=0
shown=no
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  if closed=$("$work/closewindow" "Tallomir Classic" "$last"); then
    last=${closed% *}
    if [ "${closed#* }" -ge 622 ]; then shown=yes; break; fi
  fi
  sleep 0.2
done
code=124
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; code=$?; break; fi
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
echo "main window shown: $shown, exit code: $code"
[ "$shown" = yes ] && [ "$code" = 0 ]
DRIVE
chmod +x "$work/drive.sh"
# run.sh starts its own Xvfb when there is no display; give it one here so
# that this script can see and close the windows.
TM_XVFB_SCREEN=1600x1000x24 sh tests/support/xvfbtest.sh "$work/drive.sh" "$root" "$work"
