#include "report/report_zeitblatt.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit_csv.h"
#include "evaluation/arbeitszeit_table.h"
#include "shared/calendar.h"

namespace brv::report {
namespace {

using namespace std::chrono;

constexpr std::size_t kTextDayLabel = 14, kTextTimeColumn = 8, kTextDurationColumn = 10,
                      kTextArbeitszeitColumn = 13, kTextGap = 2;

// Characters on screen of a UTF-8 text (every character of these texts takes one place).
std::size_t displayWidth(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void appendLeft(std::string& row, std::string_view s, std::size_t width) {
  row += s;
  if (const std::size_t w = displayWidth(s); w < width) row.append(width - w, ' ');
}

std::string optionalHoursMinutes(const std::optional<int>& minutes) {
  return minutes ? hoursMinutes(*minutes) : std::string();
}

std::string optionalSigned(const std::optional<int>& minutes) {
  return minutes ? signedHoursMinutes(*minutes) : std::string();
}

// What the row says besides its figures: holiday, absence, "korrigiert", "offen".
std::string bemerkung(const ZeitblattTag& t) {
  std::string out;
  const auto add = [&out](std::string_view text) {
    if (text.empty()) return;
    if (!out.empty()) out += ", ";
    out += text;
  };
  add(t.feiertag);
  add(t.abwesenheitText());
  if (t.korrigiert()) add(kKorrigiert);
  if (t.offen) add(kOffen);
  if (t.laeuft) add(kLaeuft);
  if (t.geplant) add(kGeplant);
  return out;
}

// "1 Tag", "0,5 Tage", "6,5 Tage".
std::string tageText(int halbe) {
  return halbeTageText(halbe) + (halbe == 2 ? " Tag" : " Tage");
}

bool anyHints(const Zeitblatt& z) {
  return std::any_of(z.tage.begin(), z.tage.end(), [](const ZeitblattTag& t) { return !t.hinweise.empty(); });
}

// The lines below the table: the balance carried in and out, open days, leave, illness and hints.
std::vector<std::string> footerLines(const Period& period, const Zeitblatt& z) {
  std::vector<std::string> lines;
  const std::string lastDay = germanDate(year_month_day{period.last});
  if (z.hasSoll) lines.push_back(sollIstZeile(z.summen));
  if (z.summen.offen > 0)
    lines.push_back("Offene Tage ohne Eingabe und ohne Eintrag (nicht im Saldo): " +
                    std::to_string(z.summen.offen));
  if (z.laufendeTage) lines.emplace_back(kLaufendNote);
  if (z.saldoVortrag) lines.push_back(saldoVortragZeile(z));
  if (z.saldoPeriode) lines.push_back("Saldo des Zeitraums: " + signedHoursMinutes(*z.saldoPeriode));
  if (z.saldoUebertrag)
    lines.push_back("Saldo-Übertrag nach dem " + lastDay + ": " + signedHoursMinutes(*z.saldoUebertrag));
  if (const std::optional<UrlaubStand> u = z.urlaub()) {
    const int year = static_cast<int>(year_month_day{period.last}.year());
    lines.push_back("Urlaub " + std::to_string(year) + " bis zum " + lastDay + ": " + urlaubText(*u));
  } else if (z.summen.urlaubHalbe > 0) {
    lines.push_back("Urlaub im Zeitraum: " + tageText(z.summen.urlaubHalbe));
  }
  if (z.summen.krankHalbe > 0) lines.push_back("Krank im Zeitraum: " + tageText(z.summen.krankHalbe));
  return lines;
}

void writeText(Sink& out, const Period& period, const Zeitblatt& z, int pause) {
  const bool soll = z.hasSoll;
  std::size_t bemerkungWidth = displayWidth("Bemerkung");
  for (const ZeitblattTag& t : z.tage) bemerkungWidth = std::max(bemerkungWidth, displayWidth(bemerkung(t)));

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
  const std::size_t figures = row.size();
  row.append(kTextGap, ' ');
  appendLeft(row, "Bemerkung", bemerkungWidth);
  if (z.hinweise) row.append(kTextGap, ' ').append("Hinweise");
  const std::size_t width = displayWidth(row);
  endRow(out, row);
  for (std::size_t i = 0; i < z.tage.size(); ++i) {
    const ZeitblattTag& t = z.tage[i];
    const ArbeitszeitDay& d = t.az;
    row = weekdayAndDate(dayOf(period, i));
    row.resize(kTextDayLabel, ' ');
    appendRight(row, d.worked ? clockTime(d.worked->beginn) : "", kTextTimeColumn);
    appendRight(row, d.worked ? clockTime(d.worked->ende) : "", kTextTimeColumn);
    appendRight(row, d.worked ? hoursMinutes(d.worked->pausen) : "", kTextDurationColumn);
    appendRight(row, d.worked ? hoursMinutes(d.worked->arbeitszeit) : "", kTextArbeitszeitColumn);
    if (soll) {
      appendRight(row, optionalHoursMinutes(d.soll), kTextDurationColumn);
      appendRight(row, optionalSigned(d.saldo), kTextDurationColumn);
    }
    row.resize(figures + kTextGap, ' ');
    appendLeft(row, bemerkung(t), bemerkungWidth);
    if (z.hinweise) row.append(kTextGap, ' ').append(t.hinweisText());
    endRow(out, row);
  }
  out << std::string(width, '-') << "\n";
  row = "Summe";
  row.resize(kTextDayLabel + 2 * kTextTimeColumn, ' ');
  appendRight(row, hoursMinutes(z.totals.pausen), kTextDurationColumn);
  appendRight(row, hoursMinutes(z.totals.arbeitszeit), kTextArbeitszeitColumn);
  if (soll) {
    appendRight(row, hoursMinutes(z.summen.soll), kTextDurationColumn);
    appendRight(row, signedHoursMinutes(z.summen.saldo), kTextDurationColumn);
  }
  endRow(out, row);
  out << "\nPausen: Lücken ohne Eingabe von mindestens " << pause << (pause == 1 ? " Minute" : " Minuten")
      << "; kürzere zählen als Arbeitszeit.\n";
  out << "Tage mit Arbeitszeit: " << z.totals.workedDays << ".\n";
  if (soll) out << kZeitblattNote << "\n";
  for (const std::string& line : footerLines(period, z)) out << line << "\n";
  if (z.hinweise && anyHints(z)) {
    out << "Hinweise zum Arbeitszeitgesetz:\n";
    for (std::size_t i = 0; i < z.tage.size(); ++i)
      if (!z.tage[i].hinweise.empty())
        out << "  " << weekdayAndDate(dayOf(period, i)) << ": " << z.tage[i].hinweisText() << "\n";
  }
}

// The table of evaluation/arbeitszeit_csv.h, durations in whole minutes.
void writeCsv(Sink& out, const Zeitblatt& z, char sep) {
  for (const std::vector<std::string>& row : arbeitszeitCsvZeilen(z, CsvDauer::Minuten))
    out << csvZeile(row, sep);
}

// Half days as a JSON number: 13 -> 6.5.
std::string halbeTageJson(int halbe) {
  std::string text = halbeTageText(halbe);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// Leave as JSON: days, taken, planned and left (negative where overdrawn).
void writeUrlaubJson(Sink& out, const Zeitblatt& z) {
  const std::optional<UrlaubStand> u = z.urlaub();
  if (!u) return;
  out << ",\n  \"urlaub\": {\"tage\": " << halbeTageJson(u->tageHalbe)
      << ", \"genommen\": " << halbeTageJson(u->genommenHalbe)
      << ", \"geplant\": " << halbeTageJson(u->geplantHalbe)
      << ", \"uebrig\": " << halbeTageJson(u->uebrigHalbe()) << "}";
}

void writeJson(Sink& out, const Period& period, const Zeitblatt& z, int pause) {
  const auto number = [&out](std::string_view key, const std::optional<int>& v) {
    out << ", \"" << key << "\": ";
    if (v)
      out << *v;
    else
      out << "null";
  };
  const auto text = [&out](std::string_view key, const std::string& v) {
    out << ", \"" << key << "\": ";
    if (v.empty())
      out << "null";
    else
      out << jsonString(v);
  };
  writeJsonPeriod(out, period);
  out << "  \"pause\": " << pause << ",\n";
  if (z.bundesland) out << "  \"bundesland\": \"" << bundeslandCode(*z.bundesland) << "\",\n";
  out << "  \"tage\": [\n";
  for (std::size_t i = 0; i < z.tage.size(); ++i) {
    const ZeitblattTag& t = z.tage[i];
    const ArbeitszeitDay& d = t.az;
    out << "    {\"datum\": \"" << isoDate(dayOf(period, i)) << "\"";
    if (d.worked) {
      out << ", \"beginn\": \"" << clockTime(d.worked->beginn) << "\", \"ende\": \""
          << clockTime(d.worked->ende) << "\", \"pausen\": " << d.worked->pausen
          << ", \"arbeitszeit\": " << d.worked->arbeitszeit;
    } else {
      out << ", \"beginn\": null, \"ende\": null, \"pausen\": null, \"arbeitszeit\": null";
    }
    if (z.hasSoll) {
      number("soll", d.soll);
      number("saldo", d.saldo);
    }
    text("feiertag", t.feiertag);
    text("abwesenheit", t.abwesenheitText());
    out << ", \"gutschrift\": " << t.gutschrift << ", \"korrekturen\": [";
    for (std::size_t k = 0; k < t.korrekturen.size(); ++k) {
      const Korrektur& c = t.korrekturen[k];
      out << (k ? ", " : "") << "{\"art\": \"" << (c.plus ? "+" : "-") << "\", \"von\": \""
          << clockTime(c.von) << "\", \"bis\": \"" << clockTime(c.bis)
          << "\", \"notiz\": " << jsonString(c.notiz) << "}";
    }
    out << "], \"offen\": " << (t.offen ? "true" : "false")
        << ", \"laeuft\": " << (t.laeuft ? "true" : "false")
        << ", \"geplant\": " << (t.geplant ? "true" : "false");
    if (z.hinweise) {
      out << ", \"hinweise\": [";
      for (std::size_t h = 0; h < t.hinweise.size(); ++h)
        out << (h ? ", " : "") << jsonString(hinweisText(t.hinweise[h]));
      out << "]";
    }
    out << (i + 1 < z.tage.size() ? "},\n" : "}\n");
  }
  out << "  ],\n  \"summe\": {\"pausen\": " << z.totals.pausen
      << ", \"arbeitszeit\": " << z.totals.arbeitszeit;
  if (z.hasSoll)
    out << ", \"soll\": " << z.summen.soll << ", \"ist\": " << z.summen.ist()
        << ", \"saldo\": " << z.summen.saldo;
  out << ", \"gutschrift\": " << z.summen.gutschrift << ", \"tage_mit_arbeitszeit\": " << z.totals.workedDays
      << ", \"offene_tage\": " << z.summen.offen
      << ", \"urlaub_tage\": " << halbeTageJson(z.summen.urlaubHalbe)
      << ", \"krank_tage\": " << halbeTageJson(z.summen.krankHalbe) << "}";
  if (z.saldoVortrag || z.saldoPeriode || z.saldoUebertrag) {
    out << ",\n  \"saldo\": {\"vortrag_zum\": \"" << isoDate(year_month_day{z.saldoVortragAm})
        << "\", \"vortrag\": ";
    const auto value = [&out](const std::optional<int>& v) {
      if (v)
        out << *v;
      else
        out << "null";
    };
    value(z.saldoVortrag);
    out << ", \"zeitraum\": ";
    value(z.saldoPeriode);
    out << ", \"uebertrag\": ";
    value(z.saldoUebertrag);
    out << "}";
  }
  writeUrlaubJson(out, z);
  if (z.hasSoll) out << ",\n  \"hinweis\": " << jsonString(kZeitblattNote);
  out << "\n}\n";
}

// ---- one row per month -------------------------------------------------------------------------

constexpr std::size_t kTextMonthLabel = 16, kTextMonthColumn = 11, kTextDaysColumn = 8;

void writeMonthsText(Sink& out, const Period& period, const Zeitblatt& z, const ZeitblattJahr& j) {
  const bool uebertrag = z.saldoUebertrag.has_value();
  out << heading(period, "Arbeitszeit je Monat") << "\n\n";
  std::string row = "Monat";
  row.resize(kTextMonthLabel, ' ');
  for (std::string_view h : {"Soll", "Ist", "Gutschrift", "Saldo"}) appendRight(row, h, kTextMonthColumn);
  if (uebertrag) appendRight(row, "Übertrag", kTextMonthColumn + 1);  // "Ü" takes two bytes
  for (std::string_view h : {"Urlaub", "Krank", "Offen"}) appendRight(row, h, kTextDaysColumn);
  const std::size_t width = displayWidth(row);
  endRow(out, row);
  const auto figures = [&](std::string label, const ZeitblattSummen& s, const std::optional<int>& carried) {
    row = std::move(label);
    row.resize(row.size() + kTextMonthLabel - std::min(kTextMonthLabel, displayWidth(row)), ' ');
    appendRight(row, hoursMinutes(s.soll), kTextMonthColumn);
    appendRight(row, hoursMinutes(s.ist()), kTextMonthColumn);
    appendRight(row, hoursMinutes(s.gutschrift), kTextMonthColumn);
    appendRight(row, signedHoursMinutes(s.saldo), kTextMonthColumn);
    if (uebertrag) appendRight(row, optionalSigned(carried), kTextMonthColumn);
    appendRight(row, halbeTageText(s.urlaubHalbe), kTextDaysColumn);
    appendRight(row, halbeTageText(s.krankHalbe), kTextDaysColumn);
    appendRight(row, std::to_string(s.offen), kTextDaysColumn);
    endRow(out, row);
  };
  for (const ZeitblattMonat& m : j.monate) figures(germanMonthName(m.month), m.summen, m.saldoUebertrag);
  out << std::string(width, '-') << "\n";
  figures("Summe", j.summen, z.saldoUebertrag);
  out << "\nIst: die Arbeitszeit und die Gutschrift; Gutschrift: davon das Soll der Tage mit Urlaub oder "
         "Krank; Saldo = Ist - Soll.\n";
  if (z.hasSoll) out << (z.inForce ? kZeitblattNote : kSaldoNote) << "\n";
  for (const std::string& line : footerLines(period, z)) out << line << "\n";
}

void writeMonthsCsv(Sink& out, const Zeitblatt& z, const ZeitblattJahr& j, char sep) {
  const bool uebertrag = z.saldoUebertrag.has_value();
  out << "Monat" << sep << "Soll" << sep << "Ist" << sep << "Gutschrift" << sep << "Saldo";
  if (uebertrag) out << sep << csvField("Übertrag", sep);
  out << sep << "Urlaub" << sep << "Krank" << sep << "Offen" << kCsvLineEnd;
  const auto figures = [&](const std::string& label, const ZeitblattSummen& s,
                           const std::optional<int>& carried) {
    out << label << sep << s.soll << sep << s.ist() << sep << s.gutschrift << sep << s.saldo;
    if (uebertrag) {
      out << sep;
      if (carried) out << *carried;
    }
    out << sep << csvField(halbeTageText(s.urlaubHalbe), sep) << sep
        << csvField(halbeTageText(s.krankHalbe), sep) << sep << s.offen << kCsvLineEnd;
  };
  char month[16];
  for (const ZeitblattMonat& m : j.monate) {
    std::snprintf(month, sizeof month, "%04d-%02d", j.year, m.month);
    figures(month, m.summen, m.saldoUebertrag);
  }
  figures("Summe", j.summen, z.saldoUebertrag);
}

void writeMonthsJson(Sink& out, const Period& period, const Zeitblatt& z, const ZeitblattJahr& j) {
  const auto figures = [&](const ZeitblattSummen& s) {
    out << "\"soll\": " << s.soll << ", \"ist\": " << s.ist() << ", \"arbeitszeit\": " << s.arbeitszeit
        << ", \"gutschrift\": " << s.gutschrift << ", \"saldo\": " << s.saldo
        << ", \"urlaub_tage\": " << halbeTageJson(s.urlaubHalbe)
        << ", \"krank_tage\": " << halbeTageJson(s.krankHalbe) << ", \"offene_tage\": " << s.offen;
  };
  writeJsonPeriod(out, period);
  out << "  \"monate\": [\n";
  for (std::size_t i = 0; i < j.monate.size(); ++i) {
    const ZeitblattMonat& m = j.monate[i];
    char month[16];
    std::snprintf(month, sizeof month, "%04d-%02d", j.year, m.month);
    out << "    {\"monat\": \"" << month << "\", ";
    figures(m.summen);
    out << ", \"saldo_uebertrag\": ";
    if (m.saldoUebertrag)
      out << *m.saldoUebertrag;
    else
      out << "null";
    out << (i + 1 < j.monate.size() ? "},\n" : "}\n");
  }
  out << "  ],\n  \"summe\": {";
  figures(j.summen);
  out << "}";
  if (z.saldoVortrag)
    out << ",\n  \"saldo\": {\"vortrag_zum\": \"" << isoDate(year_month_day{z.saldoVortragAm})
        << "\", \"vortrag\": " << *z.saldoVortrag
        << ", \"uebertrag\": " << z.saldoUebertrag.value_or(*z.saldoVortrag) << "}";
  writeUrlaubJson(out, z);
  out << "\n}\n";
}

}  // namespace

void writeZeitblatt(Sink& out, const Period& period, const OutputForm& form, const Zeitblatt& sheet,
                    int pause) {
  switch (form.format) {
    case Format::Text:
      return writeText(out, period, sheet, pause);
    case Format::Csv:
      return writeCsv(out, sheet, form.separator);
    case Format::Json:
      return writeJson(out, period, sheet, pause);
  }
}

void writeZeitblattJeMonat(Sink& out, const Period& period, const OutputForm& form, const Zeitblatt& sheet) {
  const ZeitblattJahr j = zeitblattJahr(sheet);
  switch (form.format) {
    case Format::Text:
      return writeMonthsText(out, period, sheet, j);
    case Format::Csv:
      return writeMonthsCsv(out, sheet, j, form.separator);
    case Format::Json:
      return writeMonthsJson(out, period, sheet, j);
  }
}

}  // namespace brv::report
