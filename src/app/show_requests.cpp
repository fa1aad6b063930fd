#include "app/show_requests.h"

#include <unistd.h>

#include <string_view>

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
      const ShowRequestBytes kind =
          classifyShowRequest(std::string_view(got.constData(), static_cast<std::size_t>(got.size())));
      if (kind == ShowRequestBytes::Incomplete) return;
      peer->abort();  // anything but the request is dropped as well
      peer->deleteLater();
      if (kind == ShowRequestBytes::Request) emit showRequested();
    };
    connect(peer, &QLocalSocket::readyRead, this, check);
    if (peer->bytesAvailable() > 0) check();
  }
}

}  // namespace brv
