#!/usr/bin/env bash
# The print service through a real CUPS scheduler, driven by the test-only print probe under Xvfb:
# no default printer is a failure and sends nothing; a window is one landscape page showing its
# drawing and visible control but not its hidden one; a long text in "Courier New" 12 fills several
# pages with every word in order, long lines broken, in Liberation Mono; while the scheduler does not
# answer for 9 seconds, a window printout waits for it without holding the event loop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

PROBE=${BRV_PRINT_PROBE:-$(dirname "$BRV_BIN")/tests/print_probe}
[ -x "$PROBE" ] || fail "no print probe at $PROBE"

# Runs the probe with the given environment assignments; its stdout line goes to $WORK/probe.out.
run_probe() {
  local env=(HOME="$WORK")
  while [[ ${1:-} == *=* ]]; do env+=("$1"); shift; done
  env -u LPDEST -u PRINTER "${env[@]}" "$PROBE" "$@" >"$WORK/probe.out" 2>"$WORK/probe.err"
}
probe_field() { awk -v f="$1" '{print $f}' "$WORK/probe.out"; }

# pdf_page_size FILE: "WIDTH HEIGHT" of the first page in points, as it is shown (rotation applied).
pdf_page_size() {
  pdfinfo "$1" | awk '/^Page size:/ {w = $3; h = $5} /^Page rot:/ {r = $3}
                      END {if (r == 90 || r == 270) print h, w; else print w, h}'
}
pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

# pixels_near PNG R G B: how many pixels lie within 24 of the colour in every channel.
pixels_near() {
  /usr/bin/convert "$1" -format %c histogram:info:- |
    awk -v r="$2" -v g="$3" -v b="$4" -F'[:(),]+' '
      function near(a, c) { return a - c <= 24 && c - a <= 24 }
      { if (near($3, r) && near($4, g) && near($5, b)) n += $1 } END { print n + 0 }'
}

start_x
start_cups
text_pdf=$CUPS_OUT/text.pdf
add_file_queue brvtext "$text_pdf"

# --- No default printer, though a queue exists: a failure value, and no job goes out. ------------
if run_probe window; then fail "printing without a default printer succeeded: $(cat "$WORK/probe.out")"; fi
[ "$(probe_field 1)" = NoPrinter ] || fail "without a default printer: '$(cat "$WORK/probe.out")', expected NoPrinter"
[ -z "$(lpstat -W all -o)" ] || fail "a job was sent without a default printer: $(lpstat -W all -o)"
pass "no default printer: NoPrinter, no job sent"

# --- A window on the default printer (cups-pdf) ---------------------------------------------------
add_pdf_queue brvpdf
set_default_queue brvpdf
run_probe window || fail "window printout: '$(cat "$WORK/probe.out")' $(cat "$WORK/probe.err")"
window_ms=$(probe_field 3)
wait_jobs_done
[ "$(completed_jobs)" = 1 ] || fail "expected one finished job, lpstat says: $(lpstat -W completed -o)"
mapfile -t pdfs < <(find "$CUPS_OUT/brvpdf" -name '*.pdf')
[ "${#pdfs[@]}" = 1 ] || fail "expected one PDF from cups-pdf, found ${#pdfs[@]}"
[ "$(pdf_pages "${pdfs[0]}")" = 1 ] || fail "the window printout has $(pdf_pages "${pdfs[0]}") pages"

pdftoppm -q -png -r 40 -singlefile "${pdfs[0]}" "$WORK/window"
png=$WORK/window.png
blue=$(pixels_near "$png" 0 0 255)
yellow=$(pixels_near "$png" 255 255 0)
green=$(pixels_near "$png" 0 128 0)
red=$(pixels_near "$png" 255 0 0)
((blue > 1000 && yellow > 1000 && green > 50)) ||
  fail "the page lacks the drawing or the visible control: blue $blue, yellow $yellow, green $green pixels"
