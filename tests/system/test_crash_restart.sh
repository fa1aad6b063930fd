#!/usr/bin/env bash
# A crash never ends the recording. The program runs as the child of a small watcher (the process
# that was started); the test sends the child the signals a fault in Qt ends it with:
#   1. SIGSEGV, then SIGABRT (clock ten times faster): each time a new child records on within a
#      minute of the program's clock, every byte written before keeps its flags, the panel shows
#      one icon, the second start's channel answers again and the lock still turns a second start
#      away; SIGTERM to the watcher then ends both, without a restart and with status 0;
#   2. a crash loop (real clock): six crashes, each as soon as the new child is up: the sixth
#      within ten minutes makes the watcher give up with the crash's status and leave its note;
#   3. the next start tells in German that Brenvolat was stopped after repeated
#      crashes, once; kill -9 of its watcher ends its program too.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
LOGF=$(year_file 2026)

not_running() { ! kill -0 "$1" 2>/dev/null; }
# The child under the watcher, when it is another than $1.
new_child() {
  local c
  c=$(pgrep -P "$watcher" -x brenvolat) && [ "$c" != "$1" ]
}
# One icon in the panel, and another than $1 (the crashed child's).
new_single_icon() { [ "$(tray_icon_count)" = 1 ] && [ "$(tray_icons)" != "$1" ]; }
# The second start's channel takes a connection (the socket file of a crashed child refuses it).
channel_answers() {
  python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.settimeout(1); s.connect(sys.argv[1])' \
    "$channel" 2>/dev/null
}
restarts() { grep -c "und wird neu gestartet" "$WORK/brenvolat.err" || true; }

# crash SIGNAL: sends the child SIGNAL, waits for the new child and its icon; sets CHILD and
# UP_MS (kill to the new icon in the panel, real time).
crash() {
  local sig=$1 old=$CHILD icon t0
  icon=$(tray_icons)
  t0=$(date +%s%N)
  kill -"$sig" "$old"
  wait_until 30 "a new program process after $sig" new_child "$old"
  CHILD=$(program_child "$watcher")
  wait_until 30 "the new child's icon after $sig" new_single_icon "$icon"
  UP_MS=$((($(date +%s%N) - t0) / 1000000))
}

# --- 1. SIGSEGV and SIGABRT: recording goes on ------------------------------------------------
FAKE='@2026-06-15 10:00:02 x10' start_program
watcher=$PROG_PID
CHILD=$(program_child "$watcher")
wait_until 20 "the program's icon in the panel" one_icon
wait_until 30 "two minute bytes" count_at_least 2
channel=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s | head -n1)
[ -n "$channel" ] && channel_answers || fail "no instance channel answers in $XDG_RUNTIME_DIR"

n=0
for sig in SEGV ABRT; do
  n=$((n + 1))
  nonzero_bytes "$LOGF" >"$WORK/before.$sig"
  before=$(wc -l <"$WORK/before.$sig")
  crash "$sig"
  wait_until 30 "two minute bytes after SIG$sig" count_at_least $((before + 2))
  kill -0 "$watcher" || fail "the watcher ended"
  [ "$(restarts)" = "$n" ] || fail "SIG$sig: expected $n restart lines on stderr, found $(restarts)"
  grep -q "Das Programm ist abgestürzt (SIG$sig) und wird neu gestartet" "$WORK/brenvolat.err" ||
    fail "SIG$sig: the restart was not told on stderr"
  # Nothing written before the crash lost a flag.
  while read -r off v; do
    now=$(byte_at "$LOGF" "$off")
    [ $((now & v)) = "$v" ] || fail "SIG$sig: the byte at $off was $v before the crash and is $now now"
  done <"$WORK/before.$sig"
  # The minutes from the first to the last recorded one: at most the minute in progress at the
  # crash is without flags (the restart's first tick writes the minute before it).
  gaps=$(nonzero_bytes "$LOGF" | awk 'NR > 1 { g += $1 - prev - 1 } { prev = $1 } END { print g + 0 }')
  [ "$gaps" -le "$n" ] || fail "SIG$sig: $gaps minutes without flags between recorded minutes"
  sleep 1
  one_icon || fail "SIG$sig: $(tray_icon_count) icons in the panel"
  channel_answers || fail "SIG$sig: the restarted program's channel does not answer"
  rc=0
  timeout 5 unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/second.err" || rc=$?
  [ "$rc" = 0 ] || fail "SIG$sig: a second start exited with $rc"
  [ "$(program_child "$watcher")" = "$CHILD" ] || fail "SIG$sig: the second start changed the running program"
  pass "SIG$sig: a new program records on (up with its icon $UP_MS ms after the kill, clock x10), nothing written is lost, $gaps minutes without flags in all, one icon, channel and lock hold"
