#include "platform/session_activity.h"

namespace brv {

std::unique_ptr<ActivityProbe> openExtIdleNotifier() {
  return nullptr;  // not built yet
}

}  // namespace brv
