// The ext_idle_notifier_v1 backend fed any bytes as its compositor's messages. No compositor runs:
// the backend's connection is one end of a socket pair handed over as WAYLAND_SOCKET, and the input
// is written into the other end as the compositor would write its events, so the real client
// library decodes them and the backend's handlers run on whatever it makes of them.
//
// Input: two bytes (little endian) give how many of the following bytes are there before the
// backend opens (the registry's globals and the answers of its handshake); the rest comes after
// the first tick (idled, resumed, or anything else). Then the compositor hangs up.
//
// What must hold: an opened backend reports a version it knows (1 or 2) and the recording that
// goes with it; no call waits for the compositor (each returns at once whatever arrived); once the
// compositor has hung up no input is reported and no version is claimed; a reconnection attempt
// without a compositor fails at once.

#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_checks.h"
#include "platform/ext_idle_notify.h"

namespace {

using brv::fuzz::require;
using Clock = std::chrono::steady_clock;

Clock::time_point gNow;

void quiet(const char*, va_list) {}

void writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return;  // the backend hung up first: the rest is not read anyway
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// One tick of the backend; it must not wait for the compositor.
bool tick(brv::ExtIdleProbe& probe) {
  const auto start = Clock::now();
  const bool input = probe.inputSinceLastCall();
  require(Clock::now() - start < std::chrono::milliseconds(500), "a tick never waits for the compositor");
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wl_log_set_handler_client(quiet);
  // A reconnection finds no compositor: an empty runtime folder and a display name nobody has.
  char dir[] = "/tmp/brv-fuzz-wayland.XXXXXX";
  if (!::mkdtemp(dir)) std::abort();
  static std::string runtime = dir;
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("WAYLAND_DISPLAY", "brv-fuzz-niemand", 1);
  std::atexit([] { ::rmdir(runtime.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t before = static_cast<std::size_t>(data[0] | data[1] << 8);
  data += 2;
  size -= 2;
  if (before > size) before = size;

  int sv[2];
  require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) == 0, "a socket pair");
  // The backend's end; wl_display_connect takes it over and unsets the variable.
  setenv("WAYLAND_SOCKET", std::to_string(sv[0]).c_str(), 1);
  writeAll(sv[1], data, before);

  gNow = Clock::time_point{} + std::chrono::hours(1);
  brv::ExtIdleOptions options;
  options.answerWithin = std::chrono::milliseconds(10);
  options.reconnectEvery = std::chrono::seconds(60);
  options.now = [] { return gNow; };
  std::unique_ptr<brv::ExtIdleProbe> probe = brv::openExtIdleNotifier(options);
  unsetenv("WAYLAND_SOCKET");
  if (!probe) {
    ::close(sv[1]);
    return 0;
  }
  const std::uint32_t version = probe->notifierVersion();
  require(version == 1 || version == 2, "an opened backend uses a version it knows");
  require(probe->recording() ==
              (version == 1 ? brv::InputRecording::AnyInputKeptAwake : brv::InputRecording::AnyInput),
          "the recording follows the version");

  gNow += std::chrono::seconds(1);
  tick(*probe);
  writeAll(sv[1], data + before, size - before);
  gNow += std::chrono::seconds(9);
  tick(*probe);
  gNow += std::chrono::seconds(3);
  tick(*probe);

  // The compositor hangs up: from the next tick on nothing is reported and no version claimed.
  ::close(sv[1]);
  gNow += std::chrono::seconds(3);
  require(!tick(*probe), "no input from a compositor that has gone");
  require(probe->notifierVersion() == 0, "no version without a connection");
  gNow += std::chrono::seconds(61);
  require(!tick(*probe), "no input while no compositor is there");
  require(probe->notifierVersion() == 0, "no version while no compositor is there");
  return 0;
}
