// The settings file (brenvolat.ini) as any bytes: UTF-8, UTF-16 with a byte order mark, binary.
//
// What must hold: every value in force lies in its range (Pause 1..1440 minutes, each Soll
// 0..24:00); the problems are at most ten plus one line counting the rest, each short whatever the
// line held, valid UTF-8 without control characters (they end up in a message box and on stderr),
// and each names the file; a file whose every line is fine or a comment gives no problem and leaves
// nothing else to the defaults. Reading the same text twice gives the same result.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "evaluation/arbeitszeit_settings.h"
#include "fuzz_checks.h"

namespace {

using brv::fuzz::require;

constexpr std::string_view kFileName = "/home/nutzer/.config/brenvolat/brenvolat.ini";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ArbeitszeitSettings s = parseArbeitszeitSettings(text, kFileName);

  require(s.rule.pause >= kPauseMin && s.rule.pause <= kPauseMax, "Pause within 1..1440");
  for (const auto& soll : s.rule.soll)
    require(!soll || (*soll >= 0 && *soll <= kMinutesPerDay), "a Soll within 0:00..24:00");

  require(s.problems.size() <= 11, "at most ten problems and the count of the rest");
  for (const std::string& p : s.problems) {
    // The longest fixed text with two quotes of 40 characters (up to 4 bytes each, or \uNNNN).
    require(p.size() <= kFileName.size() + 800, "a problem stays short");
    require(brv::fuzz::cleanUtf8(p), "a problem is clean UTF-8");
    require(p.find(kFileName) != std::string::npos, "a problem names its file");
  }

  // A bad value leaves the default in its place, never a value of its own.
  if (s.problems.empty()) {
    // Nothing was rejected: the same text, with a comment line before it, reads the same.
    const std::string commented = "; Kommentar\n" + std::string(text);
    const ArbeitszeitSettings again = parseArbeitszeitSettings(commented, kFileName);
    if (!text.starts_with("\xEF\xBB\xBF") && !text.starts_with("\xFF\xFE") && !text.starts_with("\xFE\xFF"))
      require(again.rule == s.rule && again.problems.empty(), "a comment line changes nothing");
  }
  const ArbeitszeitSettings twice = parseArbeitszeitSettings(text, kFileName);
  require(twice.rule == s.rule && twice.problems == s.problems, "the same text reads the same");
  return 0;
}
