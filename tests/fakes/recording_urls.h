#pragma once
// A URL-opener fake for window tests: remembers every address instead of starting a browser, and can
// be told that the handler failed.

#include <QString>
#include <vector>

#include "ui/url_opener.h"

namespace brv::fake {

class RecordingUrls final : public UrlOpener {
 public:
  std::vector<QString> opened;  // every address handed over, also when the handler "failed"
  bool fail = false;

  bool open(const QString& url) override {
    opened.push_back(url);
    return !fail;
  }
};

// Installs a RecordingUrls for the lifetime of the object.
class ScopedUrls {
 public:
  ScopedUrls() { setUrlOpener(&urls); }
  ~ScopedUrls() { setUrlOpener(nullptr); }
  ScopedUrls(const ScopedUrls&) = delete;
  ScopedUrls& operator=(const ScopedUrls&) = delete;
  RecordingUrls urls;
};

}  // namespace brv::fake
