#pragma once
// Keys and pointer from the X server, on a connection of our own.

#include <memory>

#include "shared/probes.h"

namespace brv {

class X11Input final : public KeyProbe, public PointerProbe {
 public:
  // Null when no X server can be reached or it lacks XInput 2.
  static std::unique_ptr<X11Input> open();
  ~X11Input() override;
  X11Input(const X11Input&) = delete;
  X11Input& operator=(const X11Input&) = delete;

  // Raw key presses (and presses of the extra mouse buttons) since the previous call, drained
  // from the connection, plus the keys held down at the previous call. Brings the pointer
  // position of the previous call along (the next pointerX() hands it out) and asks for both anew:
  // the replies wait in the socket until the next call, so no call waits for the X server.
  bool anyKeyPressed() override;
  int pointerX() override;

 private:
  struct Impl;
  explicit X11Input(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace brv
