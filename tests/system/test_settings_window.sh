#!/usr/bin/env bash
# The settings window in the real program: Ctrl+E in the month window opens it; Bayern chosen and
# saved by keys alone makes the open working-time window show 6 January (Heilige Drei Könige, a
# holiday in BY) as a holiday row at once; the file keeps the user's comment and order.
source "$(dirname "$0")/lib.sh"

new_year_file 2026 >/dev/null
export XDG_CONFIG_HOME=$WORK/config
ini=$XDG_CONFIG_HOME/brenvolat/brenvolat.ini
mkdir -p "$(dirname "$ini")"
printf '[Arbeitszeit]\n# von Hand\nSoll=8:00\n' >"$ini"

start_x
start_tray
start_wm
FAKE='@2026-01-20 09:00:20' start_program
wait_until 15 "the program's icon in the panel" one_icon
# On a busy machine the first click came before the icon took clicks (seen 5 times in 8 runs here).
open_month_window 3
month=$MONTH
xdotool windowactivate --sync "$month"

# The working-time window of January 2026; Tuesday 6 January is an ordinary working day (white).
az_id() { xdotool search --onlyvisible --name '^Brenvolat - Arbeitszeit Januar 2026$' 2>/dev/null | head -n1; }
az_shown() { [ -n "$(az_id)" ]; }
xdotool key ctrl+a
wait_until 10 "the working-time window after Ctrl+A" az_shown
az=$(az_id)
# The colour of the day's row at 180 twips from the window's left edge (row tops: 1275 + 225 per day),
# in a picture of the window itself, so its place on the screen does not matter.
day_colour() {
  xdotool windowactivate --sync "$az" >/dev/null 2>&1
  import -window "$az" "$WORK/shot.png"
  local x=$((180 / 15)) y=$(((1275 + ($1 - 1) * 225 + 60) / 15))
  /usr/bin/convert "$WORK/shot.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
[ "$(day_colour 6)" = 255,255,255 ] || fail "6 January's row is $(day_colour 6) before the Bundesland is set"
[ "$(day_colour 3)" = 0,255,255 ] || fail "Saturday 3 January's row is not light cyan: $(day_colour 3)"

# --- Ctrl+E in the month window --------------------------------------------------------------------
settings_id() { xdotool search --onlyvisible --name '^Brenvolat - Einstellungen$' 2>/dev/null | head -n1; }
settings_shown() { [ -n "$(settings_id)" ]; }
settings_gone() { [ -z "$(settings_id)" ]; }
xdotool windowactivate --sync "$month"
xdotool key ctrl+e
wait_until 10 "the settings window after Ctrl+E" settings_shown
focused_settings() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(settings_id)" ]; }
wait_until 10 "the settings window to have the focus" focused_settings
pass "Ctrl+E in the month window opens the settings window"

# --- Bayern by keys: Alt+B to the Bundesland, two steps down (keines, Baden-Württemberg, Bayern),
# Alt+S saves ------------------------------------------------------------------------------------------
xdotool key alt+b
xdotool key Down Down
xdotool key alt+s
wait_until 10 "the settings window to close after saving" settings_gone
grep -qx 'Bundesland=BY' "$ini" || fail "the file has no Bundesland=BY: $(cat "$ini")"
expected=$(printf '[Arbeitszeit]\n# von Hand\nSoll=8:00\nBundesland=BY')
[ "$(cat "$ini")" = "$expected" ] || fail "the file is not the user's with Bundesland=BY added: $(cat "$ini")"
holiday_row() { [ "$(day_colour 6)" = 0,255,255 ]; }
wait_until 5 "6 January drawn as a holiday in the open working-time window" holiday_row
pass "Bayern chosen and saved by keys: the open working-time window shows 6 January as a holiday"

# --- A hand edit: Bundesland removed with an editor's rename; the window follows ------------------------
printf '[Arbeitszeit]\n# von Hand\nSoll=8:00\n' >"$ini.tmp"
mv "$ini.tmp" "$ini"
working_row() { [ "$(day_colour 6)" = 255,255,255 ]; }
wait_until 5 "6 January an ordinary day again after the hand edit" working_row
pass "a hand edit of the settings file redraws the open working-time window"
