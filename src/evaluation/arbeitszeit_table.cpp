#include "evaluation/arbeitszeit_table.h"

#include <algorithm>
#include <cstdio>

#include "shared/calendar.h"

namespace brv {

using namespace std::chrono;

std::string hoursMinutes(int minutes) {
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string signedHoursMinutes(int minutes) {
  if (minutes == 0) return "0:00";
  return (minutes < 0 ? "-" : "+") + hoursMinutes(minutes < 0 ? -minutes : minutes);
}

std::string clockTime(int minuteOfDay) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
  return text;
}

std::string germanDate(const year_month_day& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(d.day()),
                static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
  return text;
}

std::string ArbeitszeitRow::bemerkung() const {
  std::string out;
  const auto add = [&](std::string_view text) {
    if (text.empty()) return;
    if (!out.empty()) out += ", ";
    out += text;
  };
  add(feiertag);
  add(abwesenheit);
  if (korrigiert) add(kKorrigiert);
  if (offen) add(kOffen);
  if (laeuft) add(kLaeuft);
  if (geplant) add(kGeplant);
  add(hinweise);
  return out;
}

ArbeitszeitRow arbeitszeitRow(const ZeitblattTag& d, bool hasSoll) {
  ArbeitszeitRow row;
  row.day = static_cast<int>(static_cast<unsigned>(d.datum.day()));
  const int w =
      weekday(static_cast<int>(d.datum.year()), static_cast<int>(static_cast<unsigned>(d.datum.month())),
              row.day);  // 1 = Sunday .. 7 = Saturday
  row.weekday = std::string(germanWeekdayName(w));
  row.weekend = w == 1 || w == 7;
  if (d.az.worked) {
    row.beginn = clockTime(d.az.worked->beginn);
    row.ende = clockTime(d.az.worked->ende);
    row.pausen = hoursMinutes(d.az.worked->pausen);
    row.arbeitszeit = hoursMinutes(d.az.worked->arbeitszeit);
  }
  if (hasSoll) {
    if (d.az.soll) row.soll = hoursMinutes(*d.az.soll);
    if (d.az.saldo) row.saldo = signedHoursMinutes(*d.az.saldo);
  }
  row.feiertag = d.feiertag;
  row.abwesenheit = d.abwesenheitText();
  row.korrigiert = d.korrigiert();
  row.offen = d.offen;
  row.laeuft = d.laeuft;
  row.geplant = d.geplant;
  row.hinweise = d.hinweisText();
  return row;
}

std::string arbeitszeitZeile(const ArbeitszeitRow& row) {
  std::string out = row.arbeitszeit.empty() ? std::string("keine Eingabe")
                                            : "Beginn " + row.beginn + ", Ende " + row.ende + ", Pausen " +
                                                  row.pausen + ", Arbeitszeit " + row.arbeitszeit;
  if (!row.soll.empty()) out += ", Soll " + row.soll;
  if (!row.saldo.empty()) out += ", Saldo " + row.saldo;
  if (const std::string mark = row.bemerkung(); !mark.empty()) out += " (" + mark + ")";
  return out;
}

std::string sollIstZeile(const ZeitblattSummen& s) {
  return "Soll: " + hoursMinutes(s.soll) + ", Ist: " + hoursMinutes(s.ist()) +
         (s.gutschrift > 0 ? " (davon Gutschrift " + hoursMinutes(s.gutschrift) + ")" : "");
}

std::string saldoVortragZeile(const Zeitblatt& z) {
  return "Saldo-Vortrag zum " + germanDate(year_month_day{z.saldoVortragAm}) + ": " +
         signedHoursMinutes(z.saldoVortrag.value_or(0));
}

namespace {

std::string dayCount(int halbe, std::string_view one, std::string_view many) {
  return halbeTageText(halbe) + " " + std::string(halbe == 2 ? one : many);
}

}  // namespace

ArbeitszeitMonthTable arbeitszeitMonthTable(int year, int month, const std::vector<DayBlock>& days,
                                            const ArbeitszeitRule& rule) {
  ZeitblattEingabe in;
  in.settings.rule = rule;
  in.first = sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / 1};
  in.last = in.first + std::chrono::days{static_cast<int>(days.size()) - 1};
  in.blocks = days;
  return arbeitszeitMonthTable(year, month, zeitblattOf(in));
}

