#pragma once
// Linux implementations of the probes that need no window system.

#include "shared/probes.h"

namespace brv {

class SystemClock final : public Clock {
 public:
  LocalDateTime now() override;
};

// Reads the routing tables at each call (20-120 microseconds).
class RouteConnectionProbe final : public ConnectionProbe {
 public:
  bool online() override;
};

class AccountUserName final : public UserNameProbe {
 public:
  std::string userName() override;
};

// Stand-ins when no window system can be reached: no key is ever pressed, the pointer never moves.
class NoKeys final : public KeyProbe {
 public:
  bool anyKeyPressed() override { return false; }
};
class NoPointer final : public PointerProbe {
 public:
  int pointerX() override { return 0; }
};

}  // namespace brv
