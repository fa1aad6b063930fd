#include "evaluation/settings_form.h"

#include <cstdio>

#include "evaluation/feiertage.h"
#include "evaluation/text_fields.h"

namespace brv {
namespace {

using fields::sameLetters;
using fields::trim;

constexpr std::size_t kHinweise = kSettingsFieldCount;
constexpr std::size_t kErinnerungen = kSettingsFieldCount + 1;
constexpr std::size_t kKeyCount = kSettingsFieldCount + 2;

std::string_view keyName(std::size_t k) {
  if (k == kHinweise) return "Hinweise";
  if (k == kErinnerungen) return "Erinnerungen";
  return kSettingsFieldKeys[k];
}

bool isWeekday(SettingsField f) {
  return f >= SettingsField::Mo && f <= SettingsField::So;
}

std::string hoursMinutesText(int minutes) {
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string dateText(int year, unsigned month, unsigned day) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
  return text;
}

std::string freieTageText(const std::vector<FreierTag>& tage) {
  std::string out;
  for (const FreierTag& t : tage) {
    if (!out.empty()) out += ", ";
    if (t.year) {
      out += dateText(*t.year, t.month, t.day);
    } else {
      char text[16];
      std::snprintf(text, sizeof text, "%02u.%02u.", t.day, t.month);
      out += text;
    }
    if (!t.name.empty()) out += " " + t.name;
  }
  return out;
}

// What a field's value means, in one comparable text; nothing when the value is bad. An empty value
// means what it means in the file.
std::optional<std::string> meaning(SettingsField f, std::string_view value) {
  value = trim(value);
  int minutes = 0;
  if (f == SettingsField::Pause) {
    if (value.empty()) return std::to_string(kPauseDefault);
    if (!parsePauseValue(value, minutes)) return std::nullopt;
    return std::to_string(minutes);
  }
  if (isWeekday(f)) {
    if (value.empty()) return "-";
    if (!parseSollValue(value, minutes)) return std::nullopt;
    return std::to_string(minutes);
  }
  switch (f) {
    case SettingsField::Bundesland: {
      if (value.empty()) return "";
      const auto land = parseBundesland(value);
      if (!land) return std::nullopt;
      return std::string(bundeslandCode(*land));
    }
    case SettingsField::FreieTage: {
      const FreieTage tage = parseFreieTage(value);
      if (!tage.problems.empty()) return std::nullopt;
      return freieTageText(tage.tage);
    }
    case SettingsField::SaldoStart:
      if (value.empty()) return "0";
      if (!parseSaldoValue(value, minutes)) return std::nullopt;
      return std::to_string(minutes);
    case SettingsField::SaldoAb: {
      if (value.empty()) return "";
      std::chrono::year_month_day date{};
      if (!parseSaldoAbValue(value, date)) return std::nullopt;
      return dateText(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()));
    }
    case SettingsField::Urlaubstage: {
      if (value.empty()) return "";
      int halbe = 0;
      if (!parseUrlaubstageValue(value, halbe)) return std::nullopt;
      return std::to_string(halbe);
    }
    default:
      return std::nullopt;
  }
}

// A ja/nein value: empty is unset.
enum class JaNein { Unset, Ja, Nein, Bad };

JaNein jaNein(std::string_view value) {
  value = trim(value);
  if (value.empty()) return JaNein::Unset;
  if (sameLetters(value, "ja")) return JaNein::Ja;
  if (sameLetters(value, "nein")) return JaNein::Nein;
  return JaNein::Bad;
}

JaNein jaNein(std::optional<bool> value) {
  return !value ? JaNein::Unset : *value ? JaNein::Ja : JaNein::Nein;
}

// One line of the file: its text without the line end, and what the reader makes of it.
struct Line {
  std::string_view text;     // without "\n" (a "\r" before it stays)
  bool newline = false;      // ended by "\n"
  bool header = false;       // a section header
  bool arbeitszeit = false;  // in [Arbeitszeit] (its header included)
  int key = -1;              // the known key of a key line in [Arbeitszeit], else -1
};

std::vector<Line> linesOf(std::string_view text) {
  std::vector<Line> lines;
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    Line l;
    l.text = text.substr(0, nl);
    l.newline = nl != std::string_view::npos;
    text.remove_prefix(l.newline ? nl + 1 : text.size());
    const std::string_view t = trim(l.text);
    if (!t.empty() && t.front() == '[') {
      const std::size_t close = t.find(']');
      inSection = close != std::string_view::npos && sameLetters(trim(t.substr(1, close - 1)), "Arbeitszeit");
      l.header = true;
    } else if (inSection && !t.empty() && t.front() != ';' && t.front() != '#') {
      if (const std::size_t eq = t.find('='); eq != std::string_view::npos) {
        const std::string_view key = trim(t.substr(0, eq));
        for (std::size_t k = 0; k < kKeyCount; ++k)
          if (sameLetters(key, keyName(k))) l.key = static_cast<int>(k);
      }
    }
    l.arbeitszeit = inSection;
    lines.push_back(l);
  }
  return lines;
}

