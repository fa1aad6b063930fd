#!/usr/bin/env bash
# Power cut: a new year file is written and synced under its temporary name, linked into place,
# and then its folder is synced, so the name survives a power cut as well as the contents. The
# real program's calls are watched with strace as it creates the current year's file at start-up
# and the new year's file at 00:01 of 1 January.
source "$(dirname "$0")/lib.sh"

# -ff: one log per thread, so no call is split by another thread's.
strace -ff -o "$WORK/strace" -e trace=openat,fsync,link,linkat,unlink,unlinkat \
  -E LD_PRELOAD="$FAKETIME_LIB" -E FAKETIME="@2026-12-31 23:59:40 x10" "$PROG_DIR/brenvolat" 2>"$WORK/brenvolat.err" &
tracer=$!
_STARTED+=("$tracer")
wait_until 60 "the 2027 file" test -s "$(year_file 2027)"
sleep 1
not_traced() { ! kill -0 "$tracer" 2>/dev/null; }
pid=$(pgrep -P "$tracer" -x brenvolat) || fail "no program under strace"
kill -TERM "$pid"
wait_until 30 "the traced program to end" not_traced
wait "$tracer" || true

# The order of the calls for each file: fsync of the temporary file, link, unlink of the
# temporary name, open of the folder, fsync of the folder's descriptor.
for y in 26 27; do
  awk -v name="Brvo_$y.log" -v dir="$PROG_DIR" '
    /^openat\(/ && index($0, "\"" dir "/" name ".") { match($0, /= [0-9]+$/); tmpfd = substr($0, RSTART + 2); step = 1; next }
    step == 1 && $0 ~ "^fsync\\(" tmpfd "\\)" && / = 0$/ { step = 2; next }
    step == 2 && /^link(at)?\(/ && index($0, "\"" dir "/" name "\"") && / = 0$/ { step = 3; next }
    step == 3 && /^unlink(at)?\(/ && index($0, name ".") { step = 4; next }
    step == 4 && /^openat\(/ && index($0, "\"" dir "\"") && /O_DIRECTORY/ { match($0, /= [0-9]+$/); dirfd = substr($0, RSTART + 2); step = 5; next }
    step == 5 && $0 ~ "^fsync\\(" dirfd "\\)" && / = 0$/ { step = 6; exit }
    END { exit step != 6 }' "$(grep -l "Brvo_$y.log" "$WORK"/strace.* | head -1)" ||
    fail "Brvo_$y.log: no sync of the temporary file, link and sync of the folder in that order:
$(grep -hE "Brvo_$y|fsync" "$WORK"/strace.* | head -20)"
done
pass "Brvo_26.log at start-up and Brvo_27.log at 00:01: the file synced, linked, then its folder synced"
