#include "report/report.h"

#include "spreadsheet/arbeitszeit_xlsx.h"

namespace brv::report {
namespace {

// The time sheet of the minute bytes under the rule alone, as without its settings and entries.
Zeitblatt plainSheet(const PeriodData& data, const ArbeitszeitRule& rule) {
  ZeitblattEingabe in;
  in.settings.rule = rule;
  in.first = data.period.first;
  in.last = data.period.last;
  in.blocks = data.days;
  in.today = data.period.first;
  return zeitblattOf(in);
}

}  // namespace

void writeReport(std::ostream& stream, ReportMode mode, const OutputForm& form, const PeriodData& data,
                 const ReportInputs& inputs) {
  Sink out(stream);
  switch (mode) {
    case ReportMode::DaySums:
      return writeDaySums(out, data, form);
    case ReportMode::Minutes:
      return writeMinutes(out, data, form);
    case ReportMode::Arbeitszeit:
      if (inputs.sheet && inputs.sheet->inForce)
        return writeZeitblatt(out, data.period, form, *inputs.sheet, inputs.rule.pause);
      return writeArbeitszeit(out, data, form, inputs.rule);
    case ReportMode::ArbeitszeitJeMonat:
      return writeZeitblattJeMonat(out, data.period, form,
                                   inputs.sheet ? *inputs.sheet : plainSheet(data, inputs.rule));
  }
}

bool arbeitszeitXlsx(const PeriodData& data, const ReportInputs& inputs, std::string& bytes,
                     std::string& error) {
  const Zeitblatt sheet =
      inputs.sheet && inputs.sheet->inForce ? *inputs.sheet : plainSheet(data, inputs.rule);
  return xlsxDatei(arbeitszeitXlsxTabelle(sheet), bytes, error);
}

void writeReport(std::ostream& out, const PeriodData& data, Format format, bool minutes) {
  writeReport(out, minutes ? ReportMode::Minutes : ReportMode::DaySums, OutputForm{format}, data, {});
}

void writeArbeitszeitReport(std::ostream& out, const PeriodData& data, Format format,
                            const ArbeitszeitRule& rule) {
  writeReport(out, ReportMode::Arbeitszeit, OutputForm{format}, data, ReportInputs{rule, std::nullopt});
}

}  // namespace brv::report
