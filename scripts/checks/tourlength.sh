#!/usr/bin/env bash
# ARCHITECTURE.md stays a tour a newcomer reads in ten minutes: at most 2,000
# words, tables included. Tables and details go to ARCHITECTURE-REFERENCE.md.
# Bound: 60 s (scripts/sidebyside.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
limit=2000
words=$(wc -w <ARCHITECTURE.md)
if [ "$words" -gt "$limit" ]; then
  echo "tour length: ARCHITECTURE.md has $words words, more than $limit; move details to ARCHITECTURE-REFERENCE.md" >&2
  exit 1
fi
echo "tour length: ARCHITECTURE.md has $words words (at most $limit)"
