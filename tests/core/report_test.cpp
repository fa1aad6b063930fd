// The report command's core: periods, arguments, reading year files and the day sums it shares with
// the month chart.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "evaluation/feiertage.h"
#include "evaluation/month_core.h"
#include "fakes/fakes.h"
#include "report/report.h"
#include "shared/calendar.h"
#include "shared/minute_flags.h"
#include "shared/year_log.h"

namespace brv::report {
namespace {

using namespace std::chrono;

constexpr const char* kFolder = "/data/brv/";

sys_days date(int y, int m, int d) {
  return sys_days{year{y} / m / d};
}

TEST(ReportPeriod, FirstAndLastDays) {
  using Parser = bool (*)(std::string_view, Period&, std::string&);
  const struct {
    Parser parse;
    PeriodKind kind;
    const char* text;
    sys_days first, last;
  } cases[] = {
      {parseDay, PeriodKind::Day, "2024-02-29", date(2024, 2, 29), date(2024, 2, 29)},
      {parseWeek, PeriodKind::Week, "2026-W01", date(2025, 12, 29), date(2026, 1, 4)},  // across New Year
      {parseWeek, PeriodKind::Week, "2026-W53", date(2026, 12, 28), date(2027, 1, 3)},  // 2026 has 53 weeks
      {parseWeek, PeriodKind::Week, "2021-W01", date(2021, 1, 4), date(2021, 1, 10)},   // 1-3 Jan: 2020-W53
      {parseWeek, PeriodKind::Week, "2020-W53", date(2020, 12, 28), date(2021, 1, 3)},
      {parseMonth, PeriodKind::Month, "2024-02", date(2024, 2, 1), date(2024, 2, 29)},
      {parseMonth, PeriodKind::Month, "2100-02", date(2100, 2, 1), date(2100, 2, 28)},
      {parseYear, PeriodKind::Year, "2024", date(2024, 1, 1), date(2024, 12, 31)},
  };
  for (const auto& c : cases) {
    Period p;
    std::string error;
    ASSERT_TRUE(c.parse(c.text, p, error)) << c.text << ": " << error;
    EXPECT_EQ(p.kind, c.kind) << c.text;
    EXPECT_EQ(p.name, c.text);
    EXPECT_EQ(p.first, c.first) << c.text;
    EXPECT_EQ(p.last, c.last) << c.text;
  }
}

TEST(ReportPeriod, WeeksOfAYear) {
  EXPECT_EQ(isoWeeksInYear(2025), 52);
  EXPECT_EQ(isoWeeksInYear(2026), 53);  // starts on a Thursday
  EXPECT_EQ(isoWeeksInYear(2020), 53);  // leap year starting on a Wednesday
  EXPECT_EQ(isoWeeksInYear(2024), 52);
  Period p;
  std::string error;
  EXPECT_FALSE(parseWeek("2025-W53", p, error));
  EXPECT_NE(error.find("2025 hat die Wochen 01 bis 52"), std::string::npos) << error;
  EXPECT_FALSE(parseWeek("2026-W00", p, error));
  EXPECT_FALSE(parseWeek("9999-W52", p, error));  // ends on 2 January 10000
  EXPECT_TRUE(parseWeek("9999-W51", p, error));
  EXPECT_FALSE(parseDay("2100-02-29", p, error));  // not a leap year
  EXPECT_TRUE(parseDay("2000-02-29", p, error));
}

// --dir may be given for each folder; --pause and --soll come with --arbeitszeit.
TEST(ReportArguments, SeveralFoldersAndWorkingTime) {
  const LocalDateTime today{2026, 3, 17, 9, 30, 0};
  ParsedArguments a = parseArguments(
      {"--dir", "/a", "--arbeitszeit", "--dir=/b", "--soll", "7:45", "--dir", "/a", "--pause=30"}, today);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.options.dirs, (std::vector<std::string>{"/a", "/b", "/a"}));
  EXPECT_EQ(a.options.mode, ReportMode::Arbeitszeit);
  EXPECT_EQ(a.options.pause, 30);
  EXPECT_EQ(a.options.soll, 465);

