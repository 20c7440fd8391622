/*
 * Resolves and opens listening sockets, accepts their connections in batches, and waits for bytes
 * under a deadline that a wake-up descriptor can cut short. SocketLoop ties these together: its
 * thread polls the served socket beside an eventfd, and a stop request writes to that eventfd.
 * Nothing reads the eventfd, so a single write ends the loop's poll as well as a wait its handler
 * makes on the same descriptor. The descriptor is closed after the thread has been joined.
 */
#include "net/serving_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <stop_token>

#include <fmt/format.h>

namespace tvx {

std::string ListenAddress::numeric_host() const {
  char text[NI_MAXHOST] = {};
  // A failed conversion gives an empty string, not an exception.
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) {
    return {};
  }
  return text;
}

ListenAddress listen_address(const std::string& host, int port) {
  const auto invalid = [&] { return std::runtime_error(fmt::format("adresse invalide {}:{}", host, port)); };
  // Port 0 passes: bind then lets the system choose, and bound_port tells which.
  if (port < 0 || port > 65535 || host.empty()) throw invalid();
  std::string name = host == "localhost" ? "127.0.0.1" : host;
  // The resolver takes "::1" without brackets. The size test leaves "[]" as it is, rather than
  // making an empty name of it.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // One socket type avoids the same address coming back once per type. The address serves TCP too,
  // since open_listen_socket names SOCK_STREAM itself.
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(name.c_str(), service.c_str(), &hints, &found) != 0 || !found) throw invalid();
  ListenAddress result;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) && a->ai_addrlen <= sizeof result.addr) {
      std::memcpy(&result.addr, a->ai_addr, a->ai_addrlen);
      result.len = a->ai_addrlen;
      break;
    }
  }
  ::freeaddrinfo(found);
  if (result.len == 0) throw invalid();
  return result;
}

std::string peer_text(const sockaddr_storage& addr) {
  char host[NI_MAXHOST] = {};
  char port[NI_MAXSERV] = {};
  const socklen_t len = addr.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return "?";
  }
  return addr.ss_family == AF_INET6 ? fmt::format("[{}]:{}", host, port) : fmt::format("{}:{}", host, port);
}

int open_listen_socket(const std::string& host, int port, int backlog, bool reuse_address) {
  const ListenAddress addr = listen_address(host, port);
  const int fd = ::socket(addr.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::strerror(errno));
  if (reuse_address) {
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr.addr), addr.len) != 0 || ::listen(fd, backlog) != 0) {
    // Kept before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    throw std::runtime_error(std::strerror(err));
  }
  return fd;
}

int bound_port(int fd) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  // The port is stored in network byte order: on a little-endian machine, 80 would read as 20480
  // without ntohs.
  if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(addr).sin_port);
  if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(addr).sin6_port);
  return 0;
}

void accept_waiting(int listen_fd, int batch,
                    const std::function<void(int fd, const sockaddr_storage& peer)>& on_connection) {
  for (int i = 0; i < batch; ++i) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int fd = ::accept4(listen_fd, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_CLOEXEC);
    // An empty backlog ends the batch here with EAGAIN; on a blocking socket, accept4 would wait
    // instead and hold the loop's thread. Each accepted descriptor becomes the callback's to
    // close.
    if (fd < 0) return;
    on_connection(fd, addr);
  }
}

int wait_readable(int fd, std::chrono::milliseconds timeout, int wake_fd) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Rounded up, so 0.4 ms left waits 1 ms instead of timing out early. Each retry after a signal
    // computes what is left of the same deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    const int rc = ::poll(p, 2, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (rc < 0 && errno == EINTR) continue;
    if (rc == 0) return 0;
    // The wake-up wins even when bytes are ready too. poll skips a negative descriptor and leaves
    // its revents at 0.
    if (rc < 0 || p[1].revents) return -1;
    return 1;
  }
}

ssize_t receive_within(int fd, std::uint8_t* buf, std::size_t size, std::chrono::milliseconds timeout, int wake_fd) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // With the deadline past, a zero wait still picks up bytes already there.
    const int ready = wait_readable(fd, std::max(left, std::chrono::milliseconds(0)), wake_fd);
    if (ready <= 0) return ready;
    const ssize_t n = ::recv(fd, buf, size, 0);
    if (n < 0 && errno == EINTR) continue;
    // recv gives 0 at the peer's end; it becomes -1 because 0 means a time-out to the caller.
    return n <= 0 ? -1 : n;
  }
}

void SocketLoop::start(const char* name, int fd, std::function<void()> on_ready) {
  // Starting again first ends the loop that runs.
  stop();
  const int wake = ::eventfd(0, EFD_CLOEXEC);
  if (wake < 0) throw std::runtime_error(std::strerror(errno));
  // Set before the thread exists, so the handler finds it from its first call.
  wake_fd_ = wake;
  try {
    thread_ = OwnedThread(name, [fd, wake, on_ready = std::move(on_ready)](std::stop_token stop) {
      // The wake-up stays readable once written, for this wait and the handler's.
      const std::stop_callback wake_up(stop, [wake] {
        // An eventfd write takes a 64-bit value. If the stop came before this callback was
        // registered, it runs at once and the first poll sees it.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
      });
      while (true) {
        pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
          if (errno == EINTR) continue;
          return;
        }
        // Tested before the handler, so a stop leaves waiting connections or datagrams untouched.
        if (p[1].revents) return;
        on_ready();
      }
    });
  } catch (...) {
    ::close(wake);
    wake_fd_ = -1;
    throw;
  }
}

void SocketLoop::stop() {
  thread_.request_stop();
  // No bound: a loop left to run on would use its owner's state after it is gone.
  while (!thread_.join_for(1.0)) {
  }
  // Closed after the join, since the loop polls this descriptor and the stop callback writes to
  // it. The -1 keeps a second stop from closing a reused number.
  if (wake_fd_ >= 0) ::close(wake_fd_);
  wake_fd_ = -1;
}

}  // namespace tvx
