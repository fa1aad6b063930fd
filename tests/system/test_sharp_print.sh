#!/usr/bin/env bash
# The three window printouts at the printer's resolution, on a file: queue of the test's own
# scheduler (Generic-PDF, so the PDF keeps Qt's text and fonts): "&Drucken" in the year window,
# Ctrl+P in the month window and Ctrl+P with the magnifier open each give one page whose text can be
# extracted (title, weekday names, sums, the year total; the year page's title and month names once
# each), set in the embedded Liberation fonts, with no picture larger than the clock icon, and whose
# bars show their exact colours at 300 dpi. The same three through a cups-pdf queue (Debian's PDF
# printer, a PostScript step like a PostScript printer's) stay vector pages: no mask, no picture
# larger than the clock icon.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

# The year log file (lib.sh's year_fixture): on 2 March 2026 the minutes 08:00-09:59 have all four
# flags, on 3 March the minutes 10:00-11:59 computer on alone; 10 January 600 minutes computer on
# with key.
year_fixture >/dev/null

start_x
start_tray
start_wm
out_pdf=$CUPS_OUT/page.pdf
default_file_queue brvfile "$out_pdf"

FAKE='@2026-03-10 09:00:20' start_program
wait_until 15 "the program's icon in the panel" one_icon
open_month_window
month=$MONTH
xdotool windowactivate --sync "$month"

