#!/usr/bin/env bash
# Tool and borderless windows stay out of the task bar and the pager: the session installs the X11
# hint for the window base, which itself does not see the platform. The year window (borderless)
# carries _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER; the month window (a dialog) does not.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
start_wm
start_program
wait_until 20 "the tray icon" one_icon
icon_ready() { [ -n "$(icon_window)" ]; }
wait_until 10 "the icon's own window in the panel" icon_ready

# state_of TITLE: the _NET_WM_STATE of the managed window whose name is TITLE.
state_of() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$w" WM_NAME 2>/dev/null | grep -qF "= \"$1\""; then
      xprop -id "$w" _NET_WM_STATE
      return 0
    fi
  done
  return 1
}
month_managed() { state_of "Brenvolat " >/dev/null; }
# A left click on the icon shows the month window. On a busy machine the icon can take a click
# before it has gone up for the program; clicked again every 3 s (at most 10 times), it opens the
# window once.
for ((attempt = 0; attempt < 10; attempt++)); do
  month_managed && break
  xdotool mousemove --window "$(icon_window)" 10 12 click 1
  for ((i = 0; i < 30; i++)); do
    month_managed && break
    sleep 0.1
  done
done
month_managed || fail "no month window after ten left clicks on the icon"
# Ctrl+J goes to the window with the keyboard focus: the month window, activated through openbox.
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Brenvolat $' | head -n1)"
xdotool key ctrl+j
year_managed() { state_of "Brenvolat - Jahres  Diagramm" >/dev/null; }
wait_until 20 "the year window" year_managed

year_state=$(state_of "Brenvolat - Jahres  Diagramm")
grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$year_state" && grep -q _NET_WM_STATE_SKIP_PAGER <<<"$year_state" ||
  fail "the year window is not kept out of the task bar: $year_state"
pass "the year window skips task bar and pager"
month_state=$(state_of "Brenvolat ")
grep -q SKIP_TASKBAR <<<"$month_state" && fail "the month window is kept out of the task bar: $month_state"
pass "the month window stays in the task bar"
