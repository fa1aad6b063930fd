// Start-up: one instance per folder of year files, settings, tray icon, recorder timer. The program
// runs until it is ended from outside (log-off, SIGTERM, SIGINT, SIGHUP); it then writes the
// minute in progress and takes its icon away.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/erinnerungs_dienst.h"
#include "app/figures_log.h"
#include "app/quendal.h"
#include "app/show_requests.h"
#include "app/viewer_windows.h"
#include "evaluation/arbeitszeit_settings.h"
#include "platform/crash_watch.h"
#include "platform/instance_channel.h"
#include "platform/platform.h"
#include "posixfs/posix_file_system.h"
#include "session/desktop_notifications.h"
#include "session/session_setup.h"
#include "shared/about.h"
#include "shared/file_system.h"
#include "shared/settings.h"
#include "texts/liesmich_text.h"
#include "tray/intray.h"
#include "ui/program_icons.h"
#include "ui/qt_translations.h"

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// Ends the event loop when a terminating signal arrives, from within the loop, so the minute in
// progress can still be written.
void quitOnSignals(QCoreApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

// Qt and Xlib end the process with exit() when the connection to the X server breaks, as it
// does when the session ends. The minute in progress is then written from an exit handler; main's
// recorder is still alive at that point because exit() does not unwind the stack.
brv::Quendal_1* recorderAtExit = nullptr;

void flushRecorderAtExit() {
  if (recorderAtExit) recorderAtExit->flushAtExit();
}

void runUntilQuit(QCoreApplication& app, brv::Quendal_1& recorder, int& rc) {
  recorderAtExit = &recorder;
  std::atexit(flushRecorderAtExit);
  rc = app.exec();
  recorder.shutdown();
  recorderAtExit = nullptr;
}

// A second start waits this long at most for the running instance to take its request.
constexpr int kShowRequestTimeoutMs = 500;

}  // namespace

