#!/usr/bin/env bash
# Builds the layers up to gui and a set of tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs them with leak detection
# on: the tests of core, model and the session files, of the pages and
# windows, and those of the faults these sanitizers once found. Fails on any
# report, also one of a program a test starts. The leak suppressions
# (asan/lsan.supp) name outside libraries only. First the planted faults of
# asan/plant.cpp must each be reported, so a build, an option or a
# suppression that would hide our faults fails the check too.
#
# -O0 with line tables only: half the compile time of -O1, and the tests
# spend their time mostly in the Qt libraries, which are not instrumented.
# On two cores without compiler cache the check takes about 11 minutes
# (build 8.5, tests 2.5), which keeps the test command under 45. The tests
# under Xvfb stay out: the GLX driver's allocations lose their names when
# its module is unloaded at exit, so no suppression can name them.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=${TM_ASAN_BUILD:-$root/build-asan}
jobs=$(nproc)

# Each test is also its build target, which builds the shared program of its
# folder.
tests=(
  # core, model, session files
  tst_logging tst_coretext tst_singleinstanceguard tst_base64 tst_operatingsysinfo tst_identity
  tst_histogramdata tst_pollingconcurrency tst_remoteidfilehandler tst_votesessionstack tst_totalanswers
  tst_eventbridges tst_votesession tst_voteresults tst_rollcallmodel tst_rollcallsession tst_capturebasecodemodel
  tst_clssession tst_sessionedits tst_csvconversion tst_clslectures tst_xsltedits tst_multipleclickerscheck
  tst_resumesessionparser tst_clsxml tst_sessionstore tst_votetimer tst_removedclickerid tst_csvfilehandler
  tst_dbconnection tst_gradetable
  # the test peer's connections
  tst_asynchhttprequest tst_cloudaccount tst_cloudcourse tst_cloudsession tst_protocolvornclicker
  # pages and windows
  tst_actionlist
  tst_settingspages tst_settingswidget
  tst_tallomirvornmanager tst_tallomirvornsettings tst_vornaccountforms tst_vorncoursesettingdetails
  tst_vornaccountdialogs tst_vornpollingpage
  tst_chartwebkit tst_chartcontainer tst_correctanswersdialog tst_chartpageshared tst_chartpagemc
  tst_chartpagehistogram tst_chartpagelists tst_chartnavigation
  tst_gradebookgrid tst_gradebookloading tst_gradebookwindow tst_gradebookdialogs tst_sessionview
  tst_sessiondialogs tst_sessionviewcloud
  tst_coursemodel tst_createcoursedialog tst_mainwindow tst_mainwindowcommands
)

opt="-O0 -g1"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$opt -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$opt -DNDEBUG" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
  -DTM_TEST_GROUP_CHECK=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "${tests[@]}" >/dev/null
# shellcheck disable=SC2086,SC2046
c++ -std=c++17 -fPIC $flags $opt $(pkg-config --cflags Qt5Widgets) asan/plant.cpp $(pkg-config --libs Qt5Widgets) \
  -o "$build/asan_plant"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# AddressSanitizer and LeakSanitizer write each report to a file of its own
# (children of the tests too); UndefinedBehaviorSanitizer writes to stderr.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$logs/report"
export LSAN_OPTIONS="suppressions=$root/asan/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
undefined=':[0-9]+:[0-9]+: runtime error: '

# Each planted fault must be reported, as its kind and in its function.
for plant in "use-after-free useAfterFree heap-use-after-free" \
  "leak leak LeakSanitizer: detected memory leaks" "undefined undefinedBehaviour runtime error: shift exponent"; do
  read -r fault function kind <<<"$plant"
  status=0
  QT_QPA_PLATFORM=offscreen "$build/asan_plant" "$fault" >"$logs/plant.log" 2>&1 || status=$?
  cat "$logs"/report.* >>"$logs/plant.log" 2>/dev/null || true
  if [ "$status" -eq 0 ] || ! grep -qF "$kind" "$logs/plant.log" ||
    ! grep -qE " in $function [^ ]*plant\.cpp:" "$logs/plant.log"; then
    cat "$logs/plant.log"
    echo "asan: the planted $fault was not reported (exit $status): the check cannot see faults" >&2
    exit 1
  fi
  rm -f "$logs"/report.*
done

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j"$jobs" -V -R "^($(
  IFS='|'
  echo "${tests[*]}"
))\$") >"$logs/ctest.log" 2>&1 || status=$?
reports=$(find "$logs" -name 'report.*' | sort)
if [ "$status" -ne 0 ] || [ -n "$reports" ] || grep -qE "$undefined" "$logs/ctest.log"; then
  grep -E "$undefined|FAIL!|Loc: |\*\*\*|Failed|Timeout|tests passed" "$logs/ctest.log" || true
  for report in $reports; do
    echo "== $report"
    cat "$report"
  done
  echo "asan: FAILED (ctest exit $status, $(echo "$reports" | grep -c . || true) report file(s))" >&2
  exit 1
fi
grep -E "tests passed" "$logs/ctest.log"
echo "asan: no AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report"
