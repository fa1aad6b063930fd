#pragma once
// The recorder's sampling state machine: given the clock and what the probes saw at a tick, it
// says which minute byte to write where. No I/O happens here.

#include <cstdint>
#include <optional>

#include "shared/calendar.h"

namespace brv {

struct Samples {
  bool keyPressed = false;
  int pointerX = 0;
  bool online = false;
  // Input of unknown kind since the previous tick (sessions that do not tell keys from pointer).
  bool inputSeen = false;
};

struct MinuteWrite {
  int year = 0;
  int minute = 0;  // Minutenindex within `year`, the byte offset in its file
  std::uint8_t flags = 0;
  bool operator==(const MinuteWrite&) const = default;
};

class RecorderCore {
 public:
  // One 3-second tick. When the tick falls into another minute than the previous tick, returns the
  // byte of the previous tick's minute: in normal running the minute before this one (in the
  // previous year's file at minute 0 of a year), after a pause of the machine the last minute
  // before the pause. The first tick after start writes the minute before it.
  //
  // The first tick after start and the first after a pause (any tick that does not follow the one
  // before it in the same or the next minute) is a reference: its pointer position is what the next
  // tick compares with, never a movement itself, and input of unknown kind it reports is not
  // counted, since it may lie anywhere in the pause (a desktop reports the wake-up itself as input).
  // So no start, log-in or resume writes a minute of mouse use or input nobody made.
  std::optional<MinuteWrite> tick(const LocalDateTime& now, const Samples& samples);

  // At a clean end: the flags gathered since the last write, for the minute of the latest tick.
  std::optional<MinuteWrite> flush();

 private:
  std::optional<int> previousX_;  // the previous tick's pointer position; none before a reference tick
  std::uint8_t flags_ = 0;
  // Where the flags gathered since the last write belong: the latest tick's minute.
  int tickYear_ = 0;
  int tickMinute_ = 0;
  bool ticked_ = false;
};

}  // namespace brv
