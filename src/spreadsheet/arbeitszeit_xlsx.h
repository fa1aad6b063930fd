#pragma once
// The working time of a period as a spreadsheet file: the rows of the CSV file (arbeitszeit_csv.h,
// durations in minutes, text as written) under a head that names the period, the Bundesland and the
// note on the balance. "Als Tabelle speichern" and the report's --format xlsx write it.

#include <string>

#include "evaluation/zeitblatt.h"
#include "spreadsheet/xlsx_table.h"

namespace brv {

XlsxTabelle arbeitszeitXlsxTabelle(const Zeitblatt& z);

// "Januar 2026" for a whole calendar month, "05.01.2026" for a day, else "01.01.2026 bis 31.12.2026".
std::string zeitraumText(const Zeitblatt& z);

}  // namespace brv
