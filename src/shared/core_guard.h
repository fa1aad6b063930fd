// Compiled into every source file of the core libraries (the compiler's -include). The core reaches
// the machine only through its own interfaces (probes.h, file_system.h); the window system's and the
// compositor's entry points are poisoned here, so a core file that includes X11, XCB or Wayland
// headers does not compile. Qt and the program's own window headers are not on the core's include
// path at all.
#pragma once
#pragma GCC poison XOpenDisplay xcb_connect wl_display_connect
