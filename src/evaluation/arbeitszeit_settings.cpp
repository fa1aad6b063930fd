#include "evaluation/arbeitszeit_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "evaluation/text_encoding.h"
#include "evaluation/text_fields.h"
#include "shared/calendar.h"
#include "shared/year_log.h"

namespace brv {
namespace {

using fields::allDigits;
using fields::number;
using fields::sameLetters;
using fields::trim;

// A character that must not reach a terminal or a message box as it is: C0 and C1 controls (escape
// sequences) and the marks that turn the direction of text.
bool hiddenCharacter(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200E && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// The most problems one file gives; the rest are counted.
constexpr std::size_t kMaxProblems = 10;

}  // namespace

std::string shortQuote(std::string_view text) {
  constexpr std::size_t kMaxCharacters = 40;
  std::string out;
  std::size_t i = 0;
  for (std::size_t shown = 0; i < text.size() && shown < kMaxCharacters; ++shown) {
    char32_t cp = 0;
    const std::size_t n = utf8Sequence(text, i, cp);
    char escaped[16];
    if (n == 0) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x",
                    static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      out += escaped;
      ++i;
      continue;
    }
    if (hiddenCharacter(cp)) {
      std::snprintf(escaped, sizeof escaped, cp < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(cp));
      out += escaped;
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  if (i < text.size()) out += "…";
  return out;
}

bool parsePauseValue(std::string_view value, int& minutes) {
  if (!allDigits(value) || value.size() > 4) return false;
  const int n = number(value);
  if (n < kPauseMin || n > kPauseMax) return false;
  minutes = n;
  return true;
}

bool parseSollValue(std::string_view value, int& minutes) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view h = value.substr(0, colon), m = value.substr(colon + 1);
  if (!allDigits(h) || h.size() > 2 || !allDigits(m) || m.size() != 2) return false;
  const int hours = number(h), mins = number(m);
  if (mins > 59 || hours * 60 + mins > kMinutesPerDay) return false;
  minutes = hours * 60 + mins;
  return true;
}

bool parseSaldoValue(std::string_view value, int& minutes) {
  int sign = 1;
  if (value.starts_with('+')) {
    value.remove_prefix(1);
  } else if (value.starts_with('-')) {
    sign = -1, value.remove_prefix(1);
  } else if (value.starts_with("\u2212")) {
    sign = -1, value.remove_prefix(3);
  }
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view h = value.substr(0, colon), m = value.substr(colon + 1);
  if (!allDigits(h) || h.size() > 5 || !allDigits(m) || m.size() != 2) return false;
  const int mins = number(m);
  if (mins > 59) return false;
  minutes = sign * (number(h) * 60 + mins);
  return true;
}

bool parseDatumValue(std::string_view value, std::chrono::year_month_day& date) {
  if (value.size() != 10 || value[4] != '-' || value[7] != '-') return false;
  const std::string_view y = value.substr(0, 4), m = value.substr(5, 2), d = value.substr(8, 2);
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return false;
  const std::chrono::year_month_day ymd{std::chrono::year{number(y)},
                                        std::chrono::month{static_cast<unsigned>(number(m))},
                                        std::chrono::day{static_cast<unsigned>(number(d))}};
  if (number(y) < 1 || !ymd.ok()) return false;
  date = ymd;
  return true;
}

bool parseSaldoAbValue(std::string_view value, std::chrono::year_month_day& date) {
  std::chrono::year_month_day d{};
  if (!parseDatumValue(value, d)) return false;
  const int y = static_cast<int>(d.year());
  if (y < kJahresdateiErstesJahr || y > kJahresdateiLetztesJahr) return false;
  date = d;
  return true;
}

bool parseUrlaubstageValue(std::string_view value, int& halbeTage) {
  std::string_view whole = value, fraction;
  if (const std::size_t sep = value.find_first_of(",."); sep != std::string_view::npos) {
    whole = value.substr(0, sep);
    fraction = value.substr(sep + 1);
    if (fraction != "5" && fraction != "0") return false;
  }
  if (!allDigits(whole) || whole.size() > 3) return false;
  const int halbe = number(whole) * 2 + (fraction == "5" ? 1 : 0);
  if (halbe > 366 * 2) return false;
  halbeTage = halbe;
  return true;
}

bool ArbeitszeitSettings::zeitblattKeys() const {
  return bundesland || !freieTage.empty() || saldoStart != 0 || saldoAb || urlaubstageHalbe ||
         hinweise == true;
}

std::string pauseProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + shortQuote(value) + "\" für " + shortQuote(name) + " ist keine ganze Zahl von " +
         std::to_string(kPauseMin) + " bis " + std::to_string(kPauseMax) + " (Minuten).";
}

std::string sollProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + shortQuote(value) + "\" für " + shortQuote(name) +
         " ist keine Dauer in der Form H:MM von 0:00 bis 24:00.";
}

