#pragma once
// A Wayland compositor for tests of the ext_idle_notifier_v1 backend: it offers wl_seat and
// ext_idle_notifier_v1 (version 1 or 2) on a socket of its own and sends `idled` and `resumed` when
// told to, holding to the protocol: `idled` only to a notification that is not idle, `resumed` only
// to one that is, and while an idle inhibitor is held no `idled` to notifications made by
// get_idle_notification (those by get_input_idle_notification ignore inhibitors). Its event loop
// runs in a thread of its own; every call below returns once the compositor has done it and
// written what it sent to the clients' sockets.

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct wl_client;
struct wl_display;
struct wl_event_loop;
struct wl_event_source;
struct wl_resource;

namespace brv::fake {

struct CompositorGlobals {
  bool seat = true;
  bool idleNotifier = true;
  std::uint32_t notifierVersion = 2;  // the version of ext_idle_notifier_v1 offered
};

class FakeCompositor {
 public:
  // Listens on `directory`/`socketName` (the directory must exist).
  FakeCompositor(const std::string& directory, const std::string& socketName, CompositorGlobals globals = {});
  ~FakeCompositor();
  FakeCompositor(const FakeCompositor&) = delete;
  FakeCompositor& operator=(const FakeCompositor&) = delete;

  // The timeouts (ms) of the idle notifications clients hold now.
  std::vector<std::uint32_t> notificationTimeouts();

  // The seat's idle timer ran out: `idled` to every notification not idle now, except, while an
  // inhibitor is held, to those that obey inhibitors.
  void sendIdled();
  // Input: `resumed` to every idle notification.
  void sendResumed();
  // A program holds (true) or releases an idle inhibitor. Taking one sends `resumed` to the idle
  // notifications that obey inhibitors, as wlroots does.
  void setInhibited(bool inhibited);

  // The compositor ends: every client's connection is closed and the socket removed.
  void stop();

 private:
  void run(std::function<void()> task);
  static int onWake(int fd, std::uint32_t mask, void* data);
  static void bindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void bindNotifier(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void getIdleNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                  std::uint32_t timeout, wl_resource* seat);
  static void getInputIdleNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                       std::uint32_t timeout, wl_resource* seat);
  void addNotification(wl_client* client, wl_resource* notifier, std::uint32_t id, std::uint32_t timeout,
                       bool obeysInhibitors);
  static void destroyNotification(wl_resource* resource);

  wl_display* display_ = nullptr;
  wl_event_loop* loop_ = nullptr;
  std::string socketPath_;
  int wakeFd_ = -1;
  wl_event_source* wake_ = nullptr;
  bool running_ = true;  // read and written in the compositor's thread only
  std::mutex mutex_;
  std::vector<std::packaged_task<void()>> tasks_;
  struct Notification {
    wl_resource* resource;
    std::uint32_t timeout;
    bool obeysInhibitors;
    bool idle;
  };
  std::vector<Notification> notifications_;  // compositor thread only
  bool inhibited_ = false;                   // compositor thread only
  std::thread thread_;
};

}  // namespace brv::fake
