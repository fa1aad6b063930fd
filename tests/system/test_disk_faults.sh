#!/usr/bin/env bash
# The program folder on a small tmpfs in a private mount namespace, with an accelerated clock
# across New Year:
#   - the disk filled to the last byte: writes into the existing year file go on; the new year's
#     file cannot be created, which is told once; its minutes wait in memory and are all written
#     once space is freed (the time from freeing to recovery is printed);
#   - the folder read-only; the year file deleted; a dangling link in the file's place:
#     the recorder keeps running, tells each once in German and writes every kept minute;
#   - a start while the folder, which holds year files, is read-only: the program records there all
#     the same (not in $XDG_DATA_HOME/brenvolat/), tells the failure once and writes the kept
#     minutes once the folder can be written again.
# The test runs itself in a mount namespace of its own, so its mounts vanish with it.
if [ -z "${BRV_PRIVATE_MOUNTS:-}" ]; then
  exec unshare -m --propagation private env BRV_PRIVATE_MOUNTS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

disk=$WORK/disk
mkdir "$disk"
# The program lives in its folder; a copy without debug sections keeps the file system small.
size_kb=$(($(stat -c %s "$BRV_BIN") / 1024 + 2048))
mount -t tmpfs -o "size=${size_kb}k,mode=700" brv-test "$disk"
trap 'rc=$?; set +e; umount -l "$disk"; (exit $rc); _cleanup' EXIT
strip -o "$disk/brenvolat" "$BRV_BIN" 2>/dev/null || cp "$BRV_BIN" "$disk/brenvolat"
PROG_DIR=$disk
f26=$(year_file 2026)
f27=$(year_file 2027)
told() { grep -c "$1" "$WORK/brenvolat.err" || true; }
failures() { told "kann nicht in die Datei"; }
recoveries() { told "wieder gespeichert"; }
at_least() { [ "$($1)" -ge "$2" ]; }
leftovers() { find "$disk" -maxdepth 1 -name 'Brvo_*.log.*' -printf '%f\n'; }

