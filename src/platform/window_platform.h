#pragma once
// Which of Qt's platform plugins shows the program's windows, and how.
//
// The windows are placed by the program (the magnifier beside the month window, centred dialogs),
// some are frameless and move themselves: all of that X11 allows and native Wayland forbids. On a
// Wayland session the windows therefore go through Xwayland, unless the user chose a platform.
//
// There Qt's X11 plugin is also kept off the X input extension (QT_XCB_NO_XI2=1): Xwayland
// announces each virtual pointer a Wayland client creates (remote desktop, on-screen keyboard,
// a game locking the pointer) as a floating slave device, and Qt 6.4 to 6.8 dereference the
// missing master of such a device and crash (docs/ARCHITECTURE.md, "Qt's windows on Xwayland").
// The windows then get core X events: clicks, keys and wheel notches as before; smooth touchpad
// scrolling, touch points and tablet pressure (which no window uses) arrive as mouse events.

#include "platform/platform.h"

namespace brv {

// The platform plugin to ask Qt for, or null to leave Qt's own choice. "xcb" on a Wayland session
// with an X display (Xwayland) when neither QT_QPA_PLATFORM (`qpaPlatform`) nor a `-platform`
// argument names a platform. Null and empty values count as unset.
const char* windowPlatformFor(SessionKind session, const char* qpaPlatform, const char* display, int argc,
                              const char* const* argv);

// True when QT_XCB_NO_XI2=1 should be set before the application object exists: on a Wayland
// session whose windows go through Xwayland, whether this program chose "xcb" (`chosen`, from
// windowPlatformFor) or the user named it (QT_QPA_PLATFORM `qpaPlatform` or `-platform`, alone or
// in a list of plugins to try), and
// only while the user has not set QT_XCB_NO_XI2 (`noXi2`, any value, empty too, as Qt reads it).
// X11 sessions keep the extension: an X server sends no device change for a floating pointer
// there in the way Xwayland does (measured; see docs/ARCHITECTURE.md).
bool qtXInputOffFor(SessionKind session, const char* chosen, const char* qpaPlatform, const char* noXi2,
                    int argc, const char* const* argv);

}  // namespace brv
