#!/usr/bin/env bash
# Real input through the X server, on an accelerated clock (a minute passes in 2 s): each action
# must set its flag in exactly the minutes it happened in, and nothing else may set a flag.
# Every phase waits for two more minute bytes: the action lands in the first or the second of
# them, depending on whether the write of the minute in progress came just before it.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
# The pointer away from x 0: the first tick takes its position as the reference, not as a move.
xdotool mousemove 640 500
FAKE='@2026-06-15 10:00:20 x30' start_program
LOGF=$(year_file 2026)


SEEN=0
# expect_once NAME VALUE: exactly one byte of the phase is VALUE, all others are PcAn alone.
expect_once() {
  local hits=0 v
  for v in "${VALUES[@]}"; do
    if [ "$v" = "$2" ]; then
      hits=$((hits + 1))
    elif [ "$v" != "$PcAn" ]; then
      fail "$1: unexpected byte $v among '${VALUES[*]}'"
    fi
  done
  [ "$hits" = 1 ] || fail "$1: expected one byte $2 among '${VALUES[*]}', found $hits"
  pass "$1 sets its flag in one minute: ${VALUES[*]}"
}
# expect_none NAME: every byte of the phase is PcAn alone.
expect_none() {
  local v
  for v in "${VALUES[@]}"; do
    [ "$v" = "$PcAn" ] || fail "$1: byte $v among '${VALUES[*]}', expected only $PcAn"
  done
  pass "$1 sets no flag: ${VALUES[*]}"
}

# The control: minutes with no input at all, the first one written by the first tick (no mouse
# flag, although the pointer does not stand at 0).
phase "no input" true
expect_none "no input"

phase "key press" xdotool key a
expect_once "key press" $((PcAn | Taste))

# Another program holds the keyboard and the pointer (an open menu, a password prompt): a key
# typed then still counts.
grab_helper=${BRV_GRAB_INPUT:-$(dirname "$BRV_BIN")/tests/grab_input}
[ -x "$grab_helper" ] || fail "grab helper not built: $grab_helper"
"$grab_helper" >"$WORK/grab.out" 2>"$WORK/grab.err" &
grab_pid=$!
_STARTED+=("$grab_pid")
grab_held() { grep -q grabbed "$WORK/grab.out"; }
wait_until 10 "the helper's keyboard and pointer grab" grab_held
phase "key press during another program's grab" xdotool key a
expect_once "key press during another program's grab" $((PcAn | Taste))
kill "$grab_pid"
wait "$grab_pid" 2>/dev/null || true

phase "vertical pointer move" xdotool mousemove_relative -- 0 40
expect_none "vertical pointer move"

phase "horizontal pointer move" xdotool mousemove_relative -- 40 0
expect_once "horizontal pointer move" $((PcAn | Maus))

phase "main button click" xdotool click 1
expect_none "main button click"

phase "extra button click" xdotool click 8
expect_once "extra button click" $((PcAn | Taste))

# A key held down counts in every minute it is down, not only in the one of the press.
phase "key held down" xdotool keydown shift
for v in "${VALUES[@]}"; do
  [ "$v" = $((PcAn | Taste)) ] || fail "key held down: byte $v among '${VALUES[*]}', expected all $((PcAn | Taste))"
done
pass "key held down sets the key flag in every minute: ${VALUES[*]}"
phase "key released" xdotool keyup shift
[ "${VALUES[-1]}" = "$PcAn" ] || fail "key released: the last byte is ${VALUES[-1]}, expected $PcAn"
pass "key released: the flag stops"

stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
