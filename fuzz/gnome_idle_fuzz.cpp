// GNOME's idle monitor probe driven by any sequence of what the session bus can bring: ticks, the
// compositor taking or failing a call, input at the compositor, messages arriving in their order,
// the compositor ending and a new one taking the name (whose watch ids start again at 1). The
// compositor and the bus are a model here; the probe's bookkeeping (UserActiveWatch) is the real one.
//
// What must hold: a tick reports input exactly when a watch fired since the tick before; the probe
// never counts on more than one watch alive or asked for at the compositor (a call it sent just
// before it heard of a restart may leave one more there, which fires once and is gone); the watch
// it takes as armed is one the current compositor still has (or whose firing is on its way), also
// when a firing overtakes the answer that names its watch, so input is never missed for good; a
// call to a name without an owner fails and is asked again.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "fuzz_checks.h"
#include "platform/user_active_watch.h"

namespace {

using brv::fuzz::require;

// A message on its way from the bus to the probe, in order.
struct Message {
  enum class Kind { Answer, Fired, OwnerChanged } kind;
  unsigned call = 0;                // Answer: the probe's number for its call
  std::optional<std::uint32_t> id;  // Answer: the watch (none: an error); Fired: the watch
  bool present = false;             // OwnerChanged
  unsigned owner = 0;               // which compositor sent it
};

struct Call {
  unsigned number;
  unsigned owner;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  brv::UserActiveWatch probe;
  std::deque<Message> bus;
  std::deque<Call> calls;                     // asked, not yet taken by the compositor
  std::map<std::uint32_t, unsigned> watches;  // alive at the current compositor: id, the call's number
  unsigned probeGeneration = 0;               // owner changes the probe has heard of
  unsigned owner = 1;                         // the current compositor; 0 while the name has none
  unsigned compositors = 1;                   // how many have owned the name
  unsigned armedFrom = 1;                     // the compositor whose answer the armed watch came in
  std::uint32_t nextId = 1;
  bool firedSinceTick = false;

  // A call goes to the name's owner; without one the bus answers with an error.
  const auto ask = [&](unsigned number) {
    if (owner != 0)
      calls.push_back({number, owner});
    else
      bus.push_back({Message::Kind::Answer, number, std::nullopt, false, 0});
  };

  // The opening call, answered at once (openGnomeIdleMonitor waits for it).
  watches[nextId] = 0;
  probe.answered(probe.asked(), nextId++);

  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    switch (b % 7) {
      case 0: {  // a tick
        const bool input = probe.takeInput();
        require(input == firedSinceTick, "a tick reports input exactly when a watch fired");
        firedSinceTick = false;
        if (probe.wantsWatch()) ask(probe.asked());
        break;
      }
      case 1:  // the compositor takes the oldest call: a new watch, or an error
        if (!calls.empty()) {
          const Call c = calls.front();
          calls.pop_front();
          if (b & 0x80) {
            bus.push_back({Message::Kind::Answer, c.number, std::nullopt, false, c.owner});
          } else {
            watches[nextId] = c.number;
            bus.push_back({Message::Kind::Answer, c.number, nextId++, false, c.owner});
          }
        }
        break;
      case 2:  // input at the compositor: every watch fires once and is gone
      {
        // in an order of the compositor's own
        std::vector<Message> fires;
        for (const auto& [id, call] : watches)
          fires.push_back({Message::Kind::Fired, call, id, false, owner});
        if (b & 0x80) std::reverse(fires.begin(), fires.end());
        bus.insert(bus.end(), fires.begin(), fires.end());
      }
        watches.clear();
        break;
      case 3:
      case 4:  // the next message arrives; with 4 a signal may overtake the answers before it (Qt
               // hands a call's answer to its watcher later than it delivers a signal)
        if (!bus.empty()) {
          auto next = bus.begin();
          if (b % 7 == 4)
            for (auto it = bus.begin(); it != bus.end() && it->kind != Message::Kind::OwnerChanged; ++it)
              if (it->kind == Message::Kind::Fired) {
                next = it;
                break;
              }
          const Message m = *next;
          bus.erase(next);
          if (m.kind == Message::Kind::Answer) {
            const std::uint32_t before = probe.armedWatch();
            probe.answered(m.call, m.id);
            if (probe.armedWatch() != before) armedFrom = m.owner;
          } else if (m.kind == Message::Kind::Fired) {
            probe.fired(*m.id);
            firedSinceTick = true;
          } else {
            probe.ownerChanged(m.present);
            ++probeGeneration;
            if (probe.wantsWatch()) ask(probe.asked());
          }
        }
        break;
      case 5:  // the compositor ends; its calls fail, its watches are gone
        if (owner != 0) {
          for (const Call& c : calls)
            bus.push_back({Message::Kind::Answer, c.number, std::nullopt, false, owner});
          calls.clear();
          watches.clear();
          bus.push_back({Message::Kind::OwnerChanged, 0, std::nullopt, false, owner});
          owner = 0;
        }
        break;
      case 6:  // a new compositor takes the name; its ids start again
        if (owner == 0) {
          owner = ++compositors;
          nextId = 1 + (b >> 6);
          bus.push_back({Message::Kind::OwnerChanged, 0, std::nullopt, true, owner});
        }
        break;
    }

    // Never two watches at once that the probe counts on: alive at the compositor, asked for, or
    // answered on the way. A call the probe sent just before it heard of a restart may land at the
    // new compositor as a second watch; its answer is ignored, and it fires once and is gone.
    std::set<std::uint32_t> ours;
    for (const auto& [id, call] : watches)
      if (call == probeGeneration) ours.insert(id);
    for (const Message& m : bus)
      if (m.kind == Message::Kind::Answer && m.id && m.owner == owner && m.call == probeGeneration)
        ours.insert(*m.id);
    std::size_t asking = 0;
    for (const Call& c : calls)
      if (c.number == probeGeneration) ++asking;
    require(ours.size() + asking <= 1, "at most one watch alive or asked for");
    // The watch taken as armed is alive at the compositor it came from, or its firing is on its
    // way; a watch of a compositor that has gone is never taken as armed once the probe knows.
    if (const std::uint32_t armed = probe.armedWatch(); armed != 0) {
      bool known = armedFrom == owner && watches.count(armed) > 0;
      bool ownerNews = false;
      for (const Message& m : bus) {
        if (m.kind == Message::Kind::Fired && m.id == armed && m.owner == armedFrom) known = true;
        if (m.kind == Message::Kind::OwnerChanged) ownerNews = true;
      }
      require(known || ownerNews, "the armed watch is one the compositor has");
    }
  }
  return 0;
}
