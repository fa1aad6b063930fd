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
    case Erinnerung::OhnePause:
      return s.amStueck >= kVorSechsStundenOhnePause;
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
                                            Erinnerung::SechsStunden, Erinnerung::OhnePause};

}  // namespace

std::optional<Erinnerung> faelligeErinnerung(const ArbeitstagStand& stand) {
  for (const Erinnerung e : kDringlichsteZuerst)
    if (faellig(e, stand)) return e;
  return std::nullopt;
}

ArbeitstagStand arbeitstagStand(DayBlock block, int jetzt, const std::vector<Korrektur>& korrekturen,
                                const DayClock& clock) {
  korrigiereTag(block, korrekturen);
  constexpr auto kInput = static_cast<std::uint8_t>(Taste | Maus | Eingabe);
  jetzt = std::clamp(jetzt, 0, kMinutesPerDay);
  for (int m = jetzt; m < kMinutesPerDay; ++m)
    block[static_cast<std::size_t>(m)] &= static_cast<std::uint8_t>(~kInput);
  const std::optional<GesetzlicheArbeitszeit> g = gesetzlicheArbeitszeit(block, clock);
  if (!g) return {};
  const bool pausiert = jetzt - g->ende >= kGesetzPause;  // the last input a break ago
  return {g->arbeitszeit, g->pausen, pausiert ? 0 : g->laeufe.letzter};
}

std::optional<ArbeitstagStand> leseArbeitstagStand(FileSystem& files, std::string_view progPfad,
                                                   const LocalDateTime& jetzt, const DayClockSource& clocks) {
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
  return arbeitstagStand(read.days.front(), jetzt.hour * 60 + jetzt.minute, korrekturen, clocks(ymd));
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
    alsErzaehltNehmen(tag, stand);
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
