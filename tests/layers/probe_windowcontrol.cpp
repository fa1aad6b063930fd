// Must compile in every window library: the window base, the twip canvas and the core are the
// layers a window is built on.
#include "canvas/twip_canvas.h"
#include "shared/calendar.h"
#include "ui/program_window.h"

int layerProbeWindowControl() {
  return brv::daysInMonth(2024, 2);
}
