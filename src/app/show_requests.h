#pragma once
// The running instance's end of the instance channel (platform/instance_channel.h): hears a second
// start's request to show the month window.

#include <QLocalServer>
#include <QObject>

namespace brv {

class ShowRequests : public QObject {
  Q_OBJECT
 public:
  // Takes over `listenFd`, a listening socket from listenInstanceChannel; -1 gives an object that
  // never hears anything.
  explicit ShowRequests(int listenFd, QObject* parent = nullptr);
  ~ShowRequests() override;

  bool listening() const { return server_.isListening(); }

 signals:
  // A process of this user sent the show request.
  void showRequested();

 private:
  void onNewConnection();

  QLocalServer server_;
};

}  // namespace brv
