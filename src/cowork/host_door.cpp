#include "cowork/host_door.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QSslSocket>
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
#include <cstring>
#include <utility>
#include <vector>

namespace tvx {

namespace {

constexpr int TICK_MS = 250;
// How often the connections the door ended are summed up in the log.
constexpr std::int64_t REPORT_INTERVAL_MS = 10'000;
// The addresses' rates are forgotten once full again, looked at this often.
constexpr std::int64_t RATES_SWEEP_MS = 5'000;
// Accepting again after the descriptor table was full.
constexpr int ACCEPT_RETRY_MS = 100;
// A part of a first record is looked at again this often, until the rest is in.
constexpr int PART_RETRY_MS = 20;
// A collaborator goes from step to step within a round trip and the host's work on
// it; one that stands still longer at a step is the first to make way.
constexpr std::int64_t STANDING_STILL_MS = 500;
// When an address's share of handshakes is full and more of its own wait, the one
// longer than this at its step (waiting on its peer) makes way for the newest waiting.
constexpr std::int64_t MAKES_WAY_FOR_QUEUE_MS = 100;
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
  all_rate_.tokens = limits_.accept_burst;
  tls_rate_.tokens = limits_.tls_burst;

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
  accept_timer_ = new QTimer(this);
  accept_timer_->setSingleShot(true);
  QObject::connect(accept_timer_, &QTimer::timeout, this, [this] {
    if (accept_notifier_) accept_notifier_->setEnabled(true);
  });
  // Zero: after whatever else this turn of the loop has to do.
  trim_timer_ = new QTimer(this);
  trim_timer_->setSingleShot(true);
  trim_timer_->setInterval(static_cast<int>(SILENT_GRACE_MS));
  QObject::connect(trim_timer_, &QTimer::timeout, this, [this] { trim(); });
  tls_timer_ = new QTimer(this);
  tls_timer_->setSingleShot(true);
  tls_timer_->setInterval(0);
  QObject::connect(tls_timer_, &QTimer::timeout, this, [this] { pump_tls(); });
}

CoworkHostDoor::~CoworkHostDoor() { close(); }

bool CoworkHostDoor::listen(const QHostAddress& address, quint16 port) {
  sockaddr_storage where{};
  socklen_t length = 0;
  const bool v6 = address.protocol() == QAbstractSocket::IPv6Protocol || address == QHostAddress::Any;
  if (v6) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(where);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    const Q_IPV6ADDR bytes = address == QHostAddress::Any ? Q_IPV6ADDR{} : address.toIPv6Address();
    std::memcpy(&in6.sin6_addr, &bytes, sizeof bytes);
    in6.sin6_scope_id = address.scopeId().toUInt();
    length = sizeof in6;
  } else {
    auto& in4 = reinterpret_cast<sockaddr_in&>(where);
    in4.sin_family = AF_INET;
    in4.sin_port = htons(port);
    in4.sin_addr.s_addr = htonl(address.toIPv4Address());
    length = sizeof in4;
  }
  const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    listen_error_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  const int on = 1, off = 0;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (address == QHostAddress::Any) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
  // Without it, a second small record sent at once (the upgrade's answer after the
  // session ticket, "snapshot" after "paired") waits for the peer's delayed
  // acknowledgement, 40 ms; the accepted sockets take the option from this one.
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), length) != 0 ||
      ::listen(fd, std::max(limits_.listen_backlog, 1)) != 0) {
    listen_error_ = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return false;
  }
  listen_fd_ = fd;
  accept_notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  QObject::connect(accept_notifier_, &QSocketNotifier::activated, this, [this] { on_acceptable(); });
  return true;
}

QString CoworkHostDoor::error_string() const { return listen_error_; }

quint16 CoworkHostDoor::port() const {
  if (listen_fd_ < 0) return 0;
  sockaddr_storage where{};
  socklen_t length = sizeof where;
  if (::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&where), &length) != 0) return 0;
  if (where.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(where).sin6_port);
  return ntohs(reinterpret_cast<const sockaddr_in&>(where).sin_port);
}

qintptr CoworkHostDoor::socket_descriptor() const { return listen_fd_; }

std::int64_t CoworkHostDoor::now_ms() const { return clock_->elapsed(); }

std::size_t CoworkHostDoor::unproven_from(const std::string& address) const {
  const auto it = places_.find(address);
  return it == places_.end() ? 0 : it->second.count;
}

