#!/usr/bin/env bash
# The program on a Wayland session whose compositor offers ext_idle_notifier_v1 at version 2 (the
# tests' compositor, tests/fakes/fake_compositor_main.cpp, on a socket in XDG_RUNTIME_DIR; the
# windows use Xvfb). Input of unknown kind is the value 8, never a key or mouse flag; a minute without
# input has only PcAn; a film that inhibits idle is no input; when the compositor crashes, the
# program keeps recording without claiming input, connects again once it is back and records input
# again, without a new start. The clock is accelerated (a minute passes in 2 s); each phase waits for
# two more minute bytes.
source "$(dirname "$0")/lib.sh"

Eingabe=8
compositor=${BRV_FAKE_COMPOSITOR:-$(dirname "$BRV_BIN")/tests/fake_compositor}
[ -x "$compositor" ] || fail "test compositor not built: $compositor"

start_x
start_tray
mkfifo "$WORK/wl.in"

# The compositor answers every command with one line, after a first line "listening". SENT counts the
# commands sent to the compositor now running; the answers are counted afresh at every poll.
SENT=0
answered() { [ "$(wc -l <"$WORK/wl.out")" -ge $((1 + $1)) ]; }
# start_compositor VERSION: starts the compositor and waits until it listens. Sets compositor_pid.
start_compositor() {
  "$compositor" "$XDG_RUNTIME_DIR" wayland-brv "$1" <"$WORK/wl.in" >"$WORK/wl.out" 2>>"$WORK/wl.err" &
  compositor_pid=$!
  _STARTED+=("$compositor_pid")
  exec 7>"$WORK/wl.in"
  SENT=0
  wait_until 10 "the compositor to listen" answered 0
}
# send COMMAND: one command to the compositor; returns once it has answered that very command.
send() {
  echo "$1" >&7
  SENT=$((SENT + 1))
  wait_until 10 "the compositor's answer to $1" answered "$SENT"
}
# True once the compositor counts one idle notification.
one_notification() {
  send N
  [ "$(tail -n1 "$WORK/wl.out")" = 1 ]
}

start_compositor 2
export WAYLAND_DISPLAY=wayland-brv
FAKE='@2026-06-15 10:00:20 x30' start_program
LOGF=$(year_file 2026)
wait_until 20 "the program's idle notification" one_notification

# A new notification is not idle until the compositor's timer runs out (here: the test's first I).
# The program takes that "not idle" for input only once the notification is older than its timeout
# and a margin, so the minutes before the first `idled` hold input only if this test was slower than
# that. Two more bytes after it, the minutes are wholly idle.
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

# A film evening: a player holds an idle inhibitor and nobody touches keys or mouse. The
# notification follows input alone, so the minutes hold no input.
film() { send I && send H && send I; }
phase "film" film
expect "film" $PcAn $PcAn $((PcAn | Eingabe))
phase "film goes on" true
expect "film goes on" $PcAn
send U

# Input again, then the compositor crashes (killed; its socket file stays) while the notification is
# not idle: the minute in progress may still hold input, the minutes after it only PcAn, and the
# program goes on.
send R
end_compositor() {
  kill -KILL "$compositor_pid"
  wait "$compositor_pid" || true
  exec 7>&-
}
phase "compositor gone" end_compositor
expect "compositor gone" $PcAn $((PcAn | Eingabe))
kill -0 "$PROG_PID" || fail "the program ended with the compositor"
phase "after the compositor" true
expect "after the compositor" $PcAn

# The compositor starts again (removing its predecessor's socket file first, as a compositor's start
# does). The program connects again by itself, within about a minute of its clock.
prog_before=$(program_child "$PROG_PID")  # the program itself, under its crash watcher
rm -f "$XDG_RUNTIME_DIR/wayland-brv"
start_compositor 2
wait_until 20 "the program's idle notification on the new compositor" one_notification
# The new notification was "not idle" until this I; the test noticed it only by polling, which may
# take longer than the program's start period, so the minute in progress may hold input. Two bytes
# later the minutes are wholly idle.
send I
back_from=$(($(nonzero_count "$LOGF") + 2))
wait_until 30 "two minute bytes after the new notification's idled" count_at_least $back_from
SEEN=$(nonzero_count "$LOGF")
phase "compositor back, idle" true
expect "compositor back, idle" $PcAn
input_again() { send R && send I; }
phase "input after the return" input_again
expect "input after the return" $PcAn $((PcAn | Eingabe))
[ "$(printf '%s\n' "${VALUES[@]}" | grep -c "^$((PcAn | Eingabe))$")" = 1 ] ||
  fail "input after the return must set value 8 in one minute: ${VALUES[*]}"
[ "$(program_child "$PROG_PID")" = "$prog_before" ] && kill -0 "$prog_before" || fail "the program was not the same process"

stop_program
[ "$PROG_RC" = 0 ] || fail "exit status $PROG_RC"
pass "the program ends normally"
