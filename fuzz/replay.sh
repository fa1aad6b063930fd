#!/usr/bin/env bash
# Runs a fuzz target once over every input of its corpus: each case found and mended stays mended.
# Usage: replay.sh TARGET CORPUS_DIR. Exit 77 (skipped) when the target is not built: the fuzz
# build needs clang (make build-fuzz).
set -uo pipefail
target=$1 corpus=$2
if [ ! -x "$target" ]; then
  echo "skipped: $target is not built (the fuzz build needs clang; make build-fuzz)"
  exit 77
fi
if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
  echo "no corpus in $corpus" >&2
  exit 1
fi
# -runs=0: execute the corpus, no mutation. An input that takes a minute fails as a hang (an
# input takes milliseconds; the margin is for a machine busy with other work).
exec "$target" -runs=0 -timeout=60 "$corpus"
