#!/usr/bin/env bash
# Whole-process figures of brenvolat-report for a year recorded in every minute (2024, a leap year,
# every byte 240), in each format, with and without --minutes: five runs each under /usr/bin/time -v,
# stdout into a file. Usage: scripts/measure-report.sh [build/brenvolat-report]
set -euo pipefail
exe=$(realpath "${1:-build/brenvolat-report}")
dir=$(mktemp -d /tmp/brv-report-measure.XXXXXX)
trap 'rm -rf "$dir"' EXIT
head -c $((366 * 1440)) /dev/zero | tr '\0' '\360' >"$dir/Brvo_24.log"  # 240 in every minute
truncate -s 555555 "$dir/Brvo_24.log"
for minutes in "" "--minutes"; do
  for fmt in text csv json; do
    walls=() rss=() cpus=()
    for _ in 1 2 3 4 5; do
      /usr/bin/time -v "$exe" --dir "$dir" --year 2024 --format "$fmt" $minutes >"$dir/out" 2>"$dir/time"
      walls+=("$(awk '/Elapsed \(wall clock\)/ {print $NF}' "$dir/time")")
      cpus+=("$(awk '/User time|System time/ {s += $NF} END {print s}' "$dir/time")")
      rss+=("$(awk '/Maximum resident/ {print $NF}' "$dir/time")")
    done
    echo "--format $fmt $minutes | wall ${walls[*]} | user+sys s ${cpus[*]} | max RSS KiB ${rss[*]}" \
      "| output $(stat -c %s "$dir/out") bytes"
  done
done
