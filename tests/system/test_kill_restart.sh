#!/usr/bin/env bash
# kill -9 at any moment, each followed by a restart, with an accelerated clock across New Year:
#   1. kills placed by strace at the dangerous moments: while a year file is being created (at
#      start-up and by the tick at 00:01 of a new year), after its link before the temporary name
#      is removed, and during a minute's write;
#   2. BRV_KILLS kills (default 25; the long run uses 200, see docs/RELIABILITY.md) at random
#      moments, seeded by BRV_SEED, each followed at once by a restart.
# Afterwards: every year file is 555,555 bytes, every byte written before a kill still holds its
# flags, no temporary file is left, no restart was refused (each ended by the kill, not by itself),
# and every minute that holds no flags lies where no program ran (from a kill to the start of the
# next program). The program runs without a display: the files are written the same way.
source "$(dirname "$0")/lib.sh"

kills=${BRV_KILLS:-25}
seed=${BRV_SEED:-$((RANDOM * 32768 + RANDOM))}
speed=10
echo "kills: $kills, seed: $seed (BRV_SEED=$seed repeats the moments)"

leftovers() { find "$PROG_DIR" -maxdepth 1 -name 'Brvo_*.log.*' -printf '%f\n'; }
no_leftovers() { [ -z "$(leftovers)" ]; }

