#include "evaluation/arbeitszeit_csv.h"

#include <cstdio>
#include <optional>

#include "evaluation/arbeitszeit_table.h"

namespace brv {

namespace {

std::string isoDate(const std::chrono::year_month_day& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return text;
}

// "14:00-17:00 Kundentermin (+)": the sign last, so that the cell never begins with it.
std::string korrekturText(const Korrektur& k) {
  std::string s = clockTime(k.von) + "-" + clockTime(k.bis);
  if (!k.notiz.empty()) s += " " + k.notiz;
  return s + (k.plus ? " (+)" : " (−)");
}

std::string korrekturenText(const ZeitblattTag& t) {
  std::string s;
  for (const Korrektur& k : t.korrekturen) s += (s.empty() ? "" : "; ") + korrekturText(k);
  return s;
}

class Dauer {
 public:
  explicit Dauer(CsvDauer form) : form_(form) {}
  std::string operator()(int minutes) const {
    if (form_ == CsvDauer::Minuten) return std::to_string(minutes);
    return minutes < 0 ? "-" + hoursMinutes(-minutes) : hoursMinutes(minutes);
  }
  std::string operator()(const std::optional<int>& minutes) const {
    return minutes ? (*this)(*minutes) : std::string();
  }

 private:
  CsvDauer form_;
};

CsvZeilen plainRows(const Zeitblatt& z, const Dauer& dauer) {
  CsvZeilen rows;
  std::vector<std::string> header = {"Datum", "Beginn", "Ende", "Pausen", "Arbeitszeit"};
  if (z.hasSoll) header.insert(header.end(), {"Soll", "Saldo"});
  rows.push_back(std::move(header));
  for (const ZeitblattTag& t : z.tage) {
    const ArbeitszeitDay& d = t.az;
    std::vector<std::string> cells = {isoDate(t.datum)};
    if (d.worked)
      cells.insert(cells.end(), {clockTime(d.worked->beginn), clockTime(d.worked->ende),
                                 dauer(d.worked->pausen), dauer(d.worked->arbeitszeit)});
    else
      cells.insert(cells.end(), 4, std::string());
    if (z.hasSoll) cells.insert(cells.end(), {dauer(d.soll), dauer(d.saldo)});
    rows.push_back(std::move(cells));
  }
  std::vector<std::string> summe = {"Summe", "", "", dauer(z.totals.pausen), dauer(z.totals.arbeitszeit)};
  if (z.hasSoll) summe.insert(summe.end(), {dauer(z.totals.soll), dauer(z.totals.saldo)});
  rows.push_back(std::move(summe));
  return rows;
}

CsvZeilen sheetRows(const Zeitblatt& z, const Dauer& dauer, CsvText schutz) {
  const auto csvText = [schutz](std::string_view text) {
    return schutz == CsvText::Geschuetzt ? brv::csvText(text) : std::string(text);
  };
  CsvZeilen rows;
  std::vector<std::string> header = {"Datum", "Beginn", "Ende", "Pausen", "Arbeitszeit"};
  if (z.hasSoll) header.insert(header.end(), {"Soll", "Saldo"});
  const std::size_t feiertagColumn = header.size();
  header.insert(header.end(), {"Feiertag", "Abwesenheit", "Gutschrift", "Korrekturen", "Offen"});
  if (z.laufendeTage) header.push_back("Stand");
  if (z.hinweise) header.push_back("Hinweise");
  const std::size_t columns = header.size();
  rows.push_back(std::move(header));
  for (const ZeitblattTag& t : z.tage) {
    const ArbeitszeitDay& d = t.az;
    std::vector<std::string> cells = {isoDate(t.datum)};
    if (d.worked)
      cells.insert(cells.end(), {clockTime(d.worked->beginn), clockTime(d.worked->ende),
                                 dauer(d.worked->pausen), dauer(d.worked->arbeitszeit)});
    else
      cells.insert(cells.end(), 4, std::string());
    if (z.hasSoll) cells.insert(cells.end(), {dauer(d.soll), dauer(d.saldo)});
    cells.insert(cells.end(),
                 {csvText(t.feiertag), csvText(t.abwesenheitText()), t.gutschrift ? dauer(t.gutschrift) : "",
                  csvText(korrekturenText(t)), t.offen ? "1" : ""});
    if (z.laufendeTage) cells.emplace_back(t.laeuft ? kLaeuft : t.geplant ? kGeplant : "");
    if (z.hinweise) cells.push_back(csvText(t.hinweisText()));
    rows.push_back(std::move(cells));
  }
  std::vector<std::string> summe(columns);
  summe[0] = "Summe";
  summe[3] = dauer(z.totals.pausen);
  summe[4] = dauer(z.totals.arbeitszeit);
  if (z.hasSoll) {
    summe[5] = dauer(z.summen.soll);
    summe[6] = dauer(z.summen.saldo);
  }
  summe[feiertagColumn + 2] = dauer(z.summen.gutschrift);
  summe[feiertagColumn + 4] = std::to_string(z.summen.offen);
  rows.push_back(std::move(summe));
  // A balance in the Saldo column, days of leave and illness in the Abwesenheit column.
  const auto extra = [&](std::string label, std::size_t column, std::string value) {
    std::vector<std::string> cells(columns);
    cells[0] = std::move(label);
    cells[column] = std::move(value);
    rows.push_back(std::move(cells));
  };
  const std::size_t saldoColumn = z.hasSoll ? 6 : feiertagColumn + 2;
  if (z.hasSoll) extra("Ist (Arbeitszeit und Gutschrift)", 4, dauer(z.summen.ist()));
  if (z.saldoVortrag) extra("Saldo-Vortrag", saldoColumn, dauer(*z.saldoVortrag));
  if (z.saldoUebertrag) extra("Saldo-Übertrag", saldoColumn, dauer(*z.saldoUebertrag));
  if (const std::optional<UrlaubStand> u = z.urlaub()) {
    extra("Urlaub genommen", feiertagColumn + 1, halbeTageText(u->genommenHalbe));
    extra("Urlaub übrig", feiertagColumn + 1, halbeTageText(u->uebrigHalbe()));
    if (u->geplantHalbe > 0) extra("Urlaub geplant", feiertagColumn + 1, halbeTageText(u->geplantHalbe));
  }
  if (z.summen.urlaubHalbe > 0)
    extra("Urlaub im Zeitraum", feiertagColumn + 1, halbeTageText(z.summen.urlaubHalbe));
  if (z.summen.krankHalbe > 0)
    extra("Krank im Zeitraum", feiertagColumn + 1, halbeTageText(z.summen.krankHalbe));
  return rows;
}

}  // namespace

CsvZeilen arbeitszeitCsvZeilen(const Zeitblatt& z, CsvDauer dauer, CsvText text) {
  return z.inForce ? sheetRows(z, Dauer(dauer), text) : plainRows(z, Dauer(dauer));
}

std::string csvText(std::string_view text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return "'" + std::string(text);
  return std::string(text);
}

std::string csvFeld(std::string_view text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
    return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted += '"';
}

std::string csvZeile(const std::vector<std::string>& cells, char separator) {
  std::string row;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) row += separator;
    row += csvFeld(cells[c], separator);
  }
  return row += kCsvZeilenende;
}

std::string arbeitszeitTabellenDatei(const Zeitblatt& z) {
  std::string out = "\xEF\xBB\xBF";
  for (const std::vector<std::string>& row : arbeitszeitCsvZeilen(z, CsvDauer::StundenMinuten))
    out += csvZeile(row, ';');
  return out;
}

}  // namespace brv
