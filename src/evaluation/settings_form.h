#pragma once
// The settings window's values as the texts of its fields, checked with the settings file's own
// value parsers, and the rewrite of the file with them (arbeitszeit_settings.h has the format).
//
// Saving changes only what the window changed: a key is written when the meaning of its field
// differs from the meaning of the key's last line in [Arbeitszeit] (the line that takes effect), or,
// without such a line, from the value in force (for a weekday the one that Soll= gives). A bad line
// of a key the window shows is replaced by the value the window showed in its place (the default).
// Everything else stays as the user wrote it: comments, blank lines, unknown keys and sections, the
// order, the spelling of keys, the line ends and the file's encoding. A changed key keeps its place and its
// spelling; a comment after its value (which the reader would take as part of the value) moves onto a line of
// its own just above it. A key without a line is added at the end of the last [Arbeitszeit] section,
// a missing section at the end of the file.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"

namespace brv {

// The window's text fields, in the order of the window.
enum class SettingsField : std::size_t {
  Pause,
  Mo,
  Di,
  Mi,
  Do,
  Fr,
  Sa,
  So,
  Bundesland,
  FreieTage,
  SaldoStart,
  SaldoAb,
  Urlaubstage,
};
inline constexpr std::size_t kSettingsFieldCount = 13;
// The key each field writes, as the file spells it when it is new.
inline constexpr std::array<std::string_view, kSettingsFieldCount> kSettingsFieldKeys = {
    "Pause", "Mo",         "Di",         "Mi",          "Do",       "Fr",         "Sa",
    "So",    "Bundesland", "Freie_Tage", "Saldo_Start", "Saldo_ab", "Urlaubstage"};

struct SettingsForm {
  std::array<std::string, kSettingsFieldCount> text;  // as typed; empty: the key's empty value
  std::optional<bool> hinweise;                       // unset: as the time sheet (the file's empty value)
  bool erinnerungen = false;

  std::string& operator[](SettingsField f) { return text[static_cast<std::size_t>(f)]; }
  const std::string& operator[](SettingsField f) const { return text[static_cast<std::size_t>(f)]; }
};

// The fields as the window shows `s`: Pause in minutes, Soll per weekday as H:MM (empty: owes
// nothing), the Bundesland's code, the extra free days as TT.MM. or JJJJ-MM-TT with their names,
// the balance as +H:MM (empty for none), Saldo_ab as JJJJ-MM-TT, the leave days with ",5".
SettingsForm settingsForm(const ArbeitszeitSettings& s);

// Why `field` cannot be saved as it stands, in German (the settings file's own problem texts);
// empty when it can. Saldo_Start is refused without Saldo_ab, as the reader would not take it.
std::string settingsFieldProblem(const SettingsForm& form, SettingsField field);
bool settingsFormValid(const SettingsForm& form);

struct SettingsEdit {
  std::string key;  // as kSettingsFieldKeys, "Hinweise" or "Erinnerungen"
  std::string value;
  bool operator==(const SettingsEdit&) const = default;
};

// What saving `form` over the file text `utf8` changes (see the head of this file). `form` must be
// valid.
std::vector<SettingsEdit> settingsEdits(std::string_view utf8, const SettingsForm& form);

// `utf8` with the edits made.
std::string rewriteSettingsText(std::string_view utf8, const std::vector<SettingsEdit>& edits);

// The settings file's bytes `raw` with the edits made, written back in the file's own encoding
// (decodeText): its byte order mark stays, and so does every line not edited, byte for byte. False
// with a German `problem`, and nothing in `out`, for a file that is no text (settingsTextAsUtf8) or
// when a changed value holds a character the file's encoding lacks (Windows-1252).
bool rewriteSettingsFile(std::string_view raw, const std::vector<SettingsEdit>& edits, std::string& out,
                         std::string& problem);

}  // namespace brv
