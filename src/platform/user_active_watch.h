#pragma once
// The bookkeeping of GNOME's idle monitor probe (src/session/gnome_idle_monitor.cpp), without D-Bus.
//
// The monitor offers one-shot "user-active watches": a watch fires (WatchFired with its id) at the
// first input after it was added and is gone then. The probe keeps one watch armed and reports, at
// each tick, whether one fired since the tick before. The compositor may restart; its watches go
// with it and the probe arms anew at the new owner of the service name. This class decides what to
// do from the events alone; the session side turns its wishes into calls and passes the answers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace brv {

class UserActiveWatch {
 public:
  // The tick: true when a watch fired since the previous call.
  bool takeInput() {
    const bool input = fired_;
    fired_ = false;
    return input;
  }

  // A watch is to be added now: none is armed or asked for, and the service has an owner.
  bool wantsWatch() const { return armed_ == 0 && !pending_ && present_; }

  // An AddUserActiveWatch was sent. Its answer goes to answered() with the number returned.
  unsigned asked() {
    pending_ = true;
    return generation_;
  }

  // The answer to the call `asked` returned `call` for: the new watch's id, or nothing after an
  // error (the next tick asks again). An answer from an owner that has gone since is ignored.
  void answered(unsigned call, std::optional<std::uint32_t> id);

  // WatchFired from the service: every watch this probe adds is a user-active watch, so any firing
  // means input.
  void fired(std::uint32_t id);

  // The service name changed owner: the old owner's watches and calls are gone with it.
  void ownerChanged(bool present);

  // The id of the armed watch, 0 when none is.
  std::uint32_t armedWatch() const { return armed_; }
  bool asking() const { return pending_; }

 private:
  std::uint32_t armed_ = 0;
  // Watches that fired while not armed: one whose answer is still on its way, or one asked of the
  // old owner just before a restart whose call the bus took to the new owner (a second watch there,
  // which fires once and is gone). An answer naming one of them is used up already.
  std::vector<std::uint32_t> firedUnarmed_;
  static constexpr std::size_t kMaxFiredUnarmed = 64;
  unsigned generation_ = 0;  // counts owner changes
  bool pending_ = false;     // an AddUserActiveWatch is waiting for its answer
  bool present_ = true;      // the service has an owner
  bool fired_ = false;       // input since the previous tick
};

}  // namespace brv