void CoworkHostDoor::close() {
  if (accept_notifier_) {
    accept_notifier_->setEnabled(false);
    delete accept_notifier_;
    accept_notifier_ = nullptr;
  }
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
  }
  if (accept_timer_) accept_timer_->stop();
  std::vector<std::pair<std::uint64_t, bool>> held;
  for (const auto& [ticket, entry] : entries_) held.emplace_back(ticket, entry.stage != Stage::Open);
  // What was handed over is the receiver's to close; the rest ends here.
  for (const auto& [ticket, cut] : held) drop(ticket, cut);
}

bool CoworkHostDoor::take(Bucket& bucket, double per_s, double burst, std::int64_t now) {
  if (bucket.refilled_ms < 0) {
    bucket.tokens = burst;
  } else {
    bucket.tokens = std::min(burst, bucket.tokens + static_cast<double>(now - bucket.refilled_ms) * per_s / 1000.0);
  }
  bucket.refilled_ms = now;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

void CoworkHostDoor::on_acceptable() {
  // A few per turn: the loop reads the admitted peers, and the door's own timers run,
  // between two batches, however fast connections come.
  for (int n = 0; n < std::max(limits_.accept_batch, 1) && listen_fd_ >= 0; ++n) {
    const std::int64_t now = now_ms();
    if (!take(all_rate_, limits_.accept_per_s, limits_.accept_burst, now)) {
      // Past the rate in all: the rest wait in the kernel's queue until a token is in.
      accept_notifier_->setEnabled(false);
      accept_timer_->start(std::max(1, static_cast<int>(1000.0 / std::max(limits_.accept_per_s, 1.0))));
      return;
    }
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      all_rate_.tokens += 1.0;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // A descriptor table full for a moment must not stop the accepting for good.
        spdlog::warn("[cowork] connexion entrante refusée par le système ({}), accueil repris", errno);
        accept_notifier_->setEnabled(false);
        accept_timer_->start(ACCEPT_RETRY_MS);
        return;
      }
      continue;  // gone before it was taken (ECONNABORTED and the like)
    }
    on_descriptor(fd);
  }
}

bool CoworkHostDoor::on_descriptor(int fd) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
    cut_descriptor(fd);  // gone already
    return false;
  }
  quint16 peer_port = 0;
  if (peer.ss_family == AF_INET) peer_port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
  if (peer.ss_family == AF_INET6) peer_port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
  const std::string address = QHostAddress(reinterpret_cast<const sockaddr*>(&peer)).toString().toStdString();
  const std::int64_t now = now_ms();
  const bool within_rate = take(rates_[address], limits_.address_per_s, limits_.address_burst, now);
  if (!make_room(address, within_rate)) {
    ++cut_for_rate_;
    ++cut_for_rate_total_;
    cut_descriptor(fd);
    return false;
  }

  const std::uint64_t ticket = next_ticket_++;
  Entry& entry = entries_[ticket];
  entry.ticket = ticket;
  entry.address = address;
  entry.accepted_ms = now;
  entry.stage_ms = now;
  entry.fd = fd;
  entry.peer_port = peer_port;
  Place& place = places_[address];
  recount(address, place.count, place.count + 1);
  ++place.count;
  entry.listed = place.silent.insert(place.silent.end(), ticket);
  publish_count();
  // A collaborator's first record is most often in already: looked at once now, no
  // notifier needed then.
  on_readable(ticket);
  auto it = entries_.find(ticket);
  if (it == entries_.end() || it->second.stage != Stage::Silent || it->second.notifier) return true;
  // No TLS object for a socket that has sent nothing: the first byte makes one.
  it->second.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  QObject::connect(it->second.notifier, &QSocketNotifier::activated, this, [this, ticket] { on_readable(ticket); });
  return true;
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
      if (!entry.notifier) return;  // made by the caller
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
  if (entry.notifier) {
    entry.notifier->setEnabled(false);
    entry.notifier->deleteLater();
    entry.notifier = nullptr;
  }
  // Its handshake waits for the budget: a descriptor and no more, as before.
  move_to(entry, Stage::Queued);
  Place& place = places_[entry.address];
  if (!place.in_turns) {
    place.in_turns = true;
    tls_turns_.push_back(entry.address);
  }
  if (!tls_timer_->isActive()) tls_timer_->start();
}

