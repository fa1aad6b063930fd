#include "platform/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace brv {

struct X11Input::Impl {
  Display* display = nullptr;
  Window root = 0;
  int xiOpcode = 0;
  int lastX = 0;
};

std::unique_ptr<X11Input> X11Input::open() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  int opcode = 0, event = 0, error = 0;
  int major = 2, minor = 0;
  if (!XQueryExtension(d, "XInputExtension", &opcode, &event, &error) ||
      XIQueryVersion(d, &major, &minor) != Success) {
    XCloseDisplay(d);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->display = d;
  impl->root = DefaultRootWindow(d);
  impl->xiOpcode = opcode;

  // Raw events reach the client that selected them on the root window whatever window has the
  // focus, and synthetic events sent to one window do not produce them.
  unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(mask, XI_RawKeyPress);
  XISetMask(mask, XI_RawButtonPress);
  XIEventMask em;
  em.deviceid = XIAllMasterDevices;
  em.mask_len = sizeof mask;
  em.mask = mask;
  XISelectEvents(d, impl->root, &em, 1);
  XFlush(d);
  return std::unique_ptr<X11Input>(new X11Input(std::move(impl)));
}

X11Input::X11Input(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Input::~X11Input() {
  if (impl_ && impl_->display) XCloseDisplay(impl_->display);
}

namespace {
// Buttons 1-3 are the main buttons and 4-7 the wheel; 8 and up are the extra (back/forward)
// buttons, which count as keys.
constexpr int kFirstExtraButton = 8;
}  // namespace

bool X11Input::anyKeyPressed() {
  Display* d = impl_->display;
  bool pressed = false;
  while (XPending(d) > 0) {
    XEvent ev;
    XNextEvent(d, &ev);
    XGenericEventCookie* cookie = &ev.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != impl_->xiOpcode) continue;
    if (cookie->evtype == XI_RawKeyPress) {
      pressed = true;
    } else if (cookie->evtype == XI_RawButtonPress && XGetEventData(d, cookie)) {
      const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
      if (raw->detail >= kFirstExtraButton) pressed = true;
      XFreeEventData(d, cookie);
    }
  }
  char keys[32];
  XQueryKeymap(d, keys);
  for (char k : keys) {
    if (k != 0) pressed = true;
  }
  return pressed;
}

int X11Input::pointerX() {
  Window rootReturn = 0, child = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned int mask = 0;
  if (XQueryPointer(impl_->display, impl_->root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask))
    impl_->lastX = rootX;
  return impl_->lastX;
}

}  // namespace brv
