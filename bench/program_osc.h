// How the program benchmarks reach the real program as a remote would: a free
// loopback UDP port for its OSC control server, and a sender of OSC messages to it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "osc/osc_codec.h"

namespace tvx::bench {

// A loopback UDP port free now (0 when none could be found).
inline int free_udp_port() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

class OscSender {
 public:
  explicit OscSender(int port) : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    to_.sin_family = AF_INET;
    to_.sin_port = htons(static_cast<std::uint16_t>(port));
    to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  ~OscSender() { close(fd_); }
  OscSender(const OscSender&) = delete;
  OscSender& operator=(const OscSender&) = delete;
  void send(const OscMessage& message) {
    const OscBytes bytes = encode_osc_message(message);
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
  }
  void go() { send({"/tvx/go", {}}); }
  void cue_go(int number) { send({"/tvx/cue/go", {static_cast<double>(number)}}); }

 private:
  int fd_;
  sockaddr_in to_{};
};

}  // namespace tvx::bench
