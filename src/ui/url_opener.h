#pragma once
// Opening a web address in the user's default browser. Every address the program opens goes through
// urlOpener(), so tests can install a recording fake instead of starting a browser.

#include <QString>

namespace brv {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands `url` to the desktop's URL handler; true when the handler could be started. Returns at once:
  // it does not wait for the browser.
  virtual bool open(const QString& url) = 0;
};

// The program-wide instance: the desktop's URL handler (QDesktopServices, which runs xdg-open or the
// browser named in BROWSER) unless a test installed its own.
UrlOpener& urlOpener();
// Installs `opener` (not owned) as the program-wide instance; nullptr restores the real one.
void setUrlOpener(UrlOpener* opener);

}  // namespace brv
