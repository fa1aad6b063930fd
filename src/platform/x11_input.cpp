#include "platform/x11_input.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace brv {

struct X11Input::Impl {
  Display* display = nullptr;
  xcb_connection_t* xcb = nullptr;  // the same connection, for requests sent together
  Window root = 0;
  int xiOpcode = 0;
  int lastX = 0;
  // The pointer position fetched together with the keymap and not yet handed out.
  bool pointerFresh = false;
  // The keymap and pointer requests sent at the previous tick, whose replies wait in the socket.
  bool requestsOut = false;
  xcb_query_keymap_cookie_t keymapCookie{};
  xcb_query_pointer_cookie_t pointerCookie{};

  // Sends the keymap and pointer requests together without waiting for the replies.
  void sendQueries() {
    keymapCookie = xcb_query_keymap(xcb);
    pointerCookie = xcb_query_pointer(xcb, static_cast<xcb_window_t>(root));
    xcb_flush(xcb);
    requestsOut = true;
  }

  // The keymap and pointer as the X server saw them when the previous tick asked, then the
  // questions for the next tick. The replies have long been in the socket by now, so the tick
  // never sleeps waiting for the X server: the process wakes once per tick, for its timer, not
  // again for a round trip. The price is that keys held down and the pointer are seen as they were
  // one tick (3 s) before; key presses come as events and are not late. The first call asks and
  // waits once. Returns whether any key is down; stores the pointer's x.
  bool collectAndAskAgain() {
    if (!requestsOut) sendQueries();
    requestsOut = false;
    bool down = false;
    if (xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(xcb, keymapCookie, nullptr)) {
      for (std::uint8_t k : keymap->keys) {
        if (k != 0) down = true;
      }
      std::free(keymap);
    }
    if (xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(xcb, pointerCookie, nullptr)) {
      lastX = pointer->root_x;
      pointerFresh = true;
      std::free(pointer);
    }
    sendQueries();
    return down;
  }
};

std::unique_ptr<X11Input> X11Input::open() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  int opcode = 0, event = 0, error = 0;
  // From XInput 2.1 on the server keeps sending raw events while another client holds a keyboard
  // or pointer grab (an open menu, a password prompt, a full-screen program); a 2.0 client gets
  // none then. 2.2 is what Xorg and Xwayland have offered for years.
  int major = 2, minor = 2;
  if (!XQueryExtension(d, "XInputExtension", &opcode, &event, &error) ||
      XIQueryVersion(d, &major, &minor) != Success) {
    XCloseDisplay(d);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->display = d;
  impl->xcb = XGetXCBConnection(d);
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
  impl->sendQueries();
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
  if (impl_->collectAndAskAgain()) pressed = true;
  return pressed;
}

int X11Input::pointerX() {
  // Normally the tick has just asked for the keys, which brought the pointer along.
  if (!impl_->pointerFresh) impl_->collectAndAskAgain();
  impl_->pointerFresh = false;
  return impl_->lastX;
}

}  // namespace brv
