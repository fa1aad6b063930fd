#include "ui/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace brv {
namespace {

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool open(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};

UrlOpener* installed = nullptr;

}  // namespace

UrlOpener& urlOpener() {
  static DesktopUrlOpener real;
  return installed ? *installed : real;
}

void setUrlOpener(UrlOpener* opener) {
  installed = opener;
}

}  // namespace brv
