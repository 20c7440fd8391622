#include "osc/osc_tcp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <system_error>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "core/logging.h"
#include "net/room_rule.h"

namespace tvx {
namespace {

using Deframer = std::variant<SizeDeframer, SlipDeframer>;

std::optional<Deframer> detecter_encadrement(std::uint8_t premier_octet, std::size_t maximum) {
  if (premier_octet == 0x00) return Deframer(SizeDeframer(maximum));
  if (premier_octet == 0xC0 || premier_octet == '/' || premier_octet == '#') return Deframer(SlipDeframer(maximum));
  return std::nullopt;
}

// The most of a stream's first bytes kept to tell whether they hold a whole packet:
// a packet at its largest, every byte escaped in SLIP, and its framing.
std::size_t first_bytes_cap(std::size_t maximum) { return 2 * maximum + 8; }

// What a stream's first bytes show: a whole packet, bytes no client sends (more than
// a packet's worth without one among them), or not yet either.
enum class Shown { Packet, Invalid, Partial };

Shown shown(const OscBytes& bytes, std::size_t maximum) {
  if (bytes.empty()) return Shown::Partial;
  if (bytes.size() > first_bytes_cap(maximum)) return Shown::Invalid;
  std::optional<Deframer> deframer = detecter_encadrement(bytes[0], maximum);
  if (!deframer) return Shown::Invalid;
  try {
    const bool packet = std::visit([&](auto& d) { return !d.alimenter(std::span<const std::uint8_t>(bytes)).empty(); },
                                   *deframer);
    return packet ? Shown::Packet : Shown::Partial;
  } catch (const FramingError&) {
    return Shown::Invalid;
  }
}

// Appends to `bytes` what has come on `fd` that nobody has read yet (`maximum` at
// most), left there. Accept thread only.
void add_unread(int fd, std::size_t maximum, OscBytes& bytes) {
  thread_local OscBytes buf;
  buf.resize(maximum);
  const ssize_t n = ::recv(fd, buf.data(), buf.size(), MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) bytes.insert(bytes.end(), buf.begin(), buf.begin() + n);
}

// Waits for bytes, the peer's end or the socket's failure on `fd`, without limit: a
// shutdown of the socket (fermer_tout) wakes it. 1, or -1 when the wait fails.
int wait_readable_without_limit(int fd) {
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, -1) < 0) {
    if (errno != EINTR) return -1;
  }
  return 1;
}

// A peer's machine that vanishes (powered off, cable pulled) never closes its end:
// keep-alive finds it gone and frees its place.
void keep_alive(int fd) {
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &TCP_KEEPALIVE_IDLE_S, sizeof TCP_KEEPALIVE_IDLE_S);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &TCP_KEEPALIVE_INTERVAL_S, sizeof TCP_KEEPALIVE_INTERVAL_S);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &TCP_KEEPALIVE_PROBES, sizeof TCP_KEEPALIVE_PROBES);
}

}  // namespace

OscTcpListener::OscTcpListener(const std::string& host, int port, std::shared_ptr<const OscDispatcher> dispatcher,
                               TcpListenerOptions options)
    : shared_(std::make_shared<Shared>()) {
  shared_->dispatcher = std::move(dispatcher);
  shared_->options = options;
  // Address reuse: the connections a stop closed wait out TIME_WAIT on this port, and
  // a restart (preferences applied) must bind again at once. Linux still refuses a
  // second listener on the port.
  // A backlog beyond the 16: peers that connect and close at once fill a short one, and
  // a real client's connection beyond it waits a second for its retry. Non-blocking, so
  // the accept thread empties it at each wake-up and stops there.
  listen_fd_ = open_listen_socket(host, port, LISTEN_BACKLOG, true);
  ::fcntl(listen_fd_, F_SETFL, ::fcntl(listen_fd_, F_GETFL) | O_NONBLOCK);
  port_ = bound_port(listen_fd_);
}

OscTcpListener::~OscTcpListener() { fermer_tout(); }

void OscTcpListener::start() {
  accept_loop_.start("tvx-osc-tcp", listen_fd_, [this] {
    accept_waiting(listen_fd_, ACCEPT_BATCH, [this](int fd, const sockaddr_storage& peer) { accept_one(fd, peer); });
  });
}