  a = parseArguments({"--arbeitszeit"}, today);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_FALSE(a.options.pause);
  EXPECT_FALSE(a.options.soll);
}

// The options of the time sheet and of CSV for German spreadsheets, accepted and refused.
TEST(ReportArguments, TimeSheetAndSeparatorOptions) {
  const LocalDateTime today{2026, 3, 17, 9, 30, 0};
  const struct {
    std::vector<std::string_view> args;
    ReportMode mode;
    std::optional<Bundesland> land;
    char separator;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {{"--arbeitszeit", "--year", "2026", "--je-monat"}, ReportMode::ArbeitszeitJeMonat, {}, ',', nullptr},
      {{"--je-monat", "--year=2026", "--arbeitszeit"}, ReportMode::ArbeitszeitJeMonat, {}, ',', nullptr},
      {{"--arbeitszeit", "--bundesland", "by"}, ReportMode::Arbeitszeit, Bundesland::BY, ',', nullptr},
      {{"--format", "csv", "--trennzeichen", ";"}, ReportMode::DaySums, {}, ';', nullptr},
      {{"--arbeitszeit", "--format=csv", "--trennzeichen=,"}, ReportMode::Arbeitszeit, {}, ',', nullptr},
      {{"--arbeitszeit", "--month", "2026-01", "--je-monat"},
       {},
       {},
       ',',
       "--je-monat gilt nur zusammen mit --year."},
      {{"--arbeitszeit", "--je-monat"}, {}, {}, ',', "--je-monat gilt nur zusammen mit --year."},
      {{"--year", "2026", "--je-monat"}, {}, {}, ',', "--je-monat gilt nur zusammen mit --arbeitszeit."},
      {{"--arbeitszeit", "--year", "2026", "--je-monat", "--je-monat"},
       {},
       {},
       ',',
       "--je-monat ist mehrfach"},
      {{"--arbeitszeit", "--je-monat=ja"}, {}, {}, ',', "--je-monat nimmt keinen Wert"},
      {{"--bundesland", "BY"}, {}, {}, ',', "--bundesland gilt nur zusammen mit --arbeitszeit."},
      {{"--arbeitszeit", "--bundesland", "XY"}, {}, {}, ',', "Der Wert \"XY\" für --bundesland ist keines"},
      {{"--arbeitszeit", "--bundesland", "BY", "--bundesland", "BE"},
       {},
       {},
       ',',
       "--bundesland ist mehrfach"},
      {{"--arbeitszeit", "--bundesland"}, {}, {}, ',', "Zu --bundesland fehlt der Wert"},
      {{"--minutes", "--trennzeichen", ";"},
       {},
       {},
       ',',
       "--trennzeichen gilt nur zusammen mit --format csv."},
      {{"--format", "csv", "--trennzeichen", "\t"}, {}, {}, ',', "Unbekanntes Trennzeichen"},
  };
  for (const auto& c : cases) {
    const ParsedArguments a = parseArguments(c.args, today);
    std::string line;
    for (std::string_view s : c.args) line += std::string(s) + " ";
    if (!c.error) {
      ASSERT_TRUE(a.ok) << line << a.error;
      EXPECT_EQ(a.options.mode, c.mode) << line;
      EXPECT_EQ(a.options.bundesland, c.land) << line;
      EXPECT_EQ(a.options.separator, c.separator) << line;
    } else {
      EXPECT_FALSE(a.ok) << line;
      EXPECT_TRUE(a.error.starts_with(c.error)) << line << a.error;
    }
  }
}

TEST(ReportArguments, DefaultsAndForms) {
  const LocalDateTime today{2026, 3, 17, 9, 30, 0};
  ParsedArguments a = parseArguments({}, today);
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.options.period.name, "2026-03");
  EXPECT_EQ(a.options.period.last, date(2026, 3, 31));
  EXPECT_EQ(a.options.format, Format::Text);
  EXPECT_EQ(a.options.mode, ReportMode::DaySums);
  EXPECT_TRUE(a.options.dirs.empty());

  a = parseArguments({"--format=json", "--day", "2026-01-02", "--minutes", "--dir=/x y"}, today);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.options.format, Format::Json);
  EXPECT_EQ(a.options.period.kind, PeriodKind::Day);
  EXPECT_EQ(a.options.mode, ReportMode::Minutes);
  EXPECT_EQ(a.options.dirs, std::vector<std::string>{"/x y"});

  // The spreadsheet file goes only into a file.
  a = parseArguments({"--arbeitszeit", "--format", "xlsx", "--output", "m.xlsx"}, today);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_TRUE(a.options.xlsx);
  EXPECT_EQ(a.options.output, "m.xlsx");
  a = parseArguments({"--arbeitszeit", "--format", "xlsx"}, today);
  EXPECT_FALSE(a.ok);

  // A value that looks like the next option is missing, not taken as the value.
  a = parseArguments({"--dir", "--year", "2026"}, today);
  EXPECT_FALSE(a.ok);
  EXPECT_NE(a.error.find("Zu --dir fehlt der Wert"), std::string::npos) << a.error;

  // --help wins over everything else, wrong arguments included.
  a = parseArguments({"--bogus", "--help"}, today);
  EXPECT_TRUE(a.ok);
  EXPECT_TRUE(a.options.help);
}

