#!/usr/bin/env bash
# Measures the idle program: resident memory and CPU time of build/brenvolat under Xvfb with
# trayer as the tray host, for SECONDS seconds, ended by SIGTERM.
#   bash scripts/measure-idle.sh build/brenvolat 600
# Prints the /usr/bin/time -v report, and once a minute the resident set size and the CPU time
# used so far: user + system from /proc/PID/stat (10 ms steps) and the scheduler's exact run time
# of all threads from /proc/PID/task/*/schedstat, so the steady state can be told from the start.
set -euo pipefail
bin=$(readlink -f "${1:?path of the brenvolat binary}")
seconds=${2:-600}

work=$(mktemp -d /tmp/brv-idle.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/xdg"
mkdir "$work/prog"
cp "$bin" "$work/prog/brenvolat"
export XDG_RUNTIME_DIR=$work/xdg

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
trayer --edge top --align left --widthtype request --height 32 --SetDockType false --SetPartialStrut false \
  >"$work/trayer.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xwininfo -root -tree 2>/dev/null | grep -q '"panel"' && break; sleep 0.1; done
xwininfo -root -tree | grep -q "\"panel\"" || { echo "trayer did not start:"; cat "$work/trayer.log"; exit 1; }

/usr/bin/time -v -o "$work/time.txt" "$work/prog/brenvolat" 2>"$work/stderr.txt" &
timepid=$!
sleep 1
prog=$(pgrep -P "$timepid")
echo "program pid $prog, display $DISPLAY, $seconds s"
sleep 2
if xwininfo -root -tree | grep -A3 '"panel"' | grep -q '22x30'; then echo "icon in trayer's panel"; else
  echo "no icon in trayer's panel"; exit 1; fi
ticks=$(getconf CLK_TCK)
cpu_seconds() {  # utime + stime of the program, fields 14 and 15 of /proc/PID/stat
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$prog/stat"
}
run_ms() {  # first field of schedstat: nanoseconds on a CPU
  cat /proc/"$prog"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }'
}
for ((t = 60; t <= seconds; t += 60)); do
  sleep 60
  echo "t=${t}s $(grep VmRSS /proc/"$prog"/status | tr -s '\t ' ' ') cpu=$(cpu_seconds)s run=$(run_ms)ms"
done
kill -TERM "$prog"
wait "$timepid" || true
cat "$work/time.txt"
echo "--- program stderr:"
cat "$work/stderr.txt"
