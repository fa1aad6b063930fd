# Shared set-up of the system tests; sourced by tests/system/test_*.sh with the program's path as $1.
#
# Each test runs in its own temporary directory: a private X server (Xvfb) on a display number of
# its own, trayer as the tray host, and a program directory holding a copy of the binary. The exit
# trap ends every process the test started and removes the directory, also when a check fails.
# The program runs in a network namespace without any route (unshare -n), so it never records
# Online unless a test gives it a route of its own.

set -euo pipefail

BRV_BIN=$(readlink -f "${1:-}" 2>/dev/null || true)
if [ -z "$BRV_BIN" ] || [ ! -x "$BRV_BIN" ]; then
  echo "usage: $0 path/to/brenvolat (got '${1:-}')" >&2
  exit 2
fi

FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
PcAn=16
Taste=32
Maus=64
Online=128

WORK=$(mktemp -d /tmp/brv-system.XXXXXX)
PROG_DIR=$WORK/prog
mkdir "$PROG_DIR"
cp "$BRV_BIN" "$PROG_DIR/brenvolat"
mkdir -m 700 "$WORK/xdg"
export XDG_RUNTIME_DIR=$WORK/xdg
export TZ=UTC
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
# No session bus unless a test starts its own: a StatusNotifierItem host on the caller's bus would
# take the icon away from the test's tray.
unset DBUS_SESSION_BUS_ADDRESS
SNI_WATCHER=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")/sni_watcher.py")

_STARTED=()  # every process id this test started, ended by the exit trap

