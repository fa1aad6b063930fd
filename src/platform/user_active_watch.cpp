#include "platform/user_active_watch.h"

namespace brv {

void UserActiveWatch::answered(unsigned call, std::optional<std::uint32_t> id) {
  if (call != generation_) return;  // asked of an owner that has gone since
  pending_ = false;
  if (!id) return;
  // A watch that fired before its id came back is already used up.
  if (*id != firedBeforeReply_) armed_ = *id;
  firedBeforeReply_ = 0;
}

void UserActiveWatch::fired(std::uint32_t id) {
  fired_ = true;
  if (id == armed_)
    armed_ = 0;
  else
    firedBeforeReply_ = id;  // the answer to the pending AddUserActiveWatch is still on its way
}

void UserActiveWatch::ownerChanged(bool present) {
  armed_ = 0;
  firedBeforeReply_ = 0;
  ++generation_;
  pending_ = false;
  present_ = present;
}

}  // namespace brv
