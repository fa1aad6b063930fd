// Test helper: holds an active grab of the keyboard and the pointer, as an open menu or a password
// prompt does, until it is ended by a signal. Prints "grabbed" once both grabs are held.

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "grab_input: cannot open display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  // Another client may hold a grab for a moment; try for about two seconds.
  bool keyboard = false, pointer = false;
  for (int i = 0; i < 40 && !(keyboard && pointer); ++i) {
    if (!keyboard)
      keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (!pointer)
      pointer = XGrabPointer(d, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                             GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    if (!(keyboard && pointer)) usleep(50'000);
  }
  if (!keyboard || !pointer) {
    std::fprintf(stderr, "grab_input: grab refused (keyboard %d, pointer %d)\n", keyboard, pointer);
    return 1;
  }
  XSync(d, False);
  std::printf("grabbed\n");
  std::fflush(stdout);
  // Take the grabbed events so the server never waits on this client.
  for (;;) {
    XEvent ev;
    XNextEvent(d, &ev);
  }
}
