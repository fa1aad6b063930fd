#include "app/erinnerungs_dienst.h"

#include <sys/stat.h>

#include <QPointer>
#include <utility>

#include "texts/erinnerung_texts.h"

namespace brv {

ErinnerungsDienst::ErinnerungsDienst(FileSystem& files, Clock& clock, std::string progPfad,
                                     std::string settingsPath, Senden senden, QObject* parent)
    : QObject(parent),
      files_(files),
      clock_(clock),
      progPfad_(std::move(progPfad)),
      settingsPath_(std::move(settingsPath)),
      senden_(std::move(senden)) {}

void ErinnerungsDienst::refreshSettings() {
  FileStamp now;
  struct stat st {};
  if (!settingsPath_.empty() && ::stat(settingsPath_.c_str(), &st) == 0) {
    now.exists = true;
    now.dev = st.st_dev;
    now.ino = st.st_ino;
    now.size = st.st_size;
    now.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  }
  if (settingsRead_ && now == stamp_) return;
  stamp_ = now;
  settingsRead_ = true;
  // Its problems are the working-time window's to tell; a bad value stands as its default here.
  settings_ = readArbeitszeitSettings(settingsPath_);
}

void ErinnerungsDienst::minuteWritten() {
  const LocalDateTime now = clock_.now();
  const int minute = Minutenindex(now);
  if (now.year == lastYear_ && minute == lastMinute_) return;
  lastYear_ = now.year;
  lastMinute_ = minute;

  refreshSettings();
  if (!settings_.erinnerungen) {
    ersterBlick_ = false;  // switched on later, what is due then is told at once
    return;
  }
  const auto stand = leseArbeitstagStand(files_, progPfad_, now);
  if (!stand) return;
  const std::chrono::sys_days tag{std::chrono::year{now.year} /
                                  std::chrono::month{static_cast<unsigned>(now.month)} /
                                  std::chrono::day{static_cast<unsigned>(now.day)}};
  if (std::exchange(ersterBlick_, false)) {
    stand_.alsErzaehltNehmen(tag, *stand);
    return;
  }
  const auto erinnerung = stand_.pruefen(tag, *stand);
  if (!erinnerung) return;
  const ErinnerungsText t = erinnerungsText(*erinnerung, *stand);
  const QString titel = QString::fromStdString(t.titel);
  const QString text = QString::fromStdString(t.text);
  if (!senden_) {
    emit tellUser(titel, text);
    return;
  }
  senden_(titel, text, [self = QPointer<ErinnerungsDienst>(this), titel, text] {
    if (self) emit self->tellUser(titel, text);
  });
}

}  // namespace brv
