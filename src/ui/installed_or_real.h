#pragma once
// A program-wide service that a test can replace: message boxes, the save-file question, the URL
// opener and the print service each keep one of these in their source file, behind a pair of free
// functions (messageBoxes() and setMessageBoxes(), ...). Windows call the service through the
// getter; a window test installs a recording stand-in and nothing real (a box, a dialog, a browser,
// a printer) is touched.

namespace brv {

// The installed `Service`, or else the real one, a `Real` made on first use that lives until the
// program ends (so state it keeps, such as the open boxes, lasts from call to call). Not owned:
// whoever installs a stand-in removes it (install(nullptr)) before it goes.
template <class Service, class Real>
class InstalledOrReal {
 public:
  Service& get() { return installed_ ? *installed_ : real(); }
  // `service` from now on; nullptr gives the real one back.
  void install(Service* service) { installed_ = service; }
  static Real& real() {
    static Real instance;
    return instance;
  }

 private:
  Service* installed_ = nullptr;
};

}  // namespace brv
