#pragma once
// Desktop notifications through the freedesktop notification service: the method Notify of
// org.freedesktop.Notifications on the session bus, which every desktop's notification daemon
// (GNOME Shell, Plasma, dunst, xfce4-notifyd, ...) offers.

#include <QString>
#include <functional>

namespace brv {

// How long an answer may take before the notification counts as not delivered. A daemon the bus
// starts on demand answers well within it.
inline constexpr int kNotifyTimeoutMs = 10000;

// Sends one notification ("Brenvolat", the program's icon, `summary` and `body`) and returns at
// once: the call goes out without waiting and its answer comes through the event loop. Where no
// service takes it (no session bus, no owner of the name that the bus can start, an error, no answer
// within kNotifyTimeoutMs), `undelivered` is called from the event loop, so the caller can tell the
// user another way. Needs the Qt application object.
void sendDesktopNotification(const QString& summary, const QString& body, std::function<void()> undelivered);

}  // namespace brv
