// Desktop notifications against a stand-in notification daemon on a private session bus (a
// dbus-daemon of the test's own): the call and its arguments, and the fallback where no daemon takes
// it (none on the bus, or it answers with an error).

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>

#include "session/desktop_notifications.h"

namespace brv {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

class NotificationDaemon : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Call {
    QString app, icon, summary, body;
    QVariantMap hints;
  };
  QList<Call> calls;
  bool refuse = false;  // answer every call with an error

  explicit NotificationDaemon(const QString& address) {
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("daemon"));
    if (!bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots) || !bus.registerService(kService))
      qFatal("the stand-in daemon did not get onto the bus");
  }
  ~NotificationDaemon() override {
    QDBusConnection bus(QStringLiteral("daemon"));
    bus.unregisterService(kService);
    bus.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(QStringLiteral("daemon"));
  }

 public slots:
  uint Notify(const QString& app, uint, const QString& icon, const QString& summary, const QString& body,
              const QStringList&, const QVariantMap& hints, int) {
    if (refuse) {
      sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"), QStringLiteral("refused"));
      return 0;
    }
    calls.append({app, icon, summary, body, hints});
    return static_cast<uint>(calls.size());
  }
};

}  // namespace

class DesktopNotificationsTest : public QObject {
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

  // Nobody owns the name (and the private bus can start no daemon): the fallback comes.
  void fallbackWithoutADaemon() {
    int undelivered = 0;
    sendDesktopNotification(QStringLiteral("Titel"), QStringLiteral("Text"), [&] { ++undelivered; });
    QTRY_COMPARE(undelivered, 1);
  }

  void theDaemonGetsTheNotification() {
    NotificationDaemon daemon(address_);
    int undelivered = 0;
    sendDesktopNotification(QStringLiteral("6 Stunden Arbeit – Zeit für eine Pause"),
                            QStringLiteral("Arbeitszeit heute 6:00 Std., Pausen 0:00 Std."),
                            [&] { ++undelivered; });
    QTRY_COMPARE(daemon.calls.size(), 1);
    const NotificationDaemon::Call& c = daemon.calls.front();
    QCOMPARE(c.app, QStringLiteral("Brenvolat"));
    QCOMPARE(c.icon, QStringLiteral("example.brenvolat.Brenvolat"));
    QCOMPARE(c.summary, QStringLiteral("6 Stunden Arbeit – Zeit für eine Pause"));
    QCOMPARE(c.body, QStringLiteral("Arbeitszeit heute 6:00 Std., Pausen 0:00 Std."));
    QCOMPARE(c.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("example.brenvolat.Brenvolat"));
    QTest::qWait(100);  // the answer has come back: no fallback
    QCOMPARE(undelivered, 0);
  }

  void fallbackWhenTheDaemonRefuses() {
    NotificationDaemon daemon(address_);
    daemon.refuse = true;
    int undelivered = 0;
    sendDesktopNotification(QStringLiteral("Titel"), QStringLiteral("Text"), [&] { ++undelivered; });
    QTRY_COMPARE(undelivered, 1);
  }

 private:
  QProcess bus_;
  QString address_;
};

}  // namespace brv

QTEST_MAIN(brv::DesktopNotificationsTest)
#include "desktop_notifications_test.moc"
