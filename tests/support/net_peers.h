// Loopback peers of the device tests: a TCP listener that hands each connection to a
// handler on a thread of its own, a UDP peer that records datagrams and may answer,
// a listener whose backlog is full (connects to it time out), and a free port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/free_port.h"

namespace tvx::test {

// The peers write to clients that may have gone: a failed write, never a SIGPIPE.
inline const bool ignore_sigpipe = [] {
  std::signal(SIGPIPE, SIG_IGN);
  return true;
}();

inline int bound_socket(int type, int port = 0) {
  int fd = ::socket(AF_INET, type, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return fd;
}

inline int port_of(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

// Reads what arrives until the peer closes or `seconds` pass.
inline std::string read_all(int fd, double seconds = 3.0) {
  std::string out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buf[4096];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

// Reads until `marker` has arrived (or the peer closes, or `seconds` pass).
inline std::string read_until(int fd, const std::string& marker, double seconds = 3.0) {
  std::string out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char c;
  while (std::chrono::steady_clock::now() < end && out.find(marker) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    if (::recv(fd, &c, 1, 0) <= 0) break;
    out += c;
  }
  return out;
}

inline void write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Accepts on 127.0.0.1 and runs `handler(fd)` for each connection on its own thread;
// the fd is closed after the handler returns. Counts connections.
class TcpPeer {
 public:
  using Handler = std::function<void(int fd)>;
  explicit TcpPeer(Handler handler) : handler_(std::move(handler)) {
    listener_ = bound_socket(SOCK_STREAM);
    ::listen(listener_, 64);
    port_ = port_of(listener_);
    thread_ = std::thread([this] { run(); });
  }
  ~TcpPeer() {
    running_ = false;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
    std::lock_guard lock(mutex_);
    for (auto& t : handlers_) t.join();
  }
  int port() const { return port_; }
  int connections() const { return connections_.load(); }

 private:
  void run() {
    while (running_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      ++connections_;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, fd] {
        handler_(fd);
        ::close(fd);
      });
    }
  }
  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{true};
  std::atomic<int> connections_{0};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::thread> handlers_;
};

// A listener that never accepts, its backlog filled: a connect to it times out.
class FullBacklog {
 public:
  FullBacklog() {
    listener_ = bound_socket(SOCK_STREAM);
    ::listen(listener_, 0);
    port_ = port_of(listener_);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    for (int i = 0; i < 4; ++i) {
      int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
      fillers_.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~FullBacklog() {
    for (int fd : fillers_) ::close(fd);
    ::close(listener_);
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

// Records datagrams on 127.0.0.1; `reply(datagram)` gives the answer ("" for none),
// sent from this socket or, with `from_other_port`, from another one.
class UdpPeer {
 public:
  explicit UdpPeer(std::function<std::string(const std::string&)> reply = {}, bool from_other_port = false)
      : reply_(std::move(reply)), other_port_(from_other_port) {
    fd_ = bound_socket(SOCK_DGRAM);
    other_fd_ = bound_socket(SOCK_DGRAM);
    port_ = port_of(fd_);
    thread_ = std::thread([this] { run(); });
  }
  ~UdpPeer() {
    running_ = false;
    thread_.join();
    ::close(fd_);
    ::close(other_fd_);
  }
  int port() const { return port_; }
  std::vector<std::string> datagrams() const {
    std::lock_guard lock(mutex_);
    return datagrams_;
  }
  // Waits until `n` datagrams have come (or 5 s).
  std::vector<std::string> wait_for(std::size_t n) const {
    std::unique_lock lock(mutex_);
    cond_.wait_for(lock, std::chrono::seconds(5), [&] { return datagrams_.size() >= n; });
    return datagrams_;
  }

 private:
  void run() {
    char buf[70000];
    while (running_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) continue;
      const std::string d(buf, static_cast<std::size_t>(n));
      {
        std::lock_guard lock(mutex_);
        datagrams_.push_back(d);
      }
      cond_.notify_all();
      if (reply_) {
        const std::string answer = reply_(d);
        if (!answer.empty()) {
          ::sendto(other_port_ ? other_fd_ : fd_, answer.data(), answer.size(), 0,
                   reinterpret_cast<sockaddr*>(&from), len);
        }
      }
    }
  }
  std::function<std::string(const std::string&)> reply_;
  bool other_port_;
  int fd_ = -1;
  int other_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{true};
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable cond_;
  std::vector<std::string> datagrams_;
};

}  // namespace tvx::test
