// Must compile in every Qt library: Qt is there, so a failing probe fails for the header it names
// and not for a broken set-up.
#include <QWidget>

int layerProbeQtControl() {
  return sizeof(QWidget) > 0 ? 1 : 0;
}
