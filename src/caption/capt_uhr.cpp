#include "caption/capt_uhr.h"

#include "texts/clock_caption.h"

namespace brv {

CaptUhr::CaptUhr(Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {
  setObjectName(QStringLiteral("CaptUhr"));
  timer1_.setParent(this);  // found among the clock's children
  timer1_.setObjectName(QStringLiteral("Timer1"));
  connect(&timer1_, &QTimer::timeout, this, &CaptUhr::Timer1_Timer);
}

void CaptUhr::Start(QWidget* HW, int Pos) {
  target_ = HW;
  gap_ = Pos;
  timer1_.start(1000);
}

void CaptUhr::Unload() {
  timer1_.stop();
  target_ = nullptr;
}

void CaptUhr::Timer1_Timer() {
  const QString current = target_ ? target_->windowTitle() : QString();
  const LocalDateTime now = clock_.now();
  const std::string caption = clockCaption(current.toStdString(), gap_, now.hour, now.minute, now.second);
  if (target_) target_->setWindowTitle(QString::fromStdString(caption));
}

}  // namespace brv
