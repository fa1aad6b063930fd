// The running instance's end of the instance channel: only the exact show request of a process of
// the same user is heard.

#include "app/show_requests.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "platform/instance_channel.h"

using namespace brv;

namespace {

// Connects, writes `bytes` and closes, as a client of any kind might.
bool sendRaw(const std::string& path, const QByteArray& bytes) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path.c_str());
  bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  if (ok && !bytes.isEmpty())
    ok = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  ::close(fd);
  return ok;
}

}  // namespace

class ShowRequestsTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheExactRequestIsHeard_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("heard");
    QTest::newRow("the request") << QByteArray("show\n") << 1;
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("cut short") << QByteArray("sho") << 0;
    QTest::newRow("without its line end") << QByteArray("show") << 0;
    QTest::newRow("another word") << QByteArray("shoe\n") << 0;
    QTest::newRow("more after it") << QByteArray("show\n/etc/passwd") << 0;
    QTest::newRow("twice") << QByteArray("show\nshow\n") << 0;
  }
  void onlyTheExactRequestIsHeard() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, heard);
    QTemporaryDir dir;
    const std::string path = (dir.path() + QStringLiteral("/chan.sock")).toStdString();
    ShowRequests requests(listenInstanceChannel(path));
    QVERIFY(requests.listening());
    QSignalSpy spy(&requests, &ShowRequests::showRequested);
    QVERIFY(sendRaw(path, bytes));
    // A request that is heard is heard at once; give anything else the same time.
    QTest::qWait(300);
    QCOMPARE(spy.count(), heard);
    // The channel still serves the next start.
    QVERIFY(sendShowRequest(path, 500));
    QTRY_COMPARE(spy.count(), heard + 1);
  }

  void anotherUsersRequestIsNotHeard() {
    if (::getuid() != 0) QSKIP("needs root to act as another user");
    QTemporaryDir dir;
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    const std::string path = (dir.path() + QStringLiteral("/chan.sock")).toStdString();
    ShowRequests requests(listenInstanceChannel(path));
    QSignalSpy spy(&requests, &ShowRequests::showRequested);
    ::chmod(path.c_str(), 0666);  // only the check of the peer stands in the way
    const pid_t child = fork();
    if (child == 0) _exit(::setuid(65534) == 0 && sendShowRequest(path, 500) ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);  // it got through to the socket
    QTest::qWait(300);
    QCOMPARE(spy.count(), 0);
  }
};

QTEST_MAIN(ShowRequestsTest)
#include "show_requests_test.moc"
