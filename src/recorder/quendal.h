#pragma once
// The hidden recorder: its 3-second timer drives the Recorder and tells the user about failed writes.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>

#include "recorder/recorder.h"

namespace brv {

class InTray;

class Quendal_1 : public QObject, public WriteObserver {
  Q_OBJECT
 public:
  // `tray` may be null (no graphical session): failures then go to stderr only.
  Quendal_1(RecorderProbes probes, FileSystem& fs, InTray* tray, QObject* parent = nullptr);

  // Start-up: settings must be filled (Var_Setzen); removes what a killed creation of a year file
  // left behind, creates the current year's file when it is missing, puts up the tray icon,
  // starts the timer.
  void Form_Load();
  // Writes what the current minute has gathered; called once when the program ends.
  void shutdown();
  // The same for a process that is being ended by exit() from inside the event loop (the window
  // system went away): only the file is written, no window or timer is touched.
  void flushAtExit();

  Recorder& recorder() { return *recorder_; }
  QTimer& timer() { return timer_; }

  static constexpr int kTickMs = 3000;

 protected:
  void writeFailed(const std::string& path, const std::string& error) override;
  // Tells the user on the tray icon (once it is up) and on stderr.
  void tell(const QString& text);
  void writeRecovered() override;
  void fileVanished(const std::string& path) override;

 private:
  RecorderProbes probes_;
  FileSystem& fs_;
  InTray* tray_;
  std::unique_ptr<Recorder> recorder_;
  QTimer timer_;
  bool shutDown_ = false;
  bool trayStarted_ = false;
  QString earlyFailure_;  // a failure told before the tray icon was up
};

}  // namespace brv
