#!/usr/bin/env bash
# Whole-process figures of brenvolat-report for a year recorded in every minute (2024, a leap year,
# every byte 240), in each format, with and without --minutes, and with --arbeitszeit; then the same
# year from three folders at once (bytes 240, 80 and 48: every minute's flags ORed over them). Five
# runs each under /usr/bin/time -v, stdout into a file; the user's settings file is not read.
# Usage: scripts/measure-report.sh [build/brenvolat-report]
set -euo pipefail
exe=$(realpath "${1:-build/brenvolat-report}")
dir=$(mktemp -d /tmp/brv-report-measure.XXXXXX)
trap 'rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME="$dir/config"
year_file() {  # folder, byte value as an octal escape
  mkdir -p "$1"
  head -c $((366 * 1440)) /dev/zero | tr '\0' "$2" >"$1/Brvo_24.log"
  truncate -s 555555 "$1/Brvo_24.log"
}
year_file "$dir/a" '\360'  # 240 in every minute
year_file "$dir/b" '\120'  # 80: computer on and mouse
year_file "$dir/c" '\060'  # 48: computer on and key
measure() {  # label, arguments...
  local label=$1 walls=() rss=() cpus=()
  shift
  for _ in 1 2 3 4 5; do
    /usr/bin/time -v "$exe" "$@" --year 2024 >"$dir/out" 2>"$dir/time"
    walls+=("$(awk '/Elapsed \(wall clock\)/ {print $NF}' "$dir/time")")
    cpus+=("$(awk '/User time|System time/ {s += $NF} END {print s}' "$dir/time")")
    rss+=("$(awk '/Maximum resident/ {print $NF}' "$dir/time")")
  done
  echo "$label | wall ${walls[*]} | user+sys s ${cpus[*]} | max RSS KiB ${rss[*]}" \
    "| output $(stat -c %s "$dir/out") bytes"
}
for minutes in "" "--minutes"; do
  for fmt in text csv json; do
    measure "--format $fmt $minutes" --dir "$dir/a" --format "$fmt" $minutes
  done
done
for fmt in text csv json; do
  measure "--format $fmt --arbeitszeit --soll 8:00" --dir "$dir/a" --format "$fmt" --arbeitszeit --soll 8:00
done
three=(--dir "$dir/a" --dir "$dir/b" --dir "$dir/c")
measure "three folders --format csv" "${three[@]}" --format csv
measure "three folders --format csv --arbeitszeit --soll 8:00" "${three[@]}" --format csv --arbeitszeit --soll 8:00
measure "three folders --format csv --minutes" "${three[@]}" --format csv --minutes
