#include "evaluation/lupe_core.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shared/calendar.h"

namespace brv::lupe {

Offset windowOffset(int x1, int y1) {
  Offset o{x1, y1};
  if (o.x < 480) o.x = 480;
  if (o.x > 4800) o.x = 4830;
  if (o.y < 975) o.y = 975;
  if (o.y > 4800) o.y = 5300;
  return o;
}

int middleDay(int tag, int tim) {
  int d = tag >= tim ? tim - 1 : tag;
  if (d < 2) d = 2;
  return d;
}

int middleHour(int std) {
  if (std <= 0) return 1;
  if (std >= 23) return 22;
  return std;
}

std::optional<int> dayBase(int jahr, int a_m) {
  if (a_m < 1 || a_m > 12) return std::nullopt;
  return daysBeforeMonth(jahr, a_m);
}

int dayLabelX(int day) {
  return day >= 0 && day <= 9 ? 120 : 30;
}

std::string monthSuffix(int a_m) {
  char text[16];
  std::snprintf(text, sizeof text, ".%02d", a_m);
  return text;
}

int minuteIndex(double x) {
  return static_cast<int>(std::floor((x - 585.0) / kLupenRaster));
}

int pressIndex(double x) {
  const int mi = minuteIndex(x);
  if (mi < 0) return 0;
  if (mi > kLastMinuteIndex) return kLastMinuteIndex;
  return mi;
}

int labelX(int v) {
  if (v < 5) return 570;
  if (v > 173) return 5660;
  return kRaster * (2 * v + 34);
}

std::string spanText(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, " %d :%02d", minutes / 60, minutes % 60);
  return text;
}

int hourBack(int std) {
  --std;
  return std <= 1 ? 1 : std;
}

int hourForward(int std) {
  ++std;
  return std >= 22 ? 22 : std;
}

int dayBack(int tag, int tim) {
  if (tag == tim) tag = tim - 1;
  --tag;
  return tag <= 2 ? 2 : tag;
}

int dayForward(int tag, int tim) {
  if (tag == 1) tag = 2;
  ++tag;
  return tag >= tim ? tim - 1 : tag;
}

MoveStep pointerMove(Measure& m, double x) {
  MoveStep step;
  step.mi = minuteIndex(x);
  if (step.mi < 0 || step.mi > kLastMinuteIndex) return step;
  if (m.LinieNeu) {
    m.LinieX = -kRaster;
    m.LinieNeu = false;
    step.forgetLine = true;
  }
  if (m.MessungFertig == 1) return step;
  step.draw = true;
  return step;
}

PressStep press(Measure& m, double x, double y) {
  PressStep step;
  if (y < kPressTop) return step;
  step.mi = pressIndex(x);
  step.labelX = labelX(step.mi);
  if (m.MessungFertig == 1) {
    step.kind = PressStep::Kind::Wipe;
    return step;
  }
  if (m.StartGesetzt == 0) {
    step.kind = PressStep::Kind::Start;
    m.MessStart = step.mi;
    m.StartGesetzt = 1;
    m.LinieNeu = true;
    return step;
  }
  step.kind = PressStep::Kind::End;
  step.span = std::abs(m.MessStart - step.mi);
  step.endLabel = step.span > 8;
  m.StartGesetzt = 0;
  m.MessStart = 0;
  m.LinieNeu = true;
  m.MessungFertig = 1;
  return step;
}

}  // namespace brv::lupe
