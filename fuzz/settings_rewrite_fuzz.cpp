// The settings window's save over a settings file of any bytes: the file's values as the window
// shows them, one of a few changes a user makes, and the rewrite of the file with them.
//
// What must hold: the values the window shows for any file can be saved as they stand; the file
// written reads back with exactly the window's values; saving the same values over the written file
// changes nothing more; every comment line survives; the file grows by no more than the edits' lines;
// the file's bytes are written back in its own encoding (UTF-8 with or without a byte order mark,
// UTF-16, Windows-1252): saved without a change it is the same file, and with changes every line
// that is not a changed key's stays byte for byte, its line end included.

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

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };  // as the reader's trim
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
  });
}

// Every line of `before` that is not a line of an edited key stands in `after`, in the same order.
bool otherLinesKept(std::string_view before, std::string_view after,
                    const std::vector<brv::SettingsEdit>& edits) {
  const std::vector<std::string_view> out = linesOf(after);
  const std::vector<std::string_view> in = linesOf(before);
  std::size_t k = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::string_view line = in[i];
    // The last line without its end gets one when a key is added after it.
    const auto same = [&](std::string_view o) {
      return o == line ||
             (i + 1 == in.size() && o.size() == line.size() + 1 && o.starts_with(line) && o.back() == '\r');
    };
    const std::string_view t = trimmed(line);
    const std::size_t eq = t.find('=');
    const bool edited =
        eq != std::string_view::npos && std::any_of(edits.begin(), edits.end(), [&](const auto& e) {
          return sameLetters(trimmed(t.substr(0, eq)), e.key);
        });
    if (edited) continue;
    while (k < out.size() && !same(out[k])) ++k;
    if (k == out.size()) return false;
    ++k;
  }
  return true;
}

bool sameValues(const SettingsForm& a, const SettingsForm& b) {
  return a.text == b.text && a.erinnerungen == b.erinnerungen && a.hinweise == b.hinweise;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  TextEncoding encoding;
  const std::optional<std::string> utf8 = settingsTextAsUtf8(raw, encoding);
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

  // The file's bytes: unchanged when nothing changed, else every other line byte for byte.
  std::string bytes, problem;
  require(rewriteSettingsFile(raw, {}, bytes, problem) && bytes == raw, "saved unchanged, the same bytes");
  // Each value written is one the window showed for this file or one of the ASCII changes above.
  require(rewriteSettingsFile(raw, edits, bytes, problem), "the file's encoding holds the values written");
  TextEncoding after;
  const std::optional<std::string> back = decodeText(bytes, after);
  require(back.has_value() && after.bom == encoding.bom, "the byte order mark stays");
  // Windows-1252 may turn into UTF-8 when the edits took out its only bytes that are not.
  require(!(after == encoding) || *back == written, "the bytes written are the text written");
  const bool utf16 = encoding.charset == Charset::Utf16LE || encoding.charset == Charset::Utf16BE;
  require(!utf16 || after == encoding, "UTF-16 stays UTF-16");
  if (utf16) {
    require(otherLinesKept(*utf8, written, edits), "every line not changed stays");
  } else {
    const std::size_t mark = encoding.bom ? 3 : 0;  // before the first line: checked above
    require(otherLinesKept(raw.substr(mark), std::string_view(bytes).substr(mark), edits),
            "every line not changed stays byte for byte");
  }
  return 0;
}
