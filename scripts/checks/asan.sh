#!/usr/bin/env bash
# Builds the program's layers and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs the CTest suite with leak
# detection on, the tests under Xvfb among them, but for those left out
# below, each with its reason, and for those of leaks_off, run with leak
# detection off. Fails on any report, also one of a program a
# test starts. First the planted faults of asan/plant.cpp must each be
# reported, leaks in callbacks of ours that a library calls among them, so a
# build, an option or a suppression that would hide our faults fails the
# check too, and so does a link that would give the tests' copy of an inline
# function of the program's (asan/inlineplant.cpp).
#
# Each allocation's stack is unwound in full (the libraries have no frame
# pointers), so that each suppression of asan/lsan.supp can name the library
# function whose state leaks, not the whole library: this makes the tests
# about five times slower than frame-pointer stacks would. Eight frames
# reach every function the suppressions name and cost a third less than
# sixteen.
# asan/nodlclose.c is preloaded so that no module is unloaded before the
# leak check: the GL driver's globals still point at its memory and the
# frames keep their names.
#
# -O0 with line tables only: half the compile time of -O1, and the tests
# spend their time mostly in the Qt libraries, which are not instrumented.
# The tests' own code (tests/, the peers of tests/support among it) is not
# instrumented either: the faults looked for are the program's. It is linked
# from the plain build's objects, which saves compiling it a second time,
# most of this build's time. Its allocations are still tracked, and so are
# its leaks. Those objects hold their own uninstrumented copies of the inline
# functions and templates of the program's headers they use: the layers'
# objects a test program needs are linked ahead of them, so that the layers'
# copies win for every caller (scripts/checks/linklayersfirst.py). A function
# of those headers that no linked layer object holds, one only the tests
# instantiate, stays the tests' copy.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../lib/quietly.sh
. scripts/lib/quietly.sh
root=$(pwd)
build=${TM_ASAN_BUILD:-$root/build-asan}
jobs=$(nproc)
# On a machine with many cores and little memory, as many compiles and
# links at once as the cores could run the memory out, and a killed
# compiler fails the build: about 768 MB a compile (a unity batch of gui's
# takes 280) and 2 GB a link are left each.
memory_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
build_jobs=$((memory_mb / 768))
link_jobs=$((memory_mb / 2048))
[ "$build_jobs" -le "$jobs" ] || build_jobs=$jobs
[ "$build_jobs" -ge 1 ] || build_jobs=1
[ "$link_jobs" -le "$build_jobs" ] || link_jobs=$build_jobs
[ "$link_jobs" -ge 1 ] || link_jobs=1

