#!/usr/bin/env bash
# Ended from outside, the program writes what the current minute has gathered so far: by a
# signal (it then exits with 0 and its icon leaves the panel), and when the X server goes away as
# at the end of a session.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
xdotool mousemove 0 500
logf=$(year_file 2026)
prev=$(minute_of_year '2026-06-15 09:59')
cur=$(minute_of_year '2026-06-15 10:00')
expected="$prev $PcAn $cur $((PcAn | Taste)) "
no_icon() { [ "$(tray_icon_count)" = 0 ]; }

# Starts the program ten times faster at 10:00:02 (the minute 10:00 lasts 6 s, time enough for
# the key press and the end) and presses a key once the first tick has written 09:59.
start_and_press_key() {
  rm -f "$logf"
  FAKE='@2026-06-15 10:00:02 x10' start_program
  wait_until 15 "the program's icon in the panel" one_icon
  wait_until 10 "the byte of 09:59, written by the first tick" byte_set "$logf" "$prev"
  xdotool key a
  sleep 1  # a few ticks see the key
}

# Waits up to 10 s for the program to end; sets PROG_RC.
await_end() {
  for _ in $(seq 100); do kill -0 "$PROG_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PROG_PID" 2>/dev/null && fail "$1: the program still runs 10 s later"
  PROG_RC=0
  wait "$PROG_PID" || PROG_RC=$?
}

for sig in TERM INT HUP; do
  start_and_press_key
  kill -"$sig" "$PROG_PID"
  await_end "SIG$sig"
  [ "$PROG_RC" = 0 ] || fail "SIG$sig: exit status $PROG_RC, expected 0"
  got=$(nonzero_bytes "$logf" | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "SIG$sig: non-zero bytes (offset value) '$got', expected '$expected'"
  wait_until 10 "the icon to leave the panel" no_icon
  pass "SIG$sig: the minute in progress (key pressed) is written, exit 0, icon gone"
done

# The X server ends: the toolkit ends the process at once, the minute is still written.
start_and_press_key
kill -TERM "$XVFB_PID"
await_end "X server ended"
got=$(nonzero_bytes "$logf" | tr '\n' ' ')
[ "$got" = "$expected" ] || fail "X server ended: non-zero bytes (offset value) '$got', expected '$expected'"
pass "X server ended: the program ends (status $PROG_RC) and the minute in progress is written"