// A rejected argument is quoted as the settings file's problems are: control characters and bytes
// that are not UTF-8 escaped, long ones cut, so a script's or a file name's bytes cannot clear or
// retitle the terminal the error goes to.
TEST(ReportArguments, RejectedArgumentsQuotedSafely) {
  const LocalDateTime today{2026, 3, 17, 9, 30, 0};
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--bogus\x1b[2J"}, "Unbekannte Option \"--bogus\\x1b[2J\"."},
      {{"\xff\xfe"}, "Unerwartetes Argument \"\\xff\\xfe\"."},
      {{"--minutes=\x07"}, "--minutes nimmt keinen Wert: \"--minutes=\\x07\"."},
      {{"--format", "csv\x1b]0;x\x07"},
       "Unbekanntes Format \"csv\\x1b]0;x\\x07\" (erlaubt: text, csv, json, xlsx)."},
      {{"--day", "2026-03-0\xc2\x9b"}, "Kein Tag in der Form JJJJ-MM-TT: \"2026-03-0\\u009b\"."},
      {{"--year", "Jahr 2026 und noch viel mehr Text, der nicht endet"},
       "Kein Jahr in der Form JJJJ: \"Jahr 2026 und noch viel mehr Text, der n…\"."},
  };
  for (const auto& c : cases) {
    const ParsedArguments a = parseArguments(c.args, today);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.error, c.error);
  }
}

// A zero year file of `year` with bytes at (day of year, minute of day).
void writeYear(fake::FakeFileSystem& fs, int year,
               std::initializer_list<std::tuple<int, int, std::uint8_t>> bytes,
               std::size_t size = kYearFileSize) {
  auto& data = fs.files[Jahresdatei(kFolder, year)];
  data.assign(size, 0);
  for (auto [day, minute, value] : bytes) data.at(dayOffset(day) + static_cast<std::size_t>(minute)) = value;
}

constexpr std::uint8_t kAll = PcAn | Taste | Maus | Online;

// February 2026 as the month chart counts it: day 1 pairs, day 2 key and online without the computer
// on, day 3 computer and mouse for 605 minutes, day 4 low bits only (input of unknown kind without the
// computer on), day 5 every flag all day, day 6 input of unknown kind with the computer on and online
// for 30 minutes.
void writeFebruary(fake::FakeFileSystem& fs) {
  const int d1 = dayOfYear(2026, 2, 1);
  writeYear(fs, 2026,
            {{d1, 0, kAll},
             {d1, 1, kAll},
             {d1, 2, kAll},
             {d1, 5, Online},
             {d1 + 1, 100, Taste | Online},
             {d1 + 1, 101, Taste | Online},
             {d1 + 3, 7, 8},
             {d1 + 3, 9, 15}});
  auto& data = fs.files[Jahresdatei(kFolder, 2026)];
  for (std::size_t k = 0; k < 605; ++k) data[dayOffset(d1 + 2) + k] = PcAn | Maus;
  for (std::size_t k = 0; k < 1440; ++k) data[dayOffset(d1 + 4) + k] = kAll;
  for (std::size_t k = 0; k < 30; ++k) data[dayOffset(d1 + 5) + 600 + k] = PcAn | Eingabe | Online;
}

// The day sums the report gives are the ones the month chart shows (a day without a computer-on
// minute shows none and adds nothing), taken through loadPeriod from a prepared file.
TEST(ReportDaySums, PreparedMonthAsTheChartCountsIt) {
  fake::FakeFileSystem fs;
  writeFebruary(fs);
  Period feb;
  std::string error;
  ASSERT_TRUE(parseMonth("2026-02", feb, error));
  PeriodData data;
  ASSERT_TRUE(loadPeriod(fs, kFolder, feb, data, error)) << error;
  EXPECT_TRUE(data.notes.empty());
  const std::vector<DayRow> rows = dayRows(data);
  ASSERT_EQ(rows.size(), 28u);
  const SeriesCounts expected[] = {{3, 3, 4}, {0, 0, 0},          {605, 605, 0},
                                   {0, 0, 0}, {1440, 1440, 1440}, {30, 30, 30}};
  for (std::size_t d = 0; d < rows.size(); ++d) {
    EXPECT_EQ(rows[d].date, year_month_day{date(2026, 2, static_cast<int>(d) + 1)});
    EXPECT_EQ(rows[d].sums, d < std::size(expected) ? expected[d] : SeriesCounts{}) << "day " << d + 1;
    // The chart's own walk of the same block, through the same function.
    EXPECT_EQ(rows[d].sums, daySums(walkDay(data.days[d], ZeroByte::ClearsPair))) << "day " << d + 1;
  }
  std::ostringstream csv;
  writeReport(csv, data, Format::Csv, false);
  EXPECT_NE(csv.str().find("\r\nSumme,2078,2078,1474\r\n"), std::string::npos) << csv.str();
}

