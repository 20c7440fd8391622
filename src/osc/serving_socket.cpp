/*
 * Opens IPv4 listening sockets, reads from a connection within a deadline, and runs a handler on a
 * thread of its own whenever a descriptor becomes readable. The loop polls its descriptor together
 * with an eventfd, which a stop request writes to, so an endless poll ends at once. That eventfd
 * is never drained while the loop lives, so a bounded read given the same descriptor ends too.
 */
#include "osc/serving_socket.h"

#include <arpa/inet.h>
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

std::optional<sockaddr_in> ipv4_address(const std::string& host, int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  const std::string ip = host == "localhost" ? "127.0.0.1" : host;
  // Digits only, since inet_pton resolves no names. The port test must come before the return:
  // 65536 was cast to 0 above, which would ask for a port of the system's choice.
  if (port < 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) return std::nullopt;
  return addr;
}

int open_listen_socket(const std::string& host, int port, int backlog, bool reuse_address) {
  const std::optional<sockaddr_in> addr = ipv4_address(host, port);
  if (!addr) throw std::runtime_error(fmt::format("adresse invalide {}:{}", host, port));
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::strerror(errno));
  if (reuse_address) {
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0 || ::listen(fd, backlog) != 0) {
    // Saved first, as close may overwrite errno.
    const int err = errno;
    ::close(fd);
    throw std::runtime_error(std::strerror(err));
  }
  return fd;
}

ssize_t receive_within(int fd, std::uint8_t* buf, std::size_t size, std::chrono::milliseconds timeout, int wake_fd) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Rounded up, so that 0.4 ms left waits 1 ms instead of ending early. Past the deadline the
    // value is held at 0, because poll takes a negative time-out as endless.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    const int rc = ::poll(p, 2, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (rc < 0 && errno == EINTR) continue;
    if (rc == 0) return 0;
    // A wake-up wins over bytes that are ready.
    if (rc < 0 || p[1].revents) return -1;
    const ssize_t n = ::recv(fd, buf, size, 0);
    if (n < 0 && errno == EINTR) continue;
    // The peer's orderly close (0) becomes -1, since 0 means that the time ran out.
    return n <= 0 ? -1 : n;
  }
}

// The handler runs on the loop's thread, again and again while the descriptor stays readable, so
// it has to consume what made it ready.
void SocketLoop::start(const char* name, int fd, std::function<void()> on_ready) {
  stop();
  const int wake = ::eventfd(0, EFD_CLOEXEC);
  if (wake < 0) throw std::runtime_error(std::strerror(errno));
  wake_fd_ = wake;
  try {
    thread_ = OwnedThread([name, fd, wake, on_ready = std::move(on_ready)](std::stop_token stop) {
      pthread_setname_np(pthread_self(), name);
      // The wake-up stays readable once written, for this wait and the handler's.
      const std::stop_callback wake_up(stop, [wake] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
      });
      while (true) {
        pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
          if (errno == EINTR) continue;
          return;
        }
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
  // Closed only after the join: the thread polls this descriptor and the stop callback writes to
  // it.
  if (wake_fd_ >= 0) ::close(wake_fd_);
  wake_fd_ = -1;
}

}  // namespace tvx
