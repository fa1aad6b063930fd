#!/usr/bin/env bash
# The info window in the real program: Enter in the month window opens it; "&Drucken" prints the help
# text on the default CUPS printer (a file: queue, so the PDF's text and font can be read back); with
# no default printer a message box appears and the recorder goes on writing minutes while it is open;
# each click on the link label runs the desktop's URL handler (a recording stub xdg-open on PATH) once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"

now_ms() { date +%s%3N; }

start_x
start_wm
start_tray
info_pdf=$CUPS_OUT/info.pdf
default_file_queue brvinfo "$info_pdf"
add_file_queue brvother "$CUPS_OUT/other.pdf"

# The URL handler: a stub that records its arguments.
mkdir -p "$WORK/bin" "$WORK/home"
cat >"$WORK/bin/xdg-open" <<STUB
#!/bin/sh
echo "\$@" >>"$WORK/urls"
STUB
chmod +x "$WORK/bin/xdg-open"
export PATH=$WORK/bin:$PATH HOME=$WORK/home
unset BROWSER

xdotool mousemove 0 500
FAKE='@2026-03-10 09:00:20 x10' start_program
wait_until 15 "the program's icon in the panel" one_icon

info_id() { xdotool search --onlyvisible --name '^Brenvolat   -  INFO$' 2>/dev/null | head -n1; }
# The message box: a visible window titled "Brenvolat" that was not there before the print (the tray
# icon's window carries that name too).
named_brenvolat() { xdotool search --onlyvisible --name '^Brenvolat$' 2>/dev/null | sort; }
box_id() { comm -13 <(printf '%s\n' "${before_box[@]}" | sort) <(named_brenvolat) | head -n1; }
month_focused() { [ -n "$(month_id)" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(month_id)" ]; }
info_shown() { [ -n "$(info_id)" ]; }
info_gone() { ! info_shown; }
box_shown() { [ -n "$(box_id)" ]; }
box_gone() { ! box_shown; }

# The month window reports a missing year log file: open it once the first minute is written.
log=$(year_file 2026)
wait_until 20 "the first minute in the year log file" test -f "$log"
# On a busy machine the first click can come before the icon takes clicks: once more.
open_month_window 2
for _ in $(seq 50); do month_focused && break; sleep 0.1; done
month_focused || xdotool windowactivate "$(month_id)" 2>/dev/null || true
wait_until 10 "the month window with the keyboard focus" month_focused

# --- Enter opens the info window ------------------------------------------------------------------
t0=$(now_ms)
xdotool key Return
for _ in $(seq 500); do info_shown && break; sleep 0.01; done
info_ms=$(($(now_ms) - t0))
info_shown || fail "Enter in the month window did not open the info window"
info=$(info_id)
[ -n "$(month_id)" ] || fail "the month window went away when the info window opened"
pass "Enter opens the info window ($info_ms ms to shown)"

# --- "&Drucken" on the default printer ------------------------------------------------------------
# "&Drucken" stands at 120, 5280 twips, 1095 x 375: at 15 twips per pixel 8, 352, 73 x 25 pixels.
job_sent() { [ -n "$(lpstat -W all -o 2>/dev/null)" ]; }
t0=$(now_ms)
xdotool mousemove --window "$info" 44 364 click 1
for _ in $(seq 1000); do job_sent && break; sleep 0.01; done
print_ms=$(($(now_ms) - t0))
job_sent || fail "no print job reached CUPS after \"&Drucken\""
wait_jobs_done
[ -s "$info_pdf" ] || fail "the file queue wrote no PDF"
pdftotext "$info_pdf" "$WORK/info.txt"
headings=("1.) Beschreibung des Programms" "2.) Systemvoraussetzungen" "3.) Installation"
  "4.) Erklärung des Programms" "4.1) Monatsübersicht" "4.2) Lupenfunktion" "4.3) Arbeitszeit" "5.) Lizenzvertrag")
# Each heading twice in order (table of contents, then the sections), at the start of a line the
# second time.
for pass_no in 1 2; do
  for h in "${headings[@]}"; do printf '%s\n' "$h"; done
done >"$WORK/expected_headings"
grep -o -F -f <(printf '%s\n' "${headings[@]}") "$WORK/info.txt" >"$WORK/found_headings" || true
diff "$WORK/expected_headings" "$WORK/found_headings" >"$WORK/headings.diff" ||
  fail "the printed headings are not the help text's, in order: $(cat "$WORK/headings.diff")"
grep -q "Die minimale Balkenlänge beträgt 3 Minuten." "$WORK/info.txt" || fail "the printout lacks the help text's body"
pdffonts "$info_pdf" | grep -q LiberationMono || fail "the text is not in Liberation Mono: $(pdffonts "$info_pdf")"
pages=$(pdfinfo "$info_pdf" | awk '/^Pages:/ {print $2}')
((pages >= 2)) || fail "the help text fits on $pages page(s) at 12 points?"
caption_back() { [ "$(info_id)" = "$info" ]; }
wait_until 10 "the info window's caption back after the print" caption_back
pass "\"&Drucken\": $pages pages, headings in order, Liberation Mono ($print_ms ms to the job in CUPS)"

# --- No default printer: a message, no job, and the recorder goes on ------------------------------
lpadmin -x brvinfo || fail "cannot remove the default queue"
jobs_before=$(lpstat -W all -o | wc -l)
written_before=$(nonzero_count "$log")
mapfile -t before_box < <(named_brenvolat)
xdotool mousemove --window "$info" 44 364 click 1
wait_until 10 "the message that there is no default printer" box_shown
box=$(box_id)
more_minutes() { (($(nonzero_count "$log") >= written_before + 2)); }
wait_until 30 "two more minutes written while the message is open" more_minutes
box_shown || fail "the message closed by itself"
box_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]; }
wait_until 10 "the message to have the keyboard focus" box_focused
xdotool key Return
wait_until 10 "Enter to close the message" box_gone
[ "$(lpstat -W all -o | wc -l)" = "$jobs_before" ] || fail "a job was sent without a default printer"
wait_until 10 "the info window's caption back after the failed print" caption_back
pass "no default printer: a message, no job, minutes written meanwhile"

# --- Close the info window; the link label runs the URL handler once per click --------------------
xdotool mousemove --window "$info" 372 364 click 1
wait_until 10 "\"&Schliessen\" to close the info window" info_gone
month=$(month_id)
# The link label stands at 85, 354 twips: 6, 24 pixels; it is as wide as its text.
xdotool mousemove --window "$month" 20 30 click 1
two_urls() { [ "$(wc -l <"$WORK/urls" 2>/dev/null || echo 0)" -ge 2 ]; }
one_url() { [ -s "$WORK/urls" ]; }
wait_until 10 "the URL handler after the first click" one_url
xdotool mousemove --window "$month" 20 30 click 1
wait_until 10 "the URL handler after the second click" two_urls
sleep 0.5
printf 'http://www.brenvolat.example\nhttp://www.brenvolat.example\n' | diff - "$WORK/urls" >/dev/null ||
  fail "the URL handler got: $(cat "$WORK/urls")"
[ -z "$(xdotool search --name '^Online - Star$' 2>/dev/null)" ] || fail "the website launcher left a window behind"
[ -n "$(month_id)" ] || fail "the month window went away"
pass "two clicks on the link label open http://www.brenvolat.example twice, no window left"

stop_program
[ "$PROG_RC" = 0 ] || fail "the program ended with $PROG_RC"
