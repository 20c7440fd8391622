// A remote's OSC sender to the program's control port on the loopback.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "osc/osc_codec.h"

namespace tvx::testing {

// Each send() encodes one message into one UDP datagram for the address fixed at construction,
// without waiting for any reply.
class OscRemote {
 public:
  explicit OscRemote(int port) : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    to_.sin_family = AF_INET;
    // The cast keeps only the low 16 bits, so 65537 would become port 1.
    to_.sin_port = htons(static_cast<std::uint16_t>(port));
    to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  ~OscRemote() { ::close(fd_); }
  // The destructor closes fd_, so a copy would close the same descriptor twice.
  OscRemote(const OscRemote&) = delete;
  OscRemote& operator=(const OscRemote&) = delete;
  void send(const OscMessage& message) {
    const OscBytes bytes = encode_osc_message(message);
    ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
  }

 private:
  int fd_;
  sockaddr_in to_{};
};

}  // namespace tvx::testing