std::string saldoProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + shortQuote(value) + "\" für " + shortQuote(name) +
         " ist kein Saldo in der Form +H:MM oder -H:MM (z. B. +3:30).";
}

std::string datumProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + shortQuote(value) + "\" für " + shortQuote(name) +
         " ist kein Datum in der Form JJJJ-MM-TT (z. B. 2026-01-01).";
}

std::string saldoAbProblem(std::string_view name, std::string_view value) {
  std::chrono::year_month_day date{};
  if (!parseDatumValue(value, date)) return datumProblem(name, value);
  return "Der Tag \"" + shortQuote(value) + "\" für " + shortQuote(name) + " liegt nicht in den Jahren " +
         std::to_string(kJahresdateiErstesJahr) + " bis " + std::to_string(kJahresdateiLetztesJahr) +
         ": Nur diese benennen die Jahresdateien (Brvo_JJ.log, zwei Ziffern des Jahres) eindeutig; ein "
         "Tippfehler?";
}

std::string urlaubstageProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + shortQuote(value) + "\" für " + shortQuote(name) +
         " ist keine Zahl von Tagen von 0 bis 366 (ganze oder halbe, z. B. 30 oder 27,5).";
}

std::string jaNeinProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + shortQuote(value) + "\" für " + shortQuote(name) + " ist weder ja noch nein.";
}

std::string arbeitszeitSettingsPath(const char* xdgConfigHome, const char* home) {
  std::string base;
  if (xdgConfigHome && xdgConfigHome[0] == '/') {
    base = xdgConfigHome;
  } else if (home && home[0] != '\0') {
    base = std::string(home);
    if (base.back() != '/') base += '/';
    base += ".config";
  } else {
    return {};
  }
  if (base.back() != '/') base += '/';
  return base + "brenvolat/brenvolat.ini";
}