TEST(ReportLoad, WeekAcrossNewYearReadsBothFiles) {
  fake::FakeFileSystem fs;
  writeYear(fs, 2025, {{365, 1439, PcAn}, {364, 0, PcAn | Online}});           // 31 and 30 December
  writeYear(fs, 2026, {{1, 0, PcAn | Taste}, {4, 1439, PcAn}, {5, 0, PcAn}});  // 1, 4 and 5 January
  Period w;
  std::string error;
  ASSERT_TRUE(parseWeek("2026-W01", w, error));
  PeriodData data;
  ASSERT_TRUE(loadPeriod(fs, kFolder, w, data, error)) << error;
  std::vector<SeriesCounts> sums;
  for (const DayRow& r : dayRows(data)) sums.push_back(r.sums);
  EXPECT_EQ(sums, (std::vector<SeriesCounts>{
                      {0, 0, 0}, {1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
}

TEST(ReportLoad, MissingFileIsNothingRecordedShortFileEndsInZeros) {
  fake::FakeFileSystem fs;
  writeYear(fs, 2026, {{1, 0, PcAn}, {1, 1439, PcAn}}, 1440);  // exactly one day long
  Period w;
  std::string error;
  ASSERT_TRUE(parseWeek("2026-W01", w, error));
  PeriodData data;
  ASSERT_TRUE(loadPeriod(fs, kFolder, w, data, error)) << error;
  ASSERT_EQ(data.notes.size(), 1u);
  EXPECT_NE(data.notes[0].find("/data/brv/Brvo_25.log"), std::string::npos) << data.notes[0];
  const auto rows = dayRows(data);
  EXPECT_EQ(rows[3].sums, (SeriesCounts{2, 0, 0}));  // 1 January
  for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(rows[i].sums, SeriesCounts{}) << i;
  EXPECT_EQ(fs.creates + fs.writes, 0);
}

TEST(ReportLoad, UnreadableFileIsAnError) {
  for (const bool failOpen : {true, false}) {
    fake::FakeFileSystem fs;
    writeYear(fs, 2026, {});
    (failOpen ? fs.failOpen : fs.failRead) = "Permission denied";
    Period m;
    std::string error;
    ASSERT_TRUE(parseMonth("2026-01", m, error));
    PeriodData data;
    EXPECT_FALSE(loadPeriod(fs, kFolder, m, data, error));
    EXPECT_NE(error.find("/data/brv/Brvo_26.log"), std::string::npos) << error;
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  }
}

// A CSV field is quoted only when it holds the separator, a quote or a line break; quotes inside
// are doubled. A comma needs no quotes between semicolons, nor a semicolon between commas.
TEST(ReportFormat, CsvFieldQuotedWhenItMustBe) {
  const struct {
    const char* text;
    char separator;
    const char* field;
  } cases[] = {
      {"Neujahr", ';', "Neujahr"},
      {"§3 über 10 Std.; §4 Pause zu kurz", ';', "\"§3 über 10 Std.; §4 Pause zu kurz\""},
      {"§3 über 10 Std.; §4 Pause zu kurz", ',', "§3 über 10 Std.; §4 Pause zu kurz"},
      {"Kundentermin, Berlin", ',', "\"Kundentermin, Berlin\""},
      {"Kundentermin, Berlin", ';', "Kundentermin, Berlin"},
      {"Termin \"Nord\"", ';', "\"Termin \"\"Nord\"\"\""},
      {"zwei\nZeilen", ',', "\"zwei\nZeilen\""},
      {"", ';', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text, c.separator), c.field) << c.text;
  EXPECT_EQ(jsonString("a \"b\" \\ c\td"), "\"a \\\"b\\\" \\\\ c\\u0009d\"");
}

TEST(ReportFormat, HoursAndMinutes) {
  EXPECT_EQ(hoursMinutes(0), "0:00");
  EXPECT_EQ(hoursMinutes(485), "8:05");
  EXPECT_EQ(hoursMinutes(1440), "24:00");
  EXPECT_EQ(hoursMinutes(366 * 1440), "8784:00");
}

}  // namespace
}  // namespace brv::report
