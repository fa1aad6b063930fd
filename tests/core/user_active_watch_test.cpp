// The GNOME idle probe's bookkeeping of its one-shot watches, without D-Bus.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/user_active_watch.h"

namespace brv {
namespace {

// A call sent just before the probe heard of a compositor restart lands at the new compositor as a
// watch of its own (stray); its firing and the one of the probe's own watch can both come before
// the answer that names the own watch, in either order. That watch is used up: the probe must ask
// for a new one instead of waiting on it for ever.
TEST(UserActiveWatch, AWatchThatFiredBeforeItsAnswerIsNeverTakenAsArmed) {
  constexpr std::uint32_t own = 7, stray = 6;
  const std::vector<std::vector<std::uint32_t>> orders = {{own}, {own, stray}, {stray, own}};
  for (const auto& firings : orders) {
    UserActiveWatch w;
    w.ownerChanged(true);
    const unsigned call = w.asked();
    for (std::uint32_t id : firings) w.fired(id);
    w.answered(call, own);
    EXPECT_EQ(w.armedWatch(), 0u) << firings.size() << " firings, first " << firings.front();
    EXPECT_TRUE(w.takeInput());
    EXPECT_TRUE(w.wantsWatch());
  }
}

TEST(UserActiveWatch, AnAnswerFromAnOwnerThatHasGoneIsIgnored) {
  UserActiveWatch w;
  const unsigned call = w.asked();
  w.ownerChanged(false);
  EXPECT_FALSE(w.wantsWatch());  // nothing is asked of a name without an owner
  w.ownerChanged(true);
  w.answered(call, 1);
  EXPECT_EQ(w.armedWatch(), 0u);
  ASSERT_TRUE(w.wantsWatch());
  w.answered(w.asked(), 1);
  EXPECT_EQ(w.armedWatch(), 1u);
  EXPECT_FALSE(w.takeInput());
  w.fired(1);
  EXPECT_TRUE(w.takeInput());
  EXPECT_TRUE(w.wantsWatch());
}

}  // namespace
}  // namespace brv
