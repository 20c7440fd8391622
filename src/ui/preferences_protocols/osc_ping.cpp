/*
 * Runs one ping try at a time. start() arms the time limit, then hands a literal address straight
 * to send_to(), or a name to an asynchronous lookup that comes back through resolved(). Sent,
 * refused, unresolved and timed-out tries end in finish(), which clears busy_ first, so a late
 * second event for the same try is ignored.
 */
#include "ui/preferences_protocols/osc_ping.h"

#include <QHostInfo>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include "i18n/i18n.h"
#include "osc/osc_codec.h"

namespace tvx::ui {
namespace {

QByteArray ping_bytes(bool framed) {
  OscMessage message;
  message.address = "/torva_line/ping";
  message.args.emplace_back(std::int64_t{1});
  OscBytes bytes = encode_osc_message(message);
  // TCP is a byte stream without message boundaries, so the SLIP framing marks where the ping
  // ends; a UDP datagram is its own boundary.
  if (framed) bytes = slip_encode(bytes);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

OscPing::OscPing(QObject* parent) : QObject(parent), limit_(new QTimer(this)) {
  limit_->setSingleShot(true);
  connect(limit_, &QTimer::timeout, this, [this] { finish(false, i18n::tr("Délai de connexion")); });
}

OscPing::~OscPing() {
  if (lookup_ >= 0) QHostInfo::abortHostLookup(lookup_);
}

bool OscPing::start(const QString& protocol, const QString& host, int port, Done done, int limit_ms) {
  if (busy_) return false;
  busy_ = true;
  protocol_ = protocol;
  port_ = port;
  done_ = std::move(done);
  limit_->start(limit_ms);
  // An address needs no lookup thread.
  if (const QHostAddress literal(host); !literal.isNull()) {
    send_to(literal);
  } else {
    // The id is kept so that finish() and the destructor can cancel the lookup; -1 means none is
    // pending.
    lookup_ = QHostInfo::lookupHost(host, this, &OscPing::resolved);
  }
  return true;
}

void OscPing::resolved(const QHostInfo& info) {
  lookup_ = -1;
  if (!busy_) return;
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
    finish(false, info.errorString());
    return;
  }
  // The first IPv4 address wins, wherever it stands in the list; with IPv6 results only, the first
  // of them is used.
  QHostAddress address = info.addresses().first();
  for (const QHostAddress& candidate : info.addresses()) {
    if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
      address = candidate;
      break;
    }
  }
  send_to(address);
}

void OscPing::send_to(const QHostAddress& address) {
  if (protocol_ == "TCP") {
    auto* socket = new QTcpSocket(this);
    // A console on the show network, never a desktop proxy's idea of it.
    socket->setProxy(QNetworkProxy::NoProxy);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
      socket->write(ping_bytes(true));
      // Closes only once the pending bytes are written, so the disconnected signal below stands
      // for a sent ping.
      socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] { finish(true, {}); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
      finish(false, socket->errorString());
    });
    socket->connectToHost(address, static_cast<quint16>(port_));
    return;
  }
  QUdpSocket socket;
  socket.setProxy(QNetworkProxy::NoProxy);
  const QByteArray bytes = ping_bytes(false);
  if (socket.writeDatagram(bytes, address, static_cast<quint16>(port_)) != bytes.size()) {
    finish(false, socket.errorString());
    return;
  }
  // UDP finishes inside start(), so the callback can run before start() returns. No reply is
  // awaited.
  finish(true, {});
}

void OscPing::finish(bool ok, const QString& error) {
  if (!busy_) return;
  busy_ = false;
  limit_->stop();
  if (lookup_ >= 0) {
    QHostInfo::abortHostLookup(lookup_);
    lookup_ = -1;
  }
  if (socket_) {
    // Cut off first, because abort() can emit signals that lead back here.
    socket_->disconnect(this);
    socket_->abort();
    // Deferred, since this may be running inside one of the socket's own signals.
    socket_->deleteLater();
  }
  // Moved out before the call, so the callback may start the next ping.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(ok, error);
}

}  // namespace tvx::ui
