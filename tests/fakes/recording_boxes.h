#pragma once
// A message-box fake for window tests: remembers every box instead of showing it.

#include <QString>
#include <functional>
#include <vector>

#include "ui/message_box.h"

namespace brv::fake {

class RecordingBoxes final : public MessageBoxes {
 public:
  struct Shown {
    QString text, title;
    MsgIcon icon;
  };
  std::vector<Shown> shown;
  // Runs while a box is "open", as the events that come while a real box is shown would.
  std::function<void()> whileOpen;

  // The box is "confirmed" at once: whileOpen runs, then `closed`.
  void show(const QString& text, const QString& title, MsgIcon icon, std::function<void()> closed) override {
    shown.push_back({text, title, icon});
    if (whileOpen) whileOpen();
    if (closed) closed();
  }
};

// Installs a RecordingBoxes for the lifetime of the object.
class ScopedBoxes {
 public:
  ScopedBoxes() { setMessageBoxes(&boxes); }
  ~ScopedBoxes() { setMessageBoxes(nullptr); }
  RecordingBoxes boxes;
};

}  // namespace brv::fake
