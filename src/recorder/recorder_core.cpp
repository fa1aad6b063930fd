#include "recorder/recorder_core.h"

#include "shared/minute_flags.h"

namespace brv {

std::optional<MinuteWrite> RecorderCore::tick(const LocalDateTime& now, const Samples& samples) {
  const int m = Minutenindex(now);
  flags_ |= PcAn;
  if (samples.keyPressed) flags_ |= Taste;
  if (samples.pointerX != previousX_) flags_ |= Maus;
  previousX_ = samples.pointerX;
  if (samples.online) flags_ |= Online;
  ticked_ = true;
  tickYear_ = now.year;
  tickMinute_ = m;
  if (m == lastMinute_) return std::nullopt;

  // The byte belongs to the minute before this tick's minute, in the previous year's file when
  // this is minute 0 of a year.
  MinuteWrite write{now.year, m - 1, flags_};
  if (m == 0) {
    write.year = now.year - 1;
    write.minute = minutesInYear(write.year) - 1;
  }
  flags_ = 0;
  lastMinute_ = m;
  return write;
}

std::optional<MinuteWrite> RecorderCore::flush() {
  if (!ticked_ || flags_ == 0) return std::nullopt;
  MinuteWrite write{tickYear_, tickMinute_, flags_};
  flags_ = 0;
  return write;
}

}  // namespace brv
