#include "cowork/host_door.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

namespace tvx {

namespace {

constexpr int TICK_MS = 250;
// How often the connections the door ended are summed up in the log.
constexpr std::int64_t REPORT_INTERVAL_MS = 10'000;
constexpr int ACCEPT_RETRY_MS = 100;
// A part of a first record is looked at again this often, until the rest is in.
constexpr int PART_RETRY_MS = 20;
// A collaborator goes from step to step within a round trip and the host's work on
// it; one that stands still longer at a step is the first to make way.
constexpr std::int64_t STANDING_STILL_MS = 500;
// A socket that has sent no whole first record for this long is taken for what it is.
constexpr std::int64_t SILENT_GRACE_MS = 250;
// The largest TLS record a first flight may start with.
constexpr int RECORD_MAX_BYTES = 16384 + 2048;

// Ends the descriptor with a reset: nothing of it lingers in the kernel.
void cut_descriptor(int fd) {
  const linger now{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  ::close(fd);
}

}  // namespace

// Takes every accepted descriptor itself: Qt's own queue of pending connections,
// whose limit stops the accepting once reached, is never filled.
class CoworkHostDoor::Listener final : public QTcpServer {
 public:
  explicit Listener(CoworkHostDoor& door) : QTcpServer(&door), door_(door) {}

 protected:
  void incomingConnection(qintptr fd) override { door_.on_descriptor(fd); }

 private:
  CoworkHostDoor& door_;
};

CoworkHostDoor::CoworkHostDoor(QSslConfiguration tls, CoworkDoorLimits limits, std::function<void(Arrival)> arrived,
                               std::function<void(std::uint64_t)> evicted, std::atomic<int>* counted,
                               QObject* parent)
    : QObject(parent),
      tls_(std::move(tls)),
      limits_(limits),
      arrived_(std::move(arrived)),
      evicted_(std::move(evicted)),
      counted_(counted),
      clock_(std::make_unique<QElapsedTimer>()) {
  clock_->start();
  listener_ = new Listener(*this);
  listener_->setMaxPendingConnections(INT_MAX);
  listener_->setListenBacklogSize(limits_.listen_backlog);
  // A descriptor table full for a moment must not stop the accepting for good: Qt
  // pauses on such an error, the door resumes.
  QObject::connect(listener_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
    spdlog::warn("[cowork] connexion entrante refusée par le système ({}), accueil repris",
                 static_cast<int>(error));
    QTimer::singleShot(ACCEPT_RETRY_MS, this, [this] {
      if (listener_->isListening()) listener_->resumeAccepting();
    });
  });

  // The upgrade only: TLS is done here before, on a socket the door owns.
  upgrader_ = new QWebSocketServer(QStringLiteral("Torvaline"), QWebSocketServer::NonSecureMode, this);
  upgrader_->setMaxPendingConnections(INT_MAX);
  upgrader_->setHandshakeTimeout(limits_.handshake_timeout_ms);
  // Browsers always send an Origin, desktop collaborators never do: a web page on the
  // network cannot open the link.
  QObject::connect(upgrader_, &QWebSocketServer::originAuthenticationRequired, this,
                   [](QWebSocketCorsAuthenticator* auth) { auth->setAllowed(auth->origin().isEmpty()); });
  QObject::connect(upgrader_, &QWebSocketServer::newConnection, this, [this] { on_upgraded(); });

