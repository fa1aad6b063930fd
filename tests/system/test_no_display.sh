#!/usr/bin/env bash
# Without any graphical session the program says so in one line on stderr and records what it
# can without one: computer on, and online when the machine has a default route.
source "$(dirname "$0")/lib.sh"

logf=$(year_file 2026)
first=$(minute_of_year '2026-06-15 09:59')

# start function, expected byte
for row in "start_program $PcAn" "start_program_online $((PcAn | Online))"; do
  read -r starter byte <<<"$row"
  rm -f "$logf"
  FAKE='@2026-06-15 10:00:20 x10' "$starter" nodisplay
  # The first tick writes 09:59; the byte of 10:00 follows at 10:01.
  wait_until 20 "$starter: the byte of 10:00" byte_set "$logf" $((first + 1))
  kill -0 "$PROG_PID" 2>/dev/null || fail "$starter: the program ended without a display"
  got=$(nonzero_bytes "$logf" | tr '\n' ' ')
  expected="$first $byte $((first + 1)) $byte "
  [ "$got" = "$expected" ] || fail "$starter: non-zero bytes (offset value) '$got', expected '$expected'"
  stop_program
  [ "$PROG_RC" = 0 ] || fail "$starter: exit status $PROG_RC after SIGTERM, expected 0"
  lines=$(wc -l <"$WORK/nodisplay.err")
  [ "$lines" = 1 ] && grep -q "Keine grafische Sitzung gefunden" "$WORK/nodisplay.err" ||
    fail "$starter: stderr should be one line about the missing graphical session, got:
$(cat "$WORK/nodisplay.err")"
  pass "$starter: no display: one line on stderr, minutes recorded as $byte, exit 0 on SIGTERM"
done