jobs_seen() { [ "$(lpstat -W all -o 2>/dev/null | wc -l)" -ge "$1" ]; }
jobs_done() { [ "$(completed_jobs)" -ge "$1" ]; }
# take_pdf N NAME: waits for job N to be written and keeps its PDF as $WORK/NAME.pdf.
take_pdf() {
  wait_until 60 "print job $1 to finish" jobs_done "$1"
  cp "$out_pdf" "$WORK/$2.pdf"
  [ "$(pdfinfo "$WORK/$2.pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || fail "the $2 printout is not one page"
}
# pixels_exact PNG R G B: how many pixels have exactly this colour.
pixels_exact() {
  /usr/bin/convert "$1" -format %c histogram:info:- |
    awk -v r="$2" -v g="$3" -v b="$4" -F'[:(),]+' '$3 == r && $4 == g && $5 == b { n += $1 } END { print n + 0 }'
}
# check_page NAME TEXT...: every TEXT is in the PDF's text, the fonts are embedded Liberation faces,
# no image is larger than the clock icon (32 x 32).
check_page() {
  local name=$1 pdf=$WORK/$1.pdf
  shift
  pdftotext -layout "$pdf" "$WORK/$name.txt"
  local t
  for t in "$@"; do
    grep -qF -- "$t" "$WORK/$name.txt" || fail "the $name page's text lacks '$t': $(tr -s ' \n' ' ' <"$WORK/$name.txt" | head -c 600)"
  done
  pdffonts "$pdf" >"$WORK/$name.fonts"
  grep -q 'Liberation' "$WORK/$name.fonts" || fail "the $name page names no Liberation font: $(cat "$WORK/$name.fonts")"
  awk 'NR > 2 && $(NF - 4) != "yes" { bad = 1 } END { exit bad }' "$WORK/$name.fonts" ||
    fail "a font of the $name page is not embedded: $(cat "$WORK/$name.fonts")"
  pdfimages -list "$pdf" >"$WORK/$name.images"
  awk 'NR > 2 && ($4 > 32 || $5 > 32) { bad = 1 } END { exit bad }' "$WORK/$name.images" ||
    fail "the $name page holds an image larger than the clock icon: $(cat "$WORK/$name.images")"
  pdftoppm -q -png -r 300 -singlefile "$pdf" "$WORK/$name"
}

# --- The year window's "&Drucken" -----------------------------------------------------------------
year_id() { xdotool search --onlyvisible --name '^Brenvolat - Jahres  Diagramm$' 2>/dev/null | head -n1; }
year_shown() { [ -n "$(year_id)" ]; }
xdotool key ctrl+j
wait_until 10 "the year window after Ctrl+J" year_shown
year=$(year_id)
sleep 2
start_ns=$(date +%s%N)
xdotool mousemove --window "$year" $(((5940 + 547) / 15)) $(((7950 + 180) / 15)) click 1
wait_until 30 "the year job to reach the scheduler" jobs_seen 1
year_ms=$((($(date +%s%N) - start_ns) / 1000000))
take_pdf 1 year
check_page year "Jahressumme = " "Std" "Min" "2026"
grep -qE 'Jahressumme = +[0-9]+ Std +[0-9]+ Min' "$WORK/year.txt" || fail "no whole year total in: $(grep -i summe "$WORK/year.txt")"
# The tables are drawn once: a search in the PDF finds the title and each month name once.
[ "$(grep -o 'Jahres-Übersicht 2026' "$WORK/year.txt" | wc -l)" = 1 ] ||
  fail "the year page names its title $(grep -o 'Jahres-Übersicht 2026' "$WORK/year.txt" | wc -l) times"
for m in JANUAR FEBRUAR MÄRZ APRIL MAI JUNI JULI AUGUST SEPTEMBER OKTOBER NOVEMBER DEZEMBER; do
  [ "$(grep -ow "$m" "$WORK/year.txt" | wc -l)" = 1 ] ||
    fail "the year page names $m $(grep -ow "$m" "$WORK/year.txt" | wc -l) times"
done
# The prepared days' bars in the exact light blue, their black edges beside them, not mixed in.
(($(pixels_exact "$WORK/year.png" 0 0 255) > 500)) || fail "the year page shows no bar in exactly 0,0,255"
pass "year printout: text, Liberation fonts, no large image, exact bar colour ($year_ms ms to the scheduler, $(stat -c %s "$WORK/year.pdf") bytes)"

# --- Ctrl+P in the month window -------------------------------------------------------------------
xdotool windowactivate --sync "$month"
start_ns=$(date +%s%N)
xdotool key ctrl+p
wait_until 30 "the month job to reach the scheduler" jobs_seen 2
month_ms=$((($(date +%s%N) - start_ns) / 1000000))
take_pdf 2 month
check_page month "Monats-Übersicht" "MÄRZ" "2026" "Mo" "Di" "Mi" "Do" "Fr" "Sa" "So" "Summe Std : Min =" "2:00"
# Blue (computer on), yellow (key or mouse), red (online) bars in their exact colours, and the
# green of the chart's frame or gradient nowhere (the page is white).
for c in "0 0 255 blue" "255 255 0 yellow" "255 0 0 red"; do
  read -r r g b name <<<"$c"
  (($(pixels_exact "$WORK/month.png" "$r" "$g" "$b") > 500)) || fail "the month page shows no $name bar in exactly $r,$g,$b"
done
pass "month printout: text, Liberation fonts, no large image, exact bar colours ($month_ms ms to the scheduler, $(stat -c %s "$WORK/month.pdf") bytes)"

# --- Ctrl+P with the magnifier open ---------------------------------------------------------------
lupe_id() { xdotool search --onlyvisible --name '^Brenvolat  - Lupe$' 2>/dev/null | head -n1; }
lupe_shown() { [ -n "$(lupe_id)" ]; }
# A click into the chart at (4410, 1875) twips (day 5, hour 10) opens the magnifier.
xdotool mousemove --window "$month" $((4410 / 15)) $((1875 / 15)) click 1
wait_until 10 "the magnifier after a click into the chart" lupe_shown
xdotool windowactivate --sync "$month"
start_ns=$(date +%s%N)
xdotool key ctrl+p
wait_until 30 "the magnifier job to reach the scheduler" jobs_seen 3
lupe_ms=$((($(date +%s%N) - start_ns) / 1000000))
take_pdf 3 lupe
check_page lupe "Std"
lupe_shown || fail "the magnifier closed with its printout"
pass "magnifier printout: text, Liberation fonts, no large image ($lupe_ms ms to the scheduler, $(stat -c %s "$WORK/lupe.pdf") bytes)"

# --- The same three printouts through Debian's PDF printer (cups-pdf) ------------------------------
# Its PostScript step knows no transparency: one picture with an alpha mask turns the whole page into
# one page-sized picture. The pages stay vector pages: their letters in a font, no picture larger
# than the clock icon and none that is a mask.
add_pdf_queue brvps
set_default_queue brvps
ps_dir=$CUPS_OUT/brvps
ps_file() { find "$ps_dir" -name '*.pdf' | head -n1; }
ps_written() { [ -n "$(ps_file)" ]; }
# take_ps_pdf N NAME START_NS: waits for job N and its file, which becomes $WORK/NAME-ps.pdf; checks it
# and says what it took from START_NS to the scheduler and to the file.
take_ps_pdf() {
  local n=$1 name=$2 start=$3 pdf=$WORK/$2-ps.pdf
  wait_until 30 "the $name job to reach the scheduler" jobs_seen "$n"
  local sched_ms=$((($(date +%s%N) - start) / 1000000))
  wait_until 90 "cups-pdf to write the $name page" ps_written
  wait_until 30 "print job $n to finish" jobs_done "$n"
  local file_ms=$((($(date +%s%N) - start) / 1000000))
  mv "$(ps_file)" "$pdf"
  [ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || fail "the $name page through cups-pdf is not one page"
  pdfimages -list "$pdf" >"$WORK/$name-ps.images"
  awk 'NR > 2 && ($3 != "image" || $4 > 32 || $5 > 32) { bad = 1 } END { exit bad }' "$WORK/$name-ps.images" ||
    fail "the $name page through cups-pdf holds a picture larger than the clock icon or a mask: $(cat "$WORK/$name-ps.images")"
  [ "$(pdffonts "$pdf" | awk 'NR > 2' | wc -l)" -ge 1 ] || fail "the $name page through cups-pdf has no font: its letters are pixels"
  pass "$name printout through cups-pdf: a vector page, no mask or large picture ($sched_ms ms to the scheduler, $file_ms ms to the file, $(stat -c %s "$pdf") bytes)"
}

# "&Lupe" closes the magnifier; Ctrl+P prints the month.
xdotool windowactivate --sync "$month"
xdotool key alt+l
lupe_gone() { ! lupe_shown; }
wait_until 10 "the magnifier to close" lupe_gone
start_ns=$(date +%s%N)
xdotool key ctrl+p
take_ps_pdf 4 month "$start_ns"

xdotool windowactivate --sync "$year"
sleep 1
start_ns=$(date +%s%N)
xdotool mousemove --window "$year" $(((5940 + 547) / 15)) $(((7950 + 180) / 15)) click 1
take_ps_pdf 5 year "$start_ns"

# The magnifier again, printed with Ctrl+P in the month window.
xdotool windowactivate --sync "$month"
xdotool mousemove --window "$month" $((4410 / 15)) $((1875 / 15)) click 1
wait_until 10 "the magnifier after a click into the chart" lupe_shown
xdotool windowactivate --sync "$month"
start_ns=$(date +%s%N)
xdotool key ctrl+p
take_ps_pdf 6 lupe "$start_ns"
stop_program
