#pragma once
// Reminders before today's work breaks a limit of the Working Hours Act (Arbeitszeitgesetz), for the
// program while it records (the settings' Erinnerungen=ja):
//
// - OhnePause:    5:45 of work in a row without a break, a quarter of an hour before the six hours
//                 §4 allows;
// - SechsStunden: 6:00 of working time reached with less than 30 minutes of breaks (§4);
// - NeunStunden:  9:00 reached with less than 45 minutes of breaks (§4);
// - ZehnStunden:  9:45 reached, a quarter of an hour before the ten-hour limit (§3).
//
// The figures are the law's, as the time sheet's hints take them (gesetzlicheArbeitszeit,
// zeitblatt.h): today's minutes with today's corrections from the entries file, breaks the gaps of
// at least 15 minutes whatever the rule's Pause (so the working time may differ from today's row in
// the working-time window where Pause is not 15). The work in a row is the run since the last break,
// while it lasts: once the last input is 15 minutes back, a break has begun. A limit is "reached" at
// its minute, not after it: the reminder comes while there is still time to stop.
//
// Only what has happened counts: the minutes from the present minute on are taken as without
// input, so a correction planned for the afternoon (or bytes left after the clock was set back) does
// not make a limit reached in the morning.
//
// Each reminder comes at most once a day. Where several are due at the same moment (the reminders
// were off until now, or a correction added hours) only the most urgent comes, and the others due
// then count as told: its text names the day's working time and breaks anyway. A reminder not due
// then comes when it is.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "evaluation/arbeitszeit.h"
#include "evaluation/arbeitszeit_eintraege.h"
#include "evaluation/zeitblatt.h"
#include "shared/calendar.h"
#include "shared/file_system.h"
#include "shared/local_day.h"
#include "shared/year_log.h"

namespace brv {

// In order of urgency, the least first.
enum class Erinnerung : std::uint8_t { OhnePause, SechsStunden, NeunStunden, ZehnStunden };

// The working time at which the last reminder comes: 15 minutes before the ten-hour limit.
inline constexpr int kVorZehnStunden = kZehnStunden - 15;
// The work in a row at which the reminder for a break comes: 15 minutes before six hours.
inline constexpr int kVorSechsStundenOhnePause = kSechsStunden - 15;

// Today's figures so far, as the Working Hours Act counts them.
struct ArbeitstagStand {
  int arbeitszeit = 0;  // from the first input to the last, less the breaks
  int pausen = 0;       // the breaks: gaps of at least kGesetzPause minutes
  int amStueck = 0;     // the work since the last break, while it goes on; 0 during a break
  bool operator==(const ArbeitstagStand&) const = default;
};

// The most urgent reminder the figures call for; none while no limit is reached.
std::optional<Erinnerung> faelligeErinnerung(const ArbeitstagStand& stand);

// The figures of a day from its minute bytes: the corrections applied, then every minute from
// `jetzt` (minute of the day, 0..1439, wall clock) on taken as without input, then the law's count.
ArbeitstagStand arbeitstagStand(DayBlock block, int jetzt, const std::vector<Korrektur>& korrekturen,
                                const DayClock& clock);

// The figures of the day of `jetzt` so far, read from the data folder `progPfad` (with its closing
// '/'): the day's bytes of its year file and its corrections from the year's entries file. Unset when
// the year file exists but cannot be read; an unreadable entries file counts as one without
// corrections (the working-time window tells about it).
std::optional<ArbeitstagStand> leseArbeitstagStand(FileSystem& files, std::string_view progPfad,
                                                   const LocalDateTime& jetzt,
                                                   const DayClockSource& clocks = localDayClock);

// What has been told on one day. A new day forgets the one before.
class Erinnerungsstand {
 public:
  // The reminder to give now for `tag`'s figures: the most urgent one due and not told on that day
  // yet. It and every other one due now count as told from then on.
  std::optional<Erinnerung> pruefen(std::chrono::sys_days tag, const ArbeitstagStand& stand);
  // Counts whatever is due now as told, without a reminder: at start-up, where a limit reached
  // before it was the business of the run that recorded it.
  void alsErzaehltNehmen(std::chrono::sys_days tag, const ArbeitstagStand& stand);

 private:
  void neuerTag(std::chrono::sys_days tag);
  std::chrono::sys_days tag_{};
  std::array<bool, 4> erzaehlt_{};
};

}  // namespace brv