std::string_view valueOf(const Line& l) {
  const std::string_view t = trim(l.text);
  return trim(t.substr(t.find('=') + 1));
}

}  // namespace

SettingsForm settingsForm(const ArbeitszeitSettings& s) {
  SettingsForm f;
  f[SettingsField::Pause] = std::to_string(s.rule.pause);
  for (std::size_t d = 0; d < 7; ++d)
    if (s.rule.soll[d])
      f.text[static_cast<std::size_t>(SettingsField::Mo) + d] = hoursMinutesText(*s.rule.soll[d]);
  if (s.bundesland) f[SettingsField::Bundesland] = std::string(bundeslandCode(*s.bundesland));
  f[SettingsField::FreieTage] = freieTageText(s.freieTage);
  if (s.saldoAb) {
    if (s.saldoStart != 0)
      f[SettingsField::SaldoStart] =
          (s.saldoStart < 0 ? "-" : "+") + hoursMinutesText(s.saldoStart < 0 ? -s.saldoStart : s.saldoStart);
    f[SettingsField::SaldoAb] =
        dateText(static_cast<int>(s.saldoAb->year()), static_cast<unsigned>(s.saldoAb->month()),
                 static_cast<unsigned>(s.saldoAb->day()));
  }
  if (s.urlaubstageHalbe)
    f[SettingsField::Urlaubstage] =
        std::to_string(*s.urlaubstageHalbe / 2) + (*s.urlaubstageHalbe % 2 != 0 ? ",5" : "");
  f.hinweise = s.hinweise;
  f.erinnerungen = s.erinnerungen;
  return f;
}

std::string settingsFieldProblem(const SettingsForm& form, SettingsField field) {
  const std::string_view value = trim(form[field]);
  const std::string_view key = kSettingsFieldKeys[static_cast<std::size_t>(field)];
  if (meaning(field, value)) {
    if (field == SettingsField::SaldoStart && !value.empty() && trim(form[SettingsField::SaldoAb]).empty())
      return std::string(kSaldoStartOhneSaldoAb);
    return {};
  }
  if (field == SettingsField::Pause) return pauseProblem(key, value);
  if (isWeekday(field)) return sollProblem(key, value);
  switch (field) {
    case SettingsField::Bundesland:
      return bundeslandProblem(key, value);
    case SettingsField::FreieTage:
      return parseFreieTage(value, key).problems.front();
    case SettingsField::SaldoStart:
      return saldoProblem(key, value);
    case SettingsField::SaldoAb:
      return saldoAbProblem(key, value);
    default:
      return urlaubstageProblem(key, value);
  }
}

bool settingsFormValid(const SettingsForm& form) {
  for (std::size_t f = 0; f < kSettingsFieldCount; ++f)
    if (!settingsFieldProblem(form, static_cast<SettingsField>(f)).empty()) return false;
  return true;
}

std::vector<SettingsEdit> settingsEdits(std::string_view utf8, const SettingsForm& form) {
  std::array<std::optional<std::string_view>, kKeyCount> last;
  for (const Line& l : linesOf(utf8))
    if (l.key >= 0) last[static_cast<std::size_t>(l.key)] = valueOf(l);
  const ArbeitszeitSettings inForce = parseArbeitszeitSettings(utf8, "");

  std::vector<SettingsEdit> edits;
  for (std::size_t k = 0; k < kSettingsFieldCount; ++k) {
    const auto field = static_cast<SettingsField>(k);
    std::optional<std::string> before;
    if (last[k]) {
      before = meaning(field, *last[k]);
    } else if (isWeekday(field)) {
      // Without a line of its own the weekday owes what Soll= gives it.
      const auto& soll = inForce.rule.soll[k - static_cast<std::size_t>(SettingsField::Mo)];
      before = soll ? std::to_string(*soll) : "-";
    } else {
      before = meaning(field, "");
    }
    if (before != meaning(field, form.text[k]))
      edits.push_back({std::string(keyName(k)), std::string(trim(form.text[k]))});
  }
  // A bad line always differs, so it is written anew.
  const auto lastJaNein = [&](std::size_t k) { return last[k] ? jaNein(*last[k]) : JaNein::Unset; };
  if (lastJaNein(kHinweise) != jaNein(form.hinweise))
    edits.push_back({"Hinweise", form.hinweise ? (*form.hinweise ? "ja" : "nein") : ""});
  const JaNein erinnerungen = lastJaNein(kErinnerungen);
  if (erinnerungen == JaNein::Bad || (erinnerungen == JaNein::Ja) != form.erinnerungen)
    edits.push_back({"Erinnerungen", form.erinnerungen ? "ja" : "nein"});
  return edits;
}

