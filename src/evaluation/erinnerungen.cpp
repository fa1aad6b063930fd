#include "evaluation/erinnerungen.h"

#include <algorithm>
#include <string>

#include "evaluation/period_days.h"
#include "shared/minute_flags.h"

namespace brv {

using namespace std::chrono;

namespace {

bool faellig(Erinnerung e, const ArbeitstagStand& s) {
  switch (e) {
    case Erinnerung::SechsStunden:
      return s.arbeitszeit >= kSechsStunden && s.pausen < kPauseNachSechs;
    case Erinnerung::NeunStunden:
      return s.arbeitszeit >= kNeunStunden && s.pausen < kPauseNachNeun;
    case Erinnerung::ZehnStunden:
      return s.arbeitszeit >= kVorZehnStunden;
  }
  return false;
}

constexpr std::array kDringlichsteZuerst = {Erinnerung::ZehnStunden, Erinnerung::NeunStunden,
                                            Erinnerung::SechsStunden};

}  // namespace

std::optional<Erinnerung> faelligeErinnerung(const ArbeitstagStand& stand) {
  for (const Erinnerung e : kDringlichsteZuerst)
    if (faellig(e, stand)) return e;
  return std::nullopt;
}

ArbeitstagStand arbeitstagStand(DayBlock block, std::chrono::weekday wd, int jetzt,
                                const ArbeitszeitRule& rule, const std::vector<Korrektur>& korrekturen,
                                const DayClock& clock) {
  korrigiereTag(block, korrekturen);
  constexpr auto kInput = static_cast<std::uint8_t>(Taste | Maus | Eingabe);
  for (int m = std::clamp(jetzt, 0, kMinutesPerDay); m < kMinutesPerDay; ++m)
    block[static_cast<std::size_t>(m)] &= static_cast<std::uint8_t>(~kInput);
  const ArbeitszeitDay day = arbeitszeitOfDay(block, wd, rule, clock);
  if (!day.worked) return {};
  return {day.worked->arbeitszeit, gesetzlichePausen(block, wd, rule, clock)};
}

std::optional<ArbeitstagStand> leseArbeitstagStand(FileSystem& files, std::string_view progPfad,
                                                   const ArbeitszeitRule& rule, const LocalDateTime& jetzt,
                                                   const DayClockSource& clocks) {
  const year_month_day ymd{std::chrono::year{jetzt.year},
                           std::chrono::month{static_cast<unsigned>(jetzt.month)},
                           std::chrono::day{static_cast<unsigned>(jetzt.day)}};
  const sys_days tag{ymd};
  DaysRead read;
  std::string error;
  if (!readDays(files, {std::string(progPfad)}, tag, tag, read, error) || read.days.size() != 1)
    return std::nullopt;
  std::vector<Korrektur> korrekturen;
  ArbeitszeitEintraege eintraege;
  if (readArbeitszeitEintraege(files, progPfad, jetzt.year, eintraege, error)) {
    for (const ArbeitszeitEintrag& e : eintraege.eintraege())
      if (e.art == ArbeitszeitEintrag::Art::Korrektur && e.datum == ymd) korrekturen.push_back(e.korrektur);
  }
  return arbeitstagStand(read.days.front(), std::chrono::weekday{tag}, jetzt.hour * 60 + jetzt.minute, rule,
                         korrekturen, clocks(ymd));
}

void Erinnerungsstand::neuerTag(sys_days tag) {
  if (tag == tag_) return;
  tag_ = tag;
  erzaehlt_ = {};
}

std::optional<Erinnerung> Erinnerungsstand::pruefen(sys_days tag, const ArbeitstagStand& stand) {
  neuerTag(tag);
  for (const Erinnerung e : kDringlichsteZuerst) {
    if (!faellig(e, stand) || erzaehlt_[static_cast<std::size_t>(e)]) continue;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(e); ++i) erzaehlt_[i] = true;
    return e;
  }
  return std::nullopt;
}

void Erinnerungsstand::alsErzaehltNehmen(sys_days tag, const ArbeitstagStand& stand) {
  neuerTag(tag);
  for (const Erinnerung e : kDringlichsteZuerst)
    if (faellig(e, stand)) erzaehlt_[static_cast<std::size_t>(e)] = true;
}

}  // namespace brv
