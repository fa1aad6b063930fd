#!/usr/bin/env bash
# The wall clock jumps while the program runs: forward by two days (a resume after suspend), then
# back by one hour. The minutes jumped over stay 0, nothing written before is lost and the minutes
# after each jump are recorded. libfaketime reads the clock's offset from a file that the test
# rewrites; the wall clock runs ten times fast, the program's timer at real speed (a tick every 30
# seconds of the program's clock), so that the jumps do not touch its timer.
source "$(dirname "$0")/lib.sh"

rc=$WORK/faketime.rc
offset=0
write_offset() { if [ "$offset" -lt 0 ]; then echo "$offset x10"; else echo "+$offset x10"; fi >"$rc"; }
offset_to() { offset=$(($(date -u -d "$1" +%s) - $(date +%s))); write_offset; }
offset_by() { offset=$((offset + $1)); write_offset; }  # SECONDS more, the speed kept
f=$(year_file 2026)
minute() { minute_of_year "2026-06-$1"; }
all_set() {  # all_set FROM TO: every minute offset from FROM to TO holds flags
  local m
  for ((m = $1; m <= $2; m++)); do byte_set "$f" "$m" || return 1; done
}
none_set() {
  local n
  n=$(nonzero_bytes "$f" | awk -v a="$1" -v b="$2" '$1 >= a && $1 <= b' | wc -l)
  [ "$n" = 0 ]
}

offset_to '2026-06-15 10:00:05'
env LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$rc" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
  unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/brenvolat.err" &
PROG_PID=$!
_STARTED+=("$PROG_PID")
wait_until 90 "10:00 to 10:02 recorded" all_set "$(minute '15 10:00')" "$(minute '15 10:02')"
cp "$f" "$WORK/before-forward"

offset_by $((2 * 86400))  # two days later: 17 June, about 10:03
wait_until 90 "17 June 10:05 to 10:07 recorded" all_set "$(minute '17 10:05')" "$(minute '17 10:07')"
none_set "$(minute '15 10:05')" "$(minute '17 10:02')" || fail "minutes of the two days jumped over hold flags"
while read -r off val; do
  [ $(($(byte_at "$f" "$off") & val)) = "$val" ] || fail "byte $off lost its flags $val after the jump forward"
done < <(nonzero_bytes "$WORK/before-forward")
pass "forward by two days: the days in between stay 0, everything before is kept, the new minutes are recorded"

cp "$f" "$WORK/before-back"
offset_by -3600  # back one hour: 17 June, about 09:08
wait_until 90 "17 June 09:09 to 09:11 recorded" all_set "$(minute '17 09:09')" "$(minute '17 09:11')"
while read -r off val; do
  [ $(($(byte_at "$f" "$off") & val)) = "$val" ] || fail "byte $off lost its flags $val after the jump back"
done < <(nonzero_bytes "$WORK/before-back")
none_set "$(minute '17 08:00')" "$(minute '17 09:07')" || fail "minutes before the jump back's target hold flags"
pass "back by one hour: the minutes after the jump are recorded, nothing written before is lost"

stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
