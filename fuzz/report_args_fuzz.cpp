// The report command's arguments as any bytes: the input is split at zero bytes into arguments, as
// the kernel hands them to main.
//
// What must hold: an accepted command line gives a period of its kind (one day, seven days from a
// Monday, a whole month, a whole year) inside the years 1..9999, values of --pause and --soll inside
// their ranges, the working-time options only with --arbeitszeit, --je-monat only for a year, the
// semicolon as separator only for CSV; a rejected one says why in a short line of clean
// UTF-8 (it goes to the terminal, where control characters would do more than show).

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "fuzz_checks.h"
#include "report/report.h"

namespace {

using brv::fuzz::require;
using namespace std::chrono;

void checkPeriod(const brv::report::Period& p) {
  using brv::report::PeriodKind;
  require(p.first <= p.last, "a period starts before it ends");
  const year_month_day first{p.first}, last{p.last};
  require(first.ok() && last.ok(), "the period's days are days");
  require(first.year() >= year{1} && last.year() <= year{9999}, "the period within the years 1..9999");
  require(!p.name.empty(), "a period has a name");
  const auto length = (p.last - p.first).count() + 1;
  switch (p.kind) {
    case PeriodKind::Day:
      require(length == 1, "a day is one day");
      break;
    case PeriodKind::Week:
      require(length == 7 && weekday{p.first} == Monday, "a week runs Monday to Sunday");
      break;
    case PeriodKind::Month:
      require(first.day() == day{1} &&
                  year_month_day_last{last.year(), month_day_last{last.month()}} == last &&
                  first.year() == last.year() && first.month() == last.month(),
              "a month runs from its first to its last day");
      break;
    case PeriodKind::Year:
      require(first.month() == January && first.day() == day{1} && last.month() == December &&
                  last.day() == day{31} && first.year() == last.year(),
              "a year runs from 1 January to 31 December");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t zero = all.find('\0', at);
    const std::size_t end = zero == std::string_view::npos ? all.size() : zero;
    args.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  const LocalDateTime today{2026, 12, 13, 19, 30, 0};
  const report::ParsedArguments r = report::parseArguments(args, today);
  if (!r.ok) {
    require(!r.error.empty(), "a rejected command line says why");
    require(r.error.size() <= 400, "the reason is one short line");
    require(fuzz::cleanUtf8(r.error), "the reason is clean UTF-8");
    return 0;
  }
  require(r.error.empty(), "an accepted command line has no error");
  const report::Options& o = r.options;
  if (o.help) return 0;
  checkPeriod(o.period);
  const bool arbeitszeit =
      o.mode == report::ReportMode::Arbeitszeit || o.mode == report::ReportMode::ArbeitszeitJeMonat;
  require(!o.pause || (*o.pause >= kPauseMin && *o.pause <= kPauseMax), "--pause within 1..1440");
  require(!o.soll || (*o.soll >= 0 && *o.soll <= kMinutesPerDay), "--soll within 0:00..24:00");
  require((!o.pause && !o.soll && !o.bundesland) || arbeitszeit,
          "--pause, --soll and --bundesland only with --arbeitszeit");
  require(o.mode != report::ReportMode::ArbeitszeitJeMonat || o.period.kind == report::PeriodKind::Year,
          "--je-monat only for a year");
  require(o.separator == ',' || (o.separator == ';' && o.format == report::Format::Csv),
          "a separator other than the comma only for CSV, and only the semicolon");
  for (const std::string& d : o.dirs) require(!d.empty(), "no empty folder");
  return 0;
}
