#pragma once
// The figures log: for long test runs, a line of figures about the running program appended to a
// file once per hour of the program's clock, so a driver outside can tell whether something grows.
// Off unless the environment names the file (BRENVOLAT_FIGURES, an absolute path); it only reads the
// program's state and changes nothing of it.
//
// A line: the program's local time, then name=value pairs:
//   widgets   QApplication::allWidgets(), shown or not
//   canvases  canvas widgets among them
//   ops texts pictures   what the canvases' replay records and overlays hold as stored (before the
//             merging a printout would do first)
//   timers    the timers registered with the event loop on the objects below the top-level widgets,
//             the application object and the roots given (the recorder, the caption clock); the
//             figures log's own timer is not among them
//
// The file is opened for each line with O_APPEND | O_NOFOLLOW | O_NONBLOCK and mode 0600 when new,
// and written only when it is a regular file of this user: a link, a FIFO or a device named there is
// refused (told once on stderr), so the variable cannot make the program write through a link or
// hang on a pipe.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace brv {

class FiguresLog : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kVariable = "BRENVOLAT_FIGURES";
  static constexpr int kIntervalMs = 3600 * 1000;

  // `path` empty: the log does nothing. `roots` gives the objects besides the windows whose
  // timers count (asked at each line, since windows and the caption clock come and go).
  FiguresLog(std::string path, std::function<std::vector<QObject*>()> roots, QObject* parent = nullptr);

  // The path named by the environment, or empty when unset, empty or not absolute (told on stderr).
  static std::string pathFromEnvironment();

  bool active() const { return !path_.empty(); }
  // The line of figures for `now`, without the line break.
  QString figuresLine(const QDateTime& now) const;
  // Appends figuresLine(now) to the file; false when the file was refused or could not be written.
  bool append(const QDateTime& now);

 private:
  std::string path_;
  std::function<std::vector<QObject*>()> roots_;
  QTimer timer_{this};
  bool told_ = false;
};

}  // namespace brv
