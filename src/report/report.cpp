#include "report/report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "evaluation/arbeitszeit_settings.h"
#include "shared/calendar.h"
#include "shared/settings.h"

namespace brv::report {
namespace {

using namespace std::chrono;

int yearOf(const year_month_day& d) {
  return static_cast<int>(d.year());
}
int monthOf(const year_month_day& d) {
  return static_cast<int>(static_cast<unsigned>(d.month()));
}
int dayOf(const year_month_day& d) {
  return static_cast<int>(static_cast<unsigned>(d.day()));
}

std::string isoDate(const year_month_day& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yearOf(d), monthOf(d), dayOf(d));
  return text;
}

std::string germanDate(const year_month_day& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", dayOf(d), monthOf(d), yearOf(d));
  return text;
}

// "Mo 02.03.2026"
std::string weekdayAndDate(const year_month_day& d) {
  const int w = weekday(yearOf(d), monthOf(d), dayOf(d));
  return std::string(germanWeekdayName(w)) + " " + germanDate(d);
}

std::string_view kindKey(PeriodKind kind) {
  switch (kind) {
    case PeriodKind::Day:
      return "tag";
    case PeriodKind::Week:
      return "woche";
    case PeriodKind::Year:
      return "jahr";
    case PeriodKind::Month:
      break;
  }
  return "monat";
}

// "Aufgezeichnete Zeit im Februar 2026 (01.02.2026 bis 28.02.2026)", with `what` in front.
std::string heading(const Period& p, std::string_view what = "Aufgezeichnete Zeit") {
  const year_month_day first{p.first}, last{p.last};
  const std::string span = " (" + germanDate(first) + " bis " + germanDate(last) + ")";
  const std::string w(what);
  switch (p.kind) {
    case PeriodKind::Day:
      return w + " am " + weekdayAndDate(first);
    case PeriodKind::Week:
      return w + " in der Woche " + p.name + span;
    case PeriodKind::Year:
      return w + " im Jahr " + p.name + span;
    case PeriodKind::Month:
      break;
  }
  return w + " im " + germanMonthName(monthOf(first)) + " " + std::to_string(yearOf(first)) + span;
}

// Collects the output in pieces of about 64 KiB, so that a year of minute rows never sits in memory.
class Sink {
 public:
  explicit Sink(std::ostream& out) : out_(out) { buf_.reserve(kChunk + 1024); }
  ~Sink() { flush(); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  Sink& operator<<(std::string_view s) {
    buf_.append(s);
    if (buf_.size() >= kChunk) flush();
    return *this;
  }
  Sink& operator<<(int n) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    return *this << std::string_view(text, static_cast<std::size_t>(end - text));
  }
  // `s` right-aligned in `width` places.
  Sink& right(std::string_view s, std::size_t width) {
    if (s.size() < width) buf_.append(width - s.size(), ' ');
    return *this << s;
  }
  // `s` left-aligned in `width` places.
  Sink& left(std::string_view s, std::size_t width) {
    *this << s;
    if (s.size() < width) buf_.append(width - s.size(), ' ');
    return *this;
  }
  void flush() {
    out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    buf_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  std::ostream& out_;
  std::string buf_;
};

// "YYYY-MM-DD HH:MM" of minute k of a day whose ISO date is `date`.
std::string_view minuteTime(char (&text)[17], const std::string& date, int k) {
  date.copy(text, 10);
  const int h = k / 60, m = k % 60;
  text[10] = ' ';
  text[11] = static_cast<char>('0' + h / 10);
  text[12] = static_cast<char>('0' + h % 10);
  text[13] = ':';
  text[14] = static_cast<char>('0' + m / 10);
  text[15] = static_cast<char>('0' + m % 10);
  return std::string_view(text, 16);
}

// ---- one row per day --------------------------------------------------------------------------

constexpr std::size_t kTextDayLabel = 14, kTextDayColumn = 10;

void writeDaysText(Sink& out, const Period& period, const std::vector<DayRow>& rows,
                   const SeriesCounts& total) {
  out << heading(period) << "\n\n";
  out.left("Tag", kTextDayLabel)
          .right("PC-an", kTextDayColumn)
          .right("T + M", kTextDayColumn)
          .right("Online", kTextDayColumn)
      << "\n";
  for (const DayRow& r : rows) {
    out.left(weekdayAndDate(r.date), kTextDayLabel)
            .right(hoursMinutes(r.sums.pcAn), kTextDayColumn)
            .right(hoursMinutes(r.sums.tasteMaus), kTextDayColumn)
            .right(hoursMinutes(r.sums.online), kTextDayColumn)
        << "\n";
  }
  out << std::string(kTextDayLabel + 3 * kTextDayColumn, '-') << "\n";
  out.left("Summe", kTextDayLabel)
          .right(hoursMinutes(total.pcAn), kTextDayColumn)
          .right(hoursMinutes(total.tasteMaus), kTextDayColumn)
          .right(hoursMinutes(total.online), kTextDayColumn)
      << "\n";
}

// RFC 4180: lines end with CR LF; no field needs quotes.
void writeDaysCsv(Sink& out, const std::vector<DayRow>& rows, const SeriesCounts& total) {
  out << "Datum,PC-an,T+M,Online\r\n";
  for (const DayRow& r : rows)
    out << isoDate(r.date) << "," << r.sums.pcAn << "," << r.sums.tasteMaus << "," << r.sums.online << "\r\n";
  out << "Summe," << total.pcAn << "," << total.tasteMaus << "," << total.online << "\r\n";
}

void writeJsonPeriod(Sink& out, const Period& p) {
  out << "{\n  \"zeitraum\": {\"art\": \"" << kindKey(p.kind) << "\", \"name\": \"" << p.name
      << "\", \"von\": \"" << isoDate(year_month_day{p.first}) << "\", \"bis\": \""
      << isoDate(year_month_day{p.last}) << "\"},\n";
}

void writeJsonSums(Sink& out, const SeriesCounts& s) {
  out << "\"pc_an\": " << s.pcAn << ", \"t_m\": " << s.tasteMaus << ", \"online\": " << s.online;
}

void writeDaysJson(Sink& out, const Period& period, const std::vector<DayRow>& rows,
                   const SeriesCounts& total) {
  writeJsonPeriod(out, period);
  out << "  \"tage\": [\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out << "    {\"datum\": \"" << isoDate(rows[i].date) << "\", ";
    writeJsonSums(out, rows[i].sums);
    out << (i + 1 < rows.size() ? "},\n" : "}\n");
  }
  out << "  ],\n  \"summe\": {";
  writeJsonSums(out, total);
  out << "}\n}\n";
}

// ---- one row per minute -----------------------------------------------------------------------

constexpr std::size_t kMinuteLabel = 16, kMinuteColumn = 8;

using ColumnTotals = std::array<int, kMinuteColumns.size()>;

// Calls row(time, byte) for every minute of the period and returns the minutes counted per column.
template <typename Row>
ColumnTotals forEachMinute(const PeriodData& data, Row row) {
  std::array<int, 256> perByte{};
  char text[17];
  for (std::size_t i = 0; i < data.days.size(); ++i) {
    const std::string date = isoDate(year_month_day{data.period.first + days{static_cast<int>(i)}});
    const DayBlock& block = data.days[i];
    for (int k = 0; k < kMinutesPerDay; ++k) {
      const std::uint8_t b = block[static_cast<std::size_t>(k)];
      ++perByte[b];
      row(minuteTime(text, date, k), b);
    }
  }
  ColumnTotals totals{};
  for (unsigned b = 0; b < perByte.size(); ++b)
    for (std::size_t c = 0; c < kMinuteColumns.size(); ++c)
      if (b & kMinuteColumns[c].bit) totals[c] += perByte[b];
  return totals;
}

// The columns of a minute row for each of the 256 byte values, built once from cell(column, set),
// so that writing a row is a few appends whatever the number of columns.
template <typename Cell>
std::array<std::string, 256> rowCells(Cell cell) {
  std::array<std::string, 256> cells;
  for (unsigned b = 0; b < cells.size(); ++b)
    for (const MinuteColumn& c : kMinuteColumns) cells[b] += cell(c, (b & c.bit) != 0);
  return cells;
}

void writeMinutesText(Sink& out, const PeriodData& data) {
  out << heading(data.period) << "\n\n";
  out.left("Zeit", kMinuteLabel);
  for (const MinuteColumn& c : kMinuteColumns) out.right(c.heading, kMinuteColumn);
  out << "\n";
  const auto cells = rowCells(
      [](const MinuteColumn&, bool set) { return std::string(kMinuteColumn - 1, ' ') + (set ? "1" : "0"); });
  const ColumnTotals totals =
      forEachMinute(data, [&](std::string_view time, std::uint8_t b) { out << time << cells[b] << "\n"; });
  out << std::string(kMinuteLabel + kMinuteColumns.size() * kMinuteColumn, '-') << "\n";
  out.left("Summe", kMinuteLabel);
  for (int t : totals) out.right(hoursMinutes(t), kMinuteColumn);
  out << "\n";
}

void writeMinutesCsv(Sink& out, const PeriodData& data) {
  out << "Zeit";
  for (const MinuteColumn& c : kMinuteColumns) out << "," << c.heading;
  out << "\r\n";
  const auto cells = rowCells([](const MinuteColumn&, bool set) { return std::string(set ? ",1" : ",0"); });
  const ColumnTotals totals =
      forEachMinute(data, [&](std::string_view time, std::uint8_t b) { out << time << cells[b] << "\r\n"; });
  out << "Summe";
  for (int t : totals) out << "," << t;
  out << "\r\n";
}

void writeMinutesJson(Sink& out, const PeriodData& data) {
  writeJsonPeriod(out, data.period);
  out << "  \"minuten\": [\n";
  const auto cells = rowCells([](const MinuteColumn& c, bool set) {
    return ", \"" + std::string(c.key) + "\": " + (set ? "1" : "0");
  });
  const std::size_t count = data.days.size() * kMinutesPerDay;
  std::size_t written = 0;
  const ColumnTotals totals = forEachMinute(data, [&](std::string_view time, std::uint8_t b) {
    out << "    {\"zeit\": \"" << time << "\"" << cells[b] << (++written < count ? "},\n" : "}\n");
  });
  out << "  ],\n  \"summe\": {";
  for (std::size_t c = 0; c < kMinuteColumns.size(); ++c)
    out << (c ? ", \"" : "\"") << kMinuteColumns[c].key << "\": " << totals[c];
  out << "}\n}\n";
}

// ---- working time per day ---------------------------------------------------------------------

constexpr std::size_t kTextTimeColumn = 8, kTextDurationColumn = 10, kTextArbeitszeitColumn = 13;

// A table row without the blanks that empty cells at its end would leave.
void endRow(Sink& out, std::string& row) {
  row.erase(row.find_last_not_of(' ') + 1);
  out << row << "\n";
  row.clear();
}

void appendRight(std::string& row, std::string_view s, std::size_t width) {
  if (s.size() < width) row.append(width - s.size(), ' ');
  row += s;
}

std::string optionalHoursMinutes(const std::optional<int>& minutes) {
  return minutes ? hoursMinutes(*minutes) : std::string();
}

std::string optionalSigned(const std::optional<int>& minutes) {
  return minutes ? signedHoursMinutes(*minutes) : std::string();
}

void writeArbeitszeitText(Sink& out, const Period& period, const ArbeitszeitPeriod& az,
                          const ArbeitszeitRule& rule) {
  const bool soll = rule.hasSoll();
  out << heading(period, "Arbeitszeit") << "\n\n";
  std::string row;
  row.append("Tag").append(kTextDayLabel - 3, ' ');
  appendRight(row, "Beginn", kTextTimeColumn);
  appendRight(row, "Ende", kTextTimeColumn);
  appendRight(row, "Pausen", kTextDurationColumn);
  appendRight(row, "Arbeitszeit", kTextArbeitszeitColumn);
  if (soll) {
    appendRight(row, "Soll", kTextDurationColumn);
    appendRight(row, "Saldo", kTextDurationColumn);
  }
  const std::size_t width = row.size();
  endRow(out, row);
  for (std::size_t i = 0; i < az.days.size(); ++i) {
    const ArbeitszeitDay& d = az.days[i];
    row = weekdayAndDate(year_month_day{period.first + days{static_cast<int>(i)}});
    row.resize(kTextDayLabel, ' ');
    appendRight(row, d.worked ? clockTime(d.worked->beginn) : "", kTextTimeColumn);
    appendRight(row, d.worked ? clockTime(d.worked->ende) : "", kTextTimeColumn);
    appendRight(row, d.worked ? hoursMinutes(d.worked->pausen) : "", kTextDurationColumn);
    appendRight(row, d.worked ? hoursMinutes(d.worked->arbeitszeit) : "", kTextArbeitszeitColumn);
    if (soll) {
      appendRight(row, optionalHoursMinutes(d.soll), kTextDurationColumn);
      appendRight(row, optionalSigned(d.saldo), kTextDurationColumn);
    }
    endRow(out, row);
  }
  out << std::string(width, '-') << "\n";
  const ArbeitszeitTotals& t = az.totals;
  row = "Summe";
  row.resize(kTextDayLabel + 2 * kTextTimeColumn, ' ');
  appendRight(row, hoursMinutes(t.pausen), kTextDurationColumn);
  appendRight(row, hoursMinutes(t.arbeitszeit), kTextArbeitszeitColumn);
  if (soll) {
    appendRight(row, hoursMinutes(t.soll), kTextDurationColumn);
    appendRight(row, signedHoursMinutes(t.saldo), kTextDurationColumn);
  }
  endRow(out, row);
  out << "\nPausen: Lücken ohne Eingabe von mindestens " << rule.pause
      << (rule.pause == 1 ? " Minute" : " Minuten") << "; kürzere zählen als Arbeitszeit.\n";
  if (soll) {
    out << "Tage mit Arbeitszeit: " << t.workedDays << ". Soll und Saldo der Summe gelten für diese Tage.\n"
        << kSaldoNote << "\n";
  }
}

// RFC 4180 as the day sums; a day without input has empty cells.
void writeArbeitszeitCsv(Sink& out, const Period& period, const ArbeitszeitPeriod& az, bool soll) {
  out << "Datum,Beginn,Ende,Pausen,Arbeitszeit" << (soll ? ",Soll,Saldo" : "") << "\r\n";
  const auto cell = [&out](const std::optional<int>& v) -> Sink& {
    out << ",";
    if (v) out << *v;
    return out;
  };
  for (std::size_t i = 0; i < az.days.size(); ++i) {
    const ArbeitszeitDay& d = az.days[i];
    out << isoDate(year_month_day{period.first + days{static_cast<int>(i)}});
    if (d.worked)
      out << "," << clockTime(d.worked->beginn) << "," << clockTime(d.worked->ende) << "," << d.worked->pausen
          << "," << d.worked->arbeitszeit;
    else
      out << ",,,,";
    if (soll) {
      cell(d.soll);
      cell(d.saldo);
    }
    out << "\r\n";
  }
  const ArbeitszeitTotals& t = az.totals;
  out << "Summe,,," << t.pausen << "," << t.arbeitszeit;
  if (soll) out << "," << t.soll << "," << t.saldo;
  out << "\r\n";
}

void writeArbeitszeitJson(Sink& out, const Period& period, const ArbeitszeitPeriod& az,
                          const ArbeitszeitRule& rule) {
  const bool soll = rule.hasSoll();
  const auto number = [&out](std::string_view key, const std::optional<int>& v) {
    out << ", \"" << key << "\": ";
    if (v)
      out << *v;
    else
      out << "null";
  };
  writeJsonPeriod(out, period);
  out << "  \"pause\": " << rule.pause << ",\n  \"tage\": [\n";
  for (std::size_t i = 0; i < az.days.size(); ++i) {
    const ArbeitszeitDay& d = az.days[i];
    out << "    {\"datum\": \"" << isoDate(year_month_day{period.first + days{static_cast<int>(i)}}) << "\"";
    if (d.worked) {
      out << ", \"beginn\": \"" << clockTime(d.worked->beginn) << "\", \"ende\": \""
          << clockTime(d.worked->ende) << "\", \"pausen\": " << d.worked->pausen
          << ", \"arbeitszeit\": " << d.worked->arbeitszeit;
    } else {
      out << ", \"beginn\": null, \"ende\": null, \"pausen\": null, \"arbeitszeit\": null";
    }
    if (soll) {
      number("soll", d.soll);
      number("saldo", d.saldo);
    }
    out << (i + 1 < az.days.size() ? "},\n" : "}\n");
  }
  const ArbeitszeitTotals& t = az.totals;
  out << "  ],\n  \"summe\": {\"pausen\": " << t.pausen << ", \"arbeitszeit\": " << t.arbeitszeit;
  if (soll) out << ", \"soll\": " << t.soll << ", \"saldo\": " << t.saldo;
  out << ", \"tage_mit_arbeitszeit\": " << t.workedDays << "}";
  if (soll) out << ",\n  \"hinweis\": \"" << kSaldoNote << "\"";
  out << "\n}\n";
}

// Text of an option that takes a value, and the form of that value for messages.
struct ValueOption {
  std::string_view name;
  std::string_view form;
};
constexpr std::array<ValueOption, 8> kValueOptions = {{
    {"--dir", "ORDNER"},
    {"--pause", "MINUTEN"},
    {"--soll", "H:MM"},
    {"--day", "JJJJ-MM-TT"},
    {"--week", "JJJJ-Www"},
    {"--month", "JJJJ-MM"},
    {"--year", "JJJJ"},
    {"--format", "text, csv oder json"},
}};

}  // namespace

std::string usageText() {
  return std::string("Aufruf: ") + std::string(kCommandName) +
         " [ZEITRAUM] [--format text|csv|json] [--minutes | --arbeitszeit [--pause MIN] [--soll H:MM]]\n"
         "       [--dir ORDNER]...\n"
         "\n"
         "Zeigt die von Brenvolat aufgezeichnete Zeit: je Tag die Minuten mit eingeschaltetem\n"
         "Computer (PC-an), mit Tastatur oder Maus (T+M) und mit Internetverbindung (Online), gezählt\n"
         "wie im Monatsfenster. Die Jahresdateien (Brvo_JJ.log) werden nur gelesen.\n"
         "Meldet die Sitzung nur, dass eine Eingabe erfolgte, nicht ob mit Tastatur oder Maus (etwa\n"
         "unter Wayland), zählt die Minute ebenfalls unter T+M.\n"
         "\n"
         "Zeitraum (höchstens einer):\n"
         "  --day JJJJ-MM-TT    ein Tag\n"
         "  --week JJJJ-Www     eine Kalenderwoche nach ISO 8601, Montag bis Sonntag (etwa 2026-W01;\n"
         "                      sie kann in zwei Jahre fallen)\n"
         "  --month JJJJ-MM     ein Monat; ohne Zeitraum: der laufende Monat\n"
         "  --year JJJJ         ein Kalenderjahr\n"
         "\n"
         "Ausgabe:\n"
         "  --format text       Tabelle mit Stunden:Minuten und einer Summenzeile (Vorgabe)\n"
         "  --format csv        CSV (RFC 4180) für Tabellenkalkulationen: ganze Minuten, Kopfzeile\n"
         "                      Datum,PC-an,T+M,Online und am Ende die Zeile Summe\n"
         "  --format json       ein JSON-Objekt mit Zeitraum, Tagen und Summen, ganze Minuten\n"
         "  --minutes           eine Zeile je Minute statt je Tag, je eine Spalte 0/1 für\n"
         "                      PC-an, Taste, Maus, Online und Eingabe (Tastatur oder Maus,\n"
         "                      von der Sitzung nicht unterschieden)\n"
         "\n"
         "Arbeitszeit:\n"
         "  --arbeitszeit       je Tag Beginn (erste Minute mit Tastatur, Maus oder Eingabe), Ende\n"
         "                      (die Minute nach der letzten), Pausen und Arbeitszeit = Ende - Beginn\n"
         "                      - Pausen. Pausen sind Lücken ohne Eingabe zwischen Beginn und Ende\n"
         "                      von mindestens MIN Minuten (Vorgabe 15); kürzere zählen als\n"
         "                      Arbeitszeit. Ist ein Soll eingestellt, folgen Soll und Saldo\n"
         "                      (Arbeitszeit - Soll). Tage ohne Eingabe (Feiertage, Urlaub,\n"
         "                      Krankheit) bleiben leer und zählen nicht gegen den Saldo; das\n"
         "                      sagt eine Zeile unter der Tabelle, in JSON \"hinweis\", bei CSV\n"
         "                      ein Hinweis auf der Fehlerausgabe.\n"
         "                      CSV: Datum,Beginn,Ende,Pausen,Arbeitszeit(,Soll,Saldo), Zeiten\n"
         "                      als HH:MM, Dauern in ganzen Minuten; JSON: null für leere Werte.\n"
         "  --pause MIN         Mindestlänge einer Pause in Minuten (1 bis 1440)\n"
         "  --soll H:MM         dasselbe Soll für Montag bis Freitag (etwa 8:00); Samstag und\n"
         "                      Sonntag behalten ihr Soll aus der Einstellungsdatei (ein Tag\n"
         "                      ohne Soll zählt im Saldo mit 0:00)\n"
         "  Beide ersetzen die Werte der Einstellungsdatei ~/.config/brenvolat/brenvolat.ini\n"
         "  (bzw. $XDG_CONFIG_HOME/brenvolat/brenvolat.ini), Abschnitt [Arbeitszeit]:\n"
         "    Pause=15, Soll=8:00 (Montag bis Freitag), Mo= Di= Mi= Do= Fr= Sa= So= (ein Tag;\n"
         "    leer: kein Soll). Ohne Datei gilt Pause=15 und kein Soll.\n"
         "\n"
         "  --dir ORDNER        Ordner mit den Jahresdateien; mehrmals angegeben (etwa mit Ordnern,\n"
         "                      die von anderen Computern abgeglichen werden) zählt jede Minute,\n"
         "                      die in einem der Ordner aufgezeichnet ist, einmal. Ohne --dir:\n"
         "                      als Paket installiert (unter /usr) $XDG_DATA_HOME/brenvolat/\n"
         "                      (~/.local/share/brenvolat/), sonst der Ordner, in dem dieses\n"
         "                      Programm liegt, wenn dort Jahresdateien oder das Programm\n"
         "                      brenvolat liegen, sonst der aktuelle Ordner.\n"
         "  --help              diese Hilfe\n"
         "\n"
         "Fehlt eine Jahresdatei des Zeitraums, gelten ihre Tage als nicht aufgezeichnet; ein Hinweis\n"
         "darauf steht auf der Fehlerausgabe. Rückgabewert: 0, wenn der Bericht geschrieben ist,\n"
         "2 bei falschen Angaben (auch in der Einstellungsdatei), fehlendem Ordner oder unlesbarer\n"
         "Datei.\n"
         "\n"
         "Beispiele:\n"
         "  dieser Monat als Tabelle:\n"
         "    " +
         std::string(kCommandName) +
         "\n"
         "  ein Jahr als CSV für die Tabellenkalkulation:\n"
         "    " +
         std::string(kCommandName) +
         " --year 2026 --format csv > brenvolat-2026.csv\n"
         "  die Arbeitszeit dieses Monats mit 8 Stunden Soll an Werktagen:\n"
         "    " +
         std::string(kCommandName) + " --arbeitszeit --soll 8:00\n";
}

ParsedArguments parseArguments(const std::vector<std::string_view>& args, const LocalDateTime& today) {
  ParsedArguments r;
  Options& o = r.options;
  for (std::string_view a : args) {
    if (a == "--help" || a == "-h") {
      o.help = true;
      r.ok = true;
      return r;
    }
  }
  const auto fail = [&r](std::string error) {
    r.ok = false;
    r.error = std::move(error);
    return r;
  };
  std::string periodOption;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    std::string_view name = a;
    std::string_view value;
    bool inlineValue = false;
    if (a.starts_with("--")) {
      if (const std::size_t eq = a.find('='); eq != std::string_view::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        inlineValue = true;
      }
    }
    if (name == "--minutes" || name == "--arbeitszeit") {
      if (inlineValue) return fail(std::string(name) + " nimmt keinen Wert: \"" + shortQuote(a) + "\".");
      bool& flag = name == "--minutes" ? o.minutes : o.arbeitszeit;
      if (flag) return fail(std::string(name) + " ist mehrfach angegeben.");
      flag = true;
      continue;
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& v : kValueOptions)
      if (v.name == name) option = &v;
    if (!option) {
      if (a.starts_with("-")) return fail("Unbekannte Option \"" + shortQuote(a) + "\".");
      return fail("Unerwartetes Argument \"" + shortQuote(a) + "\".");
    }
    if (!inlineValue) {
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
    }
    if (value.empty())
      return fail("Zu " + std::string(name) + " fehlt der Wert (" + std::string(option->form) + ").");

    std::string error;
    if (name == "--dir") {
      o.dirs.emplace_back(value);
    } else if (name == "--pause" || name == "--soll") {
      std::optional<int>& target = name == "--pause" ? o.pause : o.soll;
      if (target) return fail(std::string(name) + " ist mehrfach angegeben.");
      int minutes = 0;
      if (name == "--pause" && !parsePauseValue(value, minutes)) return fail(pauseProblem(name, value));
      if (name == "--soll" && !parseSollValue(value, minutes)) return fail(sollProblem(name, value));
      target = minutes;
    } else if (name == "--format") {
      if (formatGiven) return fail("--format ist mehrfach angegeben.");
      formatGiven = true;
      if (value == "text") {
        o.format = Format::Text;
      } else if (value == "csv") {
        o.format = Format::Csv;
      } else if (value == "json") {
        o.format = Format::Json;
      } else {
        return fail("Unbekanntes Format \"" + shortQuote(value) + "\" (erlaubt: text, csv, json).");
      }
    } else {
      if (!periodOption.empty())
        return fail("Nur ein Zeitraum ist möglich: " + periodOption + " und " + std::string(name) + ".");
      periodOption = std::string(name);
      bool ok = false;
      if (name == "--day") ok = parseDay(value, o.period, error);
      if (name == "--week") ok = parseWeek(value, o.period, error);
      if (name == "--month") ok = parseMonth(value, o.period, error);
      if (name == "--year") ok = parseYear(value, o.period, error);
      if (!ok) return fail(error);
    }
  }
  if (o.arbeitszeit && o.minutes) return fail("--arbeitszeit und --minutes schließen einander aus.");
  if (!o.arbeitszeit && o.pause) return fail("--pause gilt nur zusammen mit --arbeitszeit.");
  if (!o.arbeitszeit && o.soll) return fail("--soll gilt nur zusammen mit --arbeitszeit.");
  if (periodOption.empty()) o.period = monthPeriod(today.year, today.month);
  r.ok = true;
  return r;
}

