#include "app/show_requests.h"

#include <unistd.h>

#include <QLocalSocket>
#include <QTimer>

#include "platform/instance_channel.h"

namespace brv {

namespace {
// A peer that has not sent its request by then is dropped.
constexpr int kRequestTimeoutMs = 2000;
}  // namespace

ShowRequests::ShowRequests(int listenFd, QObject* parent) : QObject(parent) {
  if (listenFd < 0) return;
  if (!server_.listen(listenFd)) {
    ::close(listenFd);
    return;
  }
  connect(&server_, &QLocalServer::newConnection, this, &ShowRequests::onNewConnection);
}

ShowRequests::~ShowRequests() = default;

void ShowRequests::onNewConnection() {
  while (QLocalSocket* peer = server_.nextPendingConnection()) {
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!peerIsSameUser(static_cast<int>(peer->socketDescriptor()))) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    QTimer::singleShot(kRequestTimeoutMs, peer, [peer] {
      peer->abort();
      peer->deleteLater();
    });
    auto check = [this, peer] {
      const QByteArray got = peer->peek(static_cast<qint64>(kShowRequest.size()) + 1);
      const QByteArray want(kShowRequest.data(), static_cast<qsizetype>(kShowRequest.size()));
      if (got == want) {
        peer->abort();
        peer->deleteLater();
        emit showRequested();
      } else if (!want.startsWith(got)) {
        peer->abort();  // anything else is not a request
        peer->deleteLater();
      }
    };
    connect(peer, &QLocalSocket::readyRead, this, check);
    if (peer->bytesAvailable() > 0) check();
  }
}

}  // namespace brv