std::string rewriteSettingsText(std::string_view utf8, const std::vector<SettingsEdit>& edits) {
  const std::vector<Line> lines = linesOf(utf8);
  // The line end the file uses, for the lines added.
  const bool crlf = !lines.empty() && lines.front().newline && lines.front().text.ends_with('\r');
  const std::string eol = crlf ? "\r\n" : "\n";

  std::vector<std::string> out(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) out[i] = std::string(lines[i].text);
  std::vector<std::string> before(lines.size());  // comment lines put above a line
  std::vector<std::string> appended;              // new key lines for the section's end

  for (const SettingsEdit& e : edits) {
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].key >= 0 && sameLetters(keyName(static_cast<std::size_t>(lines[i].key)), e.key)) at = i;
    if (at == lines.size()) {
      appended.push_back(e.key + "=" + e.value);
      continue;
    }
    // Keep what stands before the value: indentation, the key as written, the blanks around '='.
    const std::string_view text = lines[at].text;
    const bool cr = text.ends_with('\r');
    const std::size_t eq = text.find('=');
    std::size_t valueStart = eq + 1;
    while (valueStart < text.size() && (text[valueStart] == ' ' || text[valueStart] == '\t')) ++valueStart;
    const std::string_view oldValue = text.substr(valueStart, text.size() - valueStart - (cr ? 1 : 0));
    for (std::size_t c = 1; c < oldValue.size(); ++c) {
      if ((oldValue[c] == ';' || oldValue[c] == '#') && (oldValue[c - 1] == ' ' || oldValue[c - 1] == '\t')) {
        before[at] += std::string(trim(oldValue.substr(c))) + eol;
        break;
      }
    }
    out[at] = std::string(text.substr(0, valueStart)) + e.value + (cr ? "\r" : "");
  }

  // The new keys go after the last line that is not blank in the last [Arbeitszeit] section.
  std::size_t insertAfter = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].arbeitszeit && !trim(lines[i].text).empty()) insertAfter = i;

  std::string result;
  const auto addAppended = [&] {
    for (const std::string& a : appended) result += a + eol;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    result += before[i] + out[i];
    if (lines[i].newline) {
      result += "\n";
    } else if (i == insertAfter && !appended.empty()) {
      result += eol;  // the file's last line had no line end
    }
    if (i == insertAfter) addAppended();
  }
  if (insertAfter == lines.size() && !appended.empty()) {
    if (!result.empty() && !result.ends_with('\n')) result += eol;
    if (!result.empty() && !trim(lines.back().text).empty()) result += eol;  // a blank line before it
    result += "[Arbeitszeit]" + eol;
    addAppended();
  }
  return result;
}

bool rewriteSettingsFile(std::string_view raw, const std::vector<SettingsEdit>& edits, std::string& out,
                         std::string& problem) {
  out.clear();
  problem.clear();
  TextEncoding encoding;
  const std::optional<std::string> text = settingsTextAsUtf8(raw, encoding);
  if (!text) {
    problem = "Die Einstellungsdatei ist keine lesbare Textdatei; ihr Inhalt ginge verloren.";
    return false;
  }
  std::string missing;
  if (!encodeText(rewriteSettingsText(*text, edits), encoding, out, missing)) {
    out.clear();
    problem = "Die Einstellungsdatei ist in " + std::string(charsetName(encoding.charset)) +
              " geschrieben, und darin gibt es das Zeichen \"" + shortQuote(missing) +
              "\" nicht. Bitte ändern Sie den Wert, oder speichern Sie die Datei in einem Editor als UTF-8.";
    return false;
  }
  return true;
}

}  // namespace brv