_cleanup() {
  local rc=$?
  set +e
  local p i
  # Newest first: the programs end before their X server does.
  for ((i = ${#_STARTED[@]} - 1; i >= 0; i--)); do kill -TERM "${_STARTED[i]}" 2>/dev/null; done
  for p in "${_STARTED[@]}"; do
    for _ in $(seq 20); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$p" 2>/dev/null
  done
  wait 2>/dev/null
  if [ "$rc" -ne 0 ] && [ -n "${BRV_KEEP_FAILED:-}" ]; then
    echo "kept for inspection: $WORK" >&2
  else
    rm -rf "$WORK"
  fi
  exit "$rc"
}
trap _cleanup EXIT
trap 'exit 143' TERM INT HUP  # a test stopped from outside (ctest's timeout) still cleans up

fail() {
  echo "FAIL: $*" >&2
  local f
  for f in "$WORK"/*.err; do
    [ -s "$f" ] && { echo "--- $(basename "$f"):" >&2; cat "$f" >&2; }
  done
  exit 1
}

pass() { echo "ok: $*"; }

# wait_until SECONDS DESCRIPTION COMMAND...: polls COMMAND every 0.1 s; fails after SECONDS.
wait_until() {
  local secs=$1 what=$2 i
  shift 2
  local tries=$((secs * 10))
  for ((i = 0; i < tries; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out after ${secs}s waiting for: $what"
}

# Starts Xvfb on a display number it picks itself, exports DISPLAY and sets XVFB_PID.
# -noreset: without it the server resets each time its last client disconnects (the probe below,
# the end of a helper), and a client that connects during the reset is refused ("cannot open
# display"), which on a busy machine hit trayer now and then.
start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  _STARTED+=("$XVFB_PID")
  wait_until 10 "Xvfb to report its display" test -s "$WORK/display"
  export DISPLAY=:$(head -n1 "$WORK/display")
  wait_until 10 "X server $DISPLAY to answer" x_answers
}
x_answers() { xwininfo -root >/dev/null 2>&1; }

_panel_shown() { xwininfo -root -tree 2>/dev/null | grep -q '"panel"'; }

# Starts trayer as the tray host and waits until its panel window exists. A trayer that ends
# before its panel shows (the X server refused it for a moment) is started again, up to three times.
start_tray() {
  local try i pid
  for try in 1 2 3; do
    trayer --edge top --align left --widthtype request --height 32 --SetDockType false --SetPartialStrut false \
      >"$WORK/trayer.log" 2>&1 &
    pid=$!
    _STARTED+=("$pid")
    for ((i = 0; i < 150; i++)); do
      _panel_shown && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    echo "trayer, try $try: no panel window ($(tr '\n' ' ' <"$WORK/trayer.log"))" >&2
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  fail "trayer's panel window did not come up in three tries"
}

# Starts a private session bus and exports DBUS_SESSION_BUS_ADDRESS. Its socket is a file in the
# test's directory, so the program reaches it from its own network namespace.
start_session_bus() {
  dbus-daemon --session --nofork --address="unix:path=$WORK/bus" --print-address=3 3>"$WORK/bus.addr" \
    2>"$WORK/dbus.log" &
  _STARTED+=($!)
  wait_until 10 "the session bus to report its address" test -s "$WORK/bus.addr"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus.addr")
  export DBUS_SESSION_BUS_ADDRESS
}

_watcher_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'
}

# Starts the stand-in StatusNotifierItem host (sni_watcher.py) on the session bus and waits until
# it owns the watcher's name. Each item that registers is a line "SERVICE PATH" in $WORK/items.
# Sets WATCHER_PID.
start_sni_watcher() {
  /usr/bin/python3 "$SNI_WATCHER" watch "$WORK/items" 2>"$WORK/watcher.err" &
  WATCHER_PID=$!
  _STARTED+=("$WATCHER_PID")
  wait_until 10 "the StatusNotifierItem watcher on the bus" _watcher_owned
}

_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts openbox as the window manager and waits until it has taken the screen. Tests of focus,
# Enter and Escape, activation or minimising need one: without it X gives no window the focus and
# nothing minimises.
start_wm() {
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  _STARTED+=($!)
  wait_until 30 "openbox to manage the screen" _wm_running
}

# Window id of trayer's panel.
panel_id() { xwininfo -root -tree | awk '/"panel"/ {print $1; exit}'; }

# Window ids of the icons in the panel (its direct children of the icon size 22x30).
tray_icons() {
  xwininfo -children -id "$(panel_id)" | awk '/^ +0x[0-9a-f]+ .*22x30\+/ {print $1}'
}
tray_icon_count() { tray_icons | wc -l; }
one_icon() { [ "$(tray_icon_count)" = 1 ]; }
# The window id of the program's icon itself (the child of its socket in the panel): where xdotool
# clicks the icon.
icon_window() { xwininfo -children -id "$(tray_icons)" | awk '/^ +0x/ {print $1; exit}'; }

# The program's environment: the accelerated clock, if FAKE is set ('@2026-12-31 23:59:20 x10').
# Starts the copied binary in a network namespace without routes; sets PROG_PID.
# Its stderr goes to $WORK/<name>.err.
start_program() {
  local name=${1:-brenvolat}
  local env=()
  [ -n "${FAKE:-}" ] && env+=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$FAKE")
  env "${env[@]}" unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/$name.err" &
  PROG_PID=$!
  _STARTED+=("$PROG_PID")
}

# Like start_program, but the namespace has a default route (a veth pair that leads nowhere).
start_program_online() {
  local name=${1:-brenvolat}
  local env=()
  [ -n "${FAKE:-}" ] && env+=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$FAKE")
  unshare -n sh -c 'ip link add v0 type veth peer name v1 && ip link set v0 up && ip link set v1 up &&
                    ip addr add 10.91.0.1/24 dev v0 && ip route add default via 10.91.0.2 dev v0 &&
                    exec env "$@"' sh "${env[@]}" "$PROG_DIR/brenvolat" 2>"$WORK/$name.err" &
  PROG_PID=$!
  _STARTED+=("$PROG_PID")
}

# The month window's id, empty while it is not shown (the tray icon's window is named "Brenvolat",
# the month window "Brenvolat " with a blank).
month_id() { xdotool search --onlyvisible --name '^Brenvolat $' 2>/dev/null | head -n1; }
month_shown() { [ -n "$(month_id)" ]; }

# open_month_window [CLICKS]: a left click on the program's tray icon, as the user opens the month
# window; waits up to 10 s for the window and sets MONTH to its id. With CLICKS > 1 the icon is
# clicked again after each 10 s without a window, up to CLICKS clicks in all (for a busy machine, on
# which a click can come before the icon takes clicks); by default one click must do.
open_month_window() {
  local clicks=${1:-1} n i
  for ((n = 1; n <= clicks; n++)); do
    xdotool mousemove --window "$(icon_window)" 10 12 click 1
    for ((i = 0; i < 100; i++)); do
      if month_shown; then
        MONTH=$(month_id)
        return 0
      fi
      sleep 0.1
    done
  done
  fail "timed out: no month window after $clicks left click(s) on the tray icon"
}

# The process that runs the program: start_program's process stays the crash watcher and runs the
# program in a child. Prints the child's id (waits up to 10 s for it); fails without one.
program_child() {
  local i pid
  for ((i = 0; i < 100; i++)); do
    pid=$(pgrep -P "$1" -x brenvolat) && { echo "$pid"; return 0; }
    sleep 0.1
  done
  fail "no program process under the watcher $1"
}

# Sends SIGTERM and waits up to 10 s for the exit; sets PROG_RC.
stop_program() {
  local pid=${1:-$PROG_PID}
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "program $pid still runs 10 s after SIGTERM"
  PROG_RC=0
  wait "$pid" || PROG_RC=$?
}

# Year log file of a year (4 digits) in the program directory.
year_file() { echo "$PROG_DIR/Brvo_${1: -2}.log"; }

# new_year_file YEAR: the program directory's year log file of YEAR, made anew with all its
# 555555 bytes zero (no minute recorded); prints its path.
new_year_file() {
  local f
  f=$(year_file "$1")
  head -c 555555 /dev/zero >"$f"
  echo "$f"
}

# put_bytes FILE OFFSET COUNT VALUE: COUNT bytes of VALUE (decimal, a sum of the flags) from OFFSET
# on, the rest of the file unchanged.
put_bytes() {
  local oct
  printf -v oct '%03o' "$4"
  printf "\\$oct%.0s" $(seq "$3") | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# year_fixture: the program directory's 2026 year log file that the window tests read, with three
# recorded stretches; prints its path. 2 March 08:00-09:59 all four flags (240), 3 March
# 10:00-11:59 computer on alone (16), 10 January 06:00-15:59 computer on and key (48).
year_fixture() {
  local f
  f=$(new_year_file 2026)
  put_bytes "$f" $((60 * 1440 + 8 * 60)) 120 $((PcAn + Taste + Maus + Online))
  put_bytes "$f" $((61 * 1440 + 10 * 60)) 120 $PcAn
  put_bytes "$f" $((9 * 1440 + 6 * 60)) 600 $((PcAn + Taste))
  echo "$f"
}

# byte_at FILE OFFSET: the byte's value in decimal (empty past the end).
byte_at() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' \n'; }

# Offsets of all non-zero bytes, ascending, one "offset value" pair per line.
nonzero_bytes() {
  [ -f "$1" ] || return 0
  # cmp -l lists differing bytes as: 1-based offset, octal value, octal value.
  { cmp -l "$1" <(head -c "$(stat -c %s "$1")" /dev/zero) 2>/dev/null || true; } |
    awk '{ v = 0; for (i = 1; i <= length($2); i++) v = v * 8 + substr($2, i, 1); print $1 - 1, v }'
}
nonzero_count() { nonzero_bytes "$1" | wc -l; }

# Minute index (offset) of a date-time within its year, e.g. minute_of_year '2026-06-15 10:00'.
minute_of_year() {
  local t y
  t=$(date -u -d "$1" +%s)
  y=$(date -u -d "$1" +%Y)
  echo $(((t - $(date -u -d "$y-01-01 00:00" +%s)) / 60))
}

has_flag() { (($1 & $2)); }

# byte_set FILE OFFSET: true when the file exists and its byte there is not 0.
byte_set() {
  local v
  v=$(byte_at "$1" "$2" 2>/dev/null) || return 1
  [ -n "$v" ] && [ "$v" != 0 ]
}

# Phases of a recording, for tests that act and then read what the next minutes hold. The caller
# sets LOGF (the year file) and SEEN (bytes already looked at, usually 0).
# count_at_least N: the year file has at least N non-zero bytes.
count_at_least() { [ "$(nonzero_count "$LOGF")" -ge "$1" ]; }
# phase NAME COMMAND...: runs the command, waits (PHASE_WAIT seconds, 30 by default) for two more
# minute bytes and sets VALUES to the bytes written since the previous phase.
phase() {
  local name=$1
  shift
  "$@"
  wait_until "${PHASE_WAIT:-30}" "two minute bytes after '$name'" count_at_least $((SEEN + 2))
  mapfile -t VALUES < <(nonzero_bytes "$LOGF" | awk -v from="$SEEN" 'NR > from {print $2}')
  SEEN=$((SEEN + ${#VALUES[@]}))
  echo "$name: ${VALUES[*]}"
}
