#include "evaluation/arbeitszeit_eintraege.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/text_encoding.h"
#include "evaluation/text_fields.h"

namespace brv {

using namespace std::chrono;

namespace {

using fields::allDigits;
using fields::number;
using fields::sameLetters;
using fields::trim;

constexpr std::array<std::string_view, 4> kAbwesenheitNamen = {"Urlaub", "Krank", "Gleittag", "Frei"};
constexpr std::string_view kHalf = "½";
constexpr std::string_view kMinusSign = "\u2212";  // −
constexpr std::string_view kEnDash = "\u2013";     // –

// The most problems one file gives; the rest are counted.
constexpr std::size_t kMaxProblems = 10;

bool parseDate(std::string_view s, year_month_day& out) {
  return parseDatumValue(s, out);
}

bool parseTime(std::string_view s, int& minute) {
  const std::optional<int> m = parseUhrzeit(s);
  if (m) minute = *m;
  return m.has_value();
}

// "14:00-17:00 note" after the sign.
bool parseKorrektur(std::string_view s, Korrektur& k) {
  std::size_t sep = s.find('-');
  std::size_t sepLen = 1;
  if (const std::size_t dash = s.find(kEnDash); dash != std::string_view::npos && dash < sep) {
    sep = dash;
    sepLen = kEnDash.size();
  }
  if (sep == std::string_view::npos) return false;
  const std::string_view rest = trim(s.substr(sep + sepLen));
  const std::size_t blank = rest.find_first_of(" \t");
  if (!parseTime(trim(s.substr(0, sep)), k.von) || !parseTime(rest.substr(0, blank), k.bis)) return false;
  if (k.von >= k.bis) return false;
  k.notiz = blank == std::string_view::npos ? std::string() : std::string(trim(rest.substr(blank)));
  return true;
}

bool parseAbwesenheit(std::string_view s, ArbeitszeitEintrag& e) {
  e.halb = false;
  for (const std::string_view prefix : {kHalf, std::string_view("0,5"), std::string_view("0.5")}) {
    if (s.starts_with(prefix)) {
      e.halb = true;
      s = trim(s.substr(prefix.size()));
      break;
    }
  }
  for (std::size_t i = 0; i < kAbwesenheitNamen.size(); ++i) {
    if (sameLetters(s, kAbwesenheitNamen[i])) {
      e.abwesenheit = static_cast<Abwesenheit>(i);
      return true;
    }
  }
  return false;
}

std::string dateText(year_month_day d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return text;
}

std::string timeText(int minute) {
  return uhrzeitText(minute);
}

// The line end most of the file's lines have ("\n" when as many have "\r\n"), for the lines added.
std::string usualLineEnd(const std::vector<EintragsZeile>& zeilen) {
  std::ptrdiff_t crlf = 0;
  for (const EintragsZeile& z : zeilen) crlf += z.ende == "\r\n" ? 1 : z.ende == "\n" ? -1 : 0;
  return crlf > 0 ? "\r\n" : "\n";
}

// The file's bytes: each line with its own end (a last line without one that is last no more gets
// the usual one), in the file's encoding. Each character the encoding lacks is written as '?', the
// first of them given in `missing`.
std::string fileBytes(const ArbeitszeitEintraege& e, std::string& missing) {
  std::string text;
  const std::string eol = usualLineEnd(e.zeilen);
  for (std::size_t i = 0; i < e.zeilen.size(); ++i) {
    const EintragsZeile& z = e.zeilen[i];
    text += z.text;
    text += z.ende.empty() && i + 1 < e.zeilen.size() ? eol : z.ende;
  }
  TextEncoding encoding = e.encoding;
  // A reader skips one byte order mark at the start: a first line that begins with one more (it is
  // then no entry) keeps its own behind a mark written for it, or it would read as an entry.
  if (text.starts_with("\xEF\xBB\xBF")) encoding.bom = true;
  missing.clear();
  std::string out, lacking;
  while (!encodeText(text, encoding, out, lacking)) {
    if (missing.empty()) missing = lacking;
    text.replace(text.find(lacking), lacking.size(), "?");
  }
  return out;
}

// `e` as it reads back from its line: what the file would hold.
std::optional<ArbeitszeitEintrag> normalised(const ArbeitszeitEintrag& e) {
  return parseEintrag(formatEintrag(e));
}

}  // namespace

std::optional<int> parseUhrzeit(std::string_view s) {
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view h = s.substr(0, colon), m = s.substr(colon + 1);
  if (!allDigits(h) || h.size() > 2 || !allDigits(m) || m.size() != 2) return std::nullopt;
  const int hours = number(h), mins = number(m);
  if (mins > 59 || hours * 60 + mins > kMinutesPerDay) return std::nullopt;
  return hours * 60 + mins;
}

std::string uhrzeitText(int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}

std::string_view abwesenheitName(Abwesenheit a) {
  return kAbwesenheitNamen[static_cast<std::size_t>(a)];
}

std::vector<ArbeitszeitEintrag> ArbeitszeitEintraege::eintraege() const {
  std::vector<ArbeitszeitEintrag> out;
  for (const EintragsZeile& z : zeilen)
    if (z.eintrag) out.push_back(*z.eintrag);
  return out;
}

std::string arbeitszeitDatei(std::string_view progPfad, int year) {
  int yy = year % 100;
  if (yy < 0) yy += 100;
  char name[24];
  std::snprintf(name, sizeof name, "Arbeitszeit_%02d.txt", yy);
  return std::string(progPfad) + name;
}

std::optional<ArbeitszeitEintrag> parseEintrag(std::string_view line) {
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  line = trim(line);
  ArbeitszeitEintrag e;
  if (line.size() < 11 || (line[10] != ' ' && line[10] != '\t') || !parseDate(line.substr(0, 10), e.datum))
    return std::nullopt;
  std::string_view rest = trim(line.substr(11));
  bool sign = false;
  if (rest.starts_with('+')) {
    sign = true, e.korrektur.plus = true, rest.remove_prefix(1);
  } else if (rest.starts_with('-')) {
    sign = true, e.korrektur.plus = false, rest.remove_prefix(1);
  } else if (rest.starts_with(kMinusSign)) {
    sign = true, e.korrektur.plus = false, rest.remove_prefix(kMinusSign.size());
  }
  if (sign) {
    e.art = ArbeitszeitEintrag::Art::Korrektur;
    if (!parseKorrektur(trim(rest), e.korrektur)) return std::nullopt;
    return e;
  }
  e.art = ArbeitszeitEintrag::Art::Abwesenheit;
  if (!parseAbwesenheit(rest, e)) return std::nullopt;
  return e;
}

std::string formatEintrag(const ArbeitszeitEintrag& e) {
  std::string out = dateText(e.datum) + " ";
  if (e.art == ArbeitszeitEintrag::Art::Abwesenheit) {
    if (e.halb) out += std::string(kHalf) + " ";
    out += abwesenheitName(e.abwesenheit);
    return out;
  }
  const Korrektur& k = e.korrektur;
  out += (k.plus ? "+" : "-") + timeText(k.von) + "-" + timeText(k.bis);
  // A '#' would start a comment when the line is read again.
  std::string notiz = k.notiz.substr(0, k.notiz.find('#'));
  for (char& c : notiz)
    if (c == '\n' || c == '\r') c = ' ';
  notiz = std::string(trim(notiz));
  if (!notiz.empty()) out += " " + notiz;
  return out;
}

ArbeitszeitEintraege parseArbeitszeitEintraege(std::string_view bytes, int year, std::string_view fileName) {
  ArbeitszeitEintraege out;
  out.year = year;
  std::optional<std::string> decoded = decodeText(bytes, out.encoding);
  const std::string file(fileName);
  if (!decoded) {
    // Begins like UTF-16 and is none: its lines are read as they are (bad ones, most likely), but
    // written again, the file could read another way.
    out.keinText = true;
    out.encoding = {false, Charset::Windows1252};
    decoded = windows1252ToUtf8(bytes);
    out.problems.push_back("Eintragsdatei " + file +
                           ": Sie beginnt wie UTF-16, ist aber kein gültiges UTF-16; sie wird nicht "
                           "überschrieben.");
  }
  std::string_view text = *decoded;
  std::size_t untold = 0;
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    std::string ende = nl == std::string_view::npos ? "" : "\n";
    if (line.ends_with('\r') && !ende.empty()) {
      line.remove_suffix(1);
      ende = "\r\n";
    }
    EintragsZeile z{std::string(line), std::nullopt, std::move(ende)};
    const std::string_view content = trim(line.substr(0, line.find('#')));
    if (!content.empty()) {
      const auto problem = [&](const std::string& what) {
        if (out.problems.size() == kMaxProblems) {
          ++untold;
          return;
        }
        out.problems.push_back("Eintragsdatei " + file + ", Zeile " + std::to_string(lineNo) + ": " + what);
      };
      z.eintrag = parseEintrag(line);
      if (!z.eintrag) {
        problem("Die Zeile \"" + shortQuote(content) +
                "\" ist kein Eintrag und gilt nicht (erwartet z. B. \"2026-12-24 Urlaub\", \"2026-12-23 ½ "
                "Krank\", \"2026-12-21 Gleittag\", \"2026-12-31 Frei\", \"2026-12-02 +14:00-17:00 "
                "Kundentermin\" oder \"2026-12-02 -12:00-12:30 privat\").");
      } else if (static_cast<int>(z.eintrag->datum.year()) != year) {
        problem("Der Tag " + dateText(z.eintrag->datum) + " gehört nicht in die Datei des Jahres " +
                std::to_string(year) + "; die Zeile gilt nicht.");
        z.eintrag.reset();
      }
    }
    out.zeilen.push_back(std::move(z));
  }
  if (untold > 0)
    out.problems.push_back("Eintragsdatei " + file + ": " + std::to_string(untold) +
                           (untold == 1 ? " weitere fehlerhafte Zeile." : " weitere fehlerhafte Zeilen."));
  return out;
}