# Tests left out, each with the reason and its time in this check (run on
# two cores of a busy machine, unless said otherwise).
out=(
  # WebKit leaks blocks of its script engine, once per process that shows a
  # page, from stacks of its inner functions only, 16 frames deep and 30:
  # no suppression can name them without naming the module. (The rest of
  # what it keeps would be named by QWebFrameAdapter::init,
  # QWebPageAdapter::initializeWebCorePage and QWebSettings::clearMemoryCaches.)
  tst_startupbasics         # 105 s (four cores)
  tst_startupsession        # over its 180 s time-out (four cores)
  tst_startupdemographics   # 49 s (four cores)
  tst_startupgradebook      # 58 s (four cores)
  tst_startupgradebookbusy  # not measured: the start-up tests' pages, twelve program runs
  tst_startuplms            # 91 s (four cores)
  tst_startuplmsgradebook   # 74 s (four cores)
  tst_startupwebvoting      # 86 s (four cores)
  tst_startupwebvotingquit  # 77 s (four cores)
  tst_startupwebbounds      # not measured: the start-up tests' pages, thirty-six program runs
  tst_startupcloud          # 141 s (four cores)
  tst_startupregistration   # 45 s (four cores)
  tst_startupthreads        # not measured: skips itself under a sanitizer
  tst_startupkeyring        # its bound of one keyring time-out for the start does not hold under this build's slowdown
  tst_chartwebkit           # 50 s (four cores)
  tst_chartpageshared       # 78 s (four cores)
  tst_chartpagemc           # 40 s (four cores)
  tst_chartpagehistogram    # 37 s (four cores)
  tst_chartpagelists        # 165 s (four cores)
  tst_chartnavigation       # 28 s (four cores)
  tst_correctanswersdialog  # 7 s (four cores)
  tst_lmsdialogs            # 18 s (four cores)
  tst_translatedwindows     # 81 s (four cores)
  tst_reportsandcharts      # 3 s (four cores)
  # XmlPatterns never frees the compiled style sheets of the session edits
  # (their templates hold each other); the only exported function on their
  # stacks is QXmlQuery::setQuery, through which XmlPatterns also calls our
  # message handler, so naming it would hide the planted leak.
  tst_sessionedits          # 7 s (four cores)
  tst_xsltedits             # 11 s (four cores)
  tst_clslectures           # 15 s (four cores)
  tst_sessionview           # 23 s (four cores)
  tst_sessionviewcloud      # 9 s (four cores)
  # Fails under this build's slowdown, three runs of three: a request to the
  # local peer outlasts the test's time-out of 200 ms.
  tst_registrationsync      # 17 s (four cores)
  # Its end-session row waits 2 s for an answer given at 1.6 s: failed in 2
  # of 4 loaded runs under this build's slowdown.
  tst_cloudsession          # 2 of 4 runs failed (two cores)
  # The check scripts run Python and clang-format over the source tree, or
  # the checks' runners over planted checks: no code of this build.
  tst_layercheck            # 25 s
  tst_archnames             # 5 s
  tst_cataloguecheck        # 3 s
  tst_formatcheck           # 0 s
  tst_checkbounds           # 4 s (its planted checks and programs hang until their bounds)
  # The costliest of the rest, their run and the build of a test program
  # that no other test left in needs, so that the test command stays under
  # 45 minutes on two cores without compiler cache.
  tst_vornaccountforms      # 14 s
  tst_tallomirvornsettings  # 13 s; with the above, 36 s of compiling
  tst_settingswidget        # 28 s
  tst_settingspages         # 6 s; with the above, 14 s of compiling
  tst_updatergui            # 26 s; 9 s of compiling
  tst_protocolvornclicker   # 22 s
  tst_asynchhttprequest     # 12 s
  tst_cloudaccount          # 5 s
  tst_cloudcourse           # 5 s; with the three above, 24 s of compiling
  tst_controllerusb         # 22 s
  tst_rollcallscene         # 15 s
  tst_rollcallgui           # 10 s
  tst_rollcallforms         # 1 s; with the two above, 17 s of compiling
  tst_rollcallmodel         # 14 s
  tst_rollcallsession       # 13 s
  tst_myxslt                # 16 s
  tst_mainwindowcommands    # 4 s
  tst_createcoursedialog    # 1 s; with the three above, 26 s of compiling
  tst_sessiondialogs        # 8 s
  tst_gradebookdialogs      # 8 s
  tst_gradebookgrid         # 8 s
  tst_gradebookloading      # 5 s
  tst_exportdata            # 11 s
  tst_exportsessiondata     # 9 s; with the above, 18 s of compiling
  tst_toolbarwindow         # 7 s
  tst_toolbarpanels         # 4 s
  tst_freqalert             # 2 s
  tst_toolbarstyles         # 0 s; with the three above, 27 s of compiling
  tst_multipleclickerswarning # 5 s
  tst_statemultipleclickerswarningshown # 2 s
  tst_selectlanguage        # 2 s
  tst_aboutapp              # 1 s
  tst_tallomiridvalidator   # 1 s; with the four above, 26 s of compiling
  tst_sessionpickers        # 6 s
  tst_lmsgrades             # 4 s
  tst_transmissionreport    # 1 s; with the two above, 20 s of compiling
  tst_loanclicker           # 5 s
  tst_captureusb            # 4 s; with the above, 22 s of compiling
  # Measured in an earlier run, these in (two cores, unless said).
  tst_protocolvellumetgotest # over its 120 s time-out (four cores)
  tst_vellumetapi           # 108 s
  tst_connectwebbase        # 71 s
  tst_vornaccountdialogs    # 70 s
  tst_stationlibrary        # 53 s
  tst_instructorregistration # 53 s
  tst_vornpollingpage       # 51 s
  tst_tallomirgodialogsservice # 46 s
  tst_reporttemplates       # 43 s
  tst_vorncoursesettingdetails # 43 s
  tst_resumesessionparser   # 37 s
  tst_protocolvellumetvariants # 36 s
)

