#!/usr/bin/env bash
# Midnight of 31 December with an accelerated clock: the byte of 23:59 goes into the old year's
# file at its last offset; the new year's file is created only at 00:01, for the byte of minute 0.
source "$(dirname "$0")/lib.sh"

start_x
start_tray
xdotool mousemove 0 500  # no pointer movement is seen at all: every byte is exactly PcAn

# old year, new year, offset of 23:59 on 31 December (common year, leap year)
for row in "2026 2027 525599" "2028 2029 527039"; do
  read -r old new last <<<"$row"
  oldf=$(year_file "$old")
  newf=$(year_file "$new")
  rm -f "$PROG_DIR"/Brvo_*.log

  FAKE="@$old-12-31 23:59:20 x10" start_program
  wait_until 30 "byte of 23:59 at offset $last of $(basename "$oldf")" byte_set "$oldf" "$last"
  [ ! -e "$newf" ] || fail "$(basename "$newf") exists during minute 0 of $new; it must be created at 00:01"
  [ "$(stat -c %s "$oldf")" = 555555 ] || fail "$(basename "$oldf") is $(stat -c %s "$oldf") bytes, expected 555555"
  got=$(nonzero_bytes "$oldf" | tr '\n' ' ')
  expected="$((last - 1)) $PcAn $last $PcAn "
  [ "$got" = "$expected" ] || fail "$old: non-zero bytes (offset value) of $(basename "$oldf") are '$got', expected '$expected'"
  pass "$old: 23:58 and 23:59 written at offsets $((last - 1)) and $last, nothing after"

  wait_until 30 "byte of minute 0 in $(basename "$newf")" byte_set "$newf" 0
  [ "$(stat -c %s "$newf")" = 555555 ] || fail "$(basename "$newf") is $(stat -c %s "$newf") bytes, expected 555555"
  got=$(nonzero_bytes "$newf" | tr '\n' ' ')
  [ "$got" = "0 $PcAn " ] || fail "$new: non-zero bytes of $(basename "$newf") are '$got', expected '0 $PcAn '"
  got=$(nonzero_bytes "$oldf" | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "$old: $(basename "$oldf") changed after the year's end: '$got'"
  pass "$new: file created at 00:01 with 555555 bytes, minute 0 at offset 0"

  stop_program
  [ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
done