std::string serializeArbeitszeitEintraege(const ArbeitszeitEintraege& e) {
  std::string missing;
  return fileBytes(e, missing);
}

bool readArbeitszeitEintraege(FileSystem& files, std::string_view progPfad, int year,
                              ArbeitszeitEintraege& out, std::string& error) {
  out = ArbeitszeitEintraege{};
  out.year = year;
  const std::string path = arbeitszeitDatei(progPfad, year);
  if (!files.exists(path)) return true;
  std::string text;
  if (IoStatus st = files.readTextFile(path, kMaxEintraegeBytes, text); !st) {
    error = "Kann die Eintragsdatei " + path + " nicht lesen: " + st.error;
    return false;
  }
  out = parseArbeitszeitEintraege(text, year, path);
  return true;
}

bool writeArbeitszeitEintraege(FileSystem& files, std::string_view progPfad, const ArbeitszeitEintraege& e,
                               std::string& error) {
  const std::string path = arbeitszeitDatei(progPfad, e.year);
  if (e.keinText) {
    error = "Die Eintragsdatei " + path +
            " beginnt wie UTF-16, ist aber kein gültiges UTF-16; sie wird nicht überschrieben, denn ihr "
            "Inhalt ginge verloren. Bitte speichern Sie die Datei in einem Editor als UTF-8.";
    return false;
  }
  std::string missing;
  const std::string bytes = fileBytes(e, missing);
  if (!missing.empty()) {
    error = "Die Eintragsdatei " + path + " ist in " + std::string(charsetName(e.encoding.charset)) +
            " geschrieben, und darin gibt es das Zeichen \"" + shortQuote(missing) +
            "\" nicht; es wurde nichts gespeichert. Bitte ändern Sie die Notiz, oder speichern Sie die Datei "
            "in einem Editor als UTF-8.";
    return false;
  }
  if (IoStatus st = files.replaceFile(path, bytes); !st) {
    error = "Kann die Eintragsdatei " + path + " nicht schreiben: " + st.error;
    return false;
  }
  return true;
}

