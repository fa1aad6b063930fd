#!/usr/bin/env bash
# No tray host at all (neither an XEmbed tray nor a session bus): the program records and opens no
# window by itself; a second start opens the running instance's month window and ends at once with
# 0, also while the instance is stopped. Once a tray comes up the icon appears in it, and a second
# start stays silent again.
source "$(dirname "$0")/lib.sh"

start_x
xdotool mousemove 0 500
FAKE='@2026-03-10 09:00:20 x10' start_program
first=$PROG_PID
logf=$(year_file 2026)

two_minutes() { [ "$(nonzero_count "$logf")" -ge 2 ]; }
wait_until 30 "two minute bytes without a tray" two_minutes
pass "the program records without a tray ($(nonzero_count "$logf") minutes)"

month_shown && fail "a window opened by itself"

# second_start NAME: runs the program again, sets SECOND_RC and SECOND_MS (its run time).
second_start() {
  local t0 t1
  SECOND_RC=0
  t0=$(date +%s%N)
  timeout 5 unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/$1.err" || SECOND_RC=$?
  t1=$(date +%s%N)
  SECOND_MS=$(((t1 - t0) / 1000000))
  [ "$SECOND_RC" != 124 ] || fail "$1: the second start still runs after 5 s"
  [ "$SECOND_RC" = 0 ] || fail "$1: the second start exited with $SECOND_RC, expected 0"
  # It waits for nothing: the request is sent and the process ends (generous for a busy machine).
  [ "$SECOND_MS" -lt 2000 ] || fail "$1: the second start took $SECOND_MS ms"
}

# The instance is stopped: the request waits in the socket and the second start still ends at once.
program=$(program_child "$first")  # $first is the crash watcher; the child runs the program
kill -STOP "$program"
second_start stopped
kill -CONT "$program"
pass "a second start while the instance is stopped ends with 0 after $SECOND_MS ms"
wait_until 10 "the month window once the stopped instance goes on" month_shown
win=$(month_id)
xdotool mousemove --window "$win" 38 535 click 1  # "&Beenden"
window_gone() { ! month_shown; }
wait_until 10 "the month window to close on \"&Beenden\"" window_gone

second_start second
wait_until 10 "the month window after a second start" month_shown
kill -0 "$first" 2>/dev/null || fail "the first instance ended"
pass "a second start opens the month window and ends with 0 after $SECOND_MS ms"
xdotool mousemove --window "$(month_id)" 38 535 click 1
wait_until 10 "the month window to close on \"&Beenden\"" window_gone

# A tray comes up late: the icon appears in it, and from then on a second start opens nothing.
start_tray
wait_until 15 "the program's icon in the tray that came up late" one_icon
second_start with_icon
sleep 1  # time for a window to show
month_shown && fail "a second start opened the month window although the icon is up"
pass "with the icon up a second start ends with 0 and opens nothing"

before=$(nonzero_count "$logf")
more_minutes() { [ "$(nonzero_count "$logf")" -ge $((before + 1)) ]; }
wait_until 30 "another minute byte" more_minutes
stop_program "$first"
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
