// Must compile in every core library: the core's own headers are there, so a failing probe
// fails for the header it names and not for a broken set-up.
#include "shared/calendar.h"

int layerProbeControl() {
  return brv::daysInMonth(2024, 2);
}
