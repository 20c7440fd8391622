// A peer on loopback for the fuzz targets of the device engines: the bytes a hostile
// device or broker would answer are played to the engine's real client, over a real
// socket, so the readers are fuzzed as they run. Everything a peer sends is written
// at once and its sending side closed, so the client meets the end of the bytes at
// once instead of waiting for a time-out.
//
// Threads: the fuzz thread arms one exchange (`serve`) and waits for it (`finish`);
// the peer thread is the only one that touches the accepted socket.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace fuzz {

inline int bound_socket(int type, int& port) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (fd < 0) std::abort();
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// One TCP listener for the whole run; one connection served per exchange.
class TcpPeer {
 public:
  TcpPeer() {
    fd_ = bound_socket(SOCK_STREAM, port_);
    if (::listen(fd_, 8) != 0) std::abort();
  }
  int port() const { return port_; }

  // Answers the next connection with `reply`, all of it at once: the client reads
  // each answer it waits for from what has arrived, and then meets the end.
  void serve(std::string reply) {
    done_ = false;
    thread_ = std::thread([this, reply = std::move(reply)] { run(reply); });
  }
  // The client has returned: a connection it never made is not waited for.
  void finish() {
    done_ = true;
    thread_.join();
  }

 private:
  void run(std::string_view reply) {
    pollfd p{fd_, POLLIN, 0};
    // Polls in short slices until the client connects or has given up connecting.
    while (::poll(&p, 1, 5) == 0) {
      if (done_) {
        if (::poll(&p, 1, 0) == 0) return;
        break;
      }
    }
    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    send_all(c, reply);
    ::shutdown(c, SHUT_WR);
    // Reads what the client still sends until it closes, so no reset cuts the reply.
    char buf[4096];
    pollfd q{c, POLLIN, 0};
    while (::poll(&q, 1, 2000) > 0 && ::recv(c, buf, sizeof buf, 0) > 0) {
    }
    ::close(c);
  }
  static void send_all(int c, std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ::send(c, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return;  // the client stopped reading and closed
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace fuzz
