#!/usr/bin/env bash
# The program in a real sway session (headless, with Xwayland): its windows' Qt connection runs on
# Xwayland while virtual pointers and keyboards come and go (`wlrctl pointer move`, `wtype`), as
# remote-desktop tools, on-screen keyboards and games that lock the pointer create them. Xwayland
# announces each such pointer as a floating device, which Qt's X input code cannot take (the
# program kept Qt off it, QT_XCB_NO_XI2): the program keeps running and recording, on an
# accelerated clock (a minute passes in 6 s).
# Skipped (status 77) where sway, Xwayland, wlrctl or wtype is missing: Debian 12 packages no wlrctl.
source "$(dirname "$0")/lib.sh"

for tool in sway Xwayland wlrctl wtype nsenter; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
Eingabe=8

# Headless sway with Xwayland; its first command notes the addresses it gives its clients.
cat >"$WORK/sway.cfg" <<CFG
xwayland enable
exec env >"$WORK/sway.env.tmp" && mv "$WORK/sway.env.tmp" "$WORK/sway.env"
CFG
# A private /tmp/.X11-unix (mode 1777, as Xwayland requires) keeps sway's X display apart from the
# X servers of other tests.
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  unshare -m --propagation private sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
    exec sway -c "$1"' sh "$WORK/sway.cfg" >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
_STARTED+=("$SWAY_PID")
wait_until 30 "sway to start" test -s "$WORK/sway.env"
WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$WORK/sway.env")
DISPLAY=$(sed -n 's/^DISPLAY=//p' "$WORK/sway.env")
[ -n "$WAYLAND_DISPLAY" ] && [ -n "$DISPLAY" ] || fail "sway gave no Wayland and X display: $(cat "$WORK/sway.env")"
export WAYLAND_DISPLAY DISPLAY XDG_SESSION_TYPE=wayland

# The program joins sway's mount namespace, where its X socket lies.
LOGF=$(year_file 2026)
env LD_PRELOAD="$FAKETIME_LIB" FAKETIME='@2026-06-15 10:00:20 x10' \
  nsenter -t "$SWAY_PID" -m -r unshare -n "$PROG_DIR/brenvolat" \
  2>"$WORK/brenvolat.err" &
PROG_PID=$!
_STARTED+=("$PROG_PID")
wait_until 30 "the first minute in the year file" count_at_least 1
# The started process is the crash watcher; the program (Qt and its windows) runs in its child,
# which a crash would replace. So the checks below look at that child and at its process id: a
# crash is a new id even though the watcher would have recording go on.
CHILD=$(program_child "$PROG_PID")
same_child() {
  kill -0 "$CHILD" 2>/dev/null && [ "$(pgrep -P "$PROG_PID" -x brenvolat)" = "$CHILD" ]
}
# The windows' connection is Qt's X11 plugin on Xwayland, the one this is about: the plugin is
# loaded, and the only X server the program knows is sway's.
on_xcb() { grep -q libQt6XcbQpa "/proc/$CHILD/maps"; }
wait_until 10 "the program on Qt's X11 plugin" on_xcb
pass "the program runs on sway's Xwayland ($DISPLAY) and records"

# Pointers and keyboards come and go, each a new device of the seat.
for round in 1 2 3 4 5; do
  wlrctl pointer move 30 30 || fail "wlrctl pointer move failed in round $round"
  sleep 0.3
  wtype -d 20 abc || fail "wtype failed in round $round"
  wlrctl pointer move 10 20 || fail "wlrctl pointer move failed in round $round"
  sleep 0.5
  same_child || fail "the program ended or was restarted in round $round ($(tail -3 "$WORK/brenvolat.err"))"
done
pass "five rounds of virtual pointers and keyboards; the program still runs"

# Recording goes on: two more minutes after the last device, and the input was seen as input of
# unknown kind (sway tells only that some input happened).
SEEN=$(nonzero_count "$LOGF")
PHASE_WAIT=40 phase "after the devices" true
same_child || fail "the program ended or was restarted after the devices"
input_minutes=$(nonzero_bytes "$LOGF" | awk -v e=$Eingabe '{ if (int($2 / e) % 2) n++ } END { print n + 0 }')
[ "$input_minutes" -ge 1 ] || fail "no minute records the devices' input: $(nonzero_bytes "$LOGF" | tr '\n' ' ')"
pass "recording goes on: ${VALUES[*]} after the devices; $input_minutes minute(s) with input"