bool loadPeriod(FileSystem& files, const std::string& folder, const Period& period, PeriodData& out,
                std::string& error) {
  return loadPeriod(files, std::vector<std::string>{folder}, period, out, error);
}

bool loadPeriod(FileSystem& files, const std::vector<std::string>& folders, const Period& period,
                PeriodData& out, std::string& error) {
  out = PeriodData{};
  out.period = period;
  DaysRead read;
  if (!readDays(files, folders, period.first, period.last, read, error)) return false;
  out.days = std::move(read.days);
  out.notes = std::move(read.notes);
  return true;
}

std::vector<DayRow> dayRows(const PeriodData& data) {
  std::vector<DayRow> rows;
  rows.reserve(data.days.size());
  for (std::size_t i = 0; i < data.days.size(); ++i)
    rows.push_back({year_month_day{data.period.first + days{static_cast<int>(i)}}, daySums(data.days[i])});
  return rows;
}

void writeReport(std::ostream& stream, const PeriodData& data, Format format, bool minutes) {
  Sink out(stream);
  if (minutes) {
    switch (format) {
      case Format::Text:
        return writeMinutesText(out, data);
      case Format::Csv:
        return writeMinutesCsv(out, data);
      case Format::Json:
        return writeMinutesJson(out, data);
    }
    return;
  }
  const std::vector<DayRow> rows = dayRows(data);
  SeriesCounts total;
  for (const DayRow& r : rows) total.add(r.sums);
  switch (format) {
    case Format::Text:
      return writeDaysText(out, data.period, rows, total);
    case Format::Csv:
      return writeDaysCsv(out, rows, total);
    case Format::Json:
      return writeDaysJson(out, data.period, rows, total);
  }
}

void writeArbeitszeitReport(std::ostream& stream, const PeriodData& data, Format format,
                            const ArbeitszeitRule& rule) {
  Sink out(stream);
  const ArbeitszeitPeriod az = arbeitszeitOfPeriod(data.period.first, data.days, rule);
  switch (format) {
    case Format::Text:
      return writeArbeitszeitText(out, data.period, az, rule);
    case Format::Csv:
      return writeArbeitszeitCsv(out, data.period, az, rule.hasSoll());
    case Format::Json:
      return writeArbeitszeitJson(out, data.period, az, rule);
  }
}

}  // namespace brv::report
