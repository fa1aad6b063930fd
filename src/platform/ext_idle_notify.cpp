#include "platform/ext_idle_notify.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ext-idle-notify-v1-client-protocol.h"

namespace brv {
namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;

// One connection to the compositor and the notification on it. The handshake (globals, then the
// notification) advances from the compositor's answers, so it can run inside a blocking wait at
// start or spread over ticks that never wait.
class Connection {
 public:
  enum class Phase {
    Globals,       // waiting for the registry's globals
    Notification,  // the notification was asked for; waiting for the compositor to take it
    Ready,
    Unusable,  // the compositor lacks the notifier or a seat
  };

  // Null when no compositor accepts the connection (no socket, nobody listening). Sends nothing yet.
  static std::unique_ptr<Connection> begin(const std::function<TimePoint()>& now) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return nullptr;
    return std::unique_ptr<Connection>(new Connection(display, now));
  }
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Sends what is queued, waits up to `timeoutMs` (0: not at all) for data from the compositor,
  // reads and dispatches what has arrived, and sends what the handshake asked for in response.
  // False when the connection is broken.
  bool pump(int timeoutMs);

  Phase phase() const { return phase_; }
  std::uint32_t version() const { return version_; }

  // True when the notification resumed since the previous call, or is not idle now and has
  // existed long enough for its "not idle" to mean input (kExtIdleStartMargin).
  bool takeInput(TimePoint now) {
    const auto trustedAfter = std::chrono::milliseconds(kExtIdleTimeoutMs) + kExtIdleStartMargin;
    const bool input = resumed_ || (!idle_ && now - createdAt_ > trustedAfter);
    resumed_ = false;
    return input;
  }

 private:
  Connection(wl_display* display, const std::function<TimePoint()>& now);
  bool exchange(int timeoutMs);
  void sync();

  static void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static void onIdled(void* data, ext_idle_notification_v1*);
  static void onResumed(void* data, ext_idle_notification_v1*);
  static void onSyncDone(void* data, wl_callback* callback, std::uint32_t);

  static constexpr wl_registry_listener kRegistryListener{&onGlobal, &onGlobalRemove};
  static constexpr ext_idle_notification_v1_listener kNotificationListener{&onIdled, &onResumed};
  static constexpr wl_callback_listener kSyncListener{&onSyncDone};

  wl_display* display_;
  const std::function<TimePoint()>& now_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  std::uint32_t version_ = 0;
  ext_idle_notification_v1* notification_ = nullptr;
  wl_callback* sync_ = nullptr;  // the handshake's pending round trip
  Phase phase_ = Phase::Globals;
  TimePoint createdAt_{};
  bool idle_ = false;     // a notification starts out not idle
  bool resumed_ = false;  // a `resumed` event arrived since the previous takeInput
};

Connection::Connection(wl_display* display, const std::function<TimePoint()>& now)
    : display_(display), now_(now) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  sync();
}

Connection::~Connection() {
  // On a broken connection these requests are dropped; the proxies are freed all the same.
  if (sync_ != nullptr) wl_callback_destroy(sync_);
  if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
  if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);  // version 1 has no release request
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void Connection::sync() {
  sync_ = wl_display_sync(display_);
  wl_callback_add_listener(sync_, &kSyncListener, this);
}

bool Connection::pump(int timeoutMs) {
  if (!exchange(timeoutMs)) return false;
  // A handshake step answered just now sent its next request: on its way at once, so the answer
  // can be there by the next call.
  return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

bool Connection::exchange(int timeoutMs) {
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

void Connection::onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                          std::uint32_t version) {
  auto* self = static_cast<Connection*>(data);
  if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && self->notifier_ == nullptr) {
    self->version_ = std::min(version, kExtIdleNotifierVersion);
    self->notifier_ = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, self->version_));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    // The first seat: a desktop session has one.
    self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void Connection::onIdled(void* data, ext_idle_notification_v1*) {
  static_cast<Connection*>(data)->idle_ = true;
}

void Connection::onResumed(void* data, ext_idle_notification_v1*) {
  auto* self = static_cast<Connection*>(data);
  self->idle_ = false;
  self->resumed_ = true;
}

