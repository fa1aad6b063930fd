#pragma once
// What the tick benchmarks share: the minute their clock (the tests' fake) stands in and a file
// system that writes nothing, so the measured ticks make no write (only the first tick of a run
// would write).

#include <memory>
#include <string>

#include "fakes/fakes.h"
#include "shared/calendar.h"
#include "shared/file_system.h"

namespace brv::bench {

// The tests' clock standing in one minute, 15 June 2026 10:00:30.
inline void standStill(fake::FakeClock& clock) {
  clock.t = {2026, 6, 15, 10, 0, 30};
}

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
