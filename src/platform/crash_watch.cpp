#include "platform/crash_watch.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace brv {

bool isCrashSignal(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGTRAP:
      return true;
    default:
      return false;
  }
}

AfterChild CrashLoop::decide(const ChildEnd& end, bool stopRequested,
                             std::chrono::steady_clock::time_point now) {
  // Ended on purpose (log-out, an update, "Beenden"), by a signal from outside, or by itself.
  if (stopRequested || !isCrashSignal(end.signal)) return AfterChild::End;
  // A crash before the program was up would repeat at once: a broken installation, or a session
  // that is going away (its display is gone) while the previous child crashed.
  if (!end.started) return AfterChild::End;
  while (!crashes_.empty() && now - crashes_.front() >= kCrashWindow) crashes_.pop_front();
  crashes_.push_back(now);
  return static_cast<int>(crashes_.size()) > kCrashLimit ? AfterChild::GiveUp : AfterChild::Restart;
}

std::string crashNoteText(int crashes, const std::string& when) {
  return "Brenvolat wurde am " + when + " Uhr nach " + std::to_string(crashes) + " Abstürzen innerhalb von " +
         std::to_string(kCrashWindow.count() / 60) +
         " Minuten angehalten. Bis zu diesem Start wurde nichts aufgezeichnet.";
}

std::optional<std::string> takeCrashNote(const std::string& dataDir) {
  const std::string path = dataDir + kCrashNoteName;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular) {
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) text.assign(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  // Only the note itself is removed, never something else that took its name.
  if (regular) ::unlink(path.c_str());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return std::nullopt;
  return text;
}

namespace {

// The child's end of the pipe on which it reports that it is up; -1 without a watcher.
int startedFd = -1;

// The watcher's state as its signal handler sees it.
volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t childPid = 0;

constexpr int kPassedOn[] = {SIGTERM, SIGINT, SIGHUP};

void passOn(int sig) {
  stopSignal = sig;
  const pid_t child = childPid;
  if (child > 0) ::kill(child, sig);
}

sigset_t passedOnSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kPassedOn) sigaddset(&set, sig);
  return set;
}

void setHandlers(void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  for (int sig : kPassedOn) sigaction(sig, &sa, nullptr);
}

std::string signalName(int sig) {
  const char* abbrev = ::sigabbrev_np(sig);
  return abbrev ? std::string("SIG") + abbrev : "Signal " + std::to_string(sig);
}

std::string localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  char buf[32];
  if (!::localtime_r(&t, &tm) || std::strftime(buf, sizeof buf, "%d.%m.%Y um %H:%M", &tm) == 0) return "?";
  return buf;
}

void leaveCrashNote(const std::string& dataDir, int crashes) {
  const std::string text = crashNoteText(crashes, localNow()) + "\n";
  std::fprintf(stderr,
               "Brenvolat: %d Abstürze innerhalb von %lld Minuten - das Programm wird nicht mehr neu "
               "gestartet. Der nächste Start zeichnet wieder auf und sagt es.\n",
               crashes, static_cast<long long>(kCrashWindow.count() / 60));
  const std::string path = dataDir + kCrashNoteName;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "Brenvolat: Die Notiz %s kann nicht geschrieben werden: %s\n", path.c_str(),
                 std::strerror(errno));
    return;
  }
  [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
  ::close(fd);
}

// Waits for the child to end without reaping it, so that its process id cannot be reused while
// the signal handler may still pass a signal on to it; then reaps it with the handler held off.
int awaitChild(pid_t pid) {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  const sigset_t set = passedOnSet();
  sigset_t old;
  sigprocmask(SIG_BLOCK, &set, &old);
  childPid = 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return status;
}

// Sleeps for the pause before a restart; a stop signal cuts it short.
void pauseBeforeRestart() {
  timespec left{1, 0};
  while (!stopSignal && ::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

bool windowsPossible() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

void reportProgramStarted(bool graphical) {
  if (startedFd < 0) return;
  const char c = graphical ? 'G' : 'H';
  [[maybe_unused]] const ssize_t n = ::write(startedFd, &c, 1);
  ::close(startedFd);
  startedFd = -1;
}

WatchedStart watchOverProgram(const std::string& dataDir) {
  setHandlers(passOn);
  const sigset_t set = passedOnSet();
  const pid_t watcher = ::getpid();
  CrashLoop loop;
  bool mustBeGraphical = false;
  int lastStatus = 0;
  for (bool first = true;; first = false) {
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
    sigset_t old;
    sigprocmask(SIG_BLOCK, &set, &old);
    const pid_t pid = stopSignal ? -1 : ::fork();
    if (pid == 0) {
      // The child: the program, with the signals' usual meaning until main installs its own.
      setHandlers(SIG_DFL);
      // A watcher that is gone (kill -9) takes the program with it, as log-out would.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != watcher) ::raise(SIGTERM);
      sigprocmask(SIG_SETMASK, &old, nullptr);
      if (report[0] >= 0) ::close(report[0]);
      startedFd = report[1];
      return {true, 0, mustBeGraphical};
    }
    if (pid > 0) childPid = pid;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (report[1] >= 0) ::close(report[1]);
    if (pid < 0) {
      if (report[0] >= 0) ::close(report[0]);
      if (stopSignal) return {false, 0, false};
      if (first) {
        // No watcher possible: this process runs the program itself.
        setHandlers(SIG_DFL);
        return {true, 0, false};
      }
      std::fprintf(stderr, "Brenvolat: Neustart nicht möglich: %s\n", std::strerror(errno));
      return {false, lastStatus, false};
    }

    const int status = awaitChild(pid);
    char up = 0;
    bool started = false;
    if (report[0] >= 0) {
      ::fcntl(report[0], F_SETFL, O_NONBLOCK);
      started = ::read(report[0], &up, 1) == 1;
      ::close(report[0]);
    }
    ChildEnd end;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    end.started = started;
    lastStatus = end.signal ? 128 + end.signal : end.exitStatus;
    switch (loop.decide(end, stopSignal != 0, std::chrono::steady_clock::now())) {
      case AfterChild::End:
        if (!stopSignal && isCrashSignal(end.signal))
          std::fprintf(stderr, "Brenvolat: Das Programm ist beim Start abgestürzt (%s); kein Neustart.\n",
                       signalName(end.signal).c_str());
        return {false, lastStatus, false};
      case AfterChild::GiveUp:
        leaveCrashNote(dataDir, loop.recentCrashes());
        return {false, lastStatus, false};
      case AfterChild::Restart:
        std::fprintf(stderr, "Brenvolat: Das Programm ist abgestürzt (%s) und wird neu gestartet.\n",
                     signalName(end.signal).c_str());
        mustBeGraphical = up == 'G';
        pauseBeforeRestart();
        break;
    }
  }
}

}  // namespace brv
