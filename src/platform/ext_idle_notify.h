#pragma once
// The ext_idle_notifier_v1 backend (session_activity.h): an idle notification on a Wayland
// connection of its own. This header adds what tests and benchmarks choose themselves.

#include <chrono>
#include <cstdint>
#include <memory>

#include "shared/probes.h"

namespace brv {

// Idle timeout asked of the compositor: the recorder's tick interval. With it, input between two
// ticks either keeps the notification from being idle at the later tick or, when it came while the
// notification was idle, shows as a `resumed` event; and "not idle" at a tick means input within
// the last interval, so no input is counted twice (apart from timer jitter).
inline constexpr std::uint32_t kExtIdleTimeoutMs = 3000;

// How long opening waits for the compositor's answers by default. A compositor that does not
// answer in that time is taken as absent instead of holding up the start.
inline constexpr std::chrono::milliseconds kExtIdleAnswerWithin{2000};

// Connects to the display wl_display_connect(nullptr) chooses (WAYLAND_SOCKET, else WAYLAND_DISPLAY
// in XDG_RUNTIME_DIR or as an absolute path, else wayland-0), binds the first wl_seat and
// ext_idle_notifier_v1 and asks for an idle notification on that seat. Null when there is no
// display, the compositor lacks the protocol or a seat, or does not answer within `answerWithin`.
//
// inputSinceLastCall() is true when the notification resumed since the previous call or is not
// idle now. Each call reads what the compositor sent without waiting. Once the connection breaks
// (the compositor ended or closed it) every call is false.
std::unique_ptr<ActivityProbe> openExtIdleNotifier(std::chrono::milliseconds answerWithin);
// The same with the default wait, kExtIdleAnswerWithin.
std::unique_ptr<ActivityProbe> openExtIdleNotifier();

}  // namespace brv