done

stop_program "$watcher"
[ "$PROG_RC" = 0 ] || fail "SIGTERM to the watcher: exit status $PROG_RC, expected 0"
kill -0 "$CHILD" 2>/dev/null && fail "the program still runs after SIGTERM to the watcher"
[ "$(restarts)" = 2 ] || fail "SIGTERM led to a restart"
[ ! -e "$PROG_DIR/.brenvolat-angehalten" ] || fail "a note was left after a normal end"
pass "SIGTERM to the watcher ends the program with it, status 0, no restart"

# --- 2. A crash loop -------------------------------------------------------------------------
start_program loop
watcher=$PROG_PID
CHILD=$(program_child "$watcher")
wait_until 20 "the program's icon in the panel" one_icon
times=()
for i in 1 2 3 4 5; do
  crash SEGV
  times+=("$UP_MS")
done
t0=$(date +%s%N)
kill -SEGV "$CHILD"
for _ in $(seq 100); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && fail "the watcher still runs after the sixth crash"
rc=0
wait "$watcher" || rc=$?
[ "$rc" = $((128 + 11)) ] || fail "the watcher gave up with status $rc, expected 139 (the crash's SIGSEGV)"
kill -0 "$CHILD" 2>/dev/null && fail "the last child still runs after the watcher gave up"
grep -q "6 Abstürze innerhalb von 10 Minuten - das Programm wird nicht mehr neu gestartet" "$WORK/loop.err" ||
  fail "the give-up was not told on stderr"
note=$PROG_DIR/.brenvolat-angehalten
[ -f "$note" ] || fail "no note left in the program's folder"
[ "$(stat -c %a "$note")" = 600 ] || fail "the note has mode $(stat -c %a "$note")"
wait_until 10 "the icon to leave the panel" test "$(tray_icon_count)" = 0
pass "six crashes in quick succession: five restarts (up again after ${times[*]} ms, real clock), then the watcher gives up with 139 and leaves its note"

# --- 3. The next start tells ---------------------------------------------------------------------
start_program next
CHILD=$(program_child "$PROG_PID")
wait_until 20 "the program's icon in the panel" one_icon
said() { grep -q "Brenvolat wurde am [0-9.]* um [0-9:]* Uhr nach 6 Abstürzen innerhalb von 10 Minuten angehalten" "$WORK/next.err"; }
wait_until 10 "the note on stderr" said
[ ! -e "$note" ] || fail "the note is still there after it was told"
# kill -9 of the watcher takes the program with it (it is sent SIGTERM and ends cleanly).
kill -KILL "$PROG_PID"
wait "$PROG_PID" 2>/dev/null || true
wait_until 10 "the program to end with its killed watcher" not_running "$CHILD"
start_program again
program_child "$PROG_PID" >/dev/null
wait_until 20 "the program's icon in the panel" one_icon
stop_program
grep -q "angehalten" "$WORK/again.err" && fail "the note was told twice"
pass "kill -9 of the watcher ends the program with it; the next start says: $(grep -o 'Brenvolat wurde am.*' "$WORK/next.err")"
