#include "platform/ext_idle_notify.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"

namespace brv {
namespace {

using SteadyClock = std::chrono::steady_clock;

class ExtIdleNotifier final : public ActivityProbe {
 public:
  explicit ExtIdleNotifier(wl_display* display) : display_(display) {}
  ~ExtIdleNotifier() override;
  ExtIdleNotifier(const ExtIdleNotifier&) = delete;
  ExtIdleNotifier& operator=(const ExtIdleNotifier&) = delete;

  // Binds the globals and creates the notification; false when any of it is missing.
  bool start(std::chrono::milliseconds answerWithin);

  bool inputSinceLastCall() override;

 private:
  // Sends what is queued, waits up to `timeoutMs` (0: not at all) for data from the compositor,
  // reads what has arrived and dispatches it. False when the connection is broken.
  bool exchange(int timeoutMs);
  // Waits until the compositor has handled every request sent so far, at most until `deadline`.
  bool roundtrip(SteadyClock::time_point deadline);

  static void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static void onIdled(void* data, ext_idle_notification_v1*);
  static void onResumed(void* data, ext_idle_notification_v1*);
  static void onSyncDone(void* data, wl_callback*, std::uint32_t);

  static constexpr wl_registry_listener kRegistryListener{&onGlobal, &onGlobalRemove};
  static constexpr ext_idle_notification_v1_listener kNotificationListener{&onIdled, &onResumed};
  static constexpr wl_callback_listener kSyncListener{&onSyncDone};

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  bool idle_ = false;     // a notification starts out not idle
  bool resumed_ = false;  // a `resumed` event arrived since the previous call
  bool broken_ = false;
};

ExtIdleNotifier::~ExtIdleNotifier() {
  // On a broken connection these requests are dropped; the proxies are freed all the same.
  if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
  if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);  // version 1 has no release request
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

bool ExtIdleNotifier::start(std::chrono::milliseconds answerWithin) {
  const SteadyClock::time_point deadline = SteadyClock::now() + answerWithin;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  if (!roundtrip(deadline) || notifier_ == nullptr || seat_ == nullptr) return false;
  notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, kExtIdleTimeoutMs, seat_);
  ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
  // The second round trip shows that the compositor accepted the notification.
  return roundtrip(deadline);
}

bool ExtIdleNotifier::inputSinceLastCall() {
  if (broken_) return false;
  if (!exchange(0)) {
    broken_ = true;
    return false;
  }
  const bool input = resumed_ || !idle_;
  resumed_ = false;
  return input;
}

bool ExtIdleNotifier::exchange(int timeoutMs) {
  // Events read by an earlier call but not dispatched yet must go first, or prepare_read refuses.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  // A full socket buffer (EAGAIN) only delays the requests to the next call.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    return false;
  }
  pollfd pfd{wl_display_get_fd(display_), POLLIN, 0};
  int ready;
  do {
    ready = poll(&pfd, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready > 0) {
    // Also on POLLHUP/POLLERR: reading then fails and marks the display as broken.
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    wl_display_cancel_read(display_);
    if (ready < 0) return false;
  }
  return wl_display_dispatch_pending(display_) >= 0;
}

bool ExtIdleNotifier::roundtrip(SteadyClock::time_point deadline) {
  bool done = false;
  wl_callback* sync = wl_display_sync(display_);
  wl_callback_add_listener(sync, &kSyncListener, &done);
  bool ok = true;
  while (!done && ok) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) break;
    ok = exchange(static_cast<int>(left.count()));
  }
  wl_callback_destroy(sync);
  return done;
}

void ExtIdleNotifier::onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t /*version*/) {
  auto* self = static_cast<ExtIdleNotifier*>(data);
  if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && self->notifier_ == nullptr) {
    self->notifier_ = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    // The first seat: a desktop session has one.
    self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void ExtIdleNotifier::onIdled(void* data, ext_idle_notification_v1*) {
  static_cast<ExtIdleNotifier*>(data)->idle_ = true;
}

void ExtIdleNotifier::onResumed(void* data, ext_idle_notification_v1*) {
  auto* self = static_cast<ExtIdleNotifier*>(data);
  self->idle_ = false;
  self->resumed_ = true;
}

void ExtIdleNotifier::onSyncDone(void* data, wl_callback*, std::uint32_t) {
  *static_cast<bool*>(data) = true;
}

}  // namespace

std::unique_ptr<ActivityProbe> openExtIdleNotifier(std::chrono::milliseconds answerWithin) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  auto probe = std::make_unique<ExtIdleNotifier>(display);
  if (!probe->start(answerWithin)) return nullptr;
  return probe;
}

std::unique_ptr<ActivityProbe> openExtIdleNotifier() {
  return openExtIdleNotifier(kExtIdleAnswerWithin);
}

}  // namespace brv
