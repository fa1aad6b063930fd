#pragma once
// The recorder without its timer: samples the probes, runs the state machine and writes minute
// bytes into the year log files. Minutes that cannot be written stay in memory and are written
// at the next minute that succeeds.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "recorder/recorder_core.h"
#include "shared/file_system.h"
#include "shared/probes.h"

namespace brv {

// Told when writing starts failing and when it works again, once per failure episode.
class WriteObserver {
 public:
  virtual ~WriteObserver() = default;
  virtual void writeFailed(const std::string& path, const std::string& error) = 0;
  virtual void writeRecovered() = 0;
  // A year file this recorder had written or created is gone (deleted while the program ran); it
  // is created anew for the next minute. Told once each time it goes missing.
  virtual void fileVanished(const std::string& path) = 0;
};

struct RecorderProbes {
  Clock& clock;
  KeyProbe& keys;
  PointerProbe& pointer;
  ConnectionProbe& connection;
  // Sessions that tell only that some input happened; null where keys and pointer are probed apart.
  ActivityProbe* activity = nullptr;
};

class Recorder {
 public:
  Recorder(RecorderProbes probes, FileSystem& fs, std::string progPfad, WriteObserver* observer = nullptr);

  // At start-up: creates the current year's file when it does not exist yet, so that a viewer
  // opened before the first write finds it. A failure is reported like a failed write.
  void createYearFile();
  // At start-up, before any file is created: removes the temporary files of year files whose
  // creation a killed process left unfinished. Returns their names.
  std::vector<std::string> removeUnfinishedFiles();
  // One timer tick. True when it ended a minute and handed its byte to the file (written, or kept
  // for the next try when writing fails): the moment for whatever reads the minutes written.
  bool tick();
  // Writes the flags gathered in the current minute; called once when the program ends cleanly.
  void flush();

  std::size_t pendingCount() const { return pending_.size(); }
  bool failing() const { return failing_; }

 private:
  void store(const MinuteWrite& w);
  void writePending();
  void reportFailure(const std::string& path, const std::string& error);

  RecorderProbes probes_;
  FileSystem& fs_;
  std::string progPfad_;
  WriteObserver* observer_;
  RecorderCore core_;
  std::vector<MinuteWrite> pending_;
  bool failing_ = false;
  std::set<std::string> known_;  // year files this recorder has seen in place
};

}  // namespace brv
