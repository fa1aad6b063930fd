#!/usr/bin/env bash
# A first start in a program folder without any year log file: the current year's file is there,
# zero-filled and readable by its owner only, as soon as the tray icon shows, and a click on the
# icon at once opens the month window without a "file not found" box.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
xdotool mousemove 0 500
umask 022  # a usual umask; the file must still be private
# In minute 0 of a year the first minute byte is written only at 00:01, a minute later: a file
# found before then was made at start-up.
FAKE='@2027-01-01 00:00:05' start_program
logf=$(year_file 2027)

wait_until 15 "the program's icon in the panel" one_icon
[ -f "$logf" ] || fail "no year log file when the icon shows; the folder holds: $(ls "$PROG_DIR")"
[ "$(stat -c %s "$logf")" = 555555 ] || fail "the new file has $(stat -c %s "$logf") bytes, expected 555555"
[ "$(nonzero_count "$logf")" = 0 ] || fail "the new file is not zero-filled"
[ "$(stat -c %a "$logf")" = 600 ] || fail "the new file has mode $(stat -c %a "$logf"), expected 600"
[ "$(LC_ALL=C ls "$PROG_DIR" | tr '\n' ' ')" = "Brvo_27.log brenvolat " ] ||
  fail "the folder holds more than the program and the new file: $(ls "$PROG_DIR")"
pass "the year file exists when the icon shows: 555555 zero bytes, mode 600"

# A left click at once: the month window opens; no box says the file cannot be found.
icon=$(icon_window)
[ -n "$icon" ] || fail "the panel's icon socket holds no window"
box_shown() { xdotool search --onlyvisible --name '^Brenvolat$' >/dev/null 2>&1; }
either_shown() { month_shown || box_shown; }
xdotool mousemove --window "$icon" 10 12 click 1
wait_until 10 "the month window after a left click on the icon" either_shown
sleep 0.5  # a box raised during the window's load would be up by now
box_shown && fail "a message box came up instead of, or beside, the month window"
month_shown || fail "the month window is not shown"
pass "a click right after the start opens the month window, no message box"

stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