  timer_ = new QTimer(this);
  QObject::connect(timer_, &QTimer::timeout, this, [this] { tick(); });
  timer_->start(TICK_MS);
  trim_timer_ = new QTimer(this);
  trim_timer_->setSingleShot(true);
  trim_timer_->setInterval(static_cast<int>(SILENT_GRACE_MS));
  QObject::connect(trim_timer_, &QTimer::timeout, this, [this] { trim(); });
}

CoworkHostDoor::~CoworkHostDoor() { close(); }

bool CoworkHostDoor::listen(const QHostAddress& address, quint16 port) {
  if (!listener_->listen(address, port)) return false;
  // Without it, a second small record sent at once (the upgrade's answer after the
  // session ticket, "snapshot" after "paired") waits for the peer's delayed
  // acknowledgement, 40 ms; the accepted sockets take the option from this one.
  const int no_delay = 1;
  ::setsockopt(static_cast<int>(listener_->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay);
  return true;
}

QString CoworkHostDoor::error_string() const { return listener_->errorString(); }
quint16 CoworkHostDoor::port() const { return listener_->serverPort(); }
qintptr CoworkHostDoor::socket_descriptor() const { return listener_->socketDescriptor(); }

std::int64_t CoworkHostDoor::now_ms() const { return clock_->elapsed(); }

std::size_t CoworkHostDoor::unproven_from(const std::string& address) const {
  const auto it = by_address_.find(address);
  return it == by_address_.end() ? 0 : it->second;
}

void CoworkHostDoor::close() {
  if (listener_) listener_->close();
  std::vector<std::uint64_t> held;
  for (const auto& [ticket, entry] : entries_) held.push_back(ticket);
  // What was handed over is the receiver's to close; the rest ends here.
  for (std::uint64_t ticket : held) {
    auto it = entries_.find(ticket);
    if (it != entries_.end()) drop(ticket, it->second.stage != Stage::Open);
  }
}

void CoworkHostDoor::on_descriptor(qintptr descriptor) {
  const int fd = static_cast<int>(descriptor);
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
    cut_descriptor(fd);  // gone already
    return;
  }
  quint16 peer_port = 0;
  if (peer.ss_family == AF_INET) peer_port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
  if (peer.ss_family == AF_INET6) peer_port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
  const std::string address = QHostAddress(reinterpret_cast<const sockaddr*>(&peer)).toString().toStdString();
  make_room(address);

  const std::uint64_t ticket = next_ticket_++;
  Entry& entry = entries_[ticket];
  entry.ticket = ticket;
  entry.address = address;
  entry.accepted_ms = now_ms();
  entry.stage_ms = entry.accepted_ms;
  entry.fd = fd;
  entry.peer_port = peer_port;
  ++by_address_[address];
  publish_count();
  // No TLS object for a socket that has sent nothing: the first byte makes one.
  entry.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  QObject::connect(entry.notifier, &QSocketNotifier::activated, this, [this, ticket] { on_readable(ticket); });
}

CoworkHostDoor::FirstRecord CoworkHostDoor::first_record(int fd) {
  unsigned char head[5] = {};
  const ssize_t n = ::recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
  if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? FirstRecord::Nothing : FirstRecord::Ended;
  if (n == 0) return FirstRecord::Ended;
  // A handshake record of TLS 1.x: type 22, major version 3.
  if (head[0] != 0x16 || (n >= 2 && head[1] != 0x03)) return FirstRecord::NotTls;
  if (n < 5) return FirstRecord::Part;
  const int length = (head[3] << 8) | head[4];
  if (length == 0 || length > RECORD_MAX_BYTES) return FirstRecord::NotTls;
  int waiting = 0;
  if (::ioctl(fd, FIONREAD, &waiting) != 0) return FirstRecord::Ended;
  return waiting >= 5 + length ? FirstRecord::Whole : FirstRecord::Part;
}

void CoworkHostDoor::on_readable(std::uint64_t ticket) {
  auto it = entries_.find(ticket);
  if (it == entries_.end() || it->second.stage != Stage::Silent) return;
  Entry& entry = it->second;
  switch (first_record(entry.fd)) {
    case FirstRecord::Nothing:
      return;
    case FirstRecord::NotTls:
    case FirstRecord::Ended:
      drop(ticket, true);
      return;
    case FirstRecord::Part:
      // Not read (TLS reads it all at once), so the notifier would fire at every turn:
      // it rests until the next look.
      entry.notifier->setEnabled(false);
      QTimer::singleShot(PART_RETRY_MS, this, [this, ticket] {
        auto waiting = entries_.find(ticket);
        if (waiting != entries_.end() && waiting->second.stage == Stage::Silent && waiting->second.notifier) {
          waiting->second.notifier->setEnabled(true);
        }
      });
      return;
    case FirstRecord::Whole:
      break;
  }
  entry.notifier->setEnabled(false);
  entry.notifier->deleteLater();
  entry.notifier = nullptr;

  auto* socket = new QSslSocket(this);
  socket->setSslConfiguration(tls_);
  if (!socket->setSocketDescriptor(entry.fd)) {
    socket->deleteLater();
    drop(ticket, true);
    return;
  }
  entry.fd = -1;  // the socket's now
  entry.tls = socket;
  entry.stage = Stage::Tls;
  entry.stage_ms = now_ms();
  QObject::connect(socket, &QSslSocket::encrypted, this, [this, ticket] { on_encrypted(ticket); });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, ticket](QAbstractSocket::SocketError) {
    drop(ticket, true);
  });
  QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, ticket] { drop(ticket, true); });
  socket->startServerEncryption();
}