std::string arbeitszeitSettingsPath() {
  return arbeitszeitSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<std::string> settingsTextAsUtf8(std::string_view raw) {
  TextEncoding encoding;
  return settingsTextAsUtf8(raw, encoding);
}

std::optional<std::string> settingsTextAsUtf8(std::string_view whole, TextEncoding& encoding) {
  std::optional<std::string> text = decodeText(whole, encoding);
  if (!text) return std::nullopt;
  const std::string_view raw = *text;
  if (raw.find('\0') != std::string_view::npos) return std::nullopt;
  // A second mark after the first: the reader takes it as bytes of the first line, but the text
  // without the first mark begins with it and would be read another way.
  if (raw.starts_with("\xEF\xBB\xBF") || raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF"))
    return std::nullopt;
  return std::string(raw);
}

ArbeitszeitSettings parseArbeitszeitSettings(std::string_view text, std::string_view fileName) {
  ArbeitszeitSettings s;
  const std::string file(fileName);
  // A byte order mark some editors write, UTF-16 as some save by default, Windows-1252 from Windows.
  TextEncoding encoding;
  const std::optional<std::string> decoded = decodeText(text, encoding);
  if (!decoded) {
    s.problems.push_back("Einstellungsdatei " + file +
                         ": Sie beginnt wie UTF-16, ist aber kein gültiges UTF-16; keine ihrer Zeilen gilt.");
    return s;
  }
  text = *decoded;
  if (text.find('\0') != std::string_view::npos) {
    s.problems.push_back("Einstellungsdatei " + file +
                         ": Sie enthält Nullbytes, ist also kein Text in UTF-8 (UTF-16 nur mit "
                         "Byte-Order-Mark); keine ihrer Zeilen gilt.");
    return s;
  }

  std::optional<std::optional<int>> sollAll;                 // Soll=, when given
  std::array<std::optional<std::optional<int>>, 7> sollDay;  // Mo= .. So=, when given
  enum class Section { BeforeFirst, Arbeitszeit, Other } section = Section::BeforeFirst;
  std::size_t untold = 0;  // problems beyond kMaxProblems
  int lineNo = 0;
  int saldoStartLine = 0;  // the line of a Saldo_Start with a value
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = trim(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    const auto problem = [&](const std::string& what) {
      if (s.problems.size() == kMaxProblems) {
        ++untold;
        return;
      }
      s.problems.push_back("Einstellungsdatei " + file + ", Zeile " + std::to_string(lineNo) + ": " + what);
    };
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) {
        section = Section::Other;
        problem("Die Zeile \"" + shortQuote(line) +
                "\" ist kein Abschnittskopf (es fehlt \"]\"); die Zeilen bis zum nächsten Abschnitt gelten "
                "nicht.");
        continue;
      }
      const std::string_view name = trim(line.substr(1, close - 1));
      const std::string_view rest = trim(line.substr(close + 1));
      section = sameLetters(name, "Arbeitszeit") ? Section::Arbeitszeit : Section::Other;
      if (section == Section::Other) {
        problem("Unbekannter Abschnitt [" + shortQuote(name) +
                "]; seine Zeilen gelten nicht (bekannt ist nur [Arbeitszeit]).");
      } else if (!rest.empty() && rest.front() != ';' && rest.front() != '#') {
        problem("Nach dem Abschnittskopf steht \"" + shortQuote(rest) +
                "\"; dort ist nur ein Kommentar erlaubt (nach \";\" oder \"#\").");
      }
      continue;
    }
    if (section == Section::Other) continue;  // told at its header
    if (section == Section::BeforeFirst) {
      problem("Die Zeile \"" + shortQuote(line) +
              "\" steht vor dem ersten Abschnitt und gilt nicht (erwartet: erst [Arbeitszeit]).");
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problem("Die Zeile \"" + shortQuote(line) + "\" hat kein \"=\" (erwartet: Schlüssel=Wert).");
      continue;
    }
    const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (sameLetters(key, "Pause")) {
      int minutes = 0;
      if (value.empty()) {
        s.rule.pause = kPauseDefault;
      } else if (parsePauseValue(value, minutes)) {
        s.rule.pause = minutes;
      } else {
        problem(pauseProblem(key, value));
      }
      continue;
    }
    if (sameLetters(key, "Bundesland")) {
      if (value.empty()) {
        s.bundesland.reset();
      } else if (const auto land = parseBundesland(value)) {
        s.bundesland = land;
      } else {
        problem(bundeslandProblem(key, value));
      }
      continue;
    }
    if (sameLetters(key, "Freie_Tage")) {
      FreieTage tage = parseFreieTage(value, key);
      s.freieTage = std::move(tage.tage);
      for (const std::string& p : tage.problems) problem(p);
      continue;
    }
    if (sameLetters(key, "Saldo_Start")) {
      int minutes = 0;
      if (value.empty()) {
        s.saldoStart = 0;
        saldoStartLine = 0;
      } else if (parseSaldoValue(value, minutes)) {
        s.saldoStart = minutes;
        saldoStartLine = lineNo;
      } else {
        problem(saldoProblem(key, value));
      }
      continue;
    }
    if (sameLetters(key, "Saldo_ab")) {
      std::chrono::year_month_day date{};
      if (value.empty()) {
        s.saldoAb.reset();
      } else if (parseSaldoAbValue(value, date)) {
        s.saldoAb = date;
      } else {
        problem(saldoAbProblem(key, value));
      }
      continue;
    }
    if (sameLetters(key, "Urlaubstage")) {
      int halbe = 0;
      if (value.empty()) {
        s.urlaubstageHalbe.reset();
      } else if (parseUrlaubstageValue(value, halbe)) {
        s.urlaubstageHalbe = halbe;
      } else {
        problem(urlaubstageProblem(key, value));
      }
      continue;
    }
    if (sameLetters(key, "Hinweise")) {
      if (value.empty()) {
        s.hinweise.reset();
      } else if (sameLetters(value, "ja")) {
        s.hinweise = true;
      } else if (sameLetters(value, "nein")) {
        s.hinweise = false;
      } else {
        problem(jaNeinProblem(key, value));
      }
      continue;
    }
    if (sameLetters(key, "Erinnerungen")) {
      if (value.empty() || sameLetters(value, "nein")) {
        s.erinnerungen = false;
      } else if (sameLetters(value, "ja")) {
        s.erinnerungen = true;
      } else {
        problem(jaNeinProblem(key, value));
      }
      continue;
    }
    std::optional<std::optional<int>>* target = nullptr;
    if (sameLetters(key, "Soll")) target = &sollAll;
    for (std::size_t d = 0; d < kGermanWeekdayNames.size(); ++d)
      if (sameLetters(key, kGermanWeekdayNames[d])) target = &sollDay[d];
    if (!target) {
      problem("Unbekannter Schlüssel \"" + shortQuote(key) +
              "\" im Abschnitt [Arbeitszeit] (erlaubt: Pause, Soll, Mo, Di, Mi, Do, Fr, Sa, So, Bundesland, "
              "Freie_Tage, Saldo_Start, Saldo_ab, Urlaubstage, Hinweise, Erinnerungen).");
      continue;
    }
    int minutes = 0;
    if (value.empty()) {
      *target = std::optional<int>{};
    } else if (parseSollValue(value, minutes)) {
      *target = std::optional<int>{minutes};
    } else {
      problem(sollProblem(key, value));
    }
  }
  if (saldoStartLine > 0 && !s.saldoAb) {
    if (s.problems.size() < kMaxProblems)
      s.problems.push_back("Einstellungsdatei " + file + ", Zeile " + std::to_string(saldoStartLine) + ": " +
                           std::string(kSaldoStartOhneSaldoAb));
    else
      ++untold;
    s.saldoStart = 0;
  }
  if (untold > 0)
    s.problems.push_back("Einstellungsdatei " + file + ": " + std::to_string(untold) +
                         (untold == 1 ? " weitere fehlerhafte Zeile." : " weitere fehlerhafte Zeilen."));
  if (sollAll)
    for (std::size_t d = 0; d < 5; ++d) s.rule.soll[d] = *sollAll;
  for (std::size_t d = 0; d < sollDay.size(); ++d)
    if (sollDay[d]) s.rule.soll[d] = *sollDay[d];
  return s;
}