// "tvx-osc-tcp" thread: admits a connection and hands it to a thread of its own.
void OscTcpListener::accept_one(int fd, const sockaddr_storage& peer_addr) {
  std::string peer = peer_text(peer_addr);
  bool admitted = false;
  std::string evicted;
  {
    std::lock_guard lock(shared_->_verrou);
    auto& table = shared_->_connexions;
    const int bound = shared_->options.max_connexions + shared_->options.max_waiting;
    int served = 0;
    for (const auto& [other, c] : table) served += c.served;
    // Every place served: the newcomer is refused at once, and every controller keeps
    // its place however long it has been quiet.
    const bool may_serve = served < shared_->options.max_connexions;
    // Peers that reconnect as soon as they are dropped would hold every slot for ever:
    // the one that matters least makes room.
    if (may_serve && static_cast<int>(table.size()) >= bound) evicted = shared_->make_room();
    if (may_serve && static_cast<int>(table.size()) < bound) {
      table.emplace(fd, Shared::Connection{++shared_->admitted, false, peer, shared_->now(), {}});
      admitted = true;
    }
  }
  if (!evicted.empty()) {
    shared_->log.log("evicted", spdlog::level::info,
                     fmt::format("[OscServer] TCP {} : aucun paquet complet, connexion fermée pour admettre {}.",
                                 evicted, peer));
  }
  if (!admitted) {
    // A peer may open connections as fast as it likes: their lines are throttled.
    shared_->log.log("refused", spdlog::level::info,
                     fmt::format("[OscServer] TCP {} refusée : {} connexions déjà ouvertes.", peer,
                                 shared_->options.max_connexions));
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    return;
  }
  bool started = false;
  try {
    started = _fils.start("tvx-osc-conn", [shared = shared_, fd, peer = std::move(peer)](std::stop_token) {
      shared->serve(fd, peer);
    });
  } catch (const std::system_error&) {
    // No thread for it: the connection is closed unread.
  }
  if (!started) shared_->release(fd);
}

std::string OscTcpListener::Shared::make_room() {
  std::vector<net::RoomCandidate> candidates;
  std::vector<int> fds;
  for (const auto& [fd, c] : _connexions) {
    if (c.served) continue;
    OscBytes bytes = c.read;
    add_unread(fd, first_bytes_cap(options.max_trame) + 1, bytes);
    const Shown what = shown(bytes, options.max_trame);
    // A whole packet, read or not, is a client's: its thread is only late.
    if (what == Shown::Packet) continue;
    candidates.push_back({what == Shown::Invalid, true, c.since, bytes.size(), c.rank});
    fds.push_back(fd);
  }
  const auto chosen = net::choose_room(candidates, options.grace, now());
  return chosen ? let_go(fds[*chosen]) : std::string();
}

std::string OscTcpListener::Shared::let_go(int fd) {
  // Under the lock its socket is surely still open; its thread wakes and closes it.
  const auto it = _connexions.find(fd);
  ::shutdown(fd, SHUT_RDWR);
  std::string peer = std::move(it->second.peer);
  _connexions.erase(it);
  return peer;
}

std::chrono::steady_clock::time_point OscTcpListener::Shared::now() const {
  return options.clock ? options.clock() : std::chrono::steady_clock::now();
}

