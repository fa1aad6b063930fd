#pragma once
// A Wayland compositor for tests of the ext_idle_notifier_v1 backend: it offers wl_seat and
// ext_idle_notifier_v1 on a socket of its own and sends `idled` and `resumed` when told to. Its
// event loop runs in a thread of its own; every call below returns once the compositor has done it
// and written what it sent to the clients' sockets.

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

  // To every notification.
  void sendIdled();
  void sendResumed();

  // The compositor ends: every client's connection is closed and the socket removed.
  void stop();

 private:
  void run(std::function<void()> task);
  static int onWake(int fd, std::uint32_t mask, void* data);
  static void bindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void bindNotifier(wl_client* client, void* data, std::uint32_t version, std::uint32_t id);
  static void getIdleNotification(wl_client* client, wl_resource* notifier, std::uint32_t id,
                                  std::uint32_t timeout, wl_resource* seat);
  static void destroyNotification(wl_resource* resource);

  wl_display* display_ = nullptr;
  wl_event_loop* loop_ = nullptr;
  std::string socketPath_;
  int wakeFd_ = -1;
  wl_event_source* wake_ = nullptr;
  bool running_ = true;  // read and written in the compositor's thread only
  std::mutex mutex_;
  std::vector<std::packaged_task<void()>> tasks_;
  std::vector<wl_resource*> notifications_;  // compositor thread only
  std::vector<std::uint32_t> timeouts_;      // of notifications_, in the same order
  std::thread thread_;
};

}  // namespace brv::fake
