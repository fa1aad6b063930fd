#!/usr/bin/env bash
# make fuzz: runs each fuzz target for FUZZ_SECONDS (default 180) at the lowest priority and keeps
# what it finds: inputs that reach new code are merged into fuzz/corpus/<target>/ (make test replays
# them), and an input that crashes, hangs or breaks a promise is copied there too, so the replay
# fails until it is mended. Usage: run.sh BUILD_DIR [TARGET...] (default: every target).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
shift || true
seconds=${FUZZ_SECONDS:-180}
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

status=0
for t in "${targets[@]}"; do
  bin=$build/fuzz/fuzz_$t
  corpus=fuzz/corpus/$t
  if [ ! -x "$bin" ]; then
    echo "$t: $bin is not built (make build-fuzz needs clang)" >&2
    status=1
    continue
  fi
  work=$build/fuzz-runs/$t
  rm -rf "$work"
  mkdir -p "$work/new" "$corpus"
  # A year file's month is up to 44,640 bytes; the other inputs are small.
  maxlen=()
  [ "$t" = year_file ] && maxlen=(-max_len=50000)
  # -timeout=30: an input takes milliseconds, but at the lowest priority on a busy machine it can
  # wait seconds for the processor.
  nice -n 19 "$bin" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "${maxlen[@]}" "$work/new" "$corpus" >"$work/log" 2>&1
  # Inputs that reach code the corpus does not yet reach join it; the rest are dropped.
  nice -n 19 "$bin" -merge=1 "${maxlen[@]}" "$corpus" "$work/new" >"$work/merge.log" 2>&1
  found=0
  for a in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
    [ -e "$a" ] || continue
    cp "$a" "$corpus/"
    echo "$t: FOUND $(basename "$a") (copied into $corpus; see $work/log)" >&2
    found=1
  done
  [ $found -eq 0 ] || status=1
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -1)
  echo "$t: ${execs:-?} executions in ${seconds} s, ${cov:-no coverage line}, corpus $(ls "$corpus" | wc -l) files"
done
exit $status