bool addEintrag(ArbeitszeitEintraege& file, const ArbeitszeitEintrag& e) {
  if (static_cast<int>(e.datum.year()) != file.year || !e.datum.ok()) return false;
  std::size_t pos = file.zeilen.size();
  std::optional<std::size_t> firstEntry;
  std::optional<std::size_t> afterNotLater;
  for (std::size_t i = 0; i < file.zeilen.size(); ++i) {
    const auto& z = file.zeilen[i].eintrag;
    if (!z) continue;
    if (!firstEntry) firstEntry = i;
    if (sys_days{z->datum} <= sys_days{e.datum}) afterNotLater = i + 1;
  }
  if (afterNotLater) {
    pos = *afterNotLater;
  } else if (firstEntry) {
    pos = *firstEntry;
  }
  // The entry as it reads back from its line (a note loses what would be a comment).
  const std::string text = formatEintrag(e);
  file.zeilen.insert(file.zeilen.begin() + static_cast<std::ptrdiff_t>(pos),
                     EintragsZeile{text, parseEintrag(text), usualLineEnd(file.zeilen)});
  return true;
}

std::size_t removeEintrag(ArbeitszeitEintraege& file, const ArbeitszeitEintrag& e) {
  const std::optional<ArbeitszeitEintrag> normal = normalised(e);
  const std::size_t before = file.zeilen.size();
  std::erase_if(file.zeilen, [&](const EintragsZeile& z) { return z.eintrag && z.eintrag == normal; });
  return before - file.zeilen.size();
}

