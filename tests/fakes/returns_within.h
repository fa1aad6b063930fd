#pragma once
// Tests of readers that must not wait on a FIFO: the reader runs on a thread of its own, and a
// reader that hangs past the limit is released by opening the FIFO's writing end, so a regression
// fails the test instead of hanging it.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace brv::fake {

// Runs `call` and says whether it returned within `seconds`; after that, `fifo` is opened for
// writing (and closed) until the call has returned.
inline bool returnsWithin(double seconds, const std::string& fifo, const std::function<void()>& call) {
  std::promise<void> done;
  std::future<void> returned = done.get_future();
  std::thread reader([&] {
    call();
    done.set_value();
  });
  const bool inTime = returned.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
  while (returned.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  reader.join();
  return inTime;
}

}  // namespace brv::fake
