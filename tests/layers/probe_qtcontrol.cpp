// Must compile in every Qt library: Qt and the core's headers are there, so a failing probe fails
// for the header it names and not for a broken set-up.
#include <QWidget>

#include "shared/calendar.h"

int layerProbeQtControl() {
  return brv::daysInMonth(2024, 2);
}