ArbeitszeitMonthTable arbeitszeitMonthTable(int year, int month, Zeitblatt sheet) {
  ArbeitszeitMonthTable t;
  t.year = year;
  t.month = month;
  t.hasSoll = sheet.hasSoll;
  t.zeitblatt = sheet.inForce;
  t.hinweise = sheet.hinweise;
  t.totals = sheet.totals;
  for (const ZeitblattTag& d : sheet.tage) {
    ArbeitszeitRow row = arbeitszeitRow(d, t.hasSoll);
    if (!row.hinweise.empty()) {
      char date[16];
      std::snprintf(date, sizeof date, " %02d.%02d.: ", row.day, month);
      t.hinweisZeilen.push_back(row.weekday + date + row.hinweise);
    }
    t.rows.push_back(std::move(row));
  }
  const ArbeitszeitTotals& s = t.totals;
  if (s.workedDays > 0) t.average = (2 * s.arbeitszeit + s.workedDays) / (2 * s.workedDays);
  t.footer.push_back("Arbeitstage: " + std::to_string(s.workedDays));
  t.footer.push_back("Summe: " + hoursMinutes(s.arbeitszeit));
  t.footer.push_back("Durchschnitt je Arbeitstag: " + (s.workedDays > 0 ? hoursMinutes(t.average) : "–"));
  if (!sheet.bundesland) t.bundeslandHinweis = std::string(kBundeslandHinweis);
  t.notes = sheet.notes;
  if (!t.zeitblatt) {
    if (t.hasSoll) {
      t.footer.push_back("Saldo: " + signedHoursMinutes(s.saldo) + " (Soll " + hoursMinutes(s.soll) + ")");
      t.footer.push_back(std::string(kSaldoNote));
    }
    t.sheet = std::move(sheet);
    return t;
  }

  const ZeitblattSummen& z = sheet.summen;
  if (t.hasSoll) {
    t.footer.push_back(sollIstZeile(z));
    if (sheet.saldoVortrag) {
      const bool ausDemVormonat = year_month_day{sheet.saldoVortragAm}.day() == std::chrono::day{1};
      t.saldoZeilen.push_back(ausDemVormonat
                                  ? "Übertrag aus dem Vormonat: " + signedHoursMinutes(*sheet.saldoVortrag)
                                  : saldoVortragZeile(sheet));
      t.saldoZeilen.push_back("Saldo des Monats: " + signedHoursMinutes(*sheet.saldoPeriode));
      t.saldoZeilen.push_back("Übertrag in den Folgemonat: " + signedHoursMinutes(*sheet.saldoUebertrag));
      t.footer.insert(t.footer.end(), t.saldoZeilen.begin(), t.saldoZeilen.end());
    } else {
      t.footer.push_back("Saldo des Monats: " + signedHoursMinutes(z.saldo));
    }
    t.footer.push_back(std::string(kZeitblattNote));
    if (z.offen > 0)
      t.footer.push_back("Offene Tage: " + std::to_string(z.offen) +
                         " (Soll, aber weder Eingabe noch Eintrag; sie zählen erst nach einem Eintrag)");
  }
  if (sheet.laufendeTage) t.footer.push_back(std::string(kLaufendNote));
  if (z.urlaubHalbe > 0 || z.krankHalbe > 0)
    t.footer.push_back("Im Monat: Urlaub " + dayCount(z.urlaubHalbe, "Tag", "Tage") + ", krank " +
                       dayCount(z.krankHalbe, "Tag", "Tage"));
  if (const std::optional<UrlaubStand> u = sheet.urlaub()) {
    t.urlaubZeile = "Urlaub " + std::to_string(year) + ": " + urlaubText(*u);
    t.footer.push_back(t.urlaubZeile);
  }
  if (t.hinweise) {
    if (t.hinweisZeilen.empty()) {
      t.footer.push_back("Hinweise nach dem Arbeitszeitgesetz: keine");
    } else {
      t.footer.push_back("Hinweise nach dem Arbeitszeitgesetz:");
      t.footer.insert(t.footer.end(), t.hinweisZeilen.begin(), t.hinweisZeilen.end());
    }
  }
  t.sheet = std::move(sheet);
  return t;
}

}  // namespace brv
