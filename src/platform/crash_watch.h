#pragma once
// The crash watcher: the process that holds the instance lock forks; the parent stays a small
// watcher without Qt and without threads, the child runs the program. When the child dies of a
// crash (Qt and the libraries under it have faults of their own) the watcher starts it again, so
// the recording goes on; it ends with the child on a normal exit and passes SIGTERM, SIGINT and
// SIGHUP on to it. After too many crashes in a short time it gives up and leaves a note in the
// data folder that the next start shows.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace brv {

// How a child ended: the signal that killed it (0 when it exited), its exit status, and whether
// it had reported that it was up (session chosen, application made, recorder running).
struct ChildEnd {
  int signal = 0;
  int exitStatus = 0;
  bool started = false;
};

enum class AfterChild { End, Restart, GiveUp };

// The signals a crash ends a process with: a fault, an abort (Qt's qFatal, std::terminate, a
// failed assertion) and GLib's fatal errors, which end in a breakpoint trap. SIGKILL is not one:
// it only comes from outside, from someone who wants the program gone.
bool isCrashSignal(int signal);

// More than kCrashLimit crashes within kCrashWindow: the watcher gives up.
inline constexpr int kCrashLimit = 5;
inline constexpr std::chrono::seconds kCrashWindow{600};

// The watcher's decision after a child ended, without any process: the crashes it has seen are
// kept here with the steady clock's time.
class CrashLoop {
 public:
  // `stopRequested`: the watcher was sent SIGTERM, SIGINT or SIGHUP (log-out, an update, Ctrl+C).
  AfterChild decide(const ChildEnd& end, bool stopRequested, std::chrono::steady_clock::time_point now);
  // Crashes within the window before the last decision (the one that gave up included).
  int recentCrashes() const { return static_cast<int>(crashes_.size()); }

 private:
  std::deque<std::chrono::steady_clock::time_point> crashes_;
};

// What main() carries on with.
struct WatchedStart {
  // False in the watcher once the program is over: main returns `exitStatus`.
  bool inChild = true;
  int exitStatus = 0;
  // A child started again after a crash of a child that ran with a graphical session: without
  // one now, the session has ended and the child must end too instead of recording on.
  bool mustBeGraphical = false;
};

// True when the environment names a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set): only
// then is there a window side to crash, and only then does main() start the watcher. Without one
// the process is the recorder's timer loop alone and stays one process.
bool windowsPossible();

// Forks and watches over the child until the program is over. Returns in the child at once, and in
// the watcher when the program has ended for good. Without a fork (it failed) the caller simply
// runs as the program. Call it while holding the instance lock, before any thread or Qt exists.
WatchedStart watchOverProgram(const std::string& dataDir);

// The child tells its watcher that it is up, and whether it has a graphical session. Once; a
// no-op in a process without a watcher.
void reportProgramStarted(bool graphical);

// The note the watcher leaves when it gives up, in the data folder (it outlives log-out and
// reboot, belongs to exactly this instance's folder, and is private to the user).
inline constexpr const char* kCrashNoteName = ".brenvolat-angehalten";
// The German sentence of that note, for the time it gave up (local time, "13.12.2026 um 15:50").
std::string crashNoteText(int crashes, const std::string& when);
// Reads and removes the note; nothing when there is none.
std::optional<std::string> takeCrashNote(const std::string& dataDir);

}  // namespace brv