# strace_kill SYSCALL WHEN FAKE: runs the program until its WHEN-th call of SYSCALL, at which strace
# sends it SIGKILL. Fails unless the program died of that kill.
strace_kill() {
  local call=$1 when=$2 fake=$3 pid rc=0
  strace -f -o "$WORK/strace.log" -e trace="$call" -e inject="$call:signal=KILL:when=$when" \
    -E LD_PRELOAD="$FAKETIME_LIB" -E FAKETIME="$fake" "$PROG_DIR/brenvolat" 2>"$WORK/brenvolat.err" &
  pid=$!
  _STARTED+=("$pid")
  { wait_until 120 "the program to be killed at its $when. $call" not_running "$pid"; } 2>/dev/null
  { wait "$pid" || true; } 2>/dev/null
  grep -q "killed by SIGKILL" "$WORK/strace.log" || fail "the program was not killed at its $when. $call:
$(tail -5 "$WORK/strace.log")"
}
# Ended (a zombie waiting to be reaped counts as ended).
not_running() { ! kill -0 "$1" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# run_until DESCRIPTION COMMAND...: the program runs (clock from FAKE) until COMMAND succeeds and is
# then ended cleanly.
run_until() {
  local what=$1
  shift
  start_program
  wait_until 120 "$what" "$@"
  stop_program
  [ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC"
}

f26=$(year_file 2026)
f27=$(year_file 2027)

# --- 1. Kills at the dangerous moments --------------------------------------------------------
# Start-up creates the missing year file: killed at the sync of its temporary file.
strace_kill fsync 1 "@2026-12-31 23:58:00 x$speed"
[ ! -e "$f26" ] || fail "a year file appeared before it was complete"
[ "$(leftovers | wc -l)" = 1 ] || fail "expected one temporary file after the kill, found: $(leftovers)"
stale=$(leftovers)
FAKE="@2026-12-31 23:58:10 x$speed" run_until "the year file after the restart" test -s "$f26"
[ ! -e "$PROG_DIR/$stale" ] || fail "the temporary file $stale of the killed creation was not removed"
grep -q "Unvollständige Datei $stale entfernt" "$WORK/brenvolat.err" || fail "the removal was not told on stderr"
pass "killed while creating the year file: the restart removes $stale and creates the file"

# Killed between the link and the removal of the temporary name: the file is complete. (The
# first unlink of the process is libfaketime's own, at its start.)
rm -f "$f26"
strace_kill unlink 2 "@2026-12-31 23:58:20 x$speed"
[ "$(stat -c %s "$f26")" = 555555 ] || fail "the linked year file is not complete"
[ "$(leftovers | wc -l)" = 1 ] || fail "expected the temporary second name, found: $(leftovers)"
FAKE="@2026-12-31 23:58:25 x$speed" run_until "the second name to be removed" no_leftovers
[ "$(stat -c %s "$f26")" = 555555 ] || fail "removing the second name harmed the year file"
pass "killed after the link: the second name is removed, the file stays whole"

# Killed during a minute's write (after the byte, before its flush), then at New Year while the
# tick at 00:01 creates the new year's file.
strace_kill fdatasync 1 "@2026-12-31 23:58:50 x$speed"
m=$(minute_of_year '2026-12-31 23:57')  # the first tick writes the minute before it
byte_set "$f26" "$m" || fail "the byte written before the kill during its flush is lost"
strace_kill fsync 1 "@2026-12-31 23:59:50 x$speed"
[ ! -e "$f27" ] || fail "the 2027 file appeared although its creation was killed"
[ "$(leftovers)" != "" ] || fail "no temporary file: the kill did not hit the creation of the 2027 file"
byte_set "$f26" 525599 || fail "23:59 was not written into the old year's file before the creation"
FAKE="@2027-01-01 00:01:30 x$speed" run_until "the 2027 file after the restart" test -s "$f27"
no_leftovers || fail "temporary files left after the restart: $(leftovers)"
[ "$(stat -c %s "$f27")" = 555555 ] || fail "the 2027 file is $(stat -c %s "$f27") bytes"
pass "killed during a minute's flush and during the creation of the new year's file at 00:01: all whole"

# --- 2. Random kills, each followed by a restart ---------------------------------------------
rm -f "$PROG_DIR"/Brvo_*.log
mkdir "$WORK/snap"
t0=$(date -u -d '2026-12-31 23:58:30' +%s)
r0=$(date +%s.%N)
fake_now() { awk -v t0="$t0" -v r0="$r0" -v r="$(date +%s.%N)" -v x="$speed" 'BEGIN { printf "%.1f", t0 + (r - r0) * x }'; }
mapfile -t delays < <(awk -v n="$kills" -v s="$seed" 'BEGIN { srand(s); for (i = 0; i < n; i++) printf "%.2f\n", 0.05 + rand() * 4 }')
: >"$WORK/windows"
: >"$WORK/creation_kills"
for ((i = 0; i < kills; i++)); do
  start=$(fake_now)
  FAKE="@$(date -u -d "@${start%.*}" '+%F %T') x$speed" start_program
  [ "$i" -gt 0 ] && echo "$killed $start" >>"$WORK/windows"  # no program ran from the kill to here
  sleep "${delays[i]}"
  killed=$(fake_now)
  kill -KILL "$PROG_PID"
  rc=0
  { wait "$PROG_PID" || rc=$?; } 2>/dev/null  # without the shell's "Killed" line for each
  [ "$rc" = 137 ] || fail "restart $i ended by itself with $rc before the kill (refused or crashed)"
  for f in "$PROG_DIR"/Brvo_??.log; do
    [ -f "$f" ] && nonzero_bytes "$f" | sed "s|^|$(basename "$f") |" >>"$WORK/snap/$i"
  done
  [ -n "$(leftovers)" ] && echo "$i" >>"$WORK/creation_kills"
done
start=$(fake_now)
FAKE="@$(date -u -d "@${start%.*}" '+%F %T') x$speed" start_program
echo "$killed $start" >>"$WORK/windows"
sleep 2
stop_program
[ "$PROG_RC" = 0 ] || fail "the last program exited with $PROG_RC"

no_leftovers || fail "temporary files left: $(leftovers)"
for f in "$PROG_DIR"/Brvo_*.log; do
  [ "$(stat -c %s "$f")" = 555555 ] || fail "$(basename "$f") is $(stat -c %s "$f") bytes, expected 555555"
done
pass "$kills kills: every restart ran until killed, every year file is 555555 bytes, no temporary file left"

# Every byte seen before any kill still holds its flags.
for f in "$PROG_DIR"/Brvo_*.log; do nonzero_bytes "$f" | sed "s|^|$(basename "$f") |"; done >"$WORK/final"
cat "$WORK"/snap/* | awk 'NR == FNR { v[$1 " " $2] = $3; next }
  { have = v[$1 " " $2] + 0; for (b = 16; b <= 128; b *= 2) if (int($3 / b) % 2 && !(int(have / b) % 2)) {
      print "lost: " $0 " now " have; bad = 1; next } }
  END { exit bad }' "$WORK/final" - >"$WORK/lost" || fail "flags written before a kill are gone:
$(head "$WORK/lost")"
pass "every byte written before a kill still holds its flags ($(cat "$WORK"/snap/* | sort -u | wc -l) bytes checked)"

# Minutes without flags between the first and the last recorded minute, in minutes since 1970,
# must each lie in a window from a kill to the next start (with 60 s of start-up allowance).
epoch_minute_base() { echo $(($(date -u -d "20${1:5:2}-01-01" +%s) / 60)); }
while read -r name off _; do
  echo $(($(epoch_minute_base "$name") + off))
done <"$WORK/final" | sort -n >"$WORK/recorded"
awk -v w="$WORK/windows" 'BEGIN { while ((getline l < w) > 0) { split(l, a, " "); n++; lo[n] = int((a[1] - 15) / 60); hi[n] = int((a[2] + 60) / 60) } }
  NR == 1 { prev = $1; first = $1; next }
  { for (z = prev + 1; z < $1; z++) { ok = 0; for (k = 1; k <= n; k++) if (z >= lo[k] && z <= hi[k]) { ok = 1; per[k]++ }
      if (!ok) { print "minute " z " (" z - first " after the first) has no flags although a program ran"; bad = 1 } }
    prev = $1 }
  END { lost = 0; max = 0; for (k = 1; k <= n; k++) { lost += per[k]; if (per[k] > max) max = per[k] }
        printf "%d minutes without flags over %d kills, at most %d at one kill, %d minutes recorded\n", lost, n, max, NR > "/dev/stderr"
        exit bad }' "$WORK/recorded" 2>"$WORK/figures" >"$WORK/gaps" || fail "$(head "$WORK/gaps")"
pass "$(cat "$WORK/figures"); kills that left a temporary file: $(wc -l <"$WORK/creation_kills")"
