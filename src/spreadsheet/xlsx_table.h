#pragma once
// A table of text rows laid out as a typed spreadsheet and written as an .xlsx file.
//
// The rows are those of a CSV file (the heading row first, durations in whole minutes, text cells as
// written): a column's heading says what its cells hold. "Datum" holds dates, "Beginn" and "Ende"
// clock times, "Pausen", "Arbeitszeit", "Ist", "Soll" and "Gutschrift" durations ([h]:mm), "Saldo"
// a signed duration, "Offen" a count; every other column text. A Saldo column gets a column "Saldo (Std.)"
// beside it with the same balance in decimal hours, as every spreadsheet program shows a negative
// number but not every one a negative time. A cell that does not read as its column's kind (the
// label "Summe" in the Datum column) stays text.
//
// The row whose first cell is "Summe" sums the rows above it. Each of its figures becomes a formula
// over its column (=SUM, or =SUMIF over the days that have a Saldo where only those count) when the
// formula gives exactly the figure of the row; else the figure stays a plain number. The rows below
// it (the balance carried in and out, leave) keep their figures; a count of days there ("5,5")
// becomes a number.
//
// Above the table stand a title and label/value lines; the heading row is frozen, the columns are as
// wide as their contents, and the page is printed one page wide.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brv {

struct XlsxTabelle {
  std::string blatt;  // the sheet's name (at most 31 characters, none of []:*?/\)
  std::string titel;  // the first line, in bold
  std::vector<std::pair<std::string, std::string>> kopf;  // label and value, a line each, under the title
  std::vector<std::vector<std::string>> zeilen;           // the table, heading row first
};

// What a cell holds and the number format it is shown with.
enum class XlsxArt { Text, Datum, Uhrzeit, Dauer, Saldo, SaldoStunden, Anzahl };

// The kind of a column's cells, from its heading.
XlsxArt xlsxArtDerSpalte(std::string_view titel);

struct XlsxZelle {
  enum class Typ { Leer, Text, Zahl, Formel };
  Typ typ = Typ::Leer;
  std::string text;  // Text: the text; Formel: the formula, "=SUM(E6:E36)"
  double wert = 0;   // Zahl: the number; Formel: its result (days for dates, times and durations)
  XlsxArt art = XlsxArt::Text;
  bool fett = false;  // the heading and the Summe row
};

// The laid-out sheet: every cell in place, the row of the headings, and the columns' widths (in
// characters).
struct XlsxBlatt {
  std::vector<std::vector<XlsxZelle>> zeilen;
  int kopfzeile = 0;
  std::vector<double> breiten;
};

XlsxBlatt xlsxBlatt(const XlsxTabelle& tabelle);

// "A", "Z", "AA": the letters of column `spalte` (0 = A).
std::string xlsxSpaltenname(int spalte);

// The workbook of `tabelle` as the bytes of an .xlsx file. libxlsxwriter writes only to a named file:
// it is built in a folder of its own under the temporary folder ($TMPDIR, else /tmp) and read back,
// and the folder is removed whatever happens. False and the German reason in `fehler` on failure.
bool xlsxDatei(const XlsxTabelle& tabelle, std::string& bytes, std::string& fehler);

}  // namespace brv
