#!/usr/bin/env bash
# The program in a GNOME Wayland session: headless Mutter on its own session bus, the program as
# the compositor's child (Xwayland gives it its display), input injected through the compositor's
# remote-desktop service, on an accelerated clock (a minute passes in 3 s). The compositor tells
# only that input happened: a minute with a key press gets the value 8 and neither the key nor the
# mouse flag, a minute without input gets none of them.
# Skipped (status 77) where Mutter is not installed.
source "$(dirname "$0")/lib.sh"

command -v mutter >/dev/null || { echo "SKIP: mutter is not installed"; exit 77; }
Eingabe=8
INPUT=${BRV_REMOTE_INPUT:-$(dirname "$0")/remote_input.py}

# Runs as Mutter's child: notes the session's addresses and the process ids, waits until the idle
# monitor answers (the program looks for it once, at its start), then becomes the program.
cat >"$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
{ echo "export DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS'"; echo "export DISPLAY='$DISPLAY'";
  echo "export WAYLAND_DISPLAY='$WAYLAND_DISPLAY'"; } >"$WORK/session.env.tmp"
echo "$PPID" >"$WORK/mutter.pid"
# The session bus's daemon: dbus-run-session ends it only when its own child (Mutter) ends before
# it, which the end of the test does not promise, so the test ends it by its id.
gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
  -m org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.DBus |
  sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' >"$WORK/bus.pid"
for _ in $(seq 100); do
  gdbus call --session -d org.gnome.Mutter.IdleMonitor -o /org/gnome/Mutter/IdleMonitor/Core \
    -m org.gnome.Mutter.IdleMonitor.GetIdletime >/dev/null 2>&1 && break
  sleep 0.1
done
mv "$WORK/session.env.tmp" "$WORK/session.env"
echo "$$" >"$WORK/prog.pid"
exec env LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$FAKE" unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/brenvolat.err"
SCRIPT
chmod +x "$WORK/session.sh"

# A private /tmp/.X11-unix (mode 1777, as Xwayland requires) keeps this session's X display apart
# from the X servers of other tests.
export WORK PROG_DIR FAKETIME_LIB FAKE='@2026-06-15 10:00:20 x20'
unshare -m --propagation private sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
  exec dbus-run-session -- mutter --headless --wayland --virtual-monitor 1280x1024 \
    --wayland-display=brv-wl-$$ -- "$WORK/session.sh"' >"$WORK/mutter.log" 2>&1 &
_STARTED+=($!)
wait_until 60 "Mutter to start the program" test -s "$WORK/prog.pid"
[ -s "$WORK/bus.pid" ] || fail "the session bus did not tell its process id"
_STARTED+=("$(cat "$WORK/bus.pid")" "$(cat "$WORK/mutter.pid")" "$(cat "$WORK/prog.pid")")
# shellcheck disable=SC1091
source "$WORK/session.env"
[ -n "$DISPLAY" ] || fail "Mutter gave its child no X display"

mkfifo "$WORK/input.fifo"
/usr/bin/python3 "$INPUT" <"$WORK/input.fifo" >"$WORK/input.out" 2>"$WORK/input.err" &
_STARTED+=($!)
exec 7>"$WORK/input.fifo"
input_ready() { grep -q '^ready$' "$WORK/input.out"; }
wait_until 20 "the remote-desktop session" input_ready
answers() { grep -c '^done$' "$WORK/input.out" || true; }
answered_more_than() { [ "$(answers)" -gt "$1" ]; }
# send COMMAND: hands the command to the input script and waits until the compositor took it.
send() {
  local before
  before=$(answers)
  echo "$*" >&7
  wait_until 10 "the compositor to take '$*'" answered_more_than "$before"
}

LOGF=$(year_file 2026)
PHASE_WAIT=40
SEEN=0
# expect_input NAME: exactly one byte of the phase is computer-on with input of unknown kind, the
# others computer-on alone; never the key or the mouse flag.
expect_input() {
  local hits=0 v
  for v in "${VALUES[@]}"; do
    has_flag "$v" $((Taste | Maus)) && fail "$1: key or mouse flag in byte $v among '${VALUES[*]}'"
    if [ "$v" = $((PcAn | Eingabe)) ]; then
      hits=$((hits + 1))
    elif [ "$v" != "$PcAn" ]; then
      fail "$1: unexpected byte $v among '${VALUES[*]}'"
    fi
  done
  [ "$hits" = 1 ] || fail "$1: expected one byte $((PcAn | Eingabe)) among '${VALUES[*]}', found $hits"
  pass "$1 is input of unknown kind in one minute: ${VALUES[*]}"
}
expect_none() {
  local v
  for v in "${VALUES[@]}"; do
    [ "$v" = "$PcAn" ] || fail "$1: byte $v among '${VALUES[*]}', expected only $PcAn"
  done
  pass "$1 sets no input flag: ${VALUES[*]}"
}

phase "no input" true
expect_none "no input"

phase "key press" send key 30
expect_input "key press"

phase "no input after the key" true
expect_none "no input after the key"

# The watch is armed again after it fired: a second input is seen as well.
phase "pointer move" send motion 40 0
expect_input "pointer move"

kill -0 "$(cat "$WORK/prog.pid")" || fail "the program ended"