EintraegeDesTages eintraegeDesTages(const ArbeitszeitEintraege& file, year_month_day day) {
  EintraegeDesTages out;
  for (const EintragsZeile& z : file.zeilen) {
    if (!z.eintrag || z.eintrag->datum != day) continue;
    const ArbeitszeitEintrag& e = *z.eintrag;
    if (e.art == ArbeitszeitEintrag::Art::Abwesenheit) {
      if (std::find(out.abwesenheiten.begin(), out.abwesenheiten.end(), e) == out.abwesenheiten.end())
        out.abwesenheiten.push_back(e);
    } else if (std::find(out.korrekturen.begin(), out.korrekturen.end(), e.korrektur) ==
               out.korrekturen.end()) {
      out.korrekturen.push_back(e.korrektur);
    }
  }
  return out;
}

bool setzeEintraegeDesTages(ArbeitszeitEintraege& file, year_month_day day, const EintraegeDesTages& neu) {
  if (static_cast<int>(day.year()) != file.year || !day.ok()) return false;
  // The wanted entries as their lines read back, so that a line written by hand in another spelling
  // ("0,5 krank", "−12:00–12:30") still counts as the same entry and stays as it is.
  std::vector<ArbeitszeitEintrag> wanted;
  for (ArbeitszeitEintrag a : neu.abwesenheiten) {
    a.datum = day;
    a.art = ArbeitszeitEintrag::Art::Abwesenheit;
    a.korrektur = {};
    if (const auto n = normalised(a)) wanted.push_back(*n);
  }
  for (const Korrektur& k : neu.korrekturen) {
    ArbeitszeitEintrag e;
    e.datum = day;
    e.art = ArbeitszeitEintrag::Art::Korrektur;
    e.korrektur = k;
    if (const auto n = normalised(e)) wanted.push_back(*n);
  }
  std::erase_if(file.zeilen, [&](const EintragsZeile& z) {
    return z.eintrag && z.eintrag->datum == day &&
           std::find(wanted.begin(), wanted.end(), *z.eintrag) == wanted.end();
  });
  std::vector<ArbeitszeitEintrag> added;
  for (const ArbeitszeitEintrag& e : wanted) {
    const bool there = std::any_of(file.zeilen.begin(), file.zeilen.end(),
                                   [&](const EintragsZeile& z) { return z.eintrag == e; });
    if (!there && std::find(added.begin(), added.end(), e) == added.end()) {
      addEintrag(file, e);
      added.push_back(e);
    }
  }
  return true;
}

