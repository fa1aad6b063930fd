#pragma once
// Which of Qt's platform plugins shows the program's windows.
//
// The windows are placed by the program (the magnifier beside the month window, centred dialogs),
// some are frameless and move themselves: all of that X11 allows and native Wayland forbids. On a
// Wayland session the windows therefore go through Xwayland, unless the user chose a platform.

#include "platform/platform.h"

namespace brv {

// The platform plugin to ask Qt for, or null to leave Qt's own choice. "xcb" on a Wayland session
// with an X display (Xwayland) when neither QT_QPA_PLATFORM (`qpaPlatform`) nor a `-platform`
// argument names a platform. Null and empty values count as unset.
const char* windowPlatformFor(SessionKind session, const char* qpaPlatform, const char* display, int argc,
                              const char* const* argv);

}  // namespace brv