# The minutes of the 2027 file from its first written minute to its last, all with flags.
contiguous_2027() {
  local rows first last
  mapfile -t rows < <(nonzero_bytes "$f27" | awk '{print $1}')
  [ ${#rows[@]} -gt 0 ] || fail "nothing written into the 2027 file"
  first=${rows[0]} last=${rows[${#rows[@]} - 1]}
  [ $((last - first + 1)) = ${#rows[@]} ] || fail "$1: minutes missing between $first and $last: ${rows[*]}"
  [ "$(stat -c %s "$f27")" = 555555 ] || fail "$1: the 2027 file is $(stat -c %s "$f27") bytes"
  echo "$first $last"
}
# Waits until the 2027 file holds a minute later than $1.
written_after() { local l; l=$(nonzero_bytes "$f27" | awk 'END {print $1}'); [ -n "$l" ] && [ "$l" -gt "$1" ]; }

FAKE='@2026-12-31 23:57:40 x10' start_program
wait_until 60 "the byte of 23:57" byte_set "$f26" "$(minute_of_year '2026-12-31 23:57')"

# --- Full disk --------------------------------------------------------------------------------
dd if=/dev/zero of="$disk/filler" bs=4k status=none 2>/dev/null || true
if printf x >>"$disk/filler" 2>/dev/null; then fail "the file system is not full"; fi
[ "$(df --output=avail -B1 "$disk" | tail -1 | tr -d ' ')" = 0 ] || fail "space left on the filled disk"
wait_until 60 "23:59 written into the existing file on the full disk" byte_set "$f26" 525599
wait_until 60 "the failure to create the 2027 file" at_least failures 1
grep -q "Brvo_27.log geschrieben werden (No space left on device)" "$WORK/brenvolat.err" || fail "the message does not name the file and the cause"
sleep 15  # two and a half minutes of the program's clock: each fails again, silently
kill -0 "$PROG_PID" || fail "the recorder ended on the full disk"
[ "$(failures)" = 1 ] || fail "the full disk was told $(failures) times"
[ ! -e "$f27" ] && [ -z "$(leftovers)" ] || fail "a part of the 2027 file was left: $(ls "$disk")"
rm "$disk/filler"
freed=$(date +%s.%N)
wait_until 60 "writing to work again once space is freed" at_least recoveries 1
recovered=$(date +%s.%N)
contiguous_2027 "full disk" >"$WORK/range"
read -r first last <"$WORK/range"
[ "$first" = 0 ] || fail "the minutes of 2027 from 00:00 on are not all written (first $first)"
[ "$last" -ge 3 ] || fail "the minutes kept in memory are missing (last $last)"
pass "full disk: old file written on, failure told once, $((last + 1)) minutes of 2027 written" \
  "$(awk -v a="$freed" -v b="$recovered" 'BEGIN { printf "%.1f", b - a }') s after space was freed"

# --- Read-only folder ---------------------------------------------------------------------------
mount -o remount,ro "$disk"
wait_until 60 "the failure on the read-only folder" at_least failures 2
grep -q "geschrieben werden (Read-only file system)" "$WORK/brenvolat.err" || fail "the read-only folder is not named as the cause"
sleep 12
[ "$(failures)" = 2 ] || fail "the read-only folder was told $(failures) times"
mount -o remount,rw "$disk"
wait_until 60 "writing to work again in the writable folder" at_least recoveries 2
contiguous_2027 "read-only folder" >"$WORK/range"
read -r first last <"$WORK/range"
pass "read-only folder: told once, all minutes up to $last written afterwards"

# --- Year file deleted while the program runs -------------------------------------------------
rm "$f27"
gone=$last
wait_until 60 "the message that the file vanished" at_least "told verschwunden" 1
wait_until 60 "the file to be written again" written_after "$gone"
sleep 7
[ "$(told verschwunden)" = 1 ] && [ "$(failures)" = 2 ] || fail "the deletion was told $(told verschwunden) times"
contiguous_2027 "deleted file" >"$WORK/range"
read -r first last <"$WORK/range"
pass "deleted file: told once, created anew, minutes $first to $last written"

# --- A dangling link in the file's place ------------------------------------------------------
ln -s "$disk/nirgends/Brvo_27.log" "$disk/link.tmp"
mv -T "$disk/link.tmp" "$f27"
wait_until 60 "the failure on the dangling link" at_least failures 3
sleep 12
[ "$(failures)" = 3 ] || fail "the dangling link was told $(failures) times"
kill -0 "$PROG_PID" || fail "the recorder ended"
rm "$f27"
wait_until 60 "writing to work again once the link is gone" at_least recoveries 3
contiguous_2027 "dangling link" >"$WORK/range"
read -r first last <"$WORK/range"
[ $((last - first)) -ge 3 ] || fail "the minutes kept while the link was there are missing ($first to $last)"
pass "dangling link: told once, the $((last - first + 1)) minutes kept meanwhile written once it was gone"

stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
[ -z "$(leftovers)" ] || fail "temporary files left: $(leftovers)"

# --- A start while the folder with the year files is read-only ---------------------------------
# The history lies here: a new year's file that cannot be made at start is a write failure like any
# other, not a reason to record into the per-user folder instead.
f28=$(year_file 2028)
export XDG_DATA_HOME=$WORK/share
mount -o remount,ro "$disk"
FAKE='@2028-03-01 09:00:10 x10' start_program
wait_until 60 "the failure to create the 2028 file at start" at_least failures 1
grep -q "Brvo_28.log geschrieben werden (Read-only file system)" "$WORK/brenvolat.err" ||
  fail "the start-up failure does not name the file in the program folder and the cause"
sleep 12  # two minutes of the program's clock, kept in memory
[ "$(failures)" = 1 ] || fail "the read-only folder at start was told $(failures) times"
[ ! -e "$XDG_DATA_HOME/brenvolat" ] || fail "the program recorded into $XDG_DATA_HOME/brenvolat instead"
kill -0 "$PROG_PID" || fail "the recorder ended in the read-only folder"
mount -o remount,rw "$disk"
wait_until 60 "writing to work again once the folder is writable" at_least recoveries 1
rows=$(nonzero_bytes "$f28" | awk '{print $1}' | tr '\n' ' ')
first=$(minute_of_year '2028-03-01 08:59')
read -r -a written <<<"$rows"
[ "${written[0]}" = "$first" ] || fail "the kept minutes do not begin at 08:59 (minute $first): $rows"
[ $((written[${#written[@]} - 1] - first + 1)) = ${#written[@]} ] && [ ${#written[@]} -ge 3 ] ||
  fail "kept minutes missing in the 2028 file: $rows"
[ ! -e "$XDG_DATA_HOME/brenvolat" ] || fail "the program recorded into $XDG_DATA_HOME/brenvolat after all"
pass "read-only at start: recorded on in the program folder, told once, ${#written[@]} kept minutes written"

stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
