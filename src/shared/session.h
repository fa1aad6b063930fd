#pragma once
// What kind of session the program runs in and what the session lets the recorder tell apart. The
// choice itself is made at start-up (session/session_setup.h); the core and the windows only read it.

namespace brv {

// What kind of graphical session the program runs in. Xwayland counts as Wayland: an X11 client
// there sees input only while an X11 window has the focus, so the X11 probes would miss most of it.
enum class SessionKind { None, X11, Wayland };

// What the session lets the recorder tell apart.
enum class InputRecording {
  KeysAndMouse,       // keys and mouse movements apart (X11)
  AnyInput,           // that input happened, not which kind (value 8)
  AnyInputKeptAwake,  // as AnyInput, but a program that keeps the screen awake may count as input
  None,               // computer on and online only
};

}  // namespace brv