# Tests of the roads that end the program, which show WebKit pages: they run
# with leak detection off (see the start-up tests above), every other report
# on.
# tst_startupquit runs in parts (277 s on two cores as one test, before its
# new rows).
leaks_off=(
  tst_startupquit:endings-running
  tst_startupquit:endings-stopped
  tst_startupquit:sessionmanager
  tst_startupquit:boxes
  tst_startupquit:signals
  tst_startupquit:driverthreads
  tst_chartcontainer        # 44 s (fifteen busy cores)
)

# Tests run in part, the functions (or quoted function:row) named after each:
# the rest of their tables bound a stalled, trickling or slow reply by a
# second or less, which does not hold under this build's slowdown on a loaded
# machine (each failed there in a run beside the others, fifteen busy cores).
# What runs is the cross-thread and paging code: the web-voting fetch threads,
# the stop's shared deadline and the abort of a call in flight; the LMS lists
# read page by page, a page that repeats or leads off the LMS, a list cut, the
# abort of a request in flight; the registration lookups and their abort.
reduced=(
  # The reply tables (edgeCases, fixedAnswers, voteRows: 360 s here) read
  # replies on one thread; actionsEndWithinTheirBounds gives each action 1.5 s
  # over its bound, which the slowdown does not leave. The rows of
  # stopWhileFetchesTrickle that close the class session failed in each of
  # three runs on two cores, with two final fetches after the poll's end
  # where they allow one; its rows of a poll's stop run.
  "tst_tallomirwebbase classSessionWithTwoPolls connectionWatchRunsUntilStopped runningLoopEnds frequencyNotice
    tricklingServiceCallsEnd 'stopWhileFetchesTrickle:stop of the poll'
    'stopWhileFetchesTrickle:stop of the poll, its end trickling too'"
  "tst_canvasintegrator courseListAcrossPages courseListSinglePageAndDisplayRuleOff linkPageCount nextLink
    listsGiveEveryItem failedLaterPageFailsTheList nextLinkOffTheLms nextLinkRepeatsAPage listsNotReadWhole roster
    rosterCancelKeepsTheOldFile bulkUpload bulkWaitsForEachJob"
  "tst_d2lintegrator courseList repeatedBookmarkEndsPaging listsNotReadWhole courseRoster sectionRoster
    cancelDuringPagingWritesNothing fullUpload"
  "tst_pluginintegrators courseLists backgroundRosterEndings blackboardRoster sakaiRosterAndUpload"
  "tst_moodleintegrator courseList rosterDownload backgroundRosterFailures uploadAsTheScoreSyncDrivesIt"
  # Not for a time bound: its thirteen rows took 206 s alone on thirteen
  # cores, the run's longest test by far. One row of each road runs: the
  # close in the documents, in a later transformation and in the packing with
  # a deletion after it, the stop after a close, a reopen during a run (79 s).
  "tst_reportsclosing 'closeDuringRun:documents' 'closeDuringRun:a later transformation'
    'closeDuringRun:packing, then a deletion' stopAfterClose 'reopenedDuringRun:reopen, then switch'"
  # The abort of a request in flight, on each road. The rest bound a 400 ms
  # reply by an 800 ms transfer time-out, which does not hold under this
  # build's slowdown on a loaded machine: failed in two of three runs.
  "tst_httpcommunication abortEndsTheRequestInFlight"
  # restLookups follows eleven redirects within the test's 200 ms, which
  # failed on two cores.
  "tst_registrationdownload lengthsWithoutAnswer lookupPage untrustedCertificateIsAFailure abortDownload
    webVotingIds cloudIdsWithoutCloudSource"
)

