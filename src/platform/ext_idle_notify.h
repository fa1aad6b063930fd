#pragma once
// The ext_idle_notifier_v1 backend (opened by src/session/session_activity.h): an idle notification on a
// Wayland connection of its own. This header adds what tests, benchmarks and the start-up choose themselves.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "shared/probes.h"
#include "shared/session.h"

namespace brv {

// Idle timeout asked of the compositor: the recorder's tick interval. With it, input between two
// ticks either keeps the notification from being idle at the later tick or, when it came while the
// notification was idle, shows as a `resumed` event; and "not idle" at a tick means input within
// the last interval, so no input is counted twice (apart from timer jitter).
inline constexpr std::uint32_t kExtIdleTimeoutMs = 3000;

// The highest version of ext_idle_notifier_v1 this backend knows. Version 2 has
// get_input_idle_notification, which follows input only; version 1's notification stays "not idle"
// while any program inhibits idle (a video, a presentation).
inline constexpr std::uint32_t kExtIdleNotifierVersion = 2;

// How long opening waits for the compositor's answers by default. A compositor that does not
// answer in that time is taken as absent instead of holding up the start.
inline constexpr std::chrono::milliseconds kExtIdleAnswerWithin{2000};

// After the connection broke (the compositor ended or restarted), a new connection is tried at
// most this often.
inline constexpr std::chrono::milliseconds kExtIdleReconnectEvery{60000};

// A new notification starts out "not idle" before the compositor's timer has run even once. Until
// it has existed for longer than its timeout plus this margin (a slow compositor's delay in taking
// the request and sending `idled`), "not idle" alone is not taken as input; `resumed` always is.
inline constexpr std::chrono::milliseconds kExtIdleStartMargin{2000};

struct ExtIdleOptions {
  std::chrono::milliseconds answerWithin = kExtIdleAnswerWithin;
  std::chrono::milliseconds reconnectEvery = kExtIdleReconnectEvery;
  // The clock of the start period and of reconnecting; tests pass their own.
  std::function<std::chrono::steady_clock::time_point()> now = [] {
    return std::chrono::steady_clock::now();
  };
};

class ExtIdleProbe : public ActivityProbe {
 public:
  // The version of ext_idle_notifier_v1 in use on the current connection; 0 while there is none.
  virtual std::uint32_t notifierVersion() const = 0;
  // What the session records through this backend: with version 1 a program that keeps the screen
  // awake can hold the notification "not idle", which then counts as input.
  InputRecording recording() const {
    return notifierVersion() == 1 ? InputRecording::AnyInputKeptAwake : InputRecording::AnyInput;
  }
};

// Connects to the display wl_display_connect(nullptr) chooses (WAYLAND_SOCKET, else WAYLAND_DISPLAY
// in XDG_RUNTIME_DIR or as an absolute path, else wayland-0), binds the first wl_seat and
// ext_idle_notifier_v1 at the highest version both sides know, and asks for an idle notification on
// that seat (get_input_idle_notification from version 2 on, else get_idle_notification). Null when
// there is no display, the compositor lacks the protocol or a seat, or does not answer within
// `answerWithin`.
//
// inputSinceLastCall() is true when the notification resumed since the previous call, or is not
// idle now and has existed for longer than its timeout plus kExtIdleStartMargin. Each call reads
// what the compositor sent without waiting. While the connection is broken every call is false; a
// call at least `reconnectEvery` after the break (or after the previous attempt) starts a new
// connection without waiting for the compositor, and later calls complete it from its answers.
std::unique_ptr<ExtIdleProbe> openExtIdleNotifier(const ExtIdleOptions& options);
std::unique_ptr<ExtIdleProbe> openExtIdleNotifier(std::chrono::milliseconds answerWithin);
// The same with the default options.
std::unique_ptr<ActivityProbe> openExtIdleNotifier();

}  // namespace brv
