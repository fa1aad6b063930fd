#pragma once
// What a window tells the window system beyond Qt's own flags. Only the session knows the window
// system, so session_setup installs the function; until then (tests, benchmarks) nothing is told.

class QWindow;

namespace brv {

// Keeps a tool or borderless window out of the task bar and the pager. Called before the window is
// mapped.
using TaskbarHint = void (*)(QWindow& window);
void setTaskbarHint(TaskbarHint hint);
TaskbarHint taskbarHint();

}  // namespace brv