void CoworkHostDoor::on_encrypted(std::uint64_t ticket) {
  auto it = entries_.find(ticket);
  if (it == entries_.end() || it->second.stage != Stage::Tls || !it->second.tls) return;
  it->second.stage = Stage::Upgrading;
  it->second.stage_ms = now_ms();
  QSslSocket* socket = it->second.tls;
  QObject::disconnect(socket, &QSslSocket::encrypted, this, nullptr);
  upgrader_->handleConnection(socket);
}

void CoworkHostDoor::on_upgraded() {
  while (QWebSocket* ws = upgrader_->nextPendingConnection()) {
    const std::string address = ws->peerAddress().toString().toStdString();
    const quint16 peer_port = ws->peerPort();
    Entry* found = nullptr;
    for (auto& [ticket, entry] : entries_) {
      if (entry.stage == Stage::Upgrading && entry.peer_port == peer_port && entry.address == address) {
        found = &entry;
        break;
      }
    }
    if (!found || !found->tls) {
      // Ended while its answer went out.
      ws->abort();
      ws->deleteLater();
      continue;
    }
    QSslSocket* socket = found->tls;
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->setParent(ws);  // goes with its connection
    found->stage = Stage::Open;
    found->stage_ms = now_ms();
    arrived_(Arrival{found->ticket, ws, socket, address});
  }
}

bool CoworkHostDoor::over(bool burst, const std::string* newcomer) const {
  const std::size_t total = burst ? limits_.burst_max : limits_.unproven_max;
  const std::size_t per_address = burst ? limits_.burst_max : limits_.unproven_per_address_max;
  if (newcomer) return entries_.size() >= total || unproven_from(*newcomer) >= per_address;
  if (entries_.size() > total) return true;
  for (const auto& [address, count] : by_address_) {
    if (count > per_address) return true;
  }
  return false;
}

std::vector<std::string> CoworkHostDoor::makers_of_way(bool burst, const std::string* newcomer) const {
  // An address over its own share gives way first (the newcomer's, when it would
  // be): one address never pushes another's out.
  const std::size_t per_address = burst ? limits_.burst_max : limits_.unproven_per_address_max;
  std::vector<std::string> out;
  if (newcomer && unproven_from(*newcomer) >= per_address) return {*newcomer};
  for (const auto& [address, count] : by_address_) {
    if (count > per_address) out.push_back(address);
  }
  if (!out.empty()) return out;
  // Over the total only: the addresses holding the most first.
  std::vector<std::pair<std::size_t, std::string>> by_count;
  for (const auto& [address, count] : by_address_) by_count.emplace_back(count, address);
  std::sort(by_count.begin(), by_count.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [count, address] : by_count) out.push_back(std::move(address));
  return out;
}

bool CoworkHostDoor::has_unread(const Entry& entry) {
  int fd = entry.fd;
  if (entry.stage != Stage::Silent) {
    if (!entry.tls) return false;
    if (entry.tls->bytesAvailable() > 0 || entry.tls->encryptedBytesAvailable() > 0) return true;
    fd = static_cast<int>(entry.tls->socketDescriptor());
  }
  int waiting = 0;
  return fd >= 0 && ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
}

