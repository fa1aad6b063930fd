#include "platform/session_activity.h"

namespace brv {

std::unique_ptr<ActivityProbe> openGnomeIdleMonitor() {
  return nullptr;  // not built yet
}

}  // namespace brv
