#!/usr/bin/env bash
# The program on a Wayland session whose compositor offers ext_idle_notifier_v1 (the tests'
# compositor, tests/fakes/fake_compositor_main.cpp, on a socket in XDG_RUNTIME_DIR; the windows use
# Xvfb). Input of unknown kind is the value 8, never a key or mouse flag; a minute without input has
# only PcAn; when the compositor ends, the program keeps recording and no longer claims input. The
# clock is accelerated (a minute passes in 2 s); each phase waits for two more minute bytes.
source "$(dirname "$0")/lib.sh"

Eingabe=8
compositor=${BRV_FAKE_COMPOSITOR:-$(dirname "$BRV_BIN")/tests/fake_compositor}
[ -x "$compositor" ] || fail "test compositor not built: $compositor"

start_x
start_tray
mkfifo "$WORK/wl.in"
"$compositor" "$XDG_RUNTIME_DIR" wayland-brv <"$WORK/wl.in" >"$WORK/wl.out" 2>"$WORK/wl.err" &
compositor_pid=$!
_STARTED+=("$compositor_pid")
exec 7>"$WORK/wl.in"
answers() { wc -l <"$WORK/wl.out"; }
# send COMMAND: one command to the compositor; returns once it has answered.
send() {
  local before
  before=$(answers)
  echo "$1" >&7
  wait_until 10 "the compositor's answer to $1" test "$(answers)" -gt "$before"
}
# True once the compositor counts one idle notification.
one_notification() {
  echo N >&7
  sleep 0.1
  [ "$(tail -n1 "$WORK/wl.out")" = 1 ]
}

export WAYLAND_DISPLAY=wayland-brv
FAKE='@2026-06-15 10:00:20 x30' start_program
LOGF=$(year_file 2026)
wait_until 20 "the program's idle notification" one_notification

# A new notification is not idle: the minutes before the first `idled` hold input. Two more bytes
# after it, the minutes are wholly idle.
send I
idle_from=$(($(nonzero_count "$LOGF") + 2))
wait_until 30 "two minute bytes after the first idled" count_at_least $idle_from
SEEN=$(nonzero_count "$LOGF")

# The first byte of a phase may have been written before its action took effect, so a phase is
# told by the bytes it allows and by its last byte.
# expect NAME LAST ALLOWED...: every byte of the phase is LAST or one of ALLOWED, the last is LAST.
expect() {
  local name=$1 last=$2 v a ok
  shift
  for v in "${VALUES[@]}"; do
    ok=0
    for a in "$@"; do [ "$v" = "$a" ] && ok=1; done
    [ "$ok" = 1 ] || fail "$name: unexpected byte $v among '${VALUES[*]}'"
  done
  [ "${VALUES[-1]}" = "$last" ] || fail "$name: last byte ${VALUES[-1]}, expected $last, among '${VALUES[*]}'"
  pass "$name: ${VALUES[*]}"
}

phase "idle" true
expect "idle" $PcAn

# Input between two ticks, idle again at the next one: only the `resumed` event tells, and it
# counts in one minute.
input_and_idle() { send R && send I; }
phase "input between two ticks" input_and_idle
expect "input between two ticks" $PcAn $((PcAn | Eingabe))
[ "$(printf '%s\n' "${VALUES[@]}" | grep -c "^$((PcAn | Eingabe))$")" = 1 ] ||
  fail "input between two ticks must set value 8 in one minute: ${VALUES[*]}"

# Resumed and not idle again: the minutes from then on hold input.
phase "not idle" send R
expect "not idle" $((PcAn | Eingabe)) $PcAn

# The compositor ends (killed) while the notification is not idle: the minute in progress may
# still hold input, the minutes after it only PcAn, and the program goes on.
end_compositor() {
  kill -TERM "$compositor_pid"
  wait "$compositor_pid" || true
}
phase "compositor gone" end_compositor
expect "compositor gone" $PcAn $((PcAn | Eingabe))
kill -0 "$PROG_PID" || fail "the program ended with the compositor"
phase "after the compositor" true
expect "after the compositor" $PcAn

stop_program
[ "$PROG_RC" = 0 ] || fail "exit status $PROG_RC"
pass "the program ends normally"
