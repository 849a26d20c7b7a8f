#!/usr/bin/env bash
# The sources follow .clang-format. Finding no source at all is a failure: a
# check that reads nothing proves nothing.
# Bound: 120 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' 'src/*.c' \
  'tests/*.cpp' 'tests/*.h' 'tests/*.c' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${#files[@]}" -eq 0 ]; then
  echo "format: no source found to check" >&2
  exit 1
fi
clang-format-14 --dry-run --Werror "${files[@]}"
echo "format: every source follows .clang-format"
