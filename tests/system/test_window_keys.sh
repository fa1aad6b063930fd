#!/usr/bin/env bash
# The month window under a window manager: it opens with the keyboard focus on "&Info", so Enter
# opens the info window and leaves the viewer open, while Escape (once the info window is closed)
# closes it; after the caption bar's minimise button a left
# click on the tray icon brings the window back.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
xdotool mousemove 0 500
FAKE='@2026-03-10 09:00:20 x10' start_program
wait_until 15 "the program's icon in the panel" one_icon
# The window manager comes after the icon has embedded: trayer sizing its panel while openbox
# takes over the screen now and then left the icon's socket at 1 x 1 pixels.
start_wm
icon=$(icon_window)

window_gone() { ! month_shown; }
focused_is_window() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(month_id)" ]; }

# The month window reports a missing year log file in a message box: open it once the first minute
# is written.
wait_until 20 "the first minute in the year log file" test -f "$(year_file 2026)"

# On a busy machine a click can reach the icon before the program takes it (the first one) or while
# the window manager still settles; a click that shows nothing in 10 s is made again (four at most).
open_window() {
  open_month_window 4
  wait_until 10 "the month window to have the keyboard focus" focused_is_window
}

info_id() { xdotool search --onlyvisible --name '^Brenvolat   -  INFO$' 2>/dev/null | head -n1; }
info_shown() { [ -n "$(info_id)" ]; }
info_gone() { ! info_shown; }

open_window
xdotool key Return
wait_until 10 "Enter to open the info window" info_shown
month_shown || fail "Enter closed the month window; it must go to \"&Info\""
# "&Schliessen" of the info window: 5040, 5280 twips, 1095 x 375 (at 15 twips per pixel 336, 352).
xdotool mousemove --window "$(info_id)" 372 364 click 1
wait_until 10 "\"&Schliessen\" to close the info window" info_gone
wait_until 10 "the month window to have the keyboard focus again" focused_is_window
xdotool key Escape
wait_until 10 "Escape to close the month window" window_gone
pass "Enter right after opening keeps the viewer open; Escape closes it"

# The caption bar's minimise button: 16 x 16 pixels at x = width - 9 - 3 * 17, y = 2.
open_window
win=$MONTH
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH
xdotool mousemove --window "$win" $((WIDTH - 9 - 51 + 8)) 10 click 1
minimised() { xprop -id "$win" WM_STATE 2>/dev/null | grep -q 'Iconic'; }
wait_until 10 "the window to be minimised by the caption bar's button" minimised
xdotool mousemove --window "$icon" 10 12 click 1
restored() { ! minimised && [ "$(month_id)" = "$win" ]; }
wait_until 10 "a left click on the icon to bring the minimised window back" restored
pass "a left click on the icon restores the minimised month window"
stop_program
