#pragma once
// What the program asks of the machine, one small interface per question. The core sees only
// these; platform/ holds the Linux implementations and tests use fakes.

#include <string>

#include "shared/calendar.h"

namespace brv {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime now() = 0;
};

class KeyProbe {
 public:
  virtual ~KeyProbe() = default;
  // True when a key is down now or was pressed since the previous call. Extra mouse buttons
  // (back/forward) count as keys, the three main buttons do not.
  virtual bool anyKeyPressed() = 0;
};

class PointerProbe {
 public:
  virtual ~PointerProbe() = default;
  // Horizontal screen coordinate of the mouse pointer.
  virtual int pointerX() = 0;
};

class ActivityProbe {
 public:
  virtual ~ActivityProbe() = default;
  // True when the session saw input of any kind (keyboard, pointer, touch) since the previous
  // call. Used where the session tells only that input happened, not which.
  virtual bool inputSinceLastCall() = 0;
};

class ConnectionProbe {
 public:
  virtual ~ConnectionProbe() = default;
  // True while the machine has a connection beyond itself.
  virtual bool online() = 0;
};

class UserNameProbe {
 public:
  virtual ~UserNameProbe() = default;
  // Log-on name of the user, or the empty text when it cannot be told.
  virtual std::string userName() = 0;
};

}  // namespace brv
