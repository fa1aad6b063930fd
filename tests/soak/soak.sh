#!/usr/bin/env bash
# The soak: the real program for SOAK_DAYS (14) simulated days under an accelerated clock
# (libfaketime, SOAK_SPEED 600 times), on Xvfb with trayer and openbox, in a private CUPS. Each
# simulated day the month window is open except 20:00-21:00 (closed with Escape, opened again with a
# click on the tray icon), the working-time window is open 09:00-09:40 (Ctrl+A, Escape), the year
# window 14:00-14:40 (Ctrl+J, Escape), the month is printed at 11:00 (Ctrl+P) and keys and mouse
# movements come at a few seeded times between 07:00 and 23:00; nothing at night. On the sixth day
# the program is stopped (SIGSTOP) from 01:00 to 03:00, as in a stand-by. The run starts on 20
# November at 06:00 and crosses into December.
#
# Every action is remembered with its real time: a key press as K, a change of the pointer's x as
# M (what the recorder counts as a mouse movement). Every simulated hour the program's child (the
# crash watcher's child is the program) is measured from /proc (resident memory, descriptors,
# processor time) and the program appends its own figures line (BRENVOLAT_FIGURES: canvases,
# replay record, timers, widgets). At the end tests/soak/collect.py checks the year file against
# what was injected and the figures against growth, and writes the daily table and the plot.
#
# Usage: tests/soak/soak.sh build/brenvolat [OUT_DIR]   (make soak; OUT_DIR default build/soak)
# Needs root (the private CUPS, as the system tests).
here=$(cd "$(dirname "$0")" && pwd)
out=$(readlink -f "${2:-build/soak}")
source "$here/../system/lib.sh"
source "$here/../system/cups.sh"

DAYS=${SOAK_DAYS:-14}
SPEED=${SOAK_SPEED:-600}
SEED=${SOAK_SEED:-20261120}
START='2026-11-20 06:00:00'
STANDBY_DAY=5  # 0-based: 25 November
mkdir -p "$out"
rm -f "$out"/{actions,samples,figures,schedule}.tsv "$out"/figures.log "$out"/Brvo_26.log

start_x
start_wm
start_tray
default_file_queue SOAK "$WORK/printout.pdf"

export BRENVOLAT_FIGURES=$WORK/figures.log
xdotool mousemove 640 900
FAKE="@$START x$SPEED" start_program
WATCHER=$PROG_PID
CHILD=$(program_child "$WATCHER")
wait_until 30 "the tray icon" one_icon

# The simulated clock as the program sees it: libfaketime counts from the moment it was loaded into
# the program, which is the watcher's start (the child is a fork of it) to within a few
# milliseconds; /proc gives that start in clock ticks since boot.
clk_tck=$(getconf CLK_TCK)
btime=$(awk '/^btime/ {print $2}' /proc/stat)
start_ticks=$(awk '{print $22}' "/proc/$WATCHER/stat")
real0=$(awk -v b="$btime" -v t="$start_ticks" -v h="$clk_tck" 'BEGIN { printf "%.3f", b + t / h }')
sim0=$(date -u -d "$START" +%s)
now_real() { date +%s.%N; }
sim_of_real() { awk -v r="$1" -v r0="$real0" -v s0="$sim0" -v k="$SPEED" 'BEGIN { printf "%.0f", s0 + (r - r0) * k }'; }
# Sleeps until the program's clock reaches the given simulated epoch second.
sleep_until_sim() {
  local wait
  wait=$(awk -v s="$1" -v r0="$real0" -v s0="$sim0" -v k="$SPEED" -v now="$(now_real)" \
    'BEGIN { w = r0 + (s - s0) / k - now; printf "%.3f", (w > 0 ? w : 0) }')
  sleep "$wait"
}

pointer_x() { xdotool getmouselocation --shell | sed -n 's/^X=//p'; }
# remember KIND WHAT REAL: one injected input, with the real time it was made.
remember() { printf '%s\t%s\t%s\t%s\n' "$(sim_of_real "$3")" "$1" "$2" "$3" >>"$out/actions.tsv"; }
# key WINDOW KEYS WHAT: the window activated (no input for the recorder), then the key press.
key() {
  local t
  [ -z "$1" ] || timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || echo "soak: cannot activate $1 for $3" >&2
  t=$(now_real)
  timeout 10 xdotool key "$2" || echo "soak: xdotool key $2 failed" >&2
  remember K "$3" "$t"
}
# pointer COMMAND... : moves the pointer; remembered as M when its x changed.
pointer() {
  local before t
  before=$(pointer_x)
  t=$(now_real)
  timeout 10 xdotool "$@" || echo "soak: xdotool $* failed" >&2
  [ "$(pointer_x)" != "$before" ] && remember M "pointer $*" "$t"
  return 0
}