void CoworkHostDoor::pump_tls() {
  const std::int64_t now = now_ms();
  int started = 0;
  while (!tls_turns_.empty() && started < std::max(limits_.tls_per_turn, 1)) {
    const std::string address = std::move(tls_turns_.front());
    tls_turns_.pop_front();
    auto found = places_.find(address);
    if (found == places_.end()) continue;
    Place& place = found->second;
    if (place.queued.empty()) {
      place.in_turns = false;
      continue;
    }
    // Past their first record, an address's connections stay within its share: the
    // one standing still longest makes way, else the queue waits for one to finish.
    if (place.started.size() >= limits_.unproven_per_address_max) {
      const Entry& oldest = entries_.at(place.started.front());
      if (now - oldest.stage_ms <= MAKES_WAY_FOR_QUEUE_MS) {
        place.in_turns = false;  // back in turn when one of them ends
        continue;
      }
      ++made_way_;
      drop(oldest.ticket, true);
    }
    if (!take(tls_rate_, limits_.tls_per_s, limits_.tls_burst, now)) {
      tls_turns_.push_front(address);
      tls_timer_->start(std::max(1, static_cast<int>(1000.0 / std::max(limits_.tls_per_s, 1.0))));
      return;
    }
    // The newest first: a collaborator that shares its address with a flood is served
    // before the flood's older sockets, which make way first.
    Entry& entry = entries_.at(place.queued.back());
    if (place.queued.size() > 1) {
      tls_turns_.push_back(address);  // after the other addresses
    } else {
      place.in_turns = false;
    }
    start_tls(entry);
    ++started;
  }
  if (!tls_turns_.empty()) tls_timer_->start(0);
}

void CoworkHostDoor::start_tls(Entry& entry) {
  const std::uint64_t ticket = entry.ticket;
  auto* socket = new QSslSocket(this);
  socket->setSslConfiguration(tls_);
  if (!socket->setSocketDescriptor(entry.fd)) {
    socket->deleteLater();
    drop(ticket, true);
    return;
  }
  entry.fd = -1;  // the socket's now
  entry.tls = socket;
  move_to(entry, Stage::Tls);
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
  move_to(it->second, Stage::Upgrading);
  QSslSocket* socket = it->second.tls;
  QObject::disconnect(socket, &QSslSocket::encrypted, this, nullptr);
  upgrader_->handleConnection(socket);
}