int main(int argc, char** argv) {
  // The year files live beside the program, or for a packaged program in the user's own data
  // folder; the lock and the second start's channel belong to that folder, so users logged in at
  // the same time each record their own.
  const std::string exeDir = brv::executableDirectory();
  const std::string dataDir = brv::datenOrdnerFuer(exeDir);
  if (dataDir.empty()) {
    std::fprintf(stderr, "Brenvolat: Kein Ordner für die Jahresdateien: HOME ist nicht gesetzt.\n");
    return 1;
  }
  if (dataDir != brv::progPfadFrom(exeDir)) {
    if (const std::string problem = brv::ensurePrivateFolder(dataDir); !problem.empty()) {
      std::fprintf(stderr, "Brenvolat: %s\n", problem.c_str());
      return 1;
    }
  }
  const auto lock = brv::InstanceLock::acquire(dataDir);
  if (!lock) {
    // Another instance records for this folder. It shows its month window if it has no tray
    // icon to be reached by; this process ends at once either way.
    brv::sendShowRequest(brv::instanceChannelPath(dataDir), kShowRequestTimeoutMs);
    return 0;
  }
  // With a display the lock's holder stays a small watcher without Qt that starts the program
  // again after a crash (docs/ARCHITECTURE.md, "The crash watcher"); main goes on in its child.
  const brv::WatchedStart watched =
      brv::windowsPossible() ? brv::watchOverProgram(dataDir) : brv::WatchedStart{};
  if (!watched.inChild) return watched.exitStatus;
  brv::Var_Setzen(dataDir);

  brv::SessionSetup session = brv::chooseSession(argc, argv);
  const bool graphical = session.graphical;
  if (watched.mustBeGraphical && !graphical) {
    // Restarted after a crash, but the display is gone: the session has ended.
    std::fprintf(stderr, "Brenvolat: Die grafische Sitzung ist beendet - kein Neustart.\n");
    return 0;
  }
  brv::PosixFileSystem fs;
  brv::RecorderProbes probes{*session.clock, *session.keys, *session.pointer, *session.connection};
  // The instance channel, only where there is a window to show; made while the process has one
  // thread (it sets the umask for a moment).
  const std::string channelPath = graphical ? brv::instanceChannelPath(dataDir) : std::string();
  const int channelFd = graphical ? brv::listenInstanceChannel(channelPath) : -1;

  if (!graphical) {
    std::fprintf(stderr,
                 "Brenvolat: Keine grafische Sitzung gefunden - aufgezeichnet werden nur Einschaltzeit "
                 "und Online-Zeit.\n");
    QCoreApplication app(argc, argv);
    quitOnSignals(app);
    brv::Quendal_1 recorder(probes, fs);
    recorder.Form_Load();
    brv::reportProgramStarted(false);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &recorder, &brv::Quendal_1::shutdown);
    int rc = 0;
    runUntilQuit(app, recorder, rc);
    return rc;
  }

  QApplication app(argc, argv);
  // Qt's dialogs and context menus in German too; without the catalogue in English, said once.
  if (const QString note = brv::loadQtGerman(app); !note.isEmpty())
    std::fprintf(stderr, "Brenvolat: %s\n", note.toUtf8().constData());
  if (session.windowPlatformChosen) ::unsetenv("QT_QPA_PLATFORM");
  if (session.qtXInputOff) ::unsetenv("QT_XCB_NO_XI2");
  QApplication::setApplicationName(QStringLiteral("Brenvolat"));
  // The desktop entry's name, so a Wayland compositor matches the windows to the menu entry; and
  // the clock as every window's icon, drawn at each size and scale the desktop asks for.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(brv::kApplicationId));
  QApplication::setWindowIcon(brv::clockIconSet());
  brv::finishSession(session);
  probes.activity = session.activity.get();
  QApplication::setQuitOnLastWindowClosed(false);
  quitOnSignals(app);
  brv::InTray tray;
  tray.setHostWatch(session.trayHosts.get());
  tray.setRecording(session.recording);
  brv::setLiesmichRecording(session.recording);
  brv::ViewerWindows viewers(fs, *session.clock, *session.user);
  viewers.setTrayInfo([&tray] { tray.mnuInfo_Click(); });
  tray.setViewerStarter([&viewers] { viewers.Viewer_Starten(); });
  // A second start opens the month window as a left click on the icon would, when there is no icon.
  brv::ShowRequests showRequests(channelFd);
  QObject::connect(&showRequests, &brv::ShowRequests::showRequested, &tray, [&tray] {
    if (!tray.hasIcon()) tray.Viewer_Starten();
  });
  // The watcher gave up after repeated crashes before this start: say so once the icon is up
  // (a failure the recorder meets at start-up comes later and takes its place).
  if (const auto note = brv::takeCrashNote(dataDir)) {
    std::fprintf(stderr, "Brenvolat: %s\n", note->c_str());
    tray.showTrayMessage(QStringLiteral("Brenvolat"), QString::fromStdString(*note));
  }
  // The tray hears what the recorder has to tell: its icon goes up once the year file is there,
  // failures become balloon messages, and the icon goes when the recorder has stopped.
  brv::Quendal_1 recorder(probes, fs);
  QObject::connect(&recorder, &brv::Quendal_1::yearFileReady, &tray,
                   [&tray] { tray.FormStart(QStringLiteral("Brenvo"), QStringLiteral("Brenvolat.exe")); });
  QObject::connect(&recorder, &brv::Quendal_1::tellUser, &tray, &brv::InTray::showTrayMessage);
  QObject::connect(&recorder, &brv::Quendal_1::stopped, &tray, &brv::InTray::removeIcon);
  // Reminders before a limit of the working day (Erinnerungen=ja): looked at after each minute the
  // recorder wrote, outside its tick; a notification over D-Bus, else the tray's message.
  brv::ErinnerungsDienst erinnerungen(fs, *session.clock, brv::Var_Deklar().ProgPfad,
                                      brv::arbeitszeitSettingsPath(), &brv::sendDesktopNotification);
  QObject::connect(&recorder, &brv::Quendal_1::minuteWritten, &erinnerungen,
                   &brv::ErinnerungsDienst::minuteWritten, Qt::QueuedConnection);
  QObject::connect(&erinnerungen, &brv::ErinnerungsDienst::tellUser, &tray, &brv::InTray::showTrayMessage);
  recorder.Form_Load();
  brv::reportProgramStarted(true);
  // For long test runs only: a line of figures each hour when BRENVOLAT_FIGURES names a file.
  brv::FiguresLog figures(brv::FiguresLog::pathFromEnvironment(), [&recorder, &viewers] {
    std::vector<QObject*> roots{&recorder};
    if (QObject* clock = viewers.captionClockIfMade()) roots.push_back(clock);
    return roots;
  });
  if (figures.active()) figures.append(QDateTime::currentDateTime());
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &recorder, &brv::Quendal_1::shutdown);
  int rc = 0;
  runUntilQuit(app, recorder, rc);
  brv::removeInstanceChannel(channelPath);
  return rc;
}
