#include "report/report.h"

namespace brv::report {

void writeReport(std::ostream& stream, ReportMode mode, const OutputForm& form, const PeriodData& data,
                 const ReportInputs& inputs) {
  Sink out(stream);
  switch (mode) {
    case ReportMode::DaySums:
      return writeDaySums(out, data, form);
    case ReportMode::Minutes:
      return writeMinutes(out, data, form);
    case ReportMode::Arbeitszeit:
      return writeArbeitszeit(out, data, form, inputs.rule);
  }
}

void writeReport(std::ostream& out, const PeriodData& data, Format format, bool minutes) {
  writeReport(out, minutes ? ReportMode::Minutes : ReportMode::DaySums, OutputForm{format}, data, {});
}

void writeArbeitszeitReport(std::ostream& out, const PeriodData& data, Format format,
                            const ArbeitszeitRule& rule) {
  writeReport(out, ReportMode::Arbeitszeit, OutputForm{format}, data, ReportInputs{rule});
}

}  // namespace brv::report