void Connection::onSyncDone(void* data, wl_callback* callback, std::uint32_t) {
  auto* self = static_cast<Connection*>(data);
  wl_callback_destroy(callback);
  self->sync_ = nullptr;
  if (self->phase_ == Phase::Globals) {
    if (self->notifier_ == nullptr || self->seat_ == nullptr) {
      self->phase_ = Phase::Unusable;
      return;
    }
    // From version 2 on the notification follows input alone: idle inhibitors (a video, a
    // presentation) do not hold it "not idle".
    self->notification_ =
        self->version_ >= EXT_IDLE_NOTIFIER_V1_GET_INPUT_IDLE_NOTIFICATION_SINCE_VERSION
            ? ext_idle_notifier_v1_get_input_idle_notification(self->notifier_, kExtIdleTimeoutMs,
                                                               self->seat_)
            : ext_idle_notifier_v1_get_idle_notification(self->notifier_, kExtIdleTimeoutMs, self->seat_);
    ext_idle_notification_v1_add_listener(self->notification_, &kNotificationListener, self);
    self->createdAt_ = self->now_();
    self->phase_ = Phase::Notification;
    // The second round trip shows that the compositor took the notification.
    self->sync();
  } else if (self->phase_ == Phase::Notification) {
    self->phase_ = Phase::Ready;
  }
}

class ExtIdleNotifier final : public ExtIdleProbe {
 public:
  explicit ExtIdleNotifier(const ExtIdleOptions& options) : options_(options) {}

  // Connects and completes the handshake, waiting at most `answerWithin`.
  bool open();

  bool inputSinceLastCall() override;
  std::uint32_t notifierVersion() const override {
    return connection_ && connection_->phase() == Connection::Phase::Ready ? connection_->version() : 0;
  }

 private:
  ExtIdleOptions options_;
  std::unique_ptr<Connection> connection_;
  TimePoint nextAttempt_{};  // no new connection before this
};

bool ExtIdleNotifier::open() {
  const TimePoint deadline = SteadyClock::now() + options_.answerWithin;
  connection_ = Connection::begin(options_.now);
  if (!connection_) return false;
  while (connection_->phase() == Connection::Phase::Globals ||
         connection_->phase() == Connection::Phase::Notification) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0 || !connection_->pump(static_cast<int>(left.count()))) return false;
  }
  return connection_->phase() == Connection::Phase::Ready;
}

bool ExtIdleNotifier::inputSinceLastCall() {
  const TimePoint now = options_.now();
  // A new connection whose handshake the compositor has not answered within an interval (hung, or
  // not yet up) is given up for a fresh attempt.
  if (connection_ && connection_->phase() != Connection::Phase::Ready && now >= nextAttempt_) {
    connection_.reset();
  }
  if (!connection_) {
    if (now < nextAttempt_) return false;
    nextAttempt_ = now + options_.reconnectEvery;
    // Without a socket this fails at once (connect: ENOENT or ECONNREFUSED); it never waits.
    connection_ = Connection::begin(options_.now);
    if (!connection_) return false;
  }
  if (!connection_->pump(0) || connection_->phase() == Connection::Phase::Unusable) {
    // The last state was perhaps "not idle", which must not outlive the connection. A connection
    // lost during its handshake keeps the time its attempt set for the next one.
    if (connection_->phase() == Connection::Phase::Ready) nextAttempt_ = now + options_.reconnectEvery;
    connection_.reset();
    return false;
  }
  if (connection_->phase() != Connection::Phase::Ready) return false;
  return connection_->takeInput(now);
}

}  // namespace

std::unique_ptr<ExtIdleProbe> openExtIdleNotifier(const ExtIdleOptions& options) {
  auto probe = std::make_unique<ExtIdleNotifier>(options);
  if (!probe->open()) return nullptr;
  return probe;
}

std::unique_ptr<ExtIdleProbe> openExtIdleNotifier(std::chrono::milliseconds answerWithin) {
  ExtIdleOptions options;
  options.answerWithin = answerWithin;
  return openExtIdleNotifier(options);
}

std::unique_ptr<ActivityProbe> openExtIdleNotifier() {
  return openExtIdleNotifier(ExtIdleOptions{});
}

}  // namespace brv
