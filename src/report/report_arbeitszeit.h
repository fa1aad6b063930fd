#pragma once
// The working-time mode: per day Beginn, Ende, Pausen and Arbeitszeit under the rule the working-time
// window uses (arbeitszeitOfPeriod in evaluation/arbeitszeit.h), with Soll and Saldo when a Soll is set.

#include "evaluation/arbeitszeit.h"
#include "report/report_data.h"
#include "report/report_output.h"

namespace brv::report {

void writeArbeitszeit(Sink& out, const PeriodData& data, const OutputForm& form, const ArbeitszeitRule& rule);

}  // namespace brv::report
