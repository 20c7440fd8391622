#include "osc/osc_tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <system_error>
#include <variant>

#include <fmt/format.h>

#include "core/logging.h"

namespace tvx {
namespace {

using Deframer = std::variant<SizeDeframer, SlipDeframer>;

std::optional<Deframer> detecter_encadrement(std::uint8_t premier_octet, std::size_t maximum) {
  if (premier_octet == 0x00) return Deframer(SizeDeframer(maximum));
  if (premier_octet == 0xC0 || premier_octet == '/' || premier_octet == '#') return Deframer(SlipDeframer(maximum));
  return std::nullopt;
}

}  // namespace

OscTcpListener::OscTcpListener(const std::string& host, int port, const OscDispatcher& dispatcher,
                               TcpListenerOptions options)
    : dispatcher_(dispatcher), options_(options) {
  listen_fd_ = open_listen_socket(host, port, options_.max_connexions, false);
}

OscTcpListener::~OscTcpListener() { fermer_tout(); }

void OscTcpListener::start() {
  accept_loop_.start("OscTcp", listen_fd_, [this] { accept_one(); });
}

// "OscTcp" thread: admits the waiting connection and hands it to a thread of its own.
void OscTcpListener::accept_one() {
  sockaddr_in peer_addr{};
  socklen_t len = sizeof peer_addr;
  const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&peer_addr), &len, SOCK_CLOEXEC);
  if (fd < 0) return;
  char ip[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &peer_addr.sin_addr, ip, sizeof ip);
  std::string peer = fmt::format("{}:{}", ip, ntohs(peer_addr.sin_port));
  bool admitted = false;
  {
    std::lock_guard lock(_verrou);
    if (static_cast<int>(_connexions.size()) < options_.max_connexions) {
      _connexions.insert(fd);
      admitted = true;
    }
  }
  if (!admitted) {
    spdlog::info("[OscServer] TCP {} refusée : {} connexions déjà ouvertes.", peer, options_.max_connexions);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    return;
  }
  bool started = false;
  try {
    started = _fils.start("OscTcpConn", [this, fd, peer = std::move(peer)](std::stop_token) mutable {
      pthread_setname_np(pthread_self(), "OscTcpConn");
      serve(fd, std::move(peer));
    });
  } catch (const std::system_error&) {
    // No thread for it: the connection is closed unread.
  }
  if (!started) release(fd);
}

void OscTcpListener::serve(int fd, std::string peer) {
  try {
    handle(fd, peer);
  } catch (const std::exception& e) {
    spdlog::info("[OscServer] TCP {} : erreur inattendue ({})", peer, e.what());
  }
  release(fd);
}

// Connection thread: the deframer and the buffers belong to it alone.
void OscTcpListener::handle(int fd, const std::string& peer) {
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  std::uint8_t buf[4096];
  ssize_t n = receive_within(fd, buf, sizeof buf, options_.detection_timeout);
  if (n == 0) {
    spdlog::info("[OscServer] TCP {} : aucun octet reçu, connexion fermée.", peer);
    return;
  }
  if (n < 0) return;
  std::optional<Deframer> deframer = detecter_encadrement(buf[0], options_.max_trame);
  if (!deframer) {
    spdlog::info("[OscServer] TCP {} : premier octet 0x{:02X} inconnu (ni OSC 1.0 ni SLIP/OSC 1.1), connexion fermée.",
                 peer, buf[0]);
    return;
  }
  spdlog::info("[OscServer] TCP {} : {}", peer,
               std::visit([](const auto& d) { return std::string(d.nom); }, *deframer));
  while (true) {
    std::vector<OscBytes> packets;
    try {
      packets = std::visit([&](auto& d) { return d.alimenter(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n))); },
                           *deframer);
    } catch (const FramingError& e) {
      spdlog::info("[OscServer] TCP {} : flux invalide ({}), connexion fermée.", peer, e.what());
      return;
    }
    for (const OscBytes& packet : packets) {
      try {
        dispatcher_.call_handlers_for_packet(packet);
      } catch (const std::exception& e) {
        spdlog::info("[OscServer] TCP {} : paquet OSC ignoré ({})", peer, e.what());
      }
    }
    n = receive_within(fd, buf, sizeof buf, options_.idle_timeout);
    if (n == 0) {
      spdlog::info("[OscServer] TCP {} : inactive depuis {} s, connexion fermée.", peer,
                   options_.idle_timeout.count() / 1000.0);
      return;
    }
    if (n < 0) return;
  }
}

// Connection thread: the socket is closed here, once; fermer_tout only shuts down
// the sockets still registered.
void OscTcpListener::release(int fd) {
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
    std::lock_guard lock(_verrou);
    for (int fd : _connexions) ::shutdown(fd, SHUT_RDWR);
  }
  // A shut-down socket wakes its thread at once; each ends promptly and is waited for
  // however long it takes, since it uses the listener and the dispatcher.
  _fils.join_all();
  _fils.stop_and_join(0.0);  // none is running now: the idle threads end
}

}  // namespace tvx
