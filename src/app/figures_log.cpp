#include "app/figures_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "canvas/canvas_widget.h"

namespace brv {

namespace {

// The timers registered on `object` and on every object below it, each object counted once.
void countTimers(QObject* object, QAbstractEventDispatcher* dispatcher, std::set<QObject*>& seen,
                 long& timers) {
  if (!object || !seen.insert(object).second) return;
  timers += static_cast<long>(dispatcher->registeredTimers(object).size());
  for (QObject* child : object->children()) countTimers(child, dispatcher, seen, timers);
}

}  // namespace

FiguresLog::FiguresLog(std::string path, std::function<std::vector<QObject*>()> roots, QObject* parent)
    : QObject(parent), path_(std::move(path)), roots_(std::move(roots)) {
  if (path_.empty()) return;
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { append(QDateTime::currentDateTime()); });
  timer_.start();
}

std::string FiguresLog::pathFromEnvironment() {
  const char* value = std::getenv(kVariable);
  if (!value || !*value) return {};
  if (value[0] != '/') {
    std::fprintf(stderr, "Brenvolat: %s muss ein absoluter Pfad sein; keine Kennzahlen.\n", kVariable);
    return {};
  }
  return value;
}

QString FiguresLog::figuresLine(const QDateTime& now) const {
  const QWidgetList widgets = QApplication::allWidgets();
  long canvases = 0;
  std::size_t ops = 0, texts = 0, pictures = 0;
  for (QWidget* w : widgets) {
    if (const auto* canvas = qobject_cast<const CanvasWidget*>(w)) {
      ++canvases;
      const ReplayRecord::Stored s = canvas->canvas().replayStored();
      ops += s.ops;
      texts += s.texts;
      pictures += s.pictures;
    }
  }
  long timers = 0;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    std::set<QObject*> seen;
    countTimers(QCoreApplication::instance(), dispatcher, seen, timers);
    for (QWidget* w : QApplication::topLevelWidgets()) countTimers(w, dispatcher, seen, timers);
    if (roots_)
      for (QObject* o : roots_()) countTimers(o, dispatcher, seen, timers);
  }
  return QStringLiteral("%1 widgets=%2 canvases=%3 ops=%4 texts=%5 pictures=%6 timers=%7")
      .arg(now.toString(Qt::ISODate))
      .arg(widgets.size())
      .arg(canvases)
      .arg(ops)
      .arg(texts)
      .arg(pictures)
      .arg(timers);
}

bool FiguresLog::append(const QDateTime& now) {
  if (path_.empty()) return false;
  const int fd =
      ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  std::string problem;
  if (fd < 0) {
    problem = std::strerror(errno);
  } else {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      problem = "keine gewöhnliche Datei dieses Benutzers";
    } else {
      const std::string line = (figuresLine(now) + QLatin1Char('\n')).toStdString();
      // One write with O_APPEND: a reader never sees half a line from this process.
      if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        problem = std::strerror(errno);
    }
    ::close(fd);
  }
  if (problem.empty()) return true;
  if (!told_) {
    told_ = true;
    std::fprintf(stderr, "Brenvolat: Kennzahlen nicht in %s geschrieben: %s\n", path_.c_str(),
                 problem.c_str());
  }
  return false;
}

}  // namespace brv
