#!/usr/bin/env bash
# The working-time window in the real program: Ctrl+A in the month window opens it for the shown
# month; "&Drucken" gives one page on the default printer (a cups-pdf queue of the test's own
# scheduler) with the example day's figures; the report's CSV of the same month has the same figures.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
REPORT=$(dirname "$BRV_BIN")/brenvolat-report
[ -x "$REPORT" ] || fail "no brenvolat-report beside $BRV_BIN"

# Monday 2 March 2026 (day 61): input 08:03-11:59 and 12:45-16:46 (computer on and key, 48).
logf=$(new_year_file 2026)
put_bytes "$logf" $((60 * 1440 + 8 * 60 + 3)) 237 $((PcAn + Taste))
put_bytes "$logf" $((60 * 1440 + 12 * 60 + 45)) 242 $((PcAn + Taste))
# A Soll of 8:00 on working days, in the settings file both the window and the report read.
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME/brenvolat"
printf '[Arbeitszeit]\nSoll=8:00\n' >"$XDG_CONFIG_HOME/brenvolat/brenvolat.ini"

start_x
start_tray
start_wm
# A file queue keeps the page's text as Qt wrote it (cups-pdf's Ghostscript pass would lose it).
out_pdf=$CUPS_OUT/page.pdf
default_file_queue brvfile "$out_pdf"

FAKE='@2026-03-10 09:00:20' start_program
wait_until 15 "the program's icon in the panel" one_icon
open_month_window
month=$MONTH
xdotool windowactivate --sync "$month"

# --- Ctrl+A: the working-time window of March 2026 ------------------------------------------------
az_id() { xdotool search --onlyvisible --name '^Brenvolat - Arbeitszeit März 2026$' 2>/dev/null | head -n1; }
az_shown() { [ -n "$(az_id)" ]; }
start_ns=$(date +%s%N)
xdotool key ctrl+a
wait_until 10 "the working-time window after Ctrl+A" az_shown
shown_ms=$((($(date +%s%N) - start_ns) / 1000000))
az=$(az_id)
eval "$(xdotool getwindowgeometry --shell "$az")"  # X, Y, WIDTH, HEIGHT
# The five buttons stand in one row where the font lets them, else in two (31 pixels more).
[ "$WIDTH" = 520 ] && { [ "$HEIGHT" = 704 ] || [ "$HEIGHT" = 735 ]; } ||
  fail "working-time window ${WIDTH}x$HEIGHT px, expected 520x704 (or 520x735 with two button rows)"
# Saturday 7 March's row (top 1275 + 6 * 225 twips) is light cyan, Monday 2 March's white.
import -window root "$WORK/shot.png"
colour_at() {
  /usr/bin/convert "$WORK/shot.png" -format \
    "%[fx:int(255*p{$((X + $1 / 15)),$((Y + $2 / 15))}.r)],%[fx:int(255*p{$((X + $1 / 15)),$((Y + $2 / 15))}.g)],%[fx:int(255*p{$((X + $1 / 15)),$((Y + $2 / 15))}.b)]" info:
}
[ "$(colour_at 180 $((1275 + 6 * 225 + 60)))" = 0,255,255 ] || fail "Saturday's row is not light cyan"
[ "$(colour_at 180 $((1275 + 1 * 225 + 60)))" = 255,255,255 ] || fail "Monday's row is not white"
pass "Ctrl+A opens the working-time window of the shown month (${shown_ms} ms to the window shown)"

# --- "&Drucken" (150, 10035; 1400 x 375) -----------------------------------------------------------
pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
xdotool mousemove --window "$az" $(((150 + 700) / 15)) $(((10035 + 187) / 15)) click 1
done_one() { [ "$(completed_jobs)" -ge 1 ] && [ -s "$out_pdf" ]; }
wait_until 60 "the print job to finish" done_one
wait_jobs_done
pdf=$out_pdf
[ "$(pdf_pages "$pdf")" = 1 ] || fail "the printout has $(pdf_pages "$pdf") pages"
pdffonts "$pdf" | grep -q Liberation || fail "the page embeds no Liberation font"
# The page carries its text: the example day's line holds its four figures, Soll and Saldo.
pdftotext -layout "$pdf" "$WORK/page.txt"
grep -E '^ *2\. +Mo +08:03 +16:47 +0:45 +7:59 +8:00 +-0:01' "$WORK/page.txt" >/dev/null ||
  fail "the page has no line '2. Mo 08:03 16:47 0:45 7:59 8:00 -0:01': $(grep -m1 'Mo' "$WORK/page.txt")"
grep -q 'Saldo: -0:01' "$WORK/page.txt" || fail "the page has no balance line"
pass "\"&Drucken\": one page whose text holds 08:03, 16:47, 0:45, 7:59"

# --- The report's CSV for the same month ----------------------------------------------------------
"$REPORT" --arbeitszeit --month 2026-03 --format csv --dir "$PROG_DIR/" >"$WORK/az.csv" 2>"$WORK/az.err" ||
  fail "the report failed: $(cat "$WORK/az.err")"
line=$(grep '^2026-03-02,' "$WORK/az.csv" | tr -d '\r')
[ "$line" = "2026-03-02,08:03,16:47,45,479,480,-1" ] || fail "the report's row for 2 March is '$line'"
# The running program records its own minutes on 10 March (the keys this test types), so the month
# has more working days than the prepared one: the sum row must add up the day rows, whatever they are.
total=$(grep '^Summe,' "$WORK/az.csv" | tr -d '\r')
expected=$(tr -d '\r' <"$WORK/az.csv" | awk -F, '/^2026-/ { p += $4; a += $5; if ($5 != "") { s += $6; d += $7 } }
  END { printf "Summe,,,%d,%d,%d,%d", p, a, s, d }')
[ "$total" = "$expected" ] || fail "the report's sum is '$total', its day rows add up to '$expected'"
pass "the report's CSV has the window's figures for 2 March (08:03, 16:47, 0:45 = 45, 7:59 = 479)"

# --- The day dialog by keys alone: Home, Down (2 March), Enter; half a day of leave; Enter saves ---
xdotool windowactivate --sync "$az"
xdotool key Home Down Return
day_id() { xdotool search --onlyvisible --name '^Brenvolat - Tag 02\.03\.2026$' 2>/dev/null | head -n1; }
day_shown() { [ -n "$(day_id)" ]; }
wait_until 10 "the day dialog of 2 March after Enter" day_shown
xdotool windowactivate --sync "$(day_id)"
xdotool key Down Down Return
entry_written() { grep -qx '2026-03-02 ½ Urlaub' "$PROG_DIR/Arbeitszeit_26.txt" 2>/dev/null; }
wait_until 10 "the entry in Arbeitszeit_26.txt" entry_written
day_gone() { [ -z "$(day_id)" ]; }
wait_until 10 "the day dialog to close after saving" day_gone
pass "the day dialog, worked by keys alone, writes '2026-03-02 ½ Urlaub' into Arbeitszeit_26.txt"

xdotool windowactivate --sync "$az"
xdotool key Escape
az_gone() { [ -z "$(az_id)" ]; }
wait_until 10 "the working-time window to close on Escape" az_gone
pass "Escape closes the working-time window"
stop_program
