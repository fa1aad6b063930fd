#!/usr/bin/env bash
# Reminders before a limit of the working day, in the real program: a private session bus with a
# stand-in notification daemon that records every Notify call, key presses through the X server
# on an accelerated clock (a minute passes in a quarter of a second).
#
# 1. Erinnerungen=ja: from 08:00 a key every few minutes (gaps under 15 minutes are working time,
#    as the law counts them): at 5:45 in a row the reminder for a break, at six hours without a
#    break the six-hour one with today's figures; nothing more while work goes on.
# 2. Erinnerungen=nein, a day already at 5:50 without a break: past six hours nothing comes. The
#    settings file then switched to ja while the program runs: the reminder due comes once.
source "$(dirname "$0")/lib.sh"

NOTIFY_FAKE=$(readlink -f "$(dirname "$0")/fake_notifications.py")
NOTES=$WORK/notifications
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME/brenvolat"
SETTINGS=$XDG_CONFIG_HOME/brenvolat/brenvolat.ini
settings() { printf '[Arbeitszeit]\nErinnerungen=%s\n' "$1" >"$SETTINGS"; }

start_x
start_tray
start_session_bus
: >"$NOTES"
/usr/bin/python3 "$NOTIFY_FAKE" "$NOTES" 2>"$WORK/notify.err" &
_STARTED+=($!)
daemon_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
wait_until 10 "the stand-in notification daemon on the bus" daemon_owned

SPEED=240
count() { wc -l <"$NOTES"; }
notified() { [ "$(count)" -ge 1 ]; }
notified_twice() { [ "$(count)" -ge 2 ]; }
# type_until SECONDS CONDITION...: a key press about every second (4 minutes of the fast clock) until
# the condition holds; false after SECONDS.
type_until() {
  local secs=$1 t0=$SECONDS
  shift
  while ((SECONDS - t0 < secs)); do
    "$@" && return 0
    xdotool key shift
    sleep 1
  done
  "$@"
}
# type_for SECONDS: key presses as above for that long.
type_for() { type_until "$1" false || true; }
# The figures in a notification's body: "Arbeitszeit heute H:MM Std., Pausen H:MM Std."
figures() { sed -n "$1p" "$NOTES" | grep -o 'Arbeitszeit heute [0-9]*:[0-9]* Std., Pausen [0-9]*:[0-9]* Std.'; }

# --- 1: six hours without a break, with the reminders on.
settings ja
LOGF=$(new_year_file 2026)
FAKE="@2026-12-07 08:00:00 x$SPEED" start_program
type_until 150 notified_twice || fail "no two notifications within 150 s (about 10 hours of the fast clock)"
type_for 10  # 40 more minutes of work: no third notification
[ "$(count)" = 2 ] || fail "expected two notifications, got $(count): $(cat "$NOTES")"
line=$(sed -n 1p "$NOTES")
echo "$line"
grep -q '"app": "Brenvolat"' <<<"$line" || fail "app name: $line"
grep -q '"icon": "example.brenvolat.Brenvolat"' <<<"$line" || fail "icon: $line"
# A quarter of an hour before six hours in a row, up to the gap of one key press.
grep -Eq '"summary": "Seit 5:(4[5-9]|5[0-9]) Std. ohne Pause – Zeit für eine Pause"' <<<"$line" ||
  fail "summary: $line"
grep -q 'höchstens 6 Stunden Arbeit hintereinander' <<<"$line" || fail "what the law asks: $line"
line=$(sed -n 2p "$NOTES")
echo "$line"
grep -q '"summary": "6 Stunden Arbeit – Zeit für eine Pause"' <<<"$line" || fail "summary: $line"
# At the limit, not long after it: 6:00 up to the gap of one key press.
figures 2 | grep -Eq '^Arbeitszeit heute 6:(0[0-9]|1[0-5]) Std., Pausen 0:00 Std.$' ||
  fail "figures: $(figures 2) in $line"
grep -q 'mindestens 30 Minuten Pause' <<<"$line" || fail "what the law asks: $line"
pass "the break reminder, then the six-hour one with the figures: $(figures 2)"
stop_program

# --- 2: the reminders off; a day at 5:50 without a break goes past six hours.
settings nein
LOGF=$(new_year_file 2026)
from=$(minute_of_year '2026-12-07 08:00')
put_bytes "$LOGF" "$from" 350 $((PcAn + Taste))
: >"$NOTES"
FAKE="@2026-12-07 13:50:00 x$SPEED" start_program
past_six() { byte_set "$LOGF" "$(minute_of_year '2026-12-07 14:20')"; }
type_until 60 past_six || fail "the recording did not reach 14:20"
[ "$(count)" = 0 ] || fail "a notification with Erinnerungen=nein: $(cat "$NOTES")"
pass "no notification with Erinnerungen=nein past six hours"
# Switched on while the program runs: the file is read again and the reminder due comes once.
settings ja
type_until 30 notified || fail "no notification after Erinnerungen=ja was written"
type_for 6
[ "$(count)" = 1 ] || fail "expected one notification after switching on, got $(count): $(cat "$NOTES")"
grep -q '"summary": "6 Stunden Arbeit – Zeit für eine Pause"' "$NOTES" || fail "summary: $(cat "$NOTES")"
pass "switched on while running: one notification, $(figures 1)"
stop_program
