#include "ui/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/installed_or_real.h"

namespace brv {
namespace {

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool open(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};

constinit InstalledOrReal<UrlOpener, DesktopUrlOpener> programWide;

}  // namespace

UrlOpener& urlOpener() {
  return programWide.get();
}

void setUrlOpener(UrlOpener* opener) {
  programWide.install(opener);
}

}  // namespace brv
