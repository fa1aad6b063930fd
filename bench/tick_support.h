#pragma once
// What the tick benchmarks share: a clock that stays in one minute and a file system that writes
// nothing, so the measured ticks make no write (only the first tick of a run would write).

#include <memory>
#include <string>

#include "shared/file_system.h"
#include "shared/probes.h"

namespace brv::bench {

class FixedClock final : public Clock {
 public:
  LocalDateTime now() override { return {2026, 6, 15, 10, 0, 30}; }
};

class NoFiles final : public FileSystem {
 public:
  bool exists(const std::string&) override { return true; }
  IoStatus createZeroFile(const std::string&, std::uint64_t) override { return IoStatus::success(); }
  IoStatus orByte(const std::string&, std::uint64_t, std::uint8_t) override { return IoStatus::success(); }
  std::unique_ptr<ReadableFile> openForReading(const std::string&, IoStatus& st) override {
    st = IoStatus::failure("none");
    return nullptr;
  }
};

}  // namespace brv::bench
