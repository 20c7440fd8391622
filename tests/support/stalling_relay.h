// A relay on the loopback between collaboration clients and a host: it forwards bytes
// both ways, or stalls as a failing Wi-Fi does (nothing passes, nothing is closed; a
// side that ended meanwhile is passed on only once it forwards again).
//
// GUI thread only (its sockets live there).
#pragma once

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

namespace tvx::test {

class StallingRelay : public QObject {
 public:
  explicit StallingRelay(quint16 host_port) : host_port_(host_port) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* from = server_.nextPendingConnection()) {
        from->setParent(this);
        auto* to = new QTcpSocket(this);
        pairs_.push_back({from, to});
        for (QTcpSocket* side : {from, to}) {
          connect(side, &QTcpSocket::readyRead, this, [this] { pump(); });
          connect(side, &QTcpSocket::connected, this, [this] { pump(); });
          connect(side, &QTcpSocket::disconnected, this, [this] { pump(); });
        }
        to->connectToHost(QHostAddress::LocalHost, host_port_);
      }
    });
  }
  quint16 port() const { return server_.serverPort(); }
  void stall() { stalled_ = true; }
  void resume() {
    stalled_ = false;
    pump();
  }

 private:
  struct Pair {
    QTcpSocket* from;
    QTcpSocket* to;
  };
  void pump() {
    if (stalled_) return;
    for (Pair& p : pairs_) {
      if (p.to->state() == QAbstractSocket::ConnectedState && p.from->bytesAvailable() > 0) p.to->write(p.from->readAll());
      if (p.from->state() == QAbstractSocket::ConnectedState && p.to->bytesAvailable() > 0) p.from->write(p.to->readAll());
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
      const bool ended = it->from->state() == QAbstractSocket::UnconnectedState ||
                         it->to->state() == QAbstractSocket::UnconnectedState;
      if (!ended) {
        ++it;
        continue;
      }
      for (QTcpSocket* side : {it->from, it->to}) {
        side->disconnect(this);
        side->abort();
        side->deleteLater();
      }
      it = pairs_.erase(it);
    }
  }

  quint16 host_port_;
  QTcpServer server_;
  std::vector<Pair> pairs_;
  bool stalled_ = false;
};

}  // namespace tvx::test