bool readSettingsFile(const std::string& path, std::string& text, std::string& problem) {
  text.clear();
  problem.clear();
  if (path.empty()) return true;
  const auto cannotRead = [&](const std::string& why) {
    problem = "Kann die Einstellungsdatei " + path + " nicht lesen: " + why;
    return false;
  };
  // Without O_NONBLOCK a FIFO in the file's place would wait for a writer, and the window reads on
  // the thread of the recorder's ticks; with it the open returns at once and the check below
  // refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;
    return cannotRead(std::strerror(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return cannotRead(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) {
    const char* kind = S_ISDIR(st.st_mode)    ? "ein Ordner"
                       : S_ISFIFO(st.st_mode) ? "eine FIFO (benannte Pipe)"
                       : S_ISSOCK(st.st_mode) ? "ein Socket"
                                              : "ein Gerät";
    return cannotRead(std::string("Sie ist ") + kind + ", keine gewöhnliche Datei.");
  }
  const auto tooLarge = [&] {
    return cannotRead("Sie ist größer als " + std::to_string(kMaxSettingsFileBytes / 1024) +
                      " KiB und damit keine Einstellungsdatei.");
  };
  if (st.st_size > static_cast<off_t>(kMaxSettingsFileBytes)) return tooLarge();
  // Read one byte more than allowed, so a file that grew since fstat is still refused.
  text.assign(kMaxSettingsFileBytes + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return cannotRead(std::strerror(errno));
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > kMaxSettingsFileBytes) return tooLarge();
  text.resize(size);
  return true;
}

ArbeitszeitSettings readArbeitszeitSettings(const std::string& path) {
  std::string text, problem;
  if (!readSettingsFile(path, text, problem)) {
    ArbeitszeitSettings s;
    s.problems.push_back(problem);
    return s;
  }
  return parseArbeitszeitSettings(text, path);
}

}  // namespace brv
