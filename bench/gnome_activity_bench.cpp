// Cost of the GNOME activity backend in a recorder tick, run inside a GNOME session (its session
// bus with the compositor's idle monitor and remote-desktop service), e.g. headless Mutter:
//   dbus-run-session -- mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024
//     --wayland-display=brv-bench -- ./build/bench/gnome_activity_bench
// (one command line).
// Without the idle monitor the program says so and measures nothing.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <cstdio>
#include <memory>

#include "platform/linux_platform.h"
#include "recorder/recorder.h"
#include "session/session_activity.h"
#include "tick_support.h"

namespace brv {
namespace {

using bench::NoFiles;

// Key presses through the compositor's remote-desktop service, on the program's own connection.
class RemoteKeys {
 public:
  bool open() {
    const QDBusMessage created = call(kRoot, kService, QStringLiteral("CreateSession"), {});
    if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty()) return false;
    session_ = qvariant_cast<QDBusObjectPath>(created.arguments().constFirst()).path();
    return call(session_, kSession, QStringLiteral("Start"), {}).type() == QDBusMessage::ReplyMessage;
  }
  void press() {
    call(session_, kSession, QStringLiteral("NotifyKeyboardKeycode"), {30u, true});
    call(session_, kSession, QStringLiteral("NotifyKeyboardKeycode"), {30u, false});
  }

 private:
  static QDBusMessage call(const QString& path, const QString& iface, const QString& method,
                           const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, path, iface, method);
    m.setArguments(args);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, 5000);
  }
  inline static const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
  inline static const QString kSession = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
  inline static const QString kRoot = QStringLiteral("/org/gnome/Mutter/RemoteDesktop");
  QString session_;
};

// A tick while nobody is at the machine: the probe only reads its flag, no D-Bus message.
void BM_GnomeActivityQuiet(benchmark::State& state, ActivityProbe* probe) {
  for (auto _ : state) benchmark::DoNotOptimize(probe->inputSinceLastCall());
}

// A whole tick without a write while nobody is at the machine: clock (fixed), routing tables,
// the GNOME probe, the state machine.
void BM_TickGnomeQuiet(benchmark::State& state, ActivityProbe* probe) {
  fake::FakeClock clock;
  bench::standStill(clock);
  NoKeys keys;
  NoPointer pointer;
  RouteConnectionProbe route;
  NoFiles files;
  Recorder recorder({clock, keys, pointer, route, probe}, files, "/prog/");
  recorder.tick();
  for (auto _ : state) recorder.tick();
}

// A tick after input: the program's side of one key press (outside the timing: the press through
// the remote-desktop service). Timed: the events that deliver the watch's signal, the tick that
// reports it and sends the new watch, and the new watch's answer.
void BM_GnomeActivityAfterInput(benchmark::State& state, ActivityProbe* probe, RemoteKeys* keys) {
  for (auto _ : state) {
    state.PauseTiming();
    keys->press();
    state.ResumeTiming();
    while (!probe->inputSinceLastCall()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // the new watch's answer
  }
}

}  // namespace
}  // namespace brv

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<brv::ActivityProbe> probe = brv::openGnomeIdleMonitor();
  brv::RemoteKeys keys;
  if (!probe) {
    std::fprintf(stderr, "No GNOME idle monitor on the session bus: nothing measured.\n");
    return 0;
  }
  benchmark::RegisterBenchmark("BM_GnomeActivityQuiet", brv::BM_GnomeActivityQuiet, probe.get());
  benchmark::RegisterBenchmark("BM_TickGnomeQuiet", brv::BM_TickGnomeQuiet, probe.get())
      ->MeasureProcessCPUTime();
  if (keys.open()) {
    // Process CPU time: Qt's D-Bus thread reads and writes the messages.
    benchmark::RegisterBenchmark("BM_GnomeActivityAfterInput", brv::BM_GnomeActivityAfterInput, probe.get(),
                                 &keys)
        ->MeasureProcessCPUTime();
  } else {
    std::fprintf(stderr, "No remote-desktop session: the benchmark after input is left out.\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
