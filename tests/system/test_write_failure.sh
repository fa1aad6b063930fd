#!/usr/bin/env bash
# A year log file that cannot be written (a folder stands in its place) does not end the
# recorder: it says so once, keeps the minutes and writes all of them once writing works again.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
xdotool mousemove 0 500
logf=$(year_file 2026)
first=$(minute_of_year '2026-06-15 09:59')
mkdir "$logf"

failure_said() { grep -q "kann nicht in die Datei" "$WORK/brenvolat.err"; }
recovery_said() { grep -q "wieder gespeichert" "$WORK/brenvolat.err"; }
is_file() { [ -f "$logf" ]; }

# Twenty times faster: a minute passes in 3 s.
FAKE='@2026-06-15 10:00:20 x20' start_program
wait_until 15 "the message about the failed write" failure_said
sleep 4  # the write of the next minute fails as well
kill -0 "$PROG_PID" 2>/dev/null || fail "the recorder ended after a failed write"
rmdir "$logf"
wait_until 15 "the year log file to be created once writing works" is_file
wait_until 15 "the message that writing works again" recovery_said
kill -0 "$PROG_PID" 2>/dev/null || fail "the recorder ended"

[ "$(grep -c "kann nicht in die Datei" "$WORK/brenvolat.err")" = 1 ] ||
  fail "the failure should be told once, stderr:
$(cat "$WORK/brenvolat.err")"
mapfile -t rows < <(nonzero_bytes "$logf")
[ "${#rows[@]}" -ge 3 ] || fail "expected at least three minutes (two kept while failing), got '${rows[*]}'"
expect=$first
for r in "${rows[@]}"; do
  read -r off val <<<"$r"
  [ "$off" = "$expect" ] || fail "minutes missing: expected offset $expect, found '$r' in '${rows[*]}'"
  [ "$val" = "$PcAn" ] || fail "byte at $off is $val, expected $PcAn"
  expect=$((expect + 1))
done
pass "after the failure all ${#rows[@]} minutes from 09:59 on are written, none lost"

stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