bool uebernimmEintraegeDesTages(ArbeitszeitEintraege& file, year_month_day day,
                                const EintraegeDesTages& gelesen, const EintraegeDesTages& neu,
                                std::string& konflikt) {
  konflikt.clear();
  if (static_cast<int>(day.year()) != file.year || !day.ok()) return false;
  const EintraegeDesTages jetzt = eintraegeDesTages(file, day);
  const auto contains = [](const auto& list, const auto& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
  };
  // The absences as a set of kinds and halves: the order of the lines says nothing, and the dialog's
  // choices carry no date.
  const auto same = [](const std::vector<ArbeitszeitEintrag>& a, const std::vector<ArbeitszeitEintrag>& b) {
    const auto in = [](const std::vector<ArbeitszeitEintrag>& list, const ArbeitszeitEintrag& x) {
      return std::any_of(list.begin(), list.end(), [&](const ArbeitszeitEintrag& y) {
        return y.abwesenheit == x.abwesenheit && y.halb == x.halb;
      });
    };
    return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&](const auto& x) { return in(b, x); });
  };
  EintraegeDesTages ziel;
  ziel.abwesenheiten = jetzt.abwesenheiten;
  if (!same(gelesen.abwesenheiten, neu.abwesenheiten)) {
    if (!same(jetzt.abwesenheiten, gelesen.abwesenheiten) && !same(jetzt.abwesenheiten, neu.abwesenheiten)) {
      konflikt = "Die Abwesenheit dieses Tages wurde inzwischen in der Eintragsdatei geändert.";
      return false;
    }
    ziel.abwesenheiten = neu.abwesenheiten;
  }
  const bool andereDazu = std::any_of(jetzt.korrekturen.begin(), jetzt.korrekturen.end(),
                                      [&](const Korrektur& k) { return !contains(gelesen.korrekturen, k); });
  for (const Korrektur& k : jetzt.korrekturen) {
    if (!contains(gelesen.korrekturen, k) || contains(neu.korrekturen, k)) ziel.korrekturen.push_back(k);
  }
  for (const Korrektur& k : gelesen.korrekturen) {
    if (!contains(neu.korrekturen, k) && !contains(jetzt.korrekturen, k) && andereDazu) {
      konflikt = "Die Korrektur " + uhrzeitText(k.von) + "-" + uhrzeitText(k.bis) +
                 ", die hier entfernt oder geändert wurde, wurde inzwischen auch in der Eintragsdatei "
                 "geändert.";
      return false;
    }
  }
  for (const Korrektur& k : neu.korrekturen)
    if (!contains(gelesen.korrekturen, k) && !contains(ziel.korrekturen, k)) ziel.korrekturen.push_back(k);
  return setzeEintraegeDesTages(file, day, ziel);
}

std::string pruefeKorrektur(bool plus, std::string_view von, std::string_view bis, std::string_view notiz,
                            Korrektur& out) {
  const std::optional<int> from = parseUhrzeit(trim(von));
  if (!from) return "\"Von\" ist keine Uhrzeit von 00:00 bis 24:00 (z. B. 14:00).";
  const std::optional<int> to = parseUhrzeit(trim(bis));
  if (!to) return "\"Bis\" ist keine Uhrzeit von 00:00 bis 24:00 (z. B. 17:30).";
  if (*to <= *from) return "\"Bis\" muss nach \"Von\" liegen.";
  if (notiz.find('#') != std::string_view::npos)
    return "Die Notiz darf kein \"#\" enthalten (es beginnt in der Datei eine Bemerkung).";
  if (notiz.find_first_of("\r\n") != std::string_view::npos) return "Die Notiz muss eine Zeile sein.";
  out = Korrektur{plus, *from, *to, std::string(trim(notiz))};
  return {};
}

}  // namespace brv
