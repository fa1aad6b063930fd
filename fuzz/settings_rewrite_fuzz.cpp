// The settings window's save over a settings file of any bytes: the file's values as the window
// shows them, one of a few changes a user makes, and the rewrite of the file with them.
//
// What must hold: the values the window shows for any file can be saved as they stand; the file
// written reads back with exactly the window's values; saving the same values over the written file
// changes nothing more; every comment line survives; the file grows by no more than the edits' lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/settings_form.h"
#include "fuzz_checks.h"

namespace {

using brv::SettingsField;
using brv::SettingsForm;
using brv::fuzz::require;

// The change a user makes in the window, chosen by the input's length so that every corpus file of
// the settings reader serves here too.
SettingsForm changed(SettingsForm form, std::size_t choice) {
  switch (choice % 6) {
    case 1:
      form[SettingsField::Pause] = "30";
      break;
    case 2:
      form[SettingsField::Bundesland] = "BY";
      form[SettingsField::FreieTage] = "24.12. Heiligabend";
      break;
    case 3:
      form[SettingsField::Mo] = "7:45";
      form[SettingsField::Fr] = "";
      break;
    case 4:
      form[SettingsField::SaldoStart] = "+1:30";
      form[SettingsField::SaldoAb] = "2026-01-01";
      form[SettingsField::Urlaubstage] = "27,5";
      break;
    case 5:
      form.erinnerungen = !form.erinnerungen;
      form.hinweise = !form.hinweise.value_or(false);
      break;
    default:
      break;  // saved as shown
  }
  return form;
}

std::size_t commentLines(std::string_view text) {
  std::size_t n = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.empty() && (line.front() == ';' || line.front() == '#')) ++n;
    start = end + 1;
  }
  return n;
}

bool sameValues(const SettingsForm& a, const SettingsForm& b) {
  return a.text == b.text && a.erinnerungen == b.erinnerungen && a.hinweise == b.hinweise;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> utf8 = settingsTextAsUtf8(raw);
  if (!utf8) return 0;  // not text: the window refuses to overwrite it

  const SettingsForm shown = settingsForm(parseArbeitszeitSettings(*utf8, "f.ini"));
  require(settingsFormValid(shown), "the values shown for any file can be saved");
  const SettingsForm wanted = changed(shown, size);
  require(settingsFormValid(wanted), "the changed values can be saved");

  const std::vector<SettingsEdit> edits = settingsEdits(*utf8, wanted);
  const std::string written = rewriteSettingsText(*utf8, edits);

  const SettingsForm readBack = settingsForm(parseArbeitszeitSettings(written, "f.ini"));
  require(sameValues(readBack, wanted), "the written file reads back with the window's values");
  require(settingsEdits(written, wanted).empty(), "saving the same values again changes nothing");
  require(commentLines(written) >= commentLines(*utf8), "every comment line survives");
  // Each edit adds at most a key line, a comment moved above it and the section's header.
  require(written.size() <= utf8->size() + 200 * (edits.size() + 1) + utf8->size() / 2 + 64,
          "the file grows only by the edits");
  return 0;
}
