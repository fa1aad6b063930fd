#!/usr/bin/env bash
# The spreadsheet file in a real spreadsheet program. brenvolat-report writes the prepared month
# (tests/fixtures/zeitblatt_2026_01, with a private hour and a half more on 22 January, which makes
# that day's balance negative, and a free day named "=Ausflug") with --format xlsx; LibreOffice Calc,
# headless and set to recalculate every formula on load, saves it as a flat OpenDocument file, whose
# cells are read back: each date a date, each duration a number, the Summe formulas giving what the
# day cells add up to and what the report's CSV says, a negative balance negative in both balance
# columns, umlauts intact, the text "=Ausflug" still text. Skipped (77) without LibreOffice Calc.
source "$(dirname "$0")/lib.sh"
REPORT=$(dirname "$BRV_BIN")/brenvolat-report
[ -x "$REPORT" ] || fail "no brenvolat-report beside $BRV_BIN"
SOFFICE=$(command -v soffice || true)
if [ -z "$SOFFICE" ]; then
  echo "SKIP: LibreOffice Calc is not installed (Debian package libreoffice-calc-nogui, which" \
    "scripts/setup-deps.sh installs)"
  exit 77
fi
FIXTURE=$(readlink -f "$(dirname "$0")/../fixtures/zeitblatt_2026_01")

# The year file from eingabe.txt (every minute of a span: computer on, key, mouse, online), the
# entries file and the settings, each with the additions above.
logf=$(new_year_file 2026)
/usr/bin/python3 - "$FIXTURE/eingabe.txt" "$logf" <<'EOF'
import datetime, sys
data = bytearray(open(sys.argv[2], "rb").read())
for line in open(sys.argv[1], encoding="utf-8"):
    words = line.split()
    if not words or words[0].startswith("#"):
        continue
    day = datetime.date.fromisoformat(words[0]).timetuple().tm_yday
    for span in words[1:]:
        a, b = (int(t[:2]) * 60 + int(t[3:]) for t in span.split("-"))
        for m in range(a, b):
            data[(day - 1) * 1440 + m] = 16 + 32 + 64 + 128
open(sys.argv[2], "wb").write(data)
EOF
{ cat "$FIXTURE/Arbeitszeit_26.txt"; printf '2026-01-22 \xe2\x88\x9212:00-14:00 Arzt\n'; } \
  >"$PROG_DIR/Arbeitszeit_26.txt"
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME/brenvolat"
{ cat "$FIXTURE/brenvolat.ini"; echo 'Freie_Tage=2026-01-30 =Ausflug'; } \
  >"$XDG_CONFIG_HOME/brenvolat/brenvolat.ini"

report() { faketime '2026-01-28 10:00:00' "$REPORT" --arbeitszeit --month 2026-01 --dir "$PROG_DIR" "$@"; }
report --format csv >"$WORK/month.csv" 2>/dev/null || fail "the report's CSV"
report --format xlsx --output "$WORK/Arbeitszeit_2026-01.xlsx" || fail "the report's spreadsheet file"
pass "brenvolat-report wrote $(stat -c %s "$WORK/Arbeitszeit_2026-01.xlsx") bytes of .xlsx"

# Calc with a profile of its own that recalculates the formulas of an .xlsx file when it loads one,
# so the Summe cells hold Calc's own results, not the ones the file carries.
mkdir -p "$WORK/profile/user" "$WORK/home" "$WORK/out"
cat >"$WORK/profile/user/registrymodifications.xcu" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
EOF
start_s=$(date +%s)
HOME=$WORK/home timeout 120 "$SOFFICE" -env:UserInstallation="file://$WORK/profile" --headless \
  --convert-to fods --outdir "$WORK/out" "$WORK/Arbeitszeit_2026-01.xlsx" >"$WORK/soffice.log" 2>&1 ||
  fail "soffice: $(cat "$WORK/soffice.log")"
[ -s "$WORK/out/Arbeitszeit_2026-01.fods" ] || fail "no converted file: $(cat "$WORK/soffice.log")"
pass "LibreOffice Calc converted it in $(($(date +%s) - start_s)) s"

/usr/bin/python3 - "$WORK/out/Arbeitszeit_2026-01.fods" "$WORK/month.csv" <<'EOF'
import csv, re, sys
import xml.etree.ElementTree as ET

NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
def q(prefix, name): return "{%s}%s" % (NS[prefix], name)
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

