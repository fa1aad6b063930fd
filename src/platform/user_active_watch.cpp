#include "platform/user_active_watch.h"

#include <algorithm>

namespace brv {

void UserActiveWatch::answered(unsigned call, std::optional<std::uint32_t> id) {
  if (call != generation_) return;  // asked of an owner that has gone since
  pending_ = false;
  if (!id) return;
  // A watch that fired before its id came back is already used up.
  if (std::find(firedUnarmed_.begin(), firedUnarmed_.end(), *id) == firedUnarmed_.end()) armed_ = *id;
  firedUnarmed_.clear();
}

void UserActiveWatch::fired(std::uint32_t id) {
  fired_ = true;
  if (id == armed_) {
    armed_ = 0;
    return;
  }
  // Bounded against a service that sends firings of watches it never announced; the oldest go
  // first, since a watch's answer follows its firing closely.
  if (firedUnarmed_.size() == kMaxFiredUnarmed) firedUnarmed_.erase(firedUnarmed_.begin());
  firedUnarmed_.push_back(id);
}

void UserActiveWatch::ownerChanged(bool present) {
  armed_ = 0;
  firedUnarmed_.clear();
  ++generation_;
  pending_ = false;
  present_ = present;
}

}  // namespace brv
