// The time sheet's entries file (Arbeitszeit_JJ.txt) as any bytes: written by hand, synchronised
// from other computers, half written.
//
// Input: byte 0 picks the file's year (2000 + b mod 40), byte 1 the day of an entry added and removed
// again; the rest is the file's text.
//
// What must hold: every entry read lies in the file's year, a correction's span inside the day and
// not empty; every bad line gives a short problem of clean UTF-8 that names the file (at most ten
// and a count of the rest); writing the file again gives it back byte for byte (line ends, byte order
// mark, Windows-1252 and UTF-16 included), so reading the written text gives the same entries and the
// same problems; an entry written in the file's form reads back as the same entry; an entry added is
// there, every other line stays, and removing it gives the file back byte for byte.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit_eintraege.h"
#include "fuzz_checks.h"
#include "shared/year_log.h"

namespace {

using brv::fuzz::require;
using namespace std::chrono;

constexpr std::string_view kFileName = "/home/nutzer/.local/share/brenvolat/Arbeitszeit_26.txt";

void checkEntries(const brv::ArbeitszeitEintraege& e, int fileYear) {
  for (const brv::ArbeitszeitEintrag& entry : e.eintraege()) {
    require(entry.datum.ok() && static_cast<int>(entry.datum.year()) == fileYear,
            "an entry of the file's year");
    if (entry.art == brv::ArbeitszeitEintrag::Art::Korrektur) {
      const brv::Korrektur& k = entry.korrektur;
      require(k.von >= 0 && k.von < k.bis && k.bis <= brv::kMinutesPerDay,
              "a correction's span inside the day");
    }
    // The file's form keeps an entry on one line: a note's line breaks become blanks.
    brv::ArbeitszeitEintrag expected = entry;
    std::string& note = expected.korrektur.notiz;
    for (char& c : note)
      if (c == '\r' || c == '\n') c = ' ';
    while (!note.empty() && (note.back() == ' ' || note.back() == '\t')) note.pop_back();
    const auto back = brv::parseEintrag(brv::formatEintrag(entry));
    require(back.has_value() && *back == expected, "an entry in the file's form reads back as itself");
  }
  require(e.problems.size() <= 11, "at most ten problems and a count of the rest");
  for (const std::string& p : e.problems) {
    require(p.find(kFileName) != std::string::npos, "a problem names its file");
    require(p.size() <= kFileName.size() + 600, "a problem stays short");
    require(brv::fuzz::cleanUtf8(p), "a problem is clean UTF-8");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  if (size < 2) return 0;
  const int fileYear = 2000 + data[0] % 40;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  ArbeitszeitEintraege e = parseArbeitszeitEintraege(text, fileYear, kFileName);
  checkEntries(e, fileYear);

  const std::string written = serializeArbeitszeitEintraege(e);
  require(written == text, "the file written unchanged is the file read, byte for byte");
  const ArbeitszeitEintraege again = parseArbeitszeitEintraege(written, fileYear, kFileName);
  require(again.eintraege() == e.eintraege(), "the written file has the same entries");
  require(again.problems == e.problems, "the written file has the same problems");
  require(again.zeilen.size() == e.zeilen.size(), "the written file keeps every line");

  if (e.keinText) return 0;  // never written: it could read another way afterwards

  // One more entry, on a day of the file's year, added and removed again.
  const std::vector<ArbeitszeitEintrag> before = e.eintraege();
  const std::vector<EintragsZeile> linesBefore = e.zeilen;
  ArbeitszeitEintrag added;
  added.datum = year_month_day{sys_days{year{fileYear} / January / 1} + days{data[1] % 365}};
  added.art = ArbeitszeitEintrag::Art::Korrektur;
  added.korrektur = {true, 600, 630, "Fuzz"};
  require(addEintrag(e, added), "an entry of the file's year is added");
  const std::vector<ArbeitszeitEintrag> with = e.eintraege();
  require(with.size() == before.size() + 1, "the added entry is there");
  const ArbeitszeitEintraege reread =
      parseArbeitszeitEintraege(serializeArbeitszeitEintraege(e), fileYear, kFileName);
  require(reread.eintraege() == with, "the file written with the added entry reads the same");
  require(e.zeilen.size() == linesBefore.size() + 1, "one line is added");
  bool othersKept = false;
  for (std::size_t j = 0; j < e.zeilen.size() && !othersKept; ++j) {
    if (e.zeilen[j].text != formatEintrag(added)) continue;
    othersKept = true;
    for (std::size_t i = 0; i < linesBefore.size(); ++i) {
      const EintragsZeile& z = e.zeilen[i < j ? i : i + 1];
      othersKept = othersKept && z.text == linesBefore[i].text && z.ende == linesBefore[i].ende;
    }
  }
  require(othersKept, "every other line stays as it was, its line end included");
  require(removeEintrag(e, added) >= 1, "the added entry is removed");
  if (std::find(before.begin(), before.end(), added) == before.end())
    require(serializeArbeitszeitEintraege(e) == text, "removing the added entry gives the file back");
  std::vector<ArbeitszeitEintrag> left = e.eintraege();
  // Removing takes every equal entry: the file may have held the same one already.
  std::vector<ArbeitszeitEintrag> expected;
  for (const ArbeitszeitEintrag& x : before)
    if (!(x == added)) expected.push_back(x);
  require(left == expected, "removing leaves the other entries as they were");
  return 0;
}
