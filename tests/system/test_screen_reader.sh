#!/usr/bin/env bash
# A screen reader's view of the month window through AT-SPI (the accessibility bus of a private
# session bus): the buttons are listed by what they do, and the chart's description reads a day's
# three sums as the chart draws them. The settings window (Ctrl+E) names its fields, switches and
# buttons in German.
source "$(dirname "$0")/lib.sh"

# A year file with a recorded 2 March: 10:00-10:59 computer on, keys and online; 12:00-12:29
# computer on only.
logf=$(new_year_file 2026)
day2=$(((31 + 28 + 1) * 1440))
put_bytes "$logf" $((day2 + 10 * 60)) 60 $((PcAn + Taste + Online))
put_bytes "$logf" $((day2 + 12 * 60)) 30 $PcAn

# The user's own settings file is not read.
export XDG_CONFIG_HOME=$WORK/config

start_x
start_wm
start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GSETTINGS_BACKEND=memory
FAKE='@2026-03-10 09:00:20 x10' start_program
# Without a tray host a second start opens the month window.
channel_up() { compgen -G "$XDG_RUNTIME_DIR/brenvolat-*.sock" >/dev/null; }
wait_until 10 "the program's instance channel" channel_up
timeout 5 unshare -n "$PROG_DIR/brenvolat" 2>"$WORK/second.err" || fail "the second start failed"
wait_until 15 "the month window" month_shown

/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" Brenvolat 15 >"$WORK/tree" 2>"$WORK/atspi.err" ||
  fail "AT-SPI shows no window of the program"

# role<TAB>name<TAB>description; the role as its Atspi.Role value ("push-button")
has_button() { awk -F'\t' -v n="$1" '$1 == "push-button" && $2 == n {f = 1} END {exit !f}' "$WORK/tree"; }
for name in Beenden Info Lupe "Jahr zurück" "Monat zurück" "Monat vor" "Jahr vor"; do
  has_button "$name" || fail "no push-button \"$name\" in the screen reader's view: $(cut -f1,2 "$WORK/tree" | tr '\n' '|')"
done
# No button is read by its object name or as a blank.
if awk -F'\t' '$1 == "push-button" && ($2 ~ /^Command|^cmd/ || $2 ~ /^ *$/)' "$WORK/tree" | grep -q .; then
  fail "buttons without a name: $(awk -F'\t' '$1 == "push-button"' "$WORK/tree" | cut -f2 | tr '\n' '|')"
fi
pass "the month window's buttons by name: $(awk -F'\t' '$1 == "push-button" {printf "%s|", $2}' "$WORK/tree")"

grep -q "2. März: PC an 1:30, Taste und Maus 1:00, Online 1:00." "$WORK/tree" ||
  fail "the chart's description lacks 2 March's sums: $(grep -m1 'Monat ' "$WORK/tree")"
grep -q "Monat März 2026." "$WORK/tree" || fail "the chart's description names no month"
pass "the chart's description reads 2 March: PC an 1:30, Taste und Maus 1:00, Online 1:00"

# --- The settings window's controls by their German names -------------------------------------------
xdotool windowactivate --sync "$(month_id)"
xdotool key ctrl+e
settings_shown() { [ -n "$(xdotool search --onlyvisible --name '^Brenvolat - Einstellungen$' 2>/dev/null)" ]; }
wait_until 10 "the settings window after Ctrl+E" settings_shown
/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" Brenvolat 15 >"$WORK/tree" 2>"$WORK/atspi.err" ||
  fail "AT-SPI shows no window of the program"
has() { awk -F'\t' -v r="$1" -v n="$2" '$1 == r && $2 == n {f = 1} END {exit !f}' "$WORK/tree"; }
named() { awk -F'\t' -v n="$1" '$2 == n {f = 1} END {exit !f}' "$WORK/tree"; }
for name in "Soll am Montag" "Soll am Sonntag" "Pause ab Minuten ohne Eingabe" "Freie Tage" "Saldo zu Beginn" \
  "Saldo ab dem Tag" "Urlaubstage je Jahr"; do
  named "$name" || fail "no field \"$name\" in the screen reader's view: $(cut -f1,2 "$WORK/tree" | tr '\n' '|')"
done
# On Linux Qt names a combo box by its current entry (the label is its relation); its list of states
# carries the name.
has combo-box "keines (keine gesetzlichen Feiertage)" && has list "Bundesländer" && named "Bundesland:" ||
  fail "no combo-box for the Bundesland: $(cut -f1,2 "$WORK/tree" | tr '\n' '|')"
for name in "Hinweise zum Arbeitszeitgesetz zeigen" "Mit der Desktop-Sitzung starten"; do
  has check-box "$name" || fail "no check-box \"$name\": $(cut -f1,2 "$WORK/tree" | tr '\n' '|')"
done
for name in Speichern Abbrechen "Datenordner öffnen"; do
  has push-button "$name" || fail "no push-button \"$name\": $(cut -f1,2 "$WORK/tree" | tr '\n' '|')"
done
pass "the settings window's fields, switches and buttons by their German names"