std::uint64_t CoworkHostDoor::victim(const std::string& from, bool forced) const {
  const std::int64_t now = now_ms();
  std::uint64_t still = 0, idle = 0, newest_silent = 0, oldest = 0;
  for (const auto& [ticket, entry] : entries_) {
    if (entry.address != from) continue;
    if (oldest == 0) oldest = ticket;
    // Looked at now, not as last seen: in a burst of arrivals, a collaborator's first
    // record, or its next flight, may be in while its turn to be read has not come.
    const bool silent = entry.stage == Stage::Silent && first_record(entry.fd) != FirstRecord::Whole;
    if (silent && now - entry.accepted_ms >= SILENT_GRACE_MS) return ticket;  // has sent nothing for long
    if (silent) {
      newest_silent = ticket;
      continue;
    }
    if ((still != 0 && idle != 0) || has_unread(entry)) continue;
    if (idle == 0) idle = ticket;
    if (still == 0 && now - entry.stage_ms > STANDING_STILL_MS) still = ticket;
  }
  if (still != 0 || !forced) return still;
  // A burst faster than the grace: its own latest make way, not what came before it;
  // then whoever waits on nothing it has sent.
  if (newest_silent != 0) return newest_silent;
  return idle != 0 ? idle : oldest;
}

bool CoworkHostDoor::make_way(bool burst, const std::string* newcomer) {
  for (const std::string& from : makers_of_way(burst, newcomer)) {
    if (const std::uint64_t ticket = victim(from, burst); ticket != 0) {
      ++made_way_;
      drop(ticket, true);
      return true;
    }
  }
  return false;
}

void CoworkHostDoor::make_room(const std::string& newcomer) {
  // Up to the limits, only those that have shown they are no collaborator make way;
  // up to the burst's bound, the table waits for the others to show it; past that,
  // someone makes way at once.
  while (over(false, &newcomer) && make_way(false, &newcomer)) {
  }
  while (over(true, &newcomer) && make_way(true, &newcomer)) {
  }
  if (over(false, &newcomer) && !trim_timer_->isActive()) trim_timer_->start();
}

void CoworkHostDoor::trim() {
  while (over(false, nullptr) && make_way(false, nullptr)) {
  }
  if (over(false, nullptr)) trim_timer_->start();
}

void CoworkHostDoor::drop(std::uint64_t ticket, bool cut) {
  auto it = entries_.find(ticket);
  if (it == entries_.end()) return;
  Entry entry = std::move(it->second);
  entries_.erase(it);
  if (auto count = by_address_.find(entry.address); count != by_address_.end() && --count->second == 0) {
    by_address_.erase(count);
  }
  publish_count();
  if (!cut) return;
  switch (entry.stage) {
    case Stage::Silent:
      if (entry.notifier) {
        entry.notifier->setEnabled(false);
        entry.notifier->deleteLater();
      }
      if (entry.fd >= 0) cut_descriptor(entry.fd);
      break;
    case Stage::Tls:
    case Stage::Upgrading:
      if (entry.tls) {
        QObject::disconnect(entry.tls, nullptr, this, nullptr);
        entry.tls->abort();
        // Never at once: the upgrade may still hold it in a queued call.
        entry.tls->deleteLater();
      }
      break;
    case Stage::Open:
      if (evicted_) evicted_(ticket);
      break;
  }
}

void CoworkHostDoor::publish_count() {
  if (counted_) counted_->store(static_cast<int>(entries_.size()), std::memory_order_relaxed);
}

void CoworkHostDoor::tick() {
  const std::int64_t now = now_ms();
  std::vector<std::uint64_t> late;
  for (const auto& [ticket, entry] : entries_) {
    if (entry.stage != Stage::Open && now - entry.accepted_ms > limits_.handshake_timeout_ms) late.push_back(ticket);
  }
  timed_out_ += late.size();
  for (std::uint64_t ticket : late) drop(ticket, true);
  // Summed up, never a line each: these come by the thousand from whoever sends them.
  if (now - reported_ms_ >= REPORT_INTERVAL_MS && (timed_out_ > 0 || made_way_ > 0)) {
    spdlog::info("[cowork] connexions sans poignée de main fermées : {} hors délai, {} pour faire place", timed_out_,
                 made_way_);
    timed_out_ = 0;
    made_way_ = 0;
    reported_ms_ = now;
  }
}

}  // namespace tvx