year_id() { xdotool search --onlyvisible --name '^Brenvolat - Jahres  Diagramm$' 2>/dev/null | head -n1; }
az_id() { xdotool search --onlyvisible --name '^Brenvolat - Arbeitszeit ' 2>/dev/null | head -n1; }
# waits up to 20 real seconds for a window; prints its id or nothing
find_window() {
  local f=$1 id i
  for ((i = 0; i < 200; i++)); do
    id=$($f) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "soak: no window from $f at $(date -u -d "@$(sim_of_real "$(now_real)")" '+%F %T')" >&2
  return 0
}
open_month() {
  local i
  pointer mousemove --window "$(icon_window)" 10 12 click 1
  for ((i = 0; i < 200; i++)); do month_shown && return 0; sleep 0.1; done
  echo "soak: the month window did not open" >&2
}

# measure LABEL: one line of /proc figures of the program's child.
measure() {
  local rss fds cpu
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$CHILD/status")
  fds=$(find "/proc/$CHILD/fd" -mindepth 1 -maxdepth 1 | wc -l)
  cpu=$(awk '{print $14 + $15}' "/proc/$CHILD/stat")  # utime + stime in clock ticks
  printf '%s\t%s\t%s\t%s\t%s\n' "$(sim_of_real "$(now_real)")" "$rss" "$fds" "$cpu" "$clk_tck" >>"$out/samples.tsv"
}

# The schedule: simulated epoch second, action. Hourly measurements at :30.
{
  for ((d = 0; d <= DAYS; d++)); do
    day=$(date -u -d "$START $d days" +%F)
    at() { echo "$(date -u -d "$day $1" +%s) $2"; }
    for ((h = 0; h < 24; h++)); do at "$(printf '%02d:30' "$h")" measure; done
    at 09:00 worktime_open
    at 09:40 worktime_close
    at 11:00 print
    at 14:00 year_open
    at 14:40 year_close
    at 20:00 month_close
    at 21:00 month_open
    if ((d == STANDBY_DAY)); then
      at 01:00 standby
    fi
    # Free input at seeded minutes, at least 20 minutes from every planned action: key presses
    # (shift alone, which no window acts on) and pointer movements.
    awk -v seed=$((SEED + d)) -v day="$day" 'BEGIN {
      srand(seed); n = 0
      split("540 580 660 840 880 1200 1260", busy, " ")
      while (n < 8) {
        m = 420 + int(rand() * 960)
        ok = 1
        for (i in busy) if (m > busy[i] - 20 && m < busy[i] + 20) ok = 0
        for (i = 0; i < n; i++) if (m > got[i] - 20 && m < got[i] + 20) ok = 0
        if (ok) { got[n] = m; n++ }
      }
      for (i = 0; i < n; i++) printf "%s %02d:%02d:%02d %s\n", day, int(got[i] / 60), got[i] % 60, 20, (i % 2 ? "input_mouse" : "input_key")
    }' | while read -r dd tt what; do echo "$(date -u -d "$dd $tt" +%s) $what"; done
  done
} | sort -n >"$out/schedule.tsv"
end_sim=$(date -u -d "$START $DAYS days 2 hours" +%s)

# The first window: the month, opened with a click on the icon at once.
open_month
jiggle=5
while read -r when what; do
  ((when > end_sim)) && break
  sleep_until_sim "$when"
  kill -0 "$CHILD" 2>/dev/null || fail "the program's child $CHILD has ended"
  case $what in
    measure) measure ;;
    worktime_open) key "$(month_id)" ctrl+a worktime_open ;;
    worktime_close) id=$(find_window az_id) && [ -n "$id" ] && key "$id" Escape worktime_close ;;
    print) key "$(month_id)" ctrl+p print ;;
    year_open) key "$(month_id)" ctrl+j year_open ;;
    year_close) id=$(find_window year_id) && [ -n "$id" ] && key "$id" Escape year_close ;;
    month_close) key "$(month_id)" Escape month_close ;;
    month_open) open_month ;;
    input_key) key "" shift input ;;
    input_mouse)
      pointer mousemove_relative -- "$jiggle" 0
      jiggle=$((-jiggle))
      ;;
    standby)
      t=$(now_real)
      kill -STOP "$CHILD"
      sleep_until_sim $((when + 7200))
      kill -CONT "$CHILD"
      printf '%s\t%s\n' "$(sim_of_real "$t")" "$(sim_of_real "$(now_real)")" >"$out/standby.tsv"
      ;;
  esac
done <"$out/schedule.tsv"

cp "$BRENVOLAT_FIGURES" "$out/figures.log"
printf '%s\n' "$(sim_of_real "$(now_real)")" >"$out/end.tsv"
stop_program "$WATCHER"
[ "$PROG_RC" = 0 ] || fail "the program ended with $PROG_RC after SIGTERM"
wait_jobs_done
completed_jobs >"$out/printouts.txt"
cp "$(year_file 2026)" "$out/Brvo_26.log"
cp "$WORK/brenvolat.err" "$out/brenvolat.err"
printf '%s\t%s\t%s\n' "$sim0" "$real0" "$SPEED" >"$out/clock.tsv"
/usr/bin/python3 "$here/collect.py" "$out" "$DAYS" || fail "the soak's checks failed (see above)"
pass "soak of $DAYS simulated days: see $out/report.txt"
