#include "evaluation/arbeitszeit_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "shared/calendar.h"

namespace brv {
namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits of `s` as a number; `s` holds at most a few digits.
int number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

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

std::string pauseProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + std::string(value) + "\" für " + std::string(name) + " ist keine ganze Zahl von " +
         std::to_string(kPauseMin) + " bis " + std::to_string(kPauseMax) + " (Minuten).";
}

std::string sollProblem(std::string_view name, std::string_view value) {
  return "Der Wert \"" + std::string(value) + "\" für " + std::string(name) +
         " ist keine Dauer in der Form H:MM von 0:00 bis 24:00.";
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

ArbeitszeitSettings parseArbeitszeitSettings(std::string_view text, std::string_view fileName) {
  ArbeitszeitSettings s;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark some editors write

  std::optional<std::optional<int>> sollAll;                 // Soll=, when given
  std::array<std::optional<std::optional<int>>, 7> sollDay;  // Mo= .. So=, when given
  bool inSection = false;
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = trim(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    const auto problem = [&](const std::string& what) {
      s.problems.push_back("Einstellungsdatei " + std::string(fileName) + ", Zeile " +
                           std::to_string(lineNo) + ": " + what);
    };
    if (line.front() == '[') {
      inSection = line.back() == ']' && sameLetters(trim(line.substr(1, line.size() - 2)), "Arbeitszeit");
      continue;
    }
    if (!inSection) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problem("Die Zeile \"" + std::string(line) + "\" hat kein \"=\" (erwartet: Schlüssel=Wert).");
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
    std::optional<std::optional<int>>* target = nullptr;
    if (sameLetters(key, "Soll")) target = &sollAll;
    for (std::size_t d = 0; d < kGermanWeekdayNames.size(); ++d)
      if (sameLetters(key, kGermanWeekdayNames[d])) target = &sollDay[d];
    if (!target) {
      problem("Unbekannter Schlüssel \"" + std::string(key) +
              "\" im Abschnitt [Arbeitszeit] (erlaubt: Pause, Soll, Mo, Di, Mi, Do, Fr, Sa, So).");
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
  if (sollAll)
    for (std::size_t d = 0; d < 5; ++d) s.rule.soll[d] = *sollAll;
  for (std::size_t d = 0; d < sollDay.size(); ++d)
    if (sollDay[d]) s.rule.soll[d] = *sollDay[d];
  return s;
}

ArbeitszeitSettings readArbeitszeitSettings(const std::string& path) {
  if (path.empty()) return {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    ArbeitszeitSettings s;
    s.problems.push_back("Kann die Einstellungsdatei " + path + " nicht lesen: " + std::strerror(errno));
    return s;
  }
  std::string text;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    ArbeitszeitSettings s;
    s.problems.push_back("Kann die Einstellungsdatei " + path + " nicht lesen: " + std::strerror(err));
    return s;
  }
  return parseArbeitszeitSettings(text, path);
}

}  // namespace brv
