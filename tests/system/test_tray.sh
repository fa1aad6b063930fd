#!/usr/bin/env bash
# The tray icon: one icon however often the program is started, the pop-up menu leads to the
# information box, which names the program directory with its closing slash, and the recorder
# goes on writing while the box is open.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
# The information box takes Ctrl+C and Return: keys reach it only through a window manager's focus.
start_wm
xdotool mousemove 0 500
FAKE='@2026-03-10 09:00:20 x10' start_program
first=$PROG_PID
logf=$(year_file 2026)

no_icon() { [ "$(tray_icon_count)" = 0 ]; }
wait_until 15 "the program's icon in the panel" one_icon

# A second start in the same program directory ends at once, puts up no icon and opens no window.
rc=0
timeout 5 unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/second.err" || rc=$?
[ "$rc" != 124 ] || fail "the second start still runs after 5 s"
[ "$rc" = 0 ] || fail "the second start exited with $rc, expected 0"
sleep 1  # time for a stray second icon to embed
[ "$(tray_icon_count)" = 1 ] || fail "the panel holds $(tray_icon_count) icons after a second start, expected 1"
kill -0 "$first" 2>/dev/null || fail "the first instance ended after the second start"
xdotool search --onlyvisible --name '^Brenvolat $' >/dev/null 2>&1 &&
  fail "the second start opened the month window although the icon is up"
pass "a second start exits at once with 0, leaves one icon and opens no window"

# Right click on the icon: a pop-up menu appears; its entry opens the information box.
icon=$(icon_window)
[ -n "$icon" ] || fail "the panel's icon socket holds no window"
popups_before=$(xdotool search --onlyvisible --classname brenvolat | wc -l)
popup_shown() { [ "$(xdotool search --onlyvisible --classname brenvolat | wc -l)" -gt "$popups_before" ]; }
xdotool mousemove --window "$icon" 10 12 click 3
wait_until 10 "the pop-up menu after a right click on the icon" popup_shown
xdotool key Down Return
title="Brenvolat     -    INFO"
box_shown() { xdotool search --onlyvisible --name "^${title}\$" >/dev/null; }
wait_until 10 "the information box '$title'" box_shown
pass "right click, menu entry: the information box is shown"

# Its text, copied with Ctrl+C.
clip_has_text() { xclip -o -selection clipboard 2>/dev/null | grep -q Pfad; }
xdotool key ctrl+c
wait_until 10 "the box's text on the clipboard" clip_has_text
xclip -o -selection clipboard >"$WORK/box.txt"
sep=---------------------------
expected=$(printf '%s\n' "$sep" "$title" "$sep" "Pfad:  $PROG_DIR/" "       Version   4.3.23")
got=$(head -n5 "$WORK/box.txt")
[ "$got" = "$expected" ] || fail "information box text:
$(cat "$WORK/box.txt")
expected it to begin with:
$expected"
pass "the box names the program directory with its closing slash: $(sed -n 4p "$WORK/box.txt")"

# The box is modal, yet the recorder's minutes go on.
before=$(nonzero_count "$logf")
more_minutes() { [ "$(nonzero_count "$logf")" -ge $((before + 2)) ]; }
wait_until 30 "two more minute bytes while the box is open" more_minutes
box_shown || fail "the information box closed by itself"
pass "the recorder writes while the box is open"

xdotool key Return
box_gone() { ! box_shown; }
wait_until 10 "the box to close on Return" box_gone
kill -0 "$first" 2>/dev/null || fail "the program ended when the box was closed"

stop_program "$first"
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
wait_until 10 "the icon to leave the panel" no_icon
pass "ended by SIGTERM: exit 0, icon gone"
