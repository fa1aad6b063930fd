#pragma once
// The working-time mode where the time sheet is in force (zeitblatt.h: Bundesland, free days,
// absences, corrections, the running balance, leave, hints): the plain columns, then Soll and Saldo
// as the time sheet gives them, the day's holiday, absence, credit, corrections and "offen" mark,
// and a Hinweise column while hints are on; below the table the balance carried in and out, the open
// days, leave and the hints. Where the time sheet is not in force the plain writers
// (report_arbeitszeit.h) write, so that output stays exactly as it was.
//
// And the year mode (--je-monat): one row per month with Soll, Ist, credit, Saldo, the balance
// carried out, days of leave and of illness and open days (zeitblattJahr).

#include "evaluation/zeitblatt.h"
#include "report/report_data.h"
#include "report/report_output.h"

namespace brv::report {

void writeZeitblatt(Sink& out, const Period& period, const OutputForm& form, const Zeitblatt& sheet,
                    int pause);

void writeZeitblattJeMonat(Sink& out, const Period& period, const OutputForm& form, const Zeitblatt& sheet);

}  // namespace brv::report
