// Local programs that open connection after connection to a loopback port, each loop
// on a thread of its own, in one of the forms a server must outlast: whole requests
// without the token (read once, read to the end, never read), silent connections, and
// heads dripped one byte at a time. Bounded: every loop stops when asked, or after
// `max_connects` connections.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/osc_peer.h"

namespace tvx::test {

enum class FloodForm { ReadOnce, ReadToEnd, NeverRead, Silent, Dripped };

inline const char* flood_name(FloodForm form) {
  switch (form) {
    case FloodForm::ReadOnce: return "read once";
    case FloodForm::ReadToEnd: return "read to the end";
    case FloodForm::NeverRead: return "never read";
    case FloodForm::Silent: return "silent";
    case FloodForm::Dripped: return "dripped head";
  }
  return "?";
}

class ConnectionFlood {
 public:
  // `request`: what the request forms send whole; `drip`: the head the dripped form
  // sends a byte at a time (never ended).
  ConnectionFlood(int port, FloodForm form, int loops, std::string request, std::string drip,
                  long max_connects = 1000000)
      : port_(port), form_(form), request_(std::move(request)), drip_(std::move(drip)), max_(max_connects) {
    for (int i = 0; i < loops; ++i) threads_.emplace_back([this] { loop(); });
  }
  ~ConnectionFlood() { stop(); }
  ConnectionFlood(const ConnectionFlood&) = delete;
  ConnectionFlood& operator=(const ConnectionFlood&) = delete;

  void stop() {
    running_ = false;
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
  }
  long connects() const { return connects_.load(); }
  // Answers whose status line begins with `status_prefix` ("HTTP/1.1 401 ").
  long answers() const { return answers_.load(); }
  std::string status_prefix = "HTTP/1.1 401 ";

 private:
  // Whether the server closed `fd` within `ms` (nothing read is kept).
  static bool closed(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buf[512];
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }

  void loop() {
    while (running_.load() && connects_.load() < max_) {
      const int fd = connect_loopback(port_);
      if (fd < 0) continue;
      ++connects_;
      const timeval second{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &second, sizeof second);
      char buf[4096];
      switch (form_) {
        case FloodForm::ReadOnce: {
          ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
          const ssize_t n = ::recv(fd, buf, 200, 0);
          if (n > 0 && std::string(buf, static_cast<std::size_t>(n)).rfind(status_prefix, 0) == 0) ++answers_;
          break;
        }
        case FloodForm::ReadToEnd: {
          ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
          std::string answer;
          for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
          if (answer.rfind(status_prefix, 0) == 0) ++answers_;
          break;
        }
        case FloodForm::NeverRead:
          ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
          break;
        case FloodForm::Silent:
          while (running_.load() && !closed(fd, 50)) {
          }
          break;
        case FloodForm::Dripped:
          for (std::size_t i = 0; running_.load() && !closed(fd, 20); i = (i + 1) % drip_.size()) {
            if (::send(fd, drip_.data() + i, 1, MSG_NOSIGNAL) != 1) break;
          }
          break;
      }
      ::close(fd);
    }
  }

  const int port_;
  const FloodForm form_;
  const std::string request_;
  const std::string drip_;
  const long max_;
  std::atomic<bool> running_{true};
  std::atomic<long> connects_{0};
  std::atomic<long> answers_{0};
  std::vector<std::thread> threads_;
};

}  // namespace tvx::test
