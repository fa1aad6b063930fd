#pragma once
// The caption clock: once started for a window, it rewrites that window's caption every second as
// its first word followed by the time (see clock_caption.h). It is a ready component; no window
// starts it, and closing the month window stops it.
//
// The target is held weakly: a window that no longer exists reads as an empty caption, the write
// goes nowhere, and the clock keeps ticking.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "shared/probes.h"

namespace brv {

class CaptUhr : public QObject {
  Q_OBJECT

 public:
  explicit CaptUhr(Clock& clock, QObject* parent = nullptr);

  // Starts (or moves) the clock: the caption of `HW` gets `Pos` extra blanks before the time.
  void Start(QWidget* HW, int Pos);
  // Stops the clock (the form is closed).
  void Unload();

  // One tick: read the target's caption, write the new one.
  void Timer1_Timer();

  QTimer& Timer1() { return timer1_; }
  QWidget* target() const { return target_; }

 private:
  Clock& clock_;
  QTimer timer1_;
  QPointer<QWidget> target_;
  int gap_ = 0;
};

}  // namespace brv
