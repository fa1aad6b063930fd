#pragma once
// The hidden recorder: its 3-second timer drives the Recorder. What it has to tell (the year file is
// ready, a write failed, a file vanished, it stopped) it tells through signals; the tray listens.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>

#include "recorder/recorder.h"

namespace brv {

// Quendal_1: the product's historical name of its hidden recorder object (glossary, docs/ARCHITECTURE.md).
class Quendal_1 : public QObject, public WriteObserver {
  Q_OBJECT
 public:
  // Failures always go to stderr as well, so a process without a tray still tells them.
  Quendal_1(RecorderProbes probes, FileSystem& fs, QObject* parent = nullptr);

  // Start-up: settings must be filled (Var_Setzen); removes what a killed creation of a year file
  // left behind, creates the current year's file when it is missing, says yearFileReady (the tray
  // puts up its icon then), starts the timer.
  void Form_Load();
  // Writes what the current minute has gathered; called once when the program ends.
  void shutdown();
  // The same for a process that is being ended by exit() from inside the event loop (the window
  // system went away): only the file is written, no signal is sent and no timer is touched.
  void flushAtExit();

  Recorder& recorder() { return *recorder_; }
  QTimer& timer() { return timer_; }

  static constexpr int kTickMs = 3000;

 signals:
  // The current year's file is in place: a click on the tray icon now finds it.
  void yearFileReady();
  // News for the user that must not block a hidden program (a tray balloon); also on stderr.
  void tellUser(const QString& title, const QString& text);
  // The minute in progress is written and the timer stopped: the tray icon can go.
  void stopped();
  // A tick ended a minute and wrote it: what reads the year file may look now. Connect it queued,
  // so what it does is not part of the tick.
  void minuteWritten();

 protected:
  void writeFailed(const std::string& path, const std::string& error) override;
  // Tells the user through tellUser and on stderr.
  void tell(const QString& text);
  void writeRecovered() override;
  void fileVanished(const std::string& path) override;

 private:
  RecorderProbes probes_;
  FileSystem& fs_;
  std::unique_ptr<Recorder> recorder_;
  QTimer timer_;
  bool shutDown_ = false;
  bool atExit_ = false;
};

}  // namespace brv
