#include "recorder/recorder.h"

#include <algorithm>
#include <utility>

#include "shared/year_log.h"

namespace brv {

Recorder::Recorder(RecorderProbes probes, FileSystem& fs, std::string progPfad, WriteObserver* observer)
    : probes_(probes), fs_(fs), progPfad_(std::move(progPfad)), observer_(observer) {}

void Recorder::createYearFile() {
  const std::string path = Jahresdatei(progPfad_, probes_.clock.now().year);
  if (fs_.exists(path)) {
    known_.insert(path);
    return;
  }
  if (const IoStatus st = fs_.createZeroFile(path, kYearFileSize); !st) {
    reportFailure(path, st.error);
  } else {
    known_.insert(path);
  }
}

std::vector<std::string> Recorder::removeUnfinishedFiles() {
  return removeUnfinishedYearFiles(fs_, progPfad_);
}

bool Recorder::tick() {
  const LocalDateTime now = probes_.clock.now();
  Samples samples;
  samples.keyPressed = probes_.keys.anyKeyPressed();
  samples.pointerX = probes_.pointer.pointerX();
  samples.online = probes_.connection.online();
  samples.inputSeen = probes_.activity != nullptr && probes_.activity->inputSinceLastCall();
  const auto w = core_.tick(now, samples);
  if (!w) return false;
  store(*w);
  return true;
}

void Recorder::flush() {
  if (auto w = core_.flush()) store(*w);
}

void Recorder::store(const MinuteWrite& w) {
  // A minute already waiting (the clock was set back) takes the new flags as well.
  auto same = std::find_if(pending_.begin(), pending_.end(),
                           [&](const MinuteWrite& p) { return p.year == w.year && p.minute == w.minute; });
  if (same != pending_.end()) {
    same->flags |= w.flags;
  } else {
    pending_.push_back(w);
  }
  writePending();
}

void Recorder::writePending() {
  std::size_t done = 0;
  for (; done < pending_.size(); ++done) {
    const MinuteWrite& w = pending_[done];
    const std::string path = Jahresdatei(progPfad_, w.year);
    if (known_.count(path) != 0 && !fs_.exists(path)) {
      known_.erase(path);
      if (observer_) observer_->fileVanished(path);
    }
    const IoStatus st = writeMinute(fs_, path, static_cast<std::uint64_t>(w.minute), w.flags);
    if (!st) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
      reportFailure(path, st.error);
      return;
    }
    known_.insert(path);
  }
  pending_.clear();
  if (failing_) {
    failing_ = false;
    if (observer_) observer_->writeRecovered();
  }
}

void Recorder::reportFailure(const std::string& path, const std::string& error) {
  if (failing_) return;  // told once per episode
  failing_ = true;
  if (observer_) observer_->writeFailed(path, error);
}

}  // namespace brv
