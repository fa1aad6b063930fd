#pragma once
// Input activity on Wayland sessions. There only the compositor sees input, and it tells a session
// program at most that some input happened: these backends report it as input of unknown kind.

#include <memory>

#include "platform/ext_idle_notify.h"
#include "shared/probes.h"

namespace brv {

// GNOME (Mutter): org.gnome.Mutter.IdleMonitor on the session bus. Null when the service is absent.
// Needs the Qt application object to exist (D-Bus signals arrive through its event loop).
std::unique_ptr<ActivityProbe> openGnomeIdleMonitor();

// The first backend the session offers: GNOME's idle monitor, then ext_idle_notifier_v1. Null when
// the session offers neither; then only computer-on and online time are recorded.
std::unique_ptr<ActivityProbe> openSessionActivity();

}  // namespace brv
