#!/usr/bin/env bash
# The icon on a StatusNotifierItem host (a stand-in watcher on a private session bus, no XEmbed
# tray): the icon registers, Activate opens the month window, the menu holds the one entry "Info"
# and leads to the information box. A host that comes up 5 s after the program still gets the icon.
source "$(dirname "$0")/lib.sh"

start_x
start_session_bus
start_sni_watcher
start_program
first=$PROG_PID
program=$(program_child "$first")  # the process that owns the icon; $first is its crash watcher

registered() { [ -s "$WORK/items" ]; }
# The process id behind a bus name.
bus_pid() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:"$1" | awk '/uint32/ {print $2}'
}
wait_until 10 "the icon to register with the watcher" registered
read -r service path <"$WORK/items"
[ "$(bus_pid "$service")" = "$program" ] || fail "the item '$service' belongs to pid $(bus_pid "$service"), not the program's $program"
pass "the icon registers as $service $path"

month_shown && fail "a month window is open before the icon was clicked"
/usr/bin/python3 "$SNI_WATCHER" activate "$service" "$path" || fail "Activate failed"
wait_until 10 "the month window after Activate" month_shown
pass "Activate opens the month window"

/usr/bin/python3 "$SNI_WATCHER" menu "$service" "$path" >"$WORK/menu.txt" || fail "GetLayout failed"
[ "$(wc -l <"$WORK/menu.txt")" = 1 ] && [ "$(cut -d' ' -f2- "$WORK/menu.txt")" = Info ] ||
  fail "the menu holds: $(cat "$WORK/menu.txt"), expected the one entry Info"
/usr/bin/python3 "$SNI_WATCHER" click "$service" "$path" "$(cut -d' ' -f1 "$WORK/menu.txt")" ||
  fail "the click on Info failed"
box_shown() { xdotool search --onlyvisible --name '^Brenvolat     -    INFO$' >/dev/null; }
wait_until 10 "the information box after a click on Info" box_shown
pass "the menu holds the one entry Info, which shows the information box"

# A second start while the icon is registered ends at once with 0 and registers no second icon.
rc=0
timeout 5 unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/second.err" || rc=$?
[ "$rc" = 0 ] || fail "the second start exited with $rc, expected 0"
[ "$(wc -l <"$WORK/items")" = 1 ] || fail "a second icon registered"

stop_program "$first"
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"

# The host comes up 5 s after the program.
kill -TERM "$WATCHER_PID"
wait "$WATCHER_PID" 2>/dev/null || true
: >"$WORK/items"
start_program late
sleep 5
registered && fail "an item registered while there was no watcher"
start_sni_watcher
wait_until 10 "the icon to register with the watcher that came up late" registered
read -r service path <"$WORK/items"
late=$(program_child "$PROG_PID")
[ "$(bus_pid "$service")" = "$late" ] || fail "the late item '$service' is not the program's (pid $late)"
pass "a watcher that comes up 5 s after the program gets the icon"
stop_program
