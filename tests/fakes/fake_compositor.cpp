#include "fakes/fake_compositor.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "ext-idle-notify-v1-server-protocol.h"

namespace brv::fake {
namespace {

void destroyRequest(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}

const struct ext_idle_notification_v1_interface kNotificationImpl = {&destroyRequest};

int listeningSocket(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) throw std::runtime_error("socket path too long: " + path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
    close(fd);
    throw std::runtime_error("cannot listen on " + path);
  }
  return fd;
}

}  // namespace

FakeCompositor::FakeCompositor(const std::string& directory, const std::string& socketName,
                               CompositorGlobals globals)
    : socketPath_(directory + "/" + socketName) {
  const int listener = listeningSocket(socketPath_);
  display_ = wl_display_create();
  loop_ = wl_display_get_event_loop(display_);
  if (wl_display_add_socket_fd(display_, listener) != 0) {
    wl_display_destroy(display_);
    close(listener);
    throw std::runtime_error("wl_display_add_socket_fd");
  }
  if (globals.seat) wl_global_create(display_, &wl_seat_interface, 1, this, &bindSeat);
  if (globals.idleNotifier)
    wl_global_create(display_, &ext_idle_notifier_v1_interface, static_cast<int>(globals.notifierVersion),
                     this, &bindNotifier);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  wake_ = wl_event_loop_add_fd(loop_, wakeFd_, WL_EVENT_READABLE, &onWake, this);
  thread_ = std::thread([this] {
    while (running_) {
      wl_event_loop_dispatch(loop_, -1);
      wl_display_flush_clients(display_);
    }
    wl_display_destroy_clients(display_);
  });
}

FakeCompositor::~FakeCompositor() {
  stop();
  wl_event_source_remove(wake_);
  wl_display_destroy(display_);
  close(wakeFd_);
}

void FakeCompositor::run(std::function<void()> task) {
  if (!thread_.joinable()) throw std::logic_error("the compositor has stopped");
  std::packaged_task<void()> wrapped([this, task = std::move(task)] {
    task();
    wl_display_flush_clients(display_);
  });
  std::future<void> done = wrapped.get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(wrapped));
  }
  const std::uint64_t one = 1;
  if (write(wakeFd_, &one, sizeof one) != sizeof one) throw std::runtime_error("eventfd write");
  done.get();
}

int FakeCompositor::onWake(int fd, std::uint32_t, void* data) {
  auto* self = static_cast<FakeCompositor*>(data);
  std::uint64_t count;
  if (read(fd, &count, sizeof count) < 0) return 0;
  std::vector<std::packaged_task<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(self->mutex_);
    tasks.swap(self->tasks_);
  }
  for (auto& task : tasks) task();
  return 0;
}

std::vector<std::uint32_t> FakeCompositor::notificationTimeouts() {
  std::vector<std::uint32_t> result;
  run([&] {
    for (const Notification& n : notifications_) result.push_back(n.timeout);
  });
  return result;
}

void FakeCompositor::sendIdled() {
  run([this] {
    for (Notification& n : notifications_) {
      if (n.idle || (inhibited_ && n.obeysInhibitors)) continue;
      ext_idle_notification_v1_send_idled(n.resource);
      n.idle = true;
    }
  });
}

void FakeCompositor::sendResumed() {
  run([this] {
    for (Notification& n : notifications_) {
      if (!n.idle) continue;
      ext_idle_notification_v1_send_resumed(n.resource);
      n.idle = false;
    }
  });
}

void FakeCompositor::setInhibited(bool inhibited) {
  run([this, inhibited] {
    inhibited_ = inhibited;
    if (!inhibited) return;
    for (Notification& n : notifications_) {
      if (!n.idle || !n.obeysInhibitors) continue;
      ext_idle_notification_v1_send_resumed(n.resource);
      n.idle = false;
    }
  });
}

void FakeCompositor::stop() {
  if (!thread_.joinable()) return;
  run([this] { running_ = false; });
  thread_.join();
  unlink(socketPath_.c_str());
}

void FakeCompositor::bindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
  wl_resource* seat = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
  // A seat without devices; clients here ask for none.
  wl_resource_set_implementation(seat, nullptr, nullptr, nullptr);
  wl_seat_send_capabilities(seat, 0);
}

void FakeCompositor::bindNotifier(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
  static const struct ext_idle_notifier_v1_interface impl = {&destroyRequest, &getIdleNotification,
                                                             &getInputIdleNotification};
  wl_resource* notifier =
      wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(notifier, &impl, data, nullptr);
}

void FakeCompositor::getIdleNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                         std::uint32_t timeout, wl_resource* /*seat*/) {
  static_cast<FakeCompositor*>(wl_resource_get_user_data(notifier))
      ->addNotification(client, notifier, id, timeout, true);
}

void FakeCompositor::getInputIdleNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                              std::uint32_t timeout, wl_resource* /*seat*/) {
  static_cast<FakeCompositor*>(wl_resource_get_user_data(notifier))
      ->addNotification(client, notifier, id, timeout, false);
}

void FakeCompositor::addNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                     std::uint32_t timeout, bool obeysInhibitors) {
  wl_resource* notification =
      wl_resource_create(client, &ext_idle_notification_v1_interface, wl_resource_get_version(notifier), id);
  wl_resource_set_implementation(notification, &kNotificationImpl, this, &destroyNotification);
  notifications_.push_back({notification, timeout, obeysInhibitors, false});
}

void FakeCompositor::destroyNotification(wl_resource* resource) {
  auto* self = static_cast<FakeCompositor*>(wl_resource_get_user_data(resource));
  const auto at = std::find_if(self->notifications_.begin(), self->notifications_.end(),
                               [resource](const Notification& n) { return n.resource == resource; });
  if (at != self->notifications_.end()) self->notifications_.erase(at);
}

}  // namespace brv::fake
