#pragma once
// The reminders before a limit of the working day while the program records (Erinnerungen=ja in the
// settings file): after each minute the recorder has written, today's working time and breaks are
// read from the year file and the core says whether a limit is reached (evaluation/erinnerungen.h);
// a reminder goes out as a desktop notification, or as the tray's message where no notification
// service takes it.
//
// What it costs: nothing in the recorder's tick. It runs once a minute, after the tick that wrote
// the minute (Quendal_1::minuteWritten, queued), and with the reminders off it only looks whether
// the settings file has changed (one stat). With them on it reads today's 1440 bytes and the
// year's entries file and applies the rule (docs/PERFORMANCE.md).

#include <sys/types.h>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <string>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/erinnerungen.h"
#include "shared/file_system.h"
#include "shared/probes.h"

namespace brv {

class ErinnerungsDienst : public QObject {
  Q_OBJECT
 public:
  // Sends a notification; calls `undelivered` (later, from the event loop) where none was shown.
  using Senden =
      std::function<void(const QString& titel, const QString& text, std::function<void()> undelivered)>;

  // `settingsPath`: the settings file (arbeitszeitSettingsPath()); `progPfad` the data folder.
  ErinnerungsDienst(FileSystem& files, Clock& clock, std::string progPfad, std::string settingsPath,
                    Senden senden, QObject* parent = nullptr);

  // After the recorder wrote a minute: reads the settings again if their file changed and, with the
  // reminders on, gives the reminder that is due. Does nothing a second time in one minute of the
  // clock.
  void minuteWritten();

 signals:
  // A reminder no notification service took: for the tray's message.
  void tellUser(const QString& title, const QString& text);

 private:
  // Reads the settings file again when its name leads to another file or its size or modification
  // time changed since the last reading.
  void refreshSettings();

  FileSystem& files_;
  Clock& clock_;
  std::string progPfad_;
  std::string settingsPath_;
  Senden senden_;
  ArbeitszeitSettings settings_;
  struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  FileStamp stamp_;
  bool settingsRead_ = false;
  Erinnerungsstand stand_;
  // The first look with the reminders on after start: what is due then was an earlier run's.
  bool ersterBlick_ = true;
  int lastYear_ = 0, lastMinute_ = -1;  // the minute of the clock last checked
};

}  // namespace brv
