#!/usr/bin/env bash
# Builds the station decoders with libFuzzer and AddressSanitizer (clang) in
# their own build folder and runs each fuzz target a fixed number of times
# from the seed corpus. New inputs go to a scratch copy, never to the repo.
# Bound: 150 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../lib/quietly.sh
. scripts/lib/quietly.sh
root=$PWD
build=$root/build-fuzz/station
runs=${TALLOMIR_FUZZ_RUNS:-100000}

quietly fuzz-station cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++
quietly fuzz-station cmake --build "$build"

for target in kind0_report frame24 serial_assembly; do
  scratch=$build/corpus-run/$target
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp "$root/fuzz/corpus/$target/"* "$scratch/"
  echo "fuzz_$target: $runs runs"
  "$build/fuzz_$target" -runs="$runs" -max_len=512 -seed=1 "$scratch" 2>&1 | tail -n 2
done