# The plain build, whose objects this build links, must be current.
[ -f build/build.ninja ] || ./scripts/build.sh
quietly asan cmake --build build -j"$jobs"
mkdir -p "$build"
python3 scripts/checks/testobjects.py "$root/build" "$build/testobjects.cmake"
opt="-O0 -g1"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
quietly asan cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$opt -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$opt -DNDEBUG" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DTM_TEST_OBJECTS=$build/testobjects.cmake" -DTM_TEST_GROUP_CHECK=OFF \
  "-DCMAKE_JOB_POOLS=link=$link_jobs" -DCMAKE_JOB_POOL_LINK=link
# Every test of CTest but those left out; a test of our own programs is
# also its build target (a part <name>:<part> is its test's), which builds
# the shared program of its folder (the checks' scripts have none).
mapfile -t all < <(cd "$build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
# A test left out is left out with each of its parts.
mapfile -t tests < <(printf '%s\n' "${all[@]}" | awk -v list="$(printf '%s\n' "${out[@]}")" \
  'BEGIN { n = split(list, names, "\n"); for (i = 1; i <= n; i++) left[names[i]] = 1 }
   { test = $0; sub(/:.*/, "", test) } !(($0 in left) || (test in left))')
mapfile -t leaking < <(printf '%s\n' "${tests[@]}" | grep -xF -f <(printf '%s\n' "${leaks_off[@]}"))
mapfile -t targets < <(ninja -C "$build" -t targets all | sed 's/:.*//' | grep -xF -f <(printf '%s\n' "${tests[@]%%:*}"))
quietly asan cmake --build "$build" -j"$build_jobs" --target "${targets[@]}" tm_asan_inline_plant
# shellcheck disable=SC2086,SC2046
c++ -std=c++17 -fPIC $flags $opt $(pkg-config --cflags Qt5Widgets Qt5XmlPatterns libxslt) asan/plant.cpp \
  $(pkg-config --libs Qt5Widgets Qt5XmlPatterns libxslt) -o "$build/asan_plant"
cc -shared -fPIC -O2 asan/nodlclose.c -o "$build/nodlclose.so"
built=$SECONDS

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# AddressSanitizer and LeakSanitizer write each report to a file of its own
# (children of the tests too); UndefinedBehaviorSanitizer writes to stderr.
# The shim comes before the runtime in the list of loaded modules, which the
# runtime allows once told; it is loaded into Xvfb and the shells too, where a
# module kept open is harmless.
export LD_PRELOAD="$build/nodlclose.so"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$logs/report:verify_asan_link_order=0:fast_unwind_on_malloc=0:malloc_context_size=8"
export LSAN_OPTIONS="suppressions=$root/asan/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The bounds a test widens under this build's slowdown (slowedMs()).
export TM_TEST_SLOWDOWN=3
undefined=':[0-9]+:[0-9]+: runtime error: '

# Each planted fault must be reported, as its kind and in its function (a
# pattern) of its file: program|fault|function|file|kind. The last is made in
# an inline function of the program's, by a program linked as the tests are.
for plant in "asan_plant|use-after-free|useAfterFree|plant\.cpp|heap-use-after-free" \
  "asan_plant|leak|leak|plant\.cpp|LeakSanitizer: detected memory leaks" \
  "asan_plant|message-handler-leak|keepMessage|plant\.cpp|LeakSanitizer: detected memory leaks" \
  "asan_plant|xslt-function-leak|xpathFunctionLeak|plant\.cpp|LeakSanitizer: detected memory leaks" \
  "asan_plant|undefined|undefinedBehaviour|plant\.cpp|runtime error: shift exponent" \
  "tests/tm_asan_inline_plant|inline-overflow|tallomir::ChunkedList<[^>]*>::size\(\) const|src/core/chunkedlist\.h|heap-buffer-overflow"; do
  IFS='|' read -r program fault function file kind <<<"$plant"
  status=0
  QT_QPA_PLATFORM=offscreen "$build/$program" "$fault" >"$logs/plant.log" 2>&1 || status=$?
  cat "$logs"/report.* >>"$logs/plant.log" 2>/dev/null || true
  if [ "$status" -eq 0 ] || ! grep -qF "$kind" "$logs/plant.log" ||
    ! grep -qE " in $function [^ ]*$file:" "$logs/plant.log"; then
    cat "$logs/plant.log"
    echo "asan: the planted $fault was not reported (exit $status): the check cannot see faults" >&2
    exit 1
  fi
  rm -f "$logs"/report.*
done

partly=()
for entry in "${reduced[@]}"; do
  mapfile -t words < <(xargs printf '%s\n' <<<"$entry")
  partly+=("${words[0]}")
done
skipped=("${out[@]}" "${leaks_off[@]}" "${partly[@]}")
# A test named here is left out with its parts (<name>:<part>).
exclude=(-E "^($(
  IFS='|'
  echo "${skipped[*]}"
))(:.*)?\$")
# The tests with leak detection off run beside the others, one job each:
# they are among the longest. With no leak report to suppress, their
# allocations keep the short stacks of the frame pointers, which halves
# their time. (The two runs of CTest share only their record of the last run.)
status=0
if [ ${#leaking[@]} -gt 0 ]; then
  (
    cd "$build"
    ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
    export ASAN_OPTIONS="${ASAN_OPTIONS/fast_unwind_on_malloc=0/fast_unwind_on_malloc=1}"
    QT_QPA_PLATFORM=offscreen ctest -j"${#leaking[@]}" -V -R "^($(
      IFS='|'
      echo "${leaking[*]}"
    ))\$"
  ) >"$logs/ctest-leaks-off.log" 2>&1 &
  leaking_pid=$!
fi
# The tests run in part run beside the others too, each as CTest would run
# it (its program, folder and environment) with its functions named.
(cd "$build" && ctest --show-only=json-v1) >"$logs/tests.json"
reduced_pids=()
for entry in "${reduced[@]}"; do
  mapfile -t words < <(xargs printf '%s\n' <<<"$entry")
  python3 - "$logs/tests.json" "${words[@]}" >"$logs/run-${words[0]}.sh" <<'PY'
import json, shlex, sys
tests = {t["name"]: t for t in json.load(open(sys.argv[1]))["tests"]}
test = tests[sys.argv[2]]
props = {p["name"]: p["value"] for p in test.get("properties", [])}
print("cd " + shlex.quote(props.get("WORKING_DIRECTORY", ".")))
print("exec env " + " ".join(shlex.quote(v) for v in props.get("ENVIRONMENT", [])) + " " +
      " ".join(shlex.quote(c) for c in test["command"] + sys.argv[3:]))
PY
  (cd "$build" && timeout 600 bash "$logs/run-${words[0]}.sh") >"$logs/part-${words[0]}.log" 2>&1 &
  reduced_pids+=("$!:${words[0]}")
done
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j"$jobs" -V "${exclude[@]}") >"$logs/ctest.log" 2>&1 || status=$?
for job in "${reduced_pids[@]}"; do
  part_status=0
  wait "${job%%:*}" || part_status=$?
  {
    echo "== ${job#*:}, in part (exit $part_status)"
    cat "$logs/part-${job#*:}.log"
  } >>"$logs/ctest.log"
  [ "$part_status" -eq 0 ] || status=$part_status
done
if [ ${#leaking[@]} -gt 0 ]; then
  leaking_status=0
  wait "$leaking_pid" || leaking_status=$?
  cat "$logs/ctest-leaks-off.log" >>"$logs/ctest.log"
  [ "$leaking_status" -eq 0 ] || status=$leaking_status
fi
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
grep -E "tests passed|, in part \(exit" "$logs/ctest.log"
echo "asan: no AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report" \
  "(build $built s, $build_jobs jobs, run $((SECONDS - built)) s, $jobs jobs)"