void CoworkHostDoor::on_upgraded() {
  while (QWebSocket* ws = upgrader_->nextPendingConnection()) {
    const std::string address = ws->peerAddress().toString().toStdString();
    const quint16 peer_port = ws->peerPort();
    Entry* found = nullptr;
    if (auto place = places_.find(address); place != places_.end()) {
      for (std::uint64_t ticket : place->second.started) {
        Entry& entry = entries_.at(ticket);
        if (entry.stage == Stage::Upgrading && entry.peer_port == peer_port) {
          found = &entry;
          break;
        }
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
    move_to(*found, Stage::Open);
    arrived_(Arrival{found->ticket, ws, socket, address});
  }
}

CoworkHostDoor::Tickets& CoworkHostDoor::list_of(Place& place, Stage stage) {
  if (stage == Stage::Silent) return place.silent;
  return stage == Stage::Queued ? place.queued : place.started;
}

void CoworkHostDoor::move_to(Entry& entry, Stage stage) {
  Place& place = places_[entry.address];
  list_of(place, entry.stage).erase(entry.listed);
  entry.stage = stage;
  entry.stage_ms = now_ms();
  Tickets& to = list_of(place, stage);
  entry.listed = to.insert(to.end(), entry.ticket);
}

void CoworkHostDoor::recount(const std::string& address, std::size_t before, std::size_t after) {
  if (before > 0) by_count_.erase({before, address});
  if (after > 0) by_count_.emplace(after, address);
}

std::uint64_t CoworkHostDoor::victim(const Place& place, std::int64_t now, bool forced) const {
  const auto front = [this](const Tickets& list) { return list.empty() ? nullptr : &entries_.at(list.front()); };
  const Entry* silent = front(place.silent);
  const Entry* queued = front(place.queued);
  const Entry* started = front(place.started);
  // Has sent nothing for long; has waited long for its handshake (the newest are served first).
  if (silent && now - silent->accepted_ms >= SILENT_GRACE_MS) return silent->ticket;
  if (queued && now - queued->stage_ms >= SILENT_GRACE_MS) return queued->ticket;
  if (started && now - started->stage_ms > STANDING_STILL_MS) return started->ticket;
  if (!forced) return 0;
  // Past the burst's bound: the one that has had the longest to show itself.
  for (const Entry* e : {silent, queued, started}) {
    if (e) return e->ticket;
  }
  return 0;
}

bool CoworkHostDoor::make_room(const std::string& address, bool within_rate) {
  const std::int64_t now = now_ms();
  const std::size_t burst = std::max(limits_.burst_max, limits_.unproven_max);
  // An address at its share gives way itself: one address never pushes another's out.
  // Sockets that have sent nothing hold a descriptor and no more: a burst of them is
  // held past the share, for their grace, up to the burst's bound.
  if (auto own = places_.find(address);
      own != places_.end() && own->second.count >= limits_.unproven_per_address_max) {
    const bool held = entries_.size() < burst && own->second.started.size() < own->second.count;
    if (const std::uint64_t ticket = victim(own->second, now, !held); ticket != 0) {
      ++made_way_;
      drop(ticket, true);
    }
  }
  while (entries_.size() >= std::max<std::size_t>(limits_.unproven_max, 1)) {
    // Past its rate, an address takes no place from the others, only from itself.
    const auto own = places_.find(address);
    if (!within_rate && own == places_.end()) return false;
    if (by_count_.empty()) break;
    const Place& from = within_rate ? places_.at(by_count_.rbegin()->second) : own->second;
    const std::uint64_t ticket = victim(from, now, entries_.size() >= burst);
    if (ticket == 0) break;  // held for the grace, within the burst's bound
    ++made_way_;
    drop(ticket, true);
  }
  if (!trim_timer_->isActive() && (entries_.size() >= limits_.unproven_max ||
                                   (!by_count_.empty() && by_count_.rbegin()->first >= limits_.unproven_per_address_max))) {
    trim_timer_->start();
  }
  return true;
}

void CoworkHostDoor::trim() {
  const std::int64_t now = now_ms();
  // Back to the shares, then to the total, once those held have had their grace.
  while (!by_count_.empty() && by_count_.rbegin()->first > limits_.unproven_per_address_max) {
    const std::uint64_t ticket = victim(places_.at(by_count_.rbegin()->second), now, false);
    if (ticket == 0) break;
    ++made_way_;
    drop(ticket, true);
  }
  while (entries_.size() > limits_.unproven_max && !by_count_.empty()) {
    const std::uint64_t ticket = victim(places_.at(by_count_.rbegin()->second), now, false);
    if (ticket == 0) break;
    ++made_way_;
    drop(ticket, true);
  }
  if (entries_.size() > limits_.unproven_max ||
      (!by_count_.empty() && by_count_.rbegin()->first > limits_.unproven_per_address_max)) {
    trim_timer_->start();
  }
}

void CoworkHostDoor::drop(std::uint64_t ticket, bool cut) {
  auto it = entries_.find(ticket);
  if (it == entries_.end()) return;
  Entry entry = std::move(it->second);
  entries_.erase(it);
  if (auto place = places_.find(entry.address); place != places_.end()) {
    Place& p = place->second;
    list_of(p, entry.stage).erase(entry.listed);
    recount(entry.address, p.count, p.count - 1);
    if (--p.count == 0) {
      places_.erase(place);
    } else if (entry.stage != Stage::Silent && entry.stage != Stage::Queued && !p.queued.empty() && !p.in_turns) {
      // A place among those past their handshake's start is free: the queue goes on.
      p.in_turns = true;
      tls_turns_.push_back(entry.address);
      if (!tls_timer_->isActive()) tls_timer_->start();
    }
  }
  publish_count();
  if (!cut) return;
  switch (entry.stage) {
    case Stage::Silent:
    case Stage::Queued:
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
  // An address whose handshakes all stand still waits no longer than this for its queue.
  for (auto& [address, place] : places_) {
    if (!place.queued.empty() && !place.in_turns) {
      place.in_turns = true;
      tls_turns_.push_back(address);
    }
  }
  if (!tls_turns_.empty() && !tls_timer_->isActive()) tls_timer_->start();
  if (entries_.size() > limits_.unproven_max && !trim_timer_->isActive()) trim_timer_->start();
  if (now - rates_swept_ms_ >= RATES_SWEEP_MS) {
    // An address whose rate is full again is as one never seen: forgotten, so the map
    // holds only those seen lately.
    std::erase_if(rates_, [&](const auto& item) {
      const Bucket& b = item.second;
      return b.refilled_ms < 0 ||
             b.tokens + static_cast<double>(now - b.refilled_ms) * limits_.address_per_s / 1000.0 >= limits_.address_burst;
    });
    rates_swept_ms_ = now;
  }
  // Summed up, never a line each: these come by the thousand from whoever sends them.
  if (now - reported_ms_ >= REPORT_INTERVAL_MS && (timed_out_ > 0 || made_way_ > 0 || cut_for_rate_ > 0)) {
    spdlog::info("[cowork] connexions sans poignée de main fermées : {} hors délai, {} pour faire place, {} au-delà du débit",
                 timed_out_, made_way_, cut_for_rate_);
    timed_out_ = 0;
    made_way_ = 0;
    cut_for_rate_ = 0;
    reported_ms_ = now;
  }
}

}  // namespace tvx
