#include "session/session_activity.h"

namespace brv {

std::unique_ptr<ActivityProbe> openSessionActivity() {
  if (auto gnome = openGnomeIdleMonitor()) return gnome;
  return openExtIdleNotifier();
}

}  // namespace brv
