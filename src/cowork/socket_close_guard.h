// A collaboration socket that answers a peer's protocol error (a frame over the limit,
// a malformed frame) by closing once.
//
// Qt 6.4's socket answers such an error by sending its close frame, and that send
// reads what has arrived meanwhile, which raises the next error and sends the close
// frame again, on the same stack, before the first close is marked as sent. A peer
// that keeps streaming overflows the network thread's stack. The guard takes the
// socket's own answer over: the first error closes with its code and reason, the
// errors read while that close is sent are dropped.
//
// Threads: the thread that owns the socket.
#pragma once

#include <QObject>
#include <QString>
#include <QWebSocketProtocol>

class QWebSocket;

namespace tvx {

class SocketCloseGuard final : public QObject {
  Q_OBJECT

 public:
  // Installs the guard on `socket`, once its connections are made (after open() for a
  // client, as accepted for a server); the guard is the socket's child. False, and
  // the socket left as it was, when its frame reader is not found.
  static bool install(QWebSocket& socket);

 private slots:
  void on_protocol_error(QWebSocketProtocol::CloseCode code, const QString& reason);

 private:
  explicit SocketCloseGuard(QWebSocket& socket);

  QWebSocket& socket_;
  bool closing_ = false;
};

}  // namespace tvx
