#pragma once
// The working time of a period as a table for spreadsheet programs: the cells of the heading row, a
// row per day, the Summe row and the rows of the balance and the leave. Built once here, so the
// report's CSV and the working-time window's spreadsheet file have the same columns and figures.
//
// Where the time sheet is in force (zeitblatt.h): Datum, Beginn, Ende, Pausen, Arbeitszeit, Soll
// and Saldo (with a Soll), Feiertag, Abwesenheit, Gutschrift, Korrekturen, Offen (1 on an open day),
// Stand ("läuft" today, "geplant" on a day to come with an entry; only where a day is so marked) and
// Hinweise (while hints are on); below the Summe row Ist (working time and credit of the days that
// count), the balance carried in and out and the leave (left negative where overdrawn), labelled in
// the first column. Otherwise the plain columns up to Saldo and the Summe row.
//
// Durations are whole minutes or H:MM (negative with a leading '-', positive without a sign, so a
// spreadsheet reads both as numbers). A text cell that a spreadsheet would take for a formula (it
// begins with '=', '+', '-', '@', a tab or a carriage return: a holiday name from the settings, say)
// gets an apostrophe in front, the usual guard; dates, times and durations are never touched.

#include <string>
#include <string_view>
#include <vector>

#include "evaluation/zeitblatt.h"

namespace brv {

enum class CsvDauer { Minuten, StundenMinuten };
// Text cells for a CSV file get the apostrophe guard (csvText); for a typed spreadsheet file, whose
// text cells are never read as formulas, they stay as written.
enum class CsvText { Geschuetzt, WieGeschrieben };

using CsvZeilen = std::vector<std::vector<std::string>>;

// The rows of the table of `z` (its days in order, the heading row first).
CsvZeilen arbeitszeitCsvZeilen(const Zeitblatt& z, CsvDauer dauer, CsvText text = CsvText::Geschuetzt);

// A text cell as it goes into the table: with an apostrophe in front where a spreadsheet would read
// it as a formula.
std::string csvText(std::string_view text);

// A field as RFC 4180 writes it: in quotes, with its quotes doubled, where it holds `separator`, a
// quote or a line break; else as it is.
std::string csvFeld(std::string_view text, char separator);

// One row: the fields joined by `separator`, ended by CR LF.
inline constexpr std::string_view kCsvZeilenende = "\r\n";
std::string csvZeile(const std::vector<std::string>& cells, char separator);

// The spreadsheet file of the working-time window: UTF-8 with a byte order mark (so a spreadsheet
// program does not take it for the system's 8-bit code page), semicolons between the fields (the
// comma is the German decimal sign), durations as H:MM, lines ended by CR LF.
std::string arbeitszeitTabellenDatei(const Zeitblatt& z);

}  // namespace brv
