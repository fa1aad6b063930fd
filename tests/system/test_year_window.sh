#!/usr/bin/env bash
# The year window and the two printouts in the real program: Ctrl+J in the month window opens the
# year window, whose bars stand on the prepared days; "&Maus + Taste" switches the series;
# "&Drucken" and Ctrl+P in the month window each give one page on the default printer (a cups-pdf
# queue of the test's own scheduler) showing the chart and no buttons.
# With BRV_SCREENSHOT=path the year window's picture is saved there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

# The year log file (lib.sh's year_fixture): on 2 March 2026 the minutes 08:00-09:59 have all four
# flags, on 3 March the minutes 10:00-11:59 computer on alone; 10 January 600 minutes computer on
# with key.
year_fixture >/dev/null

start_x
start_tray
start_wm
default_pdf_queue brvpdf

FAKE='@2026-03-10 09:00:20' start_program
wait_until 15 "the program's icon in the panel" one_icon
open_month_window
month=$MONTH
xdotool windowactivate --sync "$month"

# --- Ctrl+J: the year window ----------------------------------------------------------------------
year_id() { xdotool search --onlyvisible --name '^Brenvolat - Jahres  Diagramm$' 2>/dev/null | head -n1; }
year_shown() { [ -n "$(year_id)" ]; }
start_ns=$(date +%s%N)
xdotool key ctrl+j
wait_until 10 "the year window after Ctrl+J" year_shown
year=$(year_id)
eval "$(xdotool getwindowgeometry --shell "$year")"  # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 740 ] && [ "$HEIGHT" = 558 ] || fail "year window ${WIDTH}x$HEIGHT px, expected 740x558"

shot() { import -window root "$WORK/shot.png"; }
# colour_at TWIPS_X TWIPS_Y: the year window's pixel there as r,g,b.
colour_at() {
  local px py
  px=$((X + ($1 + 7) / 15))
  py=$((Y + ($2 + 7) / 15))
  /usr/bin/convert "$WORK/shot.png" -format "%[fx:int(255*p{$px,$py}.r)],%[fx:int(255*p{$px,$py}.g)],%[fx:int(255*p{$px,$py}.b)]" info:
}
# The total label (7950, 180, green) shows once the twelfth month is read.
read_done() { shot && [ "$(colour_at 7980 190)" = 128,255,128 ]; }
wait_until 15 "the year read to end (the total label)" read_done
drawn_ms=$((($(date +%s%N) - start_ns) / 1000000))
[ -n "${BRV_SCREENSHOT:-}" ] &&
  /usr/bin/convert "$WORK/shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$BRV_SCREENSHOT"

# Day d of month m (1..6) stands at x = (m-1)*1500 + 1350 + 45d; bars grow up from 3840.
barx() { echo $((($1 - 1) * 1500 + 1350 + 45 * $2)); }
blue=0,0,255 white=255,255,255
expect() {  # expect WHAT TWIPS_X TWIPS_Y R,G,B
  local got
  got=$(colour_at "$2" "$3")
  [ "$got" = "$4" ] || fail "$1 at ($2, $3) twips is $got, expected $4"
}
expect "PC on, 2 March (120 min)" "$(barx 3 2)" 3700 $blue
expect "PC on, 3 March (120 min)" "$(barx 3 3)" 3700 $blue
expect "PC on, 10 January (600 min)" "$(barx 1 10)" 1500 $blue
expect "nothing on 4 March" "$(barx 3 4)" 3700 $white
expect "the legend of series 1" 2160 190 $blue
pass "Ctrl+J opens the year window; bars on the prepared days (${drawn_ms} ms from the key to the total shown)"

# --- "&Maus + Taste" (2370, 7950; 1395 x 375) ---------------------------------------------------
xdotool mousemove --window "$year" $(((2370 + 697) / 15)) $(((7950 + 187) / 15)) click 1
switched() { shot && [ "$(colour_at 2160 190)" = 255,255,0 ] && [ "$(colour_at 7980 190)" = 128,255,128 ]; }
wait_until 15 "the key-or-mouse series" switched
expect "key or mouse, 2 March" "$(barx 3 2)" 3700 $blue
expect "no key or mouse on 3 March" "$(barx 3 3)" 3700 $white
expect "key, 10 January" "$(barx 1 10)" 1500 $blue
pass "\"&Maus + Taste\" shows the key-or-mouse minutes only"

