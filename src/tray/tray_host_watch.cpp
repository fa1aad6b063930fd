#include "tray/tray_host_watch.h"

namespace brv {

TrayHost TrayHostWatch::currentHost() {
  if (statusNotifierHost()) return TrayHost::StatusNotifier;
  if (xembedHost()) return TrayHost::XEmbed;
  return TrayHost::None;
}

bool TrayHostWatch::present(TrayHost host) {
  switch (host) {
    case TrayHost::StatusNotifier:
      return statusNotifierHost();
    case TrayHost::XEmbed:
      return xembedHost();
    case TrayHost::None:
      break;
  }
  return false;
}

}  // namespace brv
