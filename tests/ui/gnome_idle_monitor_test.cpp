// The GNOME activity backend against a stand-in for the compositor's idle monitor on a private
// session bus (a dbus-daemon of the test's own). The stand-in runs in a thread of its own: the
// backend's first call blocks, and the answer must not depend on the test's event loop. It keeps
// one-shot user-active watches and fires them, to the connection that added each, on "input".

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <memory>
#include <vector>

#include "session/session_activity.h"

namespace brv {
namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

class IdleMonitorStandIn : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

 public:
  IdleMonitorStandIn(QString address, QString connection) : address_(address), name_(connection) {}

  // Not slots: only the slots below are on the bus.
  bool start() {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, name_);
    return bus.isConnected() && bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
           bus.registerService(kService);
  }
  void stop() {
    QDBusConnection bus(name_);
    bus.unregisterService(kService);
    bus.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(name_);
  }
  void input() {
    for (const Watch& w : watches_) fire(w);
    watches_.clear();
  }
  int watchCount() const { return static_cast<int>(watches_.size()); }
  bool fireOnAdd = false;  // input comes right after each new watch, before its answer

 public slots:
  uint AddUserActiveWatch() {
    const Watch w{next_++, message().service()};
    if (fireOnAdd)
      fire(w);
    else
      watches_.push_back(w);
    return w.id;
  }
  quint64 GetIdletime() { return 0; }
  void RemoveWatch(uint id) {
    std::erase_if(watches_, [id](const Watch& w) { return w.id == id; });
  }

 private:
  struct Watch {
    uint id;
    QString owner;
  };
  void fire(const Watch& w) {
    QDBusMessage signal =
        QDBusMessage::createTargetedSignal(w.owner, kPath, kInterface, QStringLiteral("WatchFired"));
    signal << w.id;
    QDBusConnection(name_).send(signal);
  }

  QString address_;
  QString name_;
  std::vector<Watch> watches_;
  uint next_ = 1;  // ids start anew with each compositor, as they do in a restarted one
};

// The stand-in in its thread; every access goes through that thread.
class Compositor {
 public:
  Compositor(const QString& address, const QString& connection)
      : monitor_(new IdleMonitorStandIn(address, connection)) {
    monitor_->moveToThread(&thread_);
    thread_.start();
    bool ok = false;
    run([&] { ok = monitor_->start(); });
    if (!ok) qFatal("the stand-in idle monitor did not get onto the bus");
  }
  ~Compositor() {
    run([this] {
      monitor_->stop();
      delete monitor_;
    });
    thread_.quit();
    thread_.wait();
  }
  void input() {
    run([this] { monitor_->input(); });
  }
  int watchCount() {
    int n = 0;
    run([&] { n = monitor_->watchCount(); });
    return n;
  }
  void setFireOnAdd(bool on) {
    run([&] { monitor_->fireOnAdd = on; });
  }

 private:
  template <class F>
  void run(F f) {
    QMetaObject::invokeMethod(monitor_, f, Qt::BlockingQueuedConnection);
  }
  QThread thread_;
  IdleMonitorStandIn* monitor_;
};

// Ticks every 10 ms until a tick reports input; false after five seconds without. (QTRY_VERIFY
// evaluates its expression once more at the end, which would use up the report.)
bool inputWithin5s(ActivityProbe& probe) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    if (probe.inputSinceLastCall()) return true;
    QTest::qWait(10);
  }
  return false;
}

// Ticks every 10 ms until the compositor holds one watch; false after five seconds.
bool armedWithin5s(ActivityProbe& probe, Compositor& mutter) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    probe.inputSinceLastCall();
    if (mutter.watchCount() == 1) return true;
    QTest::qWait(10);
  }
  return false;
}

}  // namespace

class GnomeIdleMonitorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    bus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(bus_.waitForStarted(5000), "dbus-daemon did not start");
    QVERIFY(bus_.waitForReadyRead(5000));
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
    // Before the first use of the session bus, which reads this variable once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  }
  void cleanupTestCase() {
    bus_.terminate();
    bus_.waitForFinished(5000);
  }

  void noProbeWithoutTheService() { QVERIFY(!openGnomeIdleMonitor()); }

  void inputOnceBetweenTicks() {
    Compositor mutter(address_, QStringLiteral("mutter-1"));
    const std::unique_ptr<ActivityProbe> probe = openGnomeIdleMonitor();
    QVERIFY(probe);
    QCOMPARE(mutter.watchCount(), 1);  // armed from the start
    QTest::qWait(50);
    QVERIFY(!probe->inputSinceLastCall());

    mutter.input();
    mutter.input();  // more input in the same interval: the watch was used up by the first
    QVERIFY(inputWithin5s(*probe));
    QVERIFY(!probe->inputSinceLastCall());
    QTRY_COMPARE(mutter.watchCount(), 1);  // armed again by the tick that saw the input
    QTest::qWait(50);
    QVERIFY(!probe->inputSinceLastCall());

    mutter.input();
    QVERIFY(inputWithin5s(*probe));
  }

  // Input right after a new watch is added: it fires before its id is known. That watch is used
  // up; the next tick must add another one rather than wait for it.
  void watchUsedUpBeforeItsAnswer() {
    Compositor mutter(address_, QStringLiteral("mutter-2"));
    const std::unique_ptr<ActivityProbe> probe = openGnomeIdleMonitor();
    QVERIFY(probe);
    mutter.setFireOnAdd(true);
    mutter.input();
    QVERIFY(inputWithin5s(*probe));  // this tick adds a watch, which fires at once
    QVERIFY(inputWithin5s(*probe));
    mutter.setFireOnAdd(false);
    QVERIFY(armedWithin5s(*probe, mutter));
    QTest::qWait(50);
    QVERIFY(!probe->inputSinceLastCall());
    mutter.input();
    QVERIFY(inputWithin5s(*probe));
  }

  // The compositor goes away and another takes its name (a restart of the shell), numbering its
  // watches from 1 again. No input is reported meanwhile, and the new one gets a watch by itself.
  void compositorRestarts() {
    auto mutter = std::make_unique<Compositor>(address_, QStringLiteral("mutter-3"));
    const std::unique_ptr<ActivityProbe> probe = openGnomeIdleMonitor();
    QVERIFY(probe);
    mutter->input();
    QVERIFY(inputWithin5s(*probe));
    mutter.reset();
    for (int i = 0; i < 5; ++i) {
      QTest::qWait(30);
      QVERIFY(!probe->inputSinceLastCall());  // ticks without the service ask nothing of it
    }
    mutter = std::make_unique<Compositor>(address_, QStringLiteral("mutter-4"));
    QTRY_COMPARE(mutter->watchCount(), 1);  // no tick needed
    QVERIFY(!probe->inputSinceLastCall());
    mutter->input();
    QVERIFY(inputWithin5s(*probe));
    QVERIFY(armedWithin5s(*probe, *mutter));
    mutter->input();
    QVERIFY(inputWithin5s(*probe));
  }

 private:
  QProcess bus_;
  QString address_;
};

}  // namespace brv

QTEST_MAIN(brv::GnomeIdleMonitorTest)
#include "gnome_idle_monitor_test.moc"
