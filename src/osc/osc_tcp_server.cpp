#include "osc/osc_tcp_server.h"

#include "osc/listen_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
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

// Waits for bytes; 0 on time-out, -1 on a closed or failed socket.
ssize_t receive(int fd, std::uint8_t* buf, std::size_t size, std::chrono::milliseconds timeout) {
  pollfd p{fd, POLLIN, 0};
  while (true) {
    const int rc = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (rc < 0 && errno == EINTR) continue;
    if (rc == 0) return 0;
    if (rc < 0) return -1;
    const ssize_t n = ::recv(fd, buf, size, 0);
    if (n < 0 && errno == EINTR) continue;
    return n <= 0 ? -1 : n;
  }
}

}  // namespace

OscTcpListener::OscTcpListener(const std::string& host, int port, const OscDispatcher& dispatcher,
                               TcpListenerOptions options)
    : dispatcher_(dispatcher), options_(options) {
  listen_fd_ = open_listen_socket(host, port, options_.max_connexions, false, wake_);
}

OscTcpListener::~OscTcpListener() {
  fermer_tout();
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void OscTcpListener::start() {
  accept_thread_ = std::thread([this] {
    pthread_setname_np(pthread_self(), "OscTcp");
    accept_loop();
  });
}

void OscTcpListener::accept_loop() {
  while (true) {
    pollfd p[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    sockaddr_in peer_addr{};
    socklen_t len = sizeof peer_addr;
    const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&peer_addr), &len, SOCK_CLOEXEC);
    if (fd < 0) continue;
    char ip[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer_addr.sin_addr, ip, sizeof ip);
    std::string peer = fmt::format("{}:{}", ip, ntohs(peer_addr.sin_port));
    bool admitted = false;
    {
      std::lock_guard lock(verrou_);
      if (static_cast<int>(connexions_.size()) < options_.max_connexions) {
        connexions_.insert(fd);
        admitted = true;
      }
    }
    if (!admitted) {
      spdlog::info("[OscServer] TCP {} refusée : {} connexions déjà ouvertes.", peer, options_.max_connexions);
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
      continue;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, fd, done, peer = std::move(peer)]() mutable {
      pthread_setname_np(pthread_self(), "OscTcpConn");
      serve(fd, std::move(peer));
      done->store(true);
    });
    std::vector<Fil> ended;
    {
      std::lock_guard lock(verrou_);
      for (auto it = fils_.begin(); it != fils_.end();) {
        if (it->done->load()) {
          ended.push_back(std::move(*it));
          it = fils_.erase(it);
        } else {
          ++it;
        }
      }
      fils_.push_back({std::move(t), std::move(done)});
    }
    for (Fil& f : ended) f.thread.join();
  }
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
  ssize_t n = receive(fd, buf, sizeof buf, options_.detection_timeout);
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
    n = receive(fd, buf, sizeof buf, options_.idle_timeout);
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
  {
    std::lock_guard lock(verrou_);
    connexions_.erase(fd);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }
}

void OscTcpListener::fermer_tout() {
  if (wake_[1] >= 0) {
    const char b = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &b, 1);
  }
  if (accept_thread_.joinable()) accept_thread_.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
  listen_fd_ = -1;
  std::vector<Fil> threads;
  {
    std::lock_guard lock(verrou_);
    for (int fd : connexions_) ::shutdown(fd, SHUT_RDWR);
    threads.swap(fils_);
  }
  // A shut-down socket wakes its thread at once; each ends promptly.
  for (Fil& f : threads) {
    if (f.thread.joinable()) f.thread.join();
  }
}

}  // namespace tvx
