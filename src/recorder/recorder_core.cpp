#include "recorder/recorder_core.h"

#include "shared/minute_flags.h"

namespace brv {

namespace {

// True when minute m of `year` is the minute right after minute p of `prevYear`.
bool nextMinute(int prevYear, int p, int year, int m) {
  if (year == prevYear) return m == p + 1;
  return year == prevYear + 1 && m == 0 && p == minutesInYear(prevYear) - 1;
}

}  // namespace

std::optional<MinuteWrite> RecorderCore::tick(const LocalDateTime& now, const Samples& samples) {
  const int m = Minutenindex(now);
  const bool sameMinute = ticked_ && now.year == tickYear_ && m == tickMinute_;
  const bool followsOn = sameMinute || (ticked_ && nextMinute(tickYear_, tickMinute_, now.year, m));
  if (!followsOn) previousX_.reset();  // start-up or a pause: this tick is the reference
  std::uint8_t seen = PcAn;
  if (samples.keyPressed) seen |= Taste;
  if (previousX_ && samples.pointerX != *previousX_) seen |= Maus;
  previousX_ = samples.pointerX;
  if (samples.online) seen |= Online;
  if (samples.inputSeen && followsOn) seen |= Eingabe;

  std::optional<MinuteWrite> write;
  if (!ticked_) {
    // Start-up: the first tick's samples go to the minute before it, except in minute 0 of a
    // year, whose byte then waits for the first tick of minute 1.
    flags_ |= seen;
    if (m != 0) {
      write = MinuteWrite{now.year, m - 1, flags_};
      flags_ = 0;
    }
  } else if (sameMinute) {
    flags_ |= seen;
  } else if (followsOn) {
    // The first tick of a minute closes the previous one; its samples cover the seconds before it.
    write = MinuteWrite{tickYear_, tickMinute_, static_cast<std::uint8_t>(flags_ | seen)};
    flags_ = 0;
  } else {
    // A gap (the machine slept, or the clock was set): what was gathered belongs to the minute of
    // the previous tick, and this tick's samples start the new minute. The minutes in between
    // stay 0.
    if (flags_ != 0) write = MinuteWrite{tickYear_, tickMinute_, flags_};
    flags_ = seen;
  }
  ticked_ = true;
  tickYear_ = now.year;
  tickMinute_ = m;
  return write;
}

std::optional<MinuteWrite> RecorderCore::flush() {
  if (!ticked_ || flags_ == 0) return std::nullopt;
  MinuteWrite write{tickYear_, tickMinute_, flags_};
  flags_ = 0;
  return write;
}

}  // namespace brv
