#include "spreadsheet/xlsx_table.h"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace brv {
namespace {

struct Spalte {
  std::string titel;
  XlsxArt art;
  std::size_t quelle;  // the column of the rows it is taken from
};

std::vector<Spalte> spaltenDer(const std::vector<std::string>& ueberschriften) {
  std::vector<Spalte> spalten;
  for (std::size_t i = 0; i < ueberschriften.size(); ++i) {
    const XlsxArt art = xlsxArtDerSpalte(ueberschriften[i]);
    spalten.push_back({ueberschriften[i], art, i});
    if (art == XlsxArt::Saldo) spalten.push_back({"Saldo (Std.)", XlsxArt::SaldoStunden, i});
  }
  return spalten;
}

std::optional<long> ganzeZahl(std::string_view text) {
  long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// "2026-01-05" as the spreadsheet's day number (days since 30 December 1899).
std::optional<long> tagesnummer(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = ganzeZahl(text.substr(0, 4)), m = ganzeZahl(text.substr(5, 2)),
             d = ganzeZahl(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  using namespace std::chrono;
  const year_month_day ymd{year{static_cast<int>(*y)}, month{static_cast<unsigned>(*m)},
                           day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return std::nullopt;
  return (sys_days{ymd} - sys_days{1899y / December / 30}).count();
}

// "08:30" as minutes of the day.
std::optional<long> uhrzeit(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const auto h = ganzeZahl(text.substr(0, 2)), m = ganzeZahl(text.substr(3, 2));
  if (!h || !m || *h < 0 || *h > 24 || *m < 0 || *m > 59) return std::nullopt;
  return *h * 60 + *m;
}

// A cell's figure in the column's own unit: day number, minutes, or count.
std::optional<long> figur(XlsxArt art, std::string_view text) {
  switch (art) {
    case XlsxArt::Datum:
      return tagesnummer(text);
    case XlsxArt::Uhrzeit:
      return uhrzeit(text);
    case XlsxArt::Dauer:
    case XlsxArt::Saldo:
    case XlsxArt::SaldoStunden:
    case XlsxArt::Anzahl:
      return ganzeZahl(text);
    case XlsxArt::Text:
      break;
  }
  return std::nullopt;
}

// The number the cell holds: times and durations in days, the decimal balance in hours.
double wertDer(XlsxArt art, long figur) {
  switch (art) {
    case XlsxArt::Uhrzeit:
    case XlsxArt::Dauer:
    case XlsxArt::Saldo:
      return static_cast<double>(figur) / 1440.0;
    case XlsxArt::SaldoStunden:
      return static_cast<double>(figur) / 60.0;
    default:
      return static_cast<double>(figur);
  }
}

// "5,5" or "24": a count of days as the rows below the sums give it.
std::optional<double> deutscheZahl(std::string_view text) {
  const std::size_t komma = text.find(',');
  const auto ganz = ganzeZahl(text.substr(0, komma));
  if (!ganz || *ganz < 0) return std::nullopt;
  if (komma == std::string_view::npos) return static_cast<double>(*ganz);
  const std::string_view rest = text.substr(komma + 1);
  const auto bruch = ganzeZahl(rest);
  if (!bruch || *bruch < 0 || rest.size() > 3) return std::nullopt;
  double teil = static_cast<double>(*bruch);
  for (std::size_t i = 0; i < rest.size(); ++i) teil /= 10;
  return static_cast<double>(*ganz) + teil;
}

std::string_view zelleDer(const std::vector<std::string>& zeile, std::size_t spalte) {
  return spalte < zeile.size() ? std::string_view(zeile[spalte]) : std::string_view();
}

XlsxZelle textZelle(std::string_view text, bool fett = false) {
  XlsxZelle z;
  if (text.empty()) return z;
  z.typ = XlsxZelle::Typ::Text;
  z.text = std::string(text);
  z.fett = fett;
  return z;
}

// The day rows' A1 range of a column: "E6:E36".
std::string bereich(int spalte, int ersteZeile, int letzteZeile) {
  const std::string name = xlsxSpaltenname(spalte);
  return name + std::to_string(ersteZeile + 1) + ":" + name + std::to_string(letzteZeile + 1);
}

// Lays out the table's rows; `erste` is the sheet row of the first day.
class Auslegung {
 public:
  Auslegung(const XlsxTabelle& t, int erste) : t_(t), spalten_(spaltenDer(t.zeilen.front())), erste_(erste) {
    for (std::size_t r = 1; r < t.zeilen.size() && summe_ == 0; ++r)
      if (zelleDer(t.zeilen[r], 0) == "Summe") summe_ = r;
    for (std::size_t c = 0; c < spalten_.size(); ++c) {
      if (spalten_[c].art == XlsxArt::Saldo) saldoSpalte_ = static_cast<int>(c);
      if (spalten_[c].titel == "Stand") standSpalte_ = static_cast<int>(c);
    }
  }
  const std::vector<Spalte>& spalten() const { return spalten_; }

  std::vector<XlsxZelle> zeile(std::size_t r) const {
    std::vector<XlsxZelle> zellen;
    for (std::size_t c = 0; c < spalten_.size(); ++c) zellen.push_back(zelle(r, c));
    return zellen;
  }

 private:
  XlsxZelle zelle(std::size_t r, std::size_t c) const {
    const Spalte& s = spalten_[c];
    const std::string_view text = zelleDer(t_.zeilen[r], s.quelle);
    XlsxZelle z;
    z.art = s.art;
    z.fett = r == summe_;
    if (const auto f = figur(s.art, text)) {
      z.typ = XlsxZelle::Typ::Zahl;
      z.wert = wertDer(s.art, *f);
      if (r == summe_) summeAlsFormel(z, static_cast<int>(c), *f);
      return z;
    }
    if (s.art == XlsxArt::SaldoStunden) return z;
    if (summe_ > 0 && r > summe_) {
      if (const auto n = deutscheZahl(text)) {
        z.typ = XlsxZelle::Typ::Zahl;
        z.art = XlsxArt::Text;
        z.wert = *n;
        return z;
      }
    }
    if (text.empty()) return z;  // empty, in the Summe row still with its line above
    return textZelle(text, z.fett);
  }

  // The day rows' figures of column `c` added up: all of them, only those of days with a Saldo, or
  // only those of days with a Saldo that are over (no "läuft" or "geplant" in the Stand column).
  long summeDerTage(int c, bool nurMitSaldo, bool nurVorbei = false) const {
    long summe = 0;
    for (std::size_t r = 1; r < summe_; ++r) {
      const std::vector<std::string>& zeile = t_.zeilen[r];
      if (nurMitSaldo && zelleDer(zeile, spalten_[static_cast<std::size_t>(saldoSpalte_)].quelle).empty())
        continue;
      if (nurVorbei && !zelleDer(zeile, spalten_[static_cast<std::size_t>(standSpalte_)].quelle).empty())
        continue;
      const Spalte& s = spalten_[static_cast<std::size_t>(c)];
      summe += figur(s.art, zelleDer(zeile, s.quelle)).value_or(0);
    }
    return summe;
  }

  void summeAlsFormel(XlsxZelle& z, int c, long figur) const {
    if (summe_ < 2) return;
    const int letzte = erste_ + static_cast<int>(summe_) - 2;
    if (summeDerTage(c, false) == figur) {
      z.text = "=SUM(" + bereich(c, erste_, letzte) + ")";
    } else if (saldoSpalte_ >= 0 && summeDerTage(c, true) == figur) {
      z.text =
          "=SUMIF(" + bereich(saldoSpalte_, erste_, letzte) + ",\"<>\"," + bereich(c, erste_, letzte) + ")";
    } else if (saldoSpalte_ >= 0 && standSpalte_ >= 0 && summeDerTage(c, true, true) == figur) {
      // Today and planned days show their figures but are not summed yet.
      z.text = "=SUMIFS(" + bereich(c, erste_, letzte) + "," + bereich(saldoSpalte_, erste_, letzte) +
               ",\"<>\"," + bereich(standSpalte_, erste_, letzte) + ",\"\")";
    } else {
      return;
    }
    z.typ = XlsxZelle::Typ::Formel;
  }

  const XlsxTabelle& t_;
  std::vector<Spalte> spalten_;
  int erste_;
  std::size_t summe_ = 0;  // the Summe row, 0 without one
  int saldoSpalte_ = -1;
  int standSpalte_ = -1;  // the column that marks today ("läuft") and planned days
};

std::size_t zeichen(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

double grundbreite(XlsxArt art) {
  switch (art) {
    case XlsxArt::Datum:
      return 11;
    case XlsxArt::Uhrzeit:
    case XlsxArt::Anzahl:
      return 7;
    case XlsxArt::Dauer:
    case XlsxArt::Saldo:
      return 9;
    case XlsxArt::SaldoStunden:
      return 12;
    case XlsxArt::Text:
      break;
  }
  return 10;
}

std::vector<double> breitenDer(const XlsxBlatt& b, const std::vector<Spalte>& spalten) {
  std::vector<double> breiten;
  for (std::size_t c = 0; c < spalten.size(); ++c) {
    double breite = std::max(grundbreite(spalten[c].art), static_cast<double>(zeichen(spalten[c].titel)) + 2);
    for (std::size_t r = static_cast<std::size_t>(b.kopfzeile) + 1; r < b.zeilen.size(); ++r)
      if (b.zeilen[r][c].typ == XlsxZelle::Typ::Text)
        breite = std::max(breite, static_cast<double>(zeichen(b.zeilen[r][c].text)) + 1);
    breiten.push_back(std::min(breite, 60.0));
  }
  return breiten;
}

// The cell formats of a workbook, made once each.
class Formate {
 public:
  explicit Formate(lxw_workbook* wb) : wb_(wb) {}
  enum class Rand { Keiner, Unten, Oben, Titel };
  lxw_format* format(XlsxArt art, bool fett, Rand rand) {
    const int key = static_cast<int>(art) * 16 + (fett ? 8 : 0) + static_cast<int>(rand);
    if (const auto it = formate_.find(key); it != formate_.end()) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    if (const char* zahl = zahlenformat(art)) format_set_num_format(f, zahl);
    if (fett) format_set_bold(f);
    if (rand == Rand::Unten) format_set_bottom(f, LXW_BORDER_THIN);
    if (rand == Rand::Oben) format_set_top(f, LXW_BORDER_THIN);
    if (rand == Rand::Titel) format_set_font_size(f, 13);
    return formate_[key] = f;
  }

 private:
  static const char* zahlenformat(XlsxArt art) {
    switch (art) {
      case XlsxArt::Datum:
        return "dd.mm.yyyy";
      case XlsxArt::Uhrzeit:
        return "hh:mm";
      case XlsxArt::Dauer:
        return "[h]:mm";
      case XlsxArt::Saldo:
        return "+[h]:mm;-[h]:mm;[h]:mm";
      case XlsxArt::SaldoStunden:
        return "+0.00;-0.00;0.00";
      case XlsxArt::Anzahl:
        return "0";
      case XlsxArt::Text:
        break;
    }
    return nullptr;
  }
  lxw_workbook* wb_;
  std::map<int, lxw_format*> formate_;
};

lxw_error schreibeZellen(lxw_worksheet* ws, Formate& formate, const XlsxBlatt& b, bool mitTitel) {
  lxw_error fehler = LXW_NO_ERROR;
  for (std::size_t r = 0; r < b.zeilen.size(); ++r) {
    const auto row = static_cast<lxw_row_t>(r);
    for (std::size_t c = 0; c < b.zeilen[r].size(); ++c) {
      const XlsxZelle& z = b.zeilen[r][c];
      Formate::Rand rand = Formate::Rand::Keiner;
      if (static_cast<int>(r) == b.kopfzeile) rand = Formate::Rand::Unten;
      if (r == 0 && mitTitel) rand = Formate::Rand::Titel;
      if (z.fett && static_cast<int>(r) > b.kopfzeile) rand = Formate::Rand::Oben;
      lxw_format* f = formate.format(z.art, z.fett, rand);
      const auto col = static_cast<lxw_col_t>(c);
      lxw_error e = LXW_NO_ERROR;
      if (z.typ == XlsxZelle::Typ::Text) e = worksheet_write_string(ws, row, col, z.text.c_str(), f);
      if (z.typ == XlsxZelle::Typ::Zahl) e = worksheet_write_number(ws, row, col, z.wert, f);
      if (z.typ == XlsxZelle::Typ::Formel)
        e = worksheet_write_formula_num(ws, row, col, z.text.c_str(), f, z.wert);
      if (z.typ == XlsxZelle::Typ::Leer && z.fett) e = worksheet_write_blank(ws, row, col, f);
      if (e != LXW_NO_ERROR && fehler == LXW_NO_ERROR) fehler = e;
    }
  }
  return fehler;
}

// Writes the workbook to `pfad`, libxlsxwriter's own temporary files in `tmpdir`.
std::string schreibeArbeitsmappe(const XlsxTabelle& t, const std::string& pfad, std::string tmpdir) {
  const XlsxBlatt b = xlsxBlatt(t);
  lxw_workbook_options optionen{LXW_FALSE, tmpdir.data(), LXW_FALSE};
  lxw_workbook* wb = workbook_new_opt(pfad.c_str(), &optionen);
  if (!wb) return "Die Arbeitsmappe kann nicht angelegt werden.";
  std::string titel = t.titel;
  lxw_doc_properties eigenschaften{};
  eigenschaften.title = titel.data();
  lxw_error fehler = workbook_set_properties(wb, &eigenschaften);
  lxw_worksheet* ws = workbook_add_worksheet(wb, t.blatt.c_str());
  if (ws) {
    Formate formate(wb);
    if (const lxw_error e = schreibeZellen(ws, formate, b, !t.titel.empty()); fehler == LXW_NO_ERROR)
      fehler = e;
    for (std::size_t c = 0; c < b.breiten.size(); ++c)
      worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), b.breiten[c], nullptr);
    const auto kopf = static_cast<lxw_row_t>(b.kopfzeile);
    worksheet_freeze_panes(ws, kopf + 1, 1);
    worksheet_repeat_rows(ws, kopf, kopf);
    worksheet_set_paper(ws, 9);  // A4
    if (b.breiten.size() > 8) worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 0);
  }
  const lxw_error geschlossen = workbook_close(wb);
  if (!ws) return "Das Tabellenblatt \"" + t.blatt + "\" kann nicht angelegt werden.";
  if (fehler == LXW_NO_ERROR) fehler = geschlossen;
  if (fehler == LXW_NO_ERROR) return std::string();
  return std::string("Die Arbeitsmappe kann nicht geschrieben werden (") + lxw_strerror(fehler) + ").";
}

bool leseDatei(const std::string& pfad, std::string& bytes) {
  std::ifstream in(pfad, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

XlsxArt xlsxArtDerSpalte(std::string_view titel) {
  static const std::map<std::string_view, XlsxArt> arten = {
      {"Datum", XlsxArt::Datum},  {"Beginn", XlsxArt::Uhrzeit},    {"Ende", XlsxArt::Uhrzeit},
      {"Pausen", XlsxArt::Dauer}, {"Arbeitszeit", XlsxArt::Dauer}, {"Soll", XlsxArt::Dauer},
      {"Ist", XlsxArt::Dauer},    {"Gutschrift", XlsxArt::Dauer},  {"Saldo", XlsxArt::Saldo},
      {"Offen", XlsxArt::Anzahl}};
  const auto it = arten.find(titel);
  return it == arten.end() ? XlsxArt::Text : it->second;
}

std::string xlsxSpaltenname(int spalte) {
  std::string name;
  for (int n = spalte + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

XlsxBlatt xlsxBlatt(const XlsxTabelle& t) {
  XlsxBlatt b;
  if (!t.titel.empty()) b.zeilen.push_back({textZelle(t.titel, true)});
  for (const auto& [label, wert] : t.kopf) b.zeilen.push_back({textZelle(label, true), textZelle(wert)});
  if (!b.zeilen.empty()) b.zeilen.emplace_back();
  if (t.zeilen.empty()) return b;
  b.kopfzeile = static_cast<int>(b.zeilen.size());
  const Auslegung auslegung(t, b.kopfzeile + 1);
  std::vector<XlsxZelle> kopf;
  for (const Spalte& s : auslegung.spalten()) kopf.push_back(textZelle(s.titel, true));
  b.zeilen.push_back(std::move(kopf));
  for (std::size_t r = 1; r < t.zeilen.size(); ++r) b.zeilen.push_back(auslegung.zeile(r));
  b.breiten = breitenDer(b, auslegung.spalten());
  return b;
}

bool xlsxDatei(const XlsxTabelle& t, std::string& bytes, std::string& fehler) {
  std::error_code ec;
  std::string basis = std::filesystem::temp_directory_path(ec).string();
  if (ec || basis.empty()) basis = "/tmp";
  std::string ordner = basis + "/brenvolat-tabelle.XXXXXX";
  if (!::mkdtemp(ordner.data())) {
    fehler =
        "Im temporären Ordner " + basis + " kann kein Arbeitsordner angelegt werden: " + std::strerror(errno);
    return false;
  }
  const std::string pfad = ordner + "/tabelle.xlsx";
  fehler = schreibeArbeitsmappe(t, pfad, ordner);
  if (fehler.empty() && !leseDatei(pfad, bytes))
    fehler = "Die Arbeitsmappe kann im temporären Ordner nicht gelesen werden.";
  std::filesystem::remove_all(ordner, ec);
  return fehler.empty();
}

}  // namespace brv
