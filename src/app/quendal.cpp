#include "app/quendal.h"

#include <cstdio>

#include "shared/settings.h"

namespace brv {

Quendal_1::Quendal_1(RecorderProbes probes, FileSystem& fs, QObject* parent)
    : QObject(parent), probes_(probes), fs_(fs) {
  setObjectName(QStringLiteral("Quendal_1"));
  timer_.setParent(this);  // found among the recorder's children
}

void Quendal_1::Form_Load() {
  recorder_ = std::make_unique<Recorder>(probes_, fs_, Var_Deklar().ProgPfad, this);
  // Only this process writes here (the instance lock): a temporary year file is a leftover.
  for (const std::string& name : recorder_->removeUnfinishedFiles())
    std::fprintf(stderr, "Brenvolat: Unvollständige Datei %s entfernt.\n", name.c_str());
  // The file is there before the icon: a click on it at once finds the current year's file.
  recorder_->createYearFile();
  emit yearFileReady();
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (recorder_->tick() && !recorder_->failing()) emit minuteWritten();
  });
  timer_.start();
}

void Quendal_1::shutdown() {
  if (shutDown_ || !recorder_) return;
  shutDown_ = true;
  timer_.stop();
  recorder_->flush();
  if (recorder_->pendingCount() > 0)
    std::fprintf(stderr, "Brenvolat: %zu Minuten konnten beim Beenden nicht gespeichert werden.\n",
                 recorder_->pendingCount());
  emit stopped();
}

void Quendal_1::flushAtExit() {
  if (shutDown_ || !recorder_) return;
  shutDown_ = true;
  atExit_ = true;  // a failed write is told on stderr only
  recorder_->flush();
}

void Quendal_1::writeFailed(const std::string& path, const std::string& error) {
  const QString text = QStringLiteral(
                           "Die Aufzeichnung kann nicht in die Datei %1 geschrieben werden (%2). "
                           "Die Minuten bleiben gespeichert und werden nachgetragen, sobald das Schreiben "
                           "wieder gelingt.")
                           .arg(QString::fromStdString(path), QString::fromStdString(error));
  tell(text);
}

void Quendal_1::fileVanished(const std::string& path) {
  tell(QStringLiteral("Die Datei %1 ist verschwunden. Sie wird neu angelegt, und die Aufzeichnung geht "
                      "darin weiter.")
           .arg(QString::fromStdString(path)));
}

void Quendal_1::tell(const QString& text) {
  std::fprintf(stderr, "Brenvolat: %s\n", text.toLocal8Bit().constData());
  if (!atExit_) emit tellUser(QStringLiteral("Brenvolat"), text);
}

void Quendal_1::writeRecovered() {
  std::fprintf(stderr, "Brenvolat: Die Aufzeichnung wird wieder gespeichert.\n");
}

}  // namespace brv