((red == 0)) || fail "the hidden control shows on the page: $red red pixels"
# Landscape: the window, twice as wide as high, lies along the sheet's long side (turned on an
# upright sheet) and fills it; in portrait it could fill only the short side. Its proportions stay.
read -r pw ph < <(pdf_page_size "${pdfs[0]}")
read -r bw bh < <(/usr/bin/convert "$png" -fuzz 10% -trim -format '%w %h\n' info:)
awk -v pw="$pw" -v ph="$ph" -v bw="$bw" -v bh="$bh" 'BEGIN {
      long = (bw > bh ? bw : bh); short = (bw > bh ? bh : bw)
      pageLong = (pw > ph ? pw : ph) * 40 / 72
      exit !((bw > bh) == (pw > ph) && long > 0.9 * pageLong && long / short > 1.94 && long / short < 2.06) }' ||
  fail "the picture stands $bw x $bh pixels on a page of $pw x $ph pt: not 2:1 along the long side"
pass "window: one landscape page, drawing and visible control, no hidden control, 2:1 ($window_ms ms to hand over)"

# --- A long text on a file queue chosen by LPDEST -------------------------------------------------
text=$WORK/text.txt
{
  for i in $(seq 1 130); do
    if ((i % 25 == 0)); then
      printf 'Lang %03d:' "$i"
      for w in $(seq 1 45); do printf ' wort%03d-%02d' "$i" "$w"; done
      printf '\n'
    else
      printf 'Zeile %03d Übersicht Größe\n' "$i"
    fi
  done
} >"$text"
run_probe LPDEST=brvtext text "$text" || fail "text printout: '$(cat "$WORK/probe.out")' $(cat "$WORK/probe.err")"
text_ms=$(probe_field 3)
text_pages=$(probe_field 2)
wait_jobs_done
[ -s "$text_pdf" ] || fail "the file queue wrote no PDF"
[ "$(pdf_pages "$text_pdf")" = "$text_pages" ] ||
  fail "the PDF has $(pdf_pages "$text_pdf") pages, the service drew $text_pages"
((text_pages >= 3)) || fail "130 lines and 5 long ones fit on $text_pages pages?"
read -r pw ph < <(pdf_page_size "$text_pdf")
awk -v w="$pw" -v h="$ph" 'BEGIN {exit !(w < h)}' || fail "the text was printed on a landscape page ($pw x $ph pt)"

pdftotext "$text_pdf" "$WORK/text.out"
# Every word, in order: nothing cut off at the page edge, nothing lost between pages.
diff <(tr -s '[:space:]' '\n' <"$text") <(tr -s '[:space:]\f' '\n' <"$WORK/text.out") >"$WORK/words.diff" ||
  fail "the printed words differ from the text: $(head -20 "$WORK/words.diff")"
# The long lines were broken: more printed lines than text lines, none as long as a long line.
printed=$(grep -c . "$WORK/text.out")
longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$WORK/text.out")
((printed > 130 && longest < 200)) || fail "long lines not broken: $printed printed lines, the longest $longest characters"
pdffonts "$text_pdf" | grep -q LiberationMono || fail "the text is not in Liberation Mono: $(pdffonts "$text_pdf")"
pass "text: $text_pages pages, every word in order, long lines broken, Liberation Mono ($text_ms ms to hand over)"

# --- A scheduler that answers slowly: the event loop goes on meanwhile ----------------------------
# The scheduler stops answering for 9 seconds as the window is printed. The printout waits for it,
# but on the print service's own thread: the probe's 3-second timer, like the recorder's, keeps
# firing. (Printed on the event loop's thread, no tick would come until the scheduler answered.)
jobs_before=$(completed_jobs)
hold_cups 9
run_probe window || fail "window printout with a held scheduler: '$(cat "$WORK/probe.out")' $(cat "$WORK/probe.err")"
held_ms=$(probe_field 3)
ticks=$(probe_field 4)
late=$(probe_field 5)
# The probe's own start takes a little of the 9 s before it prints.
awk -v ms="$held_ms" 'BEGIN { exit !(ms >= 4000) }' ||
  fail "the scheduler was held for 9 s, yet the job was taken after $held_ms ms"
((ticks >= 1)) || fail "no tick came while the printout waited $held_ms ms for the scheduler"
wait_jobs_done
(($(completed_jobs) == jobs_before + 1)) || fail "the job of the held printout did not finish"
pass "scheduler held 9 s: the job was taken after $held_ms ms, $ticks ticks came meanwhile, the latest $late ms late"
