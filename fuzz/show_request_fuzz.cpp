// The second start's message as any bytes, arriving in pieces of any size, as the instance's end of
// the channel sees them: after each piece it looks at no more than the request's length plus one
// byte and decides.
//
// Input: pieces, each a length byte and that many bytes (the last one cut where the input ends).
//
// What must hold: the window is asked for only when the bytes received are exactly "show\n"; the
// instance waits only while what came is a beginning of it; anything else drops the peer at once,
// and a dropped peer stays dropped whatever it sends after.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/instance_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brv;
  using brv::fuzz::require;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string received;
  bool dropped = false;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t length = static_cast<std::uint8_t>(input[at]);
    const std::string_view piece = input.substr(at + 1, length);
    at += 1 + piece.size();
    received += piece;
    const std::string_view peeked =
        std::string_view(received).substr(0, std::min(received.size(), kShowRequest.size() + 1));
    const ShowRequestBytes kind = classifyShowRequest(peeked);
    if (dropped) {
      // Nothing more is read from a dropped peer; were it read, it would not make a request.
      require(kind == ShowRequestBytes::Other, "a dropped peer stays dropped");
      continue;
    }
    switch (kind) {
      case ShowRequestBytes::Request:
        require(received == kShowRequest, "the window is asked for only on exactly \"show\\n\"");
        return 0;  // the instance hangs up after the request
      case ShowRequestBytes::Incomplete:
        require(received.size() < kShowRequest.size() && kShowRequest.starts_with(received),
                "only a beginning of the request is waited for");
        break;
      case ShowRequestBytes::Other:
        require(received != kShowRequest && !kShowRequest.starts_with(received),
                "neither the request nor its beginning is dropped");
        dropped = true;
        break;
    }
  }
  return 0;
}
