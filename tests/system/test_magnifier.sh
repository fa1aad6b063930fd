#!/usr/bin/env bash
# The day magnifier on a real X server: a click into the month window's chart opens it beside the
# click, its bars tell key use (green) from mouse use (yellow) minute by minute, the red line follows
# the pointer, and two clicks measure a span in the yellow field. All positions are twips of the
# windows at 15 twips per pixel (96 dpi).
# With BRV_SCREENSHOT=path the magnifier's picture after the measurement is saved there.
source "$(dirname "$0")/lib.sh"

# The year log file: 5 March 2026, 10:05-10:07 key (computer on + key), 10:12-10:14 mouse.
logf=$(new_year_file 2026)
day5=$(((31 + 28 + 4) * 1440))
put_bytes "$logf" $((day5 + 10 * 60 + 5)) 3 $((PcAn + Taste))
put_bytes "$logf" $((day5 + 10 * 60 + 12)) 3 $((PcAn + Maus))
size_before=$(stat -c %s "$logf")

start_x
start_tray
xdotool mousemove 0 500
FAKE='@2026-03-10 09:00:20 x10' start_program
wait_until 15 "the program's icon in the panel" one_icon
# A window manager frames the magnifier as a user sees it (caption, close box, a frame whose size
# becomes known only after the window is first shown). It comes after the icon has embedded, so
# trayer does not size its panel while openbox takes over the screen.
start_wm

lupe_id() { xdotool search --onlyvisible --name '^Brenvolat  - Lupe$' 2>/dev/null | head -n1; }
lupe_shown() { [ -n "$(lupe_id)" ]; }
open_month_window
month=$MONTH
sleep 1
# client_geometry ID: sets CX, CY (absolute top-left of the window's own area), CW and CH.
client_geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "CX=" $4} /Absolute upper-left Y/ {print "CY=" $4}
                                   /Width:/ {print "CW=" $2} /Height:/ {print "CH=" $2}')"
}
client_geometry "$month"
MX=$CX MY=$CY  # the month window has no frame of the window manager's

px() { awk -v t="$1" 'BEGIN { printf "%d", int(t / 15 + 0.5) }'; }

