#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints the ratios it measures in one run.
#   polling      votes/s through a poll and its tally (ratio to 12,000 votes/s)
#   facade       votes/s from the simulated base to the vote signal, latency,
#                idle CPU and teardown time of a running driver
#   driveridle   driver CPU with a base open and no votes (waiting vs polling reads)
#   storing      one store at 60 against 30 questions of 500 remotes
#   sessionload  loading and scoring a semester course against a plain parse
#   resume       resuming a 2,000-question session against a plain parse;
#                10,000 nested questions resumed and read through the DOM
#   guilag       lateness of a 10 ms GUI-thread timer during a poll at 1,000
#                votes/s with the base display on (99th percentile, maximum)
#   chart        GUI-thread CPU of a results window at 12,000 votes/s, redraws/s
#   sppprogress  GUI-thread CPU of the self-paced progress window at 12,000
#                votes/s (500 students, 30 questions, with a key)
#   rollcall     key presses/s through the roll-call session into a model of
#                5,120 students (ratio to 12,000 votes/s)
#   gradebook    the row phase of a semester course's grid build against
#                loading its sessions; session file reads per build
#   gradebookroster  the grid build of 5 sessions at rosters of 40,000 against
#                10,000 students
#   demographics saveVotes with 500 answer lines against bare SQL on the same rows
#   reporttemplates  the spreadsheet session summary of 300 students at 100
#                against 50 questions; parses per run; the HTML form
#   webfetch     reading one web-vote reply of 9,000 rows against the fetch
#                loop's 100 ms pause; one vote fetch over loopback TLS
#   cloudfetch   reading one cloud reply of 2,000 answers against one JSON
#                parse of it and against the 500 ms polling cycle
#   startup      launch to the main window shown (20 courses, offscreen), by phase
#   memory       resident memory over 200 polls of 100 remotes with the results
#                window and the gradebook every 20 polls; growth per poll
#   guifreeze    the longest GUI-thread stall (lateness of a 10 ms timer) in each
#                instructor's action on 40 sessions x 500 students: gradebook,
#                session view, reports, exports, roster import, course switch,
#                resume, a poll's stop and store, closing the program
# Usage: scripts/bench.sh [name ...] [-- arguments for a single benchmark]
set -euo pipefail
cd "$(dirname "$0")/.."
all=(polling facade driveridle storing sessionload resume guilag chart sppprogress rollcall webfetch cloudfetch gradebook gradebookroster demographics reporttemplates startup memory guifreeze)
names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("bench_$n"); done
cmake --build build --target "${targets[@]}" -j"$(nproc)" >/dev/null
for n in "${names[@]}"; do
  echo "== $n"
  ./build/bench/"bench_$n" "$@"
done