ssize_t OscTcpListener::Shared::receive(int fd, std::uint8_t* buf, std::size_t size,
                                       std::optional<std::chrono::steady_clock::time_point> until) {
  while (true) {
    int ready = 0;
    if (until) {
      // Once it has passed, nothing more is read: a peer that keeps bytes coming
      // without a packet is closed all the same.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now());
      if (left.count() <= 0) return 0;
      ready = wait_readable(fd, left);
    } else {
      ready = wait_readable_without_limit(fd);
    }
    if (ready <= 0) return ready;
    std::lock_guard lock(_verrou);
    const ssize_t n = ::recv(fd, buf, size, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return -1;
    if (auto it = _connexions.find(fd); it != _connexions.end()) {
      OscBytes& read = it->second.read;
      if (!it->second.served && read.size() <= first_bytes_cap(options.max_trame)) {
        read.insert(read.end(), buf, buf + n);
      }
    }
    return n;
  }
}

void OscTcpListener::Shared::serve(int fd, const std::string& peer) {
  try {
    handle(fd, peer);
  } catch (const std::exception& e) {
    log.log("unexpected", spdlog::level::info,
            fmt::format("[OscServer] TCP {} : erreur inattendue ({})", peer, log_safe(e.what())));
  }
  release(fd);
}

// Connection thread: the deframer and the buffers belong to it alone. Every line it
// logs is one a peer can provoke at will, so each kind is throttled.
void OscTcpListener::Shared::handle(int fd, const std::string& peer) {
  keep_alive(fd);
  std::uint8_t buf[4096];
  ssize_t n = receive(fd, buf, sizeof buf, now() + options.detection_timeout);
  if (n == 0) {
    log.log("silent", spdlog::level::info,
            fmt::format("[OscServer] TCP {} : aucun octet reçu, connexion fermée.", peer));
    return;
  }
  if (n < 0) return;
  std::optional<Deframer> deframer = detecter_encadrement(buf[0], options.max_trame);
  if (!deframer) {
    log.log("first byte", spdlog::level::info,
            fmt::format("[OscServer] TCP {} : premier octet 0x{:02X} inconnu (ni OSC 1.0 ni SLIP/OSC 1.1), "
                        "connexion fermée.",
                        peer, buf[0]));
    return;
  }
  const std::string_view nom = std::visit([](const auto& d) { return d.nom; }, *deframer);
  log.log(nom, spdlog::level::info, fmt::format("[OscServer] TCP {} : {}", peer, nom));
  // Set while received bytes have not completed a packet: when it passes, the peer
  // is dripping and loses its slot. Unset, the connection waits without limit.
  std::optional<std::chrono::steady_clock::time_point> frame_deadline;
  bool served = false;
  while (true) {
    std::vector<OscBytes> packets;
    bool partial = false;
    try {
      std::visit(
          [&](auto& d) {
            packets = d.alimenter(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)));
            partial = d.holds_partial();
          },
          *deframer);
    } catch (const FramingError& e) {
      log.log("invalid stream", spdlog::level::info,
              fmt::format("[OscServer] TCP {} : flux invalide ({}), connexion fermée.", peer, log_safe(e.what())));
      return;
    }
    if (!packets.empty()) {
      if (!served) {
        served = true;
        if (!note_served(fd)) {
          log.log("refused", spdlog::level::info,
                  fmt::format("[OscServer] TCP {} refusée : {} connexions déjà ouvertes.", peer, options.max_connexions));
          return;
        }
      }
      frame_deadline.reset();
      if (partial) frame_deadline = now() + options.frame_timeout;
    } else if (!frame_deadline) {
      frame_deadline = now() + options.frame_timeout;
    }
    for (const OscBytes& packet : packets) {
      try {
        dispatcher->call_handlers_for_packet(packet);
      } catch (const std::exception& e) {
        log.log("ignored packet", spdlog::level::info,
                fmt::format("[OscServer] TCP {} : paquet OSC ignoré ({})", peer, log_safe(e.what())));
      }
    }
    n = receive(fd, buf, sizeof buf, frame_deadline);
    if (n == 0) {
      log.log("frame timeout", spdlog::level::info,
              fmt::format("[OscServer] TCP {} : aucun paquet complet en {} s, connexion fermée.", peer,
                          options.frame_timeout.count() / 1000.0));
      return;
    }
    if (n < 0) return;
  }
}

// Connection thread, once: from now on the connection is never closed to make room.
bool OscTcpListener::Shared::note_served(int fd) {
  std::lock_guard lock(_verrou);
  const auto it = _connexions.find(fd);
  if (it == _connexions.end()) return true;
  int served = 0;
  for (const auto& [other, c] : _connexions) served += c.served;
  if (served >= options.max_connexions) return false;
  it->second.served = true;
  it->second.read = {};
  return true;
}

// Connection thread: the socket is closed here, once; fermer_tout only shuts down
// the sockets still registered.
void OscTcpListener::Shared::release(int fd) {
  std::lock_guard lock(_verrou);
  _connexions.erase(fd);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

void OscTcpListener::fermer_tout() {
  // Once the accept loop has returned, no connection is admitted or started.
  accept_loop_.stop();
  if (listen_fd_ >= 0) ::close(listen_fd_);
  listen_fd_ = -1;
  {
    std::lock_guard lock(shared_->_verrou);
    for (const auto& [fd, connection] : shared_->_connexions) ::shutdown(fd, SHUT_RDWR);
  }
  // A shut-down socket wakes its thread at once; a thread still busy after the wait
  // is left to end on its own, holding what it uses.
  _fils.stop_and_join(std::chrono::duration<double>(shared_->options.join_timeout).count());
}

}  // namespace tvx
