#!/usr/bin/env bash
# The month window from the tray: a left click on the icon opens it at the current month; its chart
# shows the blue, yellow and red bars of a prepared year log file where they belong; "&Beenden"
# closes it while the recorder goes on writing.
# With BRV_SCREENSHOT=path the window's picture is saved there (the README's picture).
source "$(dirname "$0")/lib.sh"

# The year log file (lib.sh's year_fixture): on 2 March 2026 every minute from 08:00 to 09:59 has
# all four flags; on 3 March the minutes from 10:00 to 11:59 have the computer-on flag alone.
logf=$(year_fixture)

start_x
start_tray
xdotool mousemove 0 500
FAKE='@2026-03-10 09:00:20 x10' start_program
wait_until 15 "the program's icon in the panel" one_icon

open_month_window
win=$MONTH
sleep 1  # the chart is drawn within the load; give the first paint time to reach the server
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 735 ] || fail "window width $WIDTH px, expected 735 (11018 twips at 96 dpi)"
pass "a left click on the icon opens the month window (${WIDTH}x${HEIGHT} at $X,$Y)"

import -window root "$WORK/shot.png"
[ -n "${BRV_SCREENSHOT:-}" ] &&
  /usr/bin/convert "$WORK/shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$BRV_SCREENSHOT"

# colour_at TWIPS_X TWIPS_Y: the screen pixel's colour as r,g,b at a chart position in twips.
colour_at() {
  local px py
  px=$(awk -v t="$1" -v o="$X" 'BEGIN { printf "%d", o + int(t / 15 + 0.5) }')
  py=$(awk -v t="$2" -v o="$Y" 'BEGIN { printf "%d", o + int(t / 15 + 0.5) }')
  /usr/bin/convert "$WORK/shot.png" -format "%[fx:int(255*p{$px,$py}.r)],%[fx:int(255*p{$px,$py}.g)],%[fx:int(255*p{$px,$py}.b)]" info:
}
expect_colour() {  # expect_colour WHAT TWIPS_X TWIPS_Y R,G,B
  local got
  got=$(colour_at "$2" "$3")
  [ "$got" = "$4" ] || fail "$1 at ($2, $3) twips is $got, expected $4"
}
# Bar of the pair ending with minute 29 of hour h: x = 85 + 43.5*17 + h*340 + 17*30/3 twips.
barx() { awk -v h="$1" 'BEGIN { print 85 + 43.5 * 17 + h * 340 + 170 }'; }
# Row of day d: the blue bar spans 714 + 221d to +170, yellow +34 to +136, red +51 to +119.
row() { echo $((714 + 221 * $1)); }
blue=0,0,255 yellow=255,255,0 red=255,0,0
expect_colour "day 2, 08:59, blue bar" "$(barx 8)" $(($(row 2) + 10)) "$blue"
expect_colour "day 2, 08:59, yellow bar" "$(barx 8)" $(($(row 2) + 36)) "$yellow"
expect_colour "day 2, 08:59, red bar" "$(barx 8)" $(($(row 2) + 85)) "$red"
expect_colour "day 3, 10:59, blue bar" "$(barx 10)" $(($(row 3) + 85)) "$blue"
got=$(colour_at "$(barx 3)" $(($(row 2) + 85)))
case "$got" in "$blue" | "$yellow" | "$red") fail "day 2, 03:59 shows a bar ($got) where nothing was recorded" ;; esac
got=$(colour_at "$(barx 8)" $(($(row 4) + 85)))
case "$got" in "$blue" | "$yellow" | "$red") fail "day 4, 08:59 shows a bar ($got) where nothing was recorded" ;; esac
pass "the chart shows blue, yellow and red bars where the file has them, and none elsewhere"

# "&Beenden" (100, 7864 twips, 935 x 340) closes the viewer; the recorder keeps writing.
before=$(nonzero_count "$logf")
xdotool mousemove --window "$win" 38 535 click 1
window_gone() { ! month_shown; }
wait_until 10 "the month window to close on \"&Beenden\"" window_gone
kill -0 "$PROG_PID" 2>/dev/null || fail "the program ended with the viewer"
more_minutes() { [ "$(nonzero_count "$logf")" -ge $((before + 2)) ]; }
wait_until 30 "two more minute bytes after the viewer closed" more_minutes
[ "$(tray_icon_count)" = 1 ] || fail "the tray icon is gone after closing the viewer"
pass "\"&Beenden\" closes the viewer; the recorder and its icon stay"

# A new left click opens it again.
open_month_window
pass "a later left click opens the viewer again"
stop_program