# --- Printouts ------------------------------------------------------------------------------------
pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
# page_png PDF NAME: the page as $WORK/NAME.png at 150 dpi, turned so that the picture stands
# upright (a landscape picture comes on an upright sheet turned).
page_png() {
  pdftoppm -q -png -r 150 -singlefile "$1" "$WORK/$2"
  read -r w h < <(/usr/bin/convert "$WORK/$2.png" -format '%w %h\n' info:)
  ((h > w)) && /usr/bin/convert "$WORK/$2.png" -rotate 90 "$WORK/$2.png"
  echo "$WORK/$2.png"
}
# count_where PNG CONDITION: how many pixels satisfy an awk condition on r, g, b. Colours pass
# through ghostscript's colour conversion (light blue 0,0,255 arrives as about 7,7,198), so the
# conditions describe a kind of colour, not an exact value.
count_where() {
  /usr/bin/convert "$1" -format %c histogram:info:- |
    awk -F'[:(),]+' "{ r = \$3; g = \$4; b = \$5; if ($2) n += \$1 } END { print n + 0 }"
}
is_blue='b > r + 120 && b > g + 120'
is_magenta='r > 90 && b > 90 && g < 60'
is_pale_cyan='r > 150 && r < 225 && g > 235 && b > 235'
is_cyan='r < 100 && g > 200 && b > 200'
# bbox PNG R G B: "W H X Y" of the pixels of about that colour.
bbox() {
  /usr/bin/convert "$1" -fuzz 10% -fill white +opaque "rgb($2,$3,$4)" -trim -format '%w %h %X %Y\n' info: | tr -d +
}
# mean_of PNG X Y W H: mean brightness (0..1) of a region in pixels.
mean_of() { /usr/bin/convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# region_mean PNG REF_LEFT REF_WIDTH REF_TOP REF_PX_LEFT REF_PX_WIDTH REF_PX_TOP LEFT TOP WIDTH HEIGHT:
# the mean brightness of a region given in window twips, placed through a reference box whose
# twips and page pixels are known.
region_mean() {
  local s x y w h
  s=$(awk -v a="$3" -v b="$6" 'BEGIN { print b / a }')
  read -r x y w h < <(awk -v s="$s" -v rl="$2" -v rt="$4" -v pl="$5" -v pt="$7" -v l="$8" -v t="$9" \
    -v W="${10}" -v H="${11}" 'BEGIN { printf "%d %d %d %d\n", pl + (l - rl) * s, pt + (t - rt) * s, W * s, H * s }')
  mean_of "$1" "$x" "$y" "$w" "$h"
}
new_pdf() {  # new_pdf N: waits until the queue has finished N jobs, prints the newest PDF
  local n=$1
  done_n() { [ "$(completed_jobs)" -ge "$n" ] && [ "$(find "$CUPS_OUT/brvpdf" -name '*.pdf' | wc -l)" -ge "$n" ]; }
  wait_until 60 "print job $n to finish" done_n
  wait_jobs_done
  ls -t "$CUPS_OUT"/brvpdf/*.pdf | head -n1
}

# jobs_seen N: the scheduler knows N jobs (pending or done), i.e. the program has handed them over.
jobs_seen() { [ "$(lpstat -W all -o 2>/dev/null | wc -l)" -ge "$1" ]; }

# "&Drucken" (5940, 7950; 1095 x 360).
start_ns=$(date +%s%N)
xdotool mousemove --window "$year" $(((5940 + 547) / 15)) $(((7950 + 180) / 15)) click 1
wait_until 30 "the year job to reach the scheduler" jobs_seen 1
year_print_ms=$((($(date +%s%N) - start_ns) / 1000000))
pdf=$(new_pdf 1)
[ "$(pdf_pages "$pdf")" = 1 ] || fail "the year printout has $(pdf_pages "$pdf") pages"
png=$(page_png "$pdf" year)
(($(count_where "$png" "$is_blue") > 100)) || fail "the year page shows no light blue bars"
(($(count_where "$png" "$is_magenta") > 100)) || fail "the year page shows no magenta title"
# The total label (7950, 7980; 2415 wide) stands at the bottom; where the buttons stood it is white.
read -r lw lh lx ly < <(bbox "$png" 128 255 128)
((lw > 100 && lh > 5)) || fail "no total label on the year page (green box ${lw}x$lh)"
for b in "720 7950 1395 375" "3990 7950 1395 375" "8520 7950 1815 375"; do
  read -r bl bt bw bh <<<"$b"
  # The buttons' rows lie beside and under the label's row: left of it, or (Command1) below it.
  m=$(region_mean "$png" 7950 2415 7980 "$lx" "$lw" "$ly" "$bl" $((bt + 250)) "$bw" 100)
  awk -v m="$m" 'BEGIN { exit !(m > 0.97) }' || fail "a button shows on the year page at $bl,$bt (brightness $m)"
done
# On the screen the buttons and the label at the top are back.
back() { shot && [ "$(colour_at 7980 190)" = 128,255,128 ]; }
wait_until 10 "the year window back on the screen" back
pass "\"&Drucken\": one page with bars, title and the total at the bottom, no buttons (${year_print_ms} ms to the scheduler)"

# --- Ctrl+P in the month window -------------------------------------------------------------------
xdotool windowactivate --sync "$month"
start_ns=$(date +%s%N)
xdotool key ctrl+p
wait_until 30 "the month job to reach the scheduler" jobs_seen 2
month_print_ms=$((($(date +%s%N) - start_ns) / 1000000))
pdf=$(new_pdf 2)
[ "$(pdf_pages "$pdf")" = 1 ] || fail "the month printout has $(pdf_pages "$pdf") pages"
png=$(page_png "$pdf" month)
(($(count_where "$png" "$is_pale_cyan") > 2000)) || fail "the month page has no pale weekend rows"
(($(count_where "$png" "$is_blue") > 100)) || fail "the month page shows no bars"
(($(count_where "$png" "$is_cyan") < 50)) || fail "the month page shows the screen's gradient or weekend colour"
# The frame (navy, 51 to 10880 twips across, down to the sums box at 8145) places the buttons' row.
read -r fw fh fx fy < <(bbox "$png" 0 0 128)
((fw > 300)) || fail "no chart frame on the month page"
s=$(awk -v w="$fw" 'BEGIN { print w / (10880 - 51) }')
top_px=$(awk -v y="$fy" -v h="$fh" -v s="$s" 'BEGIN { printf "%d", y + h - 8145 * s }')
for b in "100 7864 935 340" "1445 7864 935 340" "2805 7864 935 340"; do
  read -r bl bt bw bh <<<"$b"
  m=$(region_mean "$png" 51 $((10880 - 51)) 0 "$fx" "$fw" "$top_px" "$bl" "$bt" "$bw" "$bh")
  awk -v m="$m" 'BEGIN { exit !(m > 0.97) }' || fail "a button shows on the month page at $bl,$bt (brightness $m)"
done
pass "Ctrl+P: one month page, white with pale weekend rows and bars, no buttons (${month_print_ms} ms to the scheduler)"

# --- Ctrl+P with the magnifier open: the magnifier is printed -------------------------------------
lupe_id() { xdotool search --onlyvisible --name '^Brenvolat  - Lupe$' 2>/dev/null | head -n1; }
lupe_shown() { [ -n "$(lupe_id)" ]; }
# A click into the chart at (4410, 1875) twips (day 5, hour 10) opens the magnifier.
xdotool mousemove --window "$month" $((4410 / 15)) $((1875 / 15)) click 1
wait_until 10 "the magnifier after a click into the chart" lupe_shown
xdotool windowactivate --sync "$month"
xdotool key ctrl+p
wait_until 30 "the magnifier job to reach the scheduler" jobs_seen 3
pdf=$(new_pdf 3)
[ "$(pdf_pages "$pdf")" = 1 ] || fail "the magnifier printout has $(pdf_pages "$pdf") pages"
png=$(page_png "$pdf" lupe)
# The magnifier's background shades from white down to light cyan, which the month page never
# shows (it has fewer than 50 such pixels, checked above).
(($(count_where "$png" "$is_cyan") > 2000)) || fail "the page shows no magnifier (no light cyan background)"
lupe_shown || fail "the magnifier closed with its printout"
pass "Ctrl+P with the magnifier open prints the magnifier"
stop_program