# The first sheet as rows of cells: (type, value, shown text, formula), repeats expanded.
sheet = ET.parse(sys.argv[1]).getroot().find(".//table:table", NS)
rows = []
for row in sheet.iter(q("table", "table-row")):
    cells = []
    for cell in row:
        if cell.tag not in (q("table", "table-cell"), q("table", "covered-table-cell")):
            continue
        kind = cell.get(q("office", "value-type"), "")
        value = {"date": cell.get(q("office", "date-value")), "time": cell.get(q("office", "time-value")),
                 "float": cell.get(q("office", "value"))}.get(kind)
        shown = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
        repeat = min(int(cell.get(q("table", "number-columns-repeated"), "1")), 64)
        cells += [(kind, value, shown, cell.get(q("table", "formula"), ""))] * repeat
    for _ in range(min(int(row.get(q("table", "number-rows-repeated"), "1")), 64)):
        rows.append(cells)

def minutes(cell):
    kind, value = cell[0], cell[1]
    if kind == "time":
        m = re.fullmatch(r"(-?)PT(\d+)H(\d+)M([\d.]+)S", value)
        return (-1 if m.group(1) else 1) * (int(m.group(2)) * 60 + int(m.group(3)) + round(float(m.group(4)) / 60))
    if kind == "float":
        return round(float(value) * 1440)
    raise ValueError("no duration: %r" % (cell,))

head = next(i for i, r in enumerate(rows) if r and r[0][2] == "Datum")
columns = {c[2]: i for i, c in enumerate(rows[head]) if c[2]}
summe = next(i for i in range(head, len(rows)) if rows[i] and rows[i][0][2] == "Summe")
days = rows[head + 1:summe]
cell = lambda row, name: row[columns[name]] if columns[name] < len(row) else ("", None, "", "")
check(len(days) == 31, "31 day rows, got %d" % len(days))
check(any("Januar 2026" in c[2] for r in rows[:head] for c in r), "the head names the month")
check(any(c[2] == "Bayern" for r in rows[:head] for c in r), "the head names the Bundesland")

for n, row in enumerate(days, 1):
    check(cell(row, "Datum")[0] == "date" and cell(row, "Datum")[1].startswith("2026-01-%02d" % n),
          "day %d: a date, got %r" % (n, cell(row, "Datum")))
    for name in ("Beginn", "Ende", "Pausen", "Arbeitszeit", "Soll", "Saldo", "Saldo (Std.)"):
        c = cell(row, name)
        check(c[0] in ("", "time", "float"), "day %d %s: a number, got %r" % (n, name, c))

# The report's own figures: the CSV's Summe row, durations in minutes.
table = list(csv.reader(open(sys.argv[2], encoding="utf-8-sig")))
figures = dict(zip(table[0], next(r for r in table if r[0] == "Summe")))
# Saldo and Soll count the days that are over only: today ("läuft") and planned days are shown but
# not summed, so their sums are SUMIFS over the days with a Saldo and an empty Stand.
def counted(r):
    return cell(r, "Saldo")[0] and not cell(r, "Stand")[2]
for name, function in (("Arbeitszeit", "SUM("), ("Pausen", "SUM("), ("Gutschrift", "SUM("),
                       ("Saldo", "SUMIFS("), ("Soll", "SUMIFS(")):
    total = cell(rows[summe], name)
    added = sum(minutes(cell(r, name)) for r in days
                if cell(r, name)[0] and (name not in ("Saldo", "Soll") or counted(r)))
    check(function in total[3].upper(), "Summe %s: a formula with %s, got %r" % (name, function, total[3]))
    check(minutes(total) == added == int(figures[name]),
          "Summe %s: Calc %s, days added %s, report %s" % (name, minutes(total), added, figures[name]))

# 22 January: 6:30 against a Soll of 8:00.
d22 = days[21]
check(minutes(cell(d22, "Saldo")) == -90 and cell(d22, "Saldo")[2].startswith("-"),
      "22 January's Saldo -1:30, got %r" % (cell(d22, "Saldo"),))
check(cell(d22, "Saldo (Std.)")[0] == "float" and float(cell(d22, "Saldo (Std.)")[1]) == -1.5
      and cell(d22, "Saldo (Std.)")[2].startswith("-"), "22 January in hours -1.50, got %r" % (cell(d22, "Saldo (Std.)"),))
texts = [c[2] for r in rows for c in r]
for word in ("Heilige Drei Könige", "Saldo-Übertrag", "½ Urlaub", "Urlaub übrig", "§3 über 10 Std.", "12:00-14:00 Arzt (−)"):
    check(word in texts, "the text %r" % word)
ausflug = cell(days[29], "Feiertag")
check(ausflug[0] in ("", "string") and ausflug[2] == "=Ausflug" and not ausflug[3],
      "30 January's free day is the text =Ausflug, got %r" % (ausflug,))
if failures:
    print("\n".join("FAIL: " + f for f in failures))
    sys.exit(1)
print("ok: %d day rows typed; Summe Arbeitszeit %s min as Calc computes it; 22 January %s" %
      (len(days), figures["Arbeitszeit"], cell(d22, "Saldo")[2]))
EOF
pass "the cells read back from LibreOffice Calc are typed and add up"