# A click into the chart at (4410, 1875) twips: day 5 (row from 663 + 5 x 221), hour 10 (from
# 840 + 10 x 340). The magnifier goes to x1 = 4410 - 3000 = 1410, y1 = 1875 - 2250, limited to 975.
xdotool mousemove --window "$month" "$(px 4410)" "$(px 1875)" click 1
wait_until 10 "the magnifier after a click into the chart" lupe_shown
lupe=$(lupe_id)
framed() { xprop -id "$lupe" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; }
wait_until 5 "the magnifier's frame" framed
read -r fl fr ft fb < <(xprop -id "$lupe" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
placed() {
  client_geometry "$lupe"
  [ $((CX - fl - MX)) = "$(px 1410)" ] && [ $((CY - ft - MY)) = "$(px 975)" ]
}
wait_until 5 "the magnifier's frame at $(px 1410),$(px 975) px from the month window" placed
LX=$CX LY=$CY  # the canvas's top-left corner on the screen
[ $((CW + fl + fr)) = "$(px 6120)" ] && [ $((CH + ft + fb)) = "$(px 2160)" ] ||
  fail "magnifier $((CW + fl + fr))x$((CH + ft + fb)) px with its frame, expected $(px 6120)x$(px 2160)"
pass "a click into the chart opens the magnifier at (1410, 975) twips from the month window, 6120 x 2160 twips"

# colour_at TWIPS_X TWIPS_Y: the screen colour as r,g,b at a magnifier canvas position.
shot() { import -window root "$WORK/shot.png"; }
colour_at() {
  local x y
  x=$((LX + $(px "$1")))
  y=$((LY + $(px "$2")))
  /usr/bin/convert "$WORK/shot.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
# wait_colour WHAT TWIPS_X TWIPS_Y R,G,B: polls screenshots until the colour shows (5 s).
wait_colour() {
  local i got
  for ((i = 0; i < 25; i++)); do
    shot
    got=$(colour_at "$2" "$3")
    [ "$got" = "$4" ] && return 0
    sleep 0.2
  done
  fail "$1 at ($2, $3) twips is $got, expected $4"
}
# Minute m of the middle hour: column from 30 x (60 + m + 20); its middle 15 twips further on.
minx() { echo $((30 * (60 + $1 + 20) + 15)); }
blue=0,0,255 green=0,255,0 yellow=255,255,0 red=255,0,0
# Middle row: bars from 960; key 60-150, mouse 180-270, computer on 0-330.
wait_colour "10:05, key bar" "$(minx 5)" 1065 "$green"
expect() { local got; got=$(colour_at "$2" "$3"); [ "$got" = "$4" ] || fail "$1 at ($2, $3) is $got, expected $4"; }
expect "10:05, no mouse bar" "$(minx 5)" 1185 "$blue"
expect "10:12, mouse bar" "$(minx 12)" 1185 "$yellow"
expect "10:12, no key bar" "$(minx 12)" 1065 "$blue"
expect "10:07, key bar" "$(minx 7)" 1065 "$green"
got=$(colour_at "$(minx 9)" 1065)
[ "$got" = "$blue" ] || [ "$got" = "$green" ] && fail "10:09 shows a bar ($got) where nothing was recorded"
pass "key minutes show green bars and mouse minutes yellow ones"

# The pointer at x = 1500 twips (minute index 30), a click, then at 3750 (index 105), a click.
xdotool mousemove --window "$lupe" "$(px 1500)" "$(px 1200)"
wait_colour "the red line under the pointer" 1500 1650 "$red"
xdotool click 1
xdotool mousemove --window "$lupe" "$(px 3000)" "$(px 1200)"
xdotool mousemove --window "$lupe" "$(px 3750)" "$(px 1200)"
wait_colour "the line following the pointer" 3750 1650 "$red"
xdotool click 1
wait_colour "the yellow span field" 540 400 192,255,0
expect "the start mark" 1500 1650 "$red"
expect "the end mark" 3750 1650 "$red"
got=$(colour_at 3000 1650)
[ "$got" = "$red" ] && fail "a line stands where the pointer only passed (3000 twips)"
pass "the red line follows the pointer; two clicks leave both marks and the yellow span field"
[ -n "${BRV_SCREENSHOT:-}" ] &&
  /usr/bin/convert "$WORK/shot.png" -crop "$((CW + fl + fr))x$((CH + ft + fb))+$((LX - fl))+$((LY - ft))" +repage "$BRV_SCREENSHOT"

# Moved elsewhere by the user, the magnifier stays there when "Stunde vor" (5700, 120 twips)
# redraws it, once the pointer has passed over its chart.
xdotool windowmove "$lupe" $((MX + 200)) $((MY + 150))
moved() { client_geometry "$lupe"; [ "$CX" != "$LX" ] || [ "$CY" != "$LY" ]; }
wait_until 5 "the magnifier to move" moved
sleep 0.5
client_geometry "$lupe"
AX=$CX AY=$CY
xdotool mousemove --window "$lupe" "$(px 3000)" "$(px 1200)"
sleep 0.3
xdotool mousemove --window "$lupe" "$(px 5760)" "$(px 180)" click 1
LX=$AX LY=$AY
field_wiped() { shot; [ "$(colour_at 540 400)" != 192,255,0 ]; }
wait_until 5 "\"Stunde vor\" to redraw the magnifier (the yellow field wiped)" field_wiped
client_geometry "$lupe"
[ "$CX,$CY" = "$AX,$AY" ] || fail "the redraw moved the magnifier from $AX,$AY to $CX,$CY"
pass "a redraw keeps the magnifier where the user has moved it"

# The magnifier only reads: the file is as it was prepared.
[ "$(stat -c %s "$logf")" = "$size_before" ] || fail "the year log file changed its size"
[ ! -e "$(year_file 2025)" ] || fail "a year log file for 2025 appeared"
stop_program
