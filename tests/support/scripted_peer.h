// A loopback TCP peer that answers on a schedule of its own: it reads the client's
// request, then writes its answer piece by piece with a pause before each piece after
// the first, and holds the connection until the client leaves. Hostile peers are made
// of it: a broker that announces a huge packet and floods, a server that trickles a
// body a few bytes a second.
#pragma once

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "support/net_peers.h"

namespace tvx::test {

// Reads one request from the client; false when it left first.
using RequestReader = std::function<bool(int fd)>;
// The i-th piece of the answer (from 0); empty: the answer is over.
using PieceSource = std::function<std::string(long i)>;

// Reads an HTTP request head (up to its blank line).
inline bool read_http_head(int fd) { return read_until(fd, "\r\n\r\n", 5.0).ends_with("\r\n\r\n"); }

// Reads exactly `n` bytes (5 s at most); false when they did not all come.
inline bool read_bytes(int fd, std::size_t n, std::string* out = nullptr) {
  std::string got;
  char buf[256];
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < n && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t r = ::recv(fd, buf, std::min(sizeof buf, n - got.size()), 0);
    if (r <= 0) return false;
    got.append(buf, static_cast<std::size_t>(r));
  }
  if (out) *out = got;
  return got.size() == n;
}

// Reads one MQTT packet whose remaining length takes one byte (a CONNECT with a
// short client identifier and no password).
inline bool read_mqtt_packet(int fd) {
  std::string head;
  return read_bytes(fd, 2, &head) && read_bytes(fd, static_cast<unsigned char>(head[1]));
}

// Pieces of at most `size` bytes of one fixed text.
inline PieceSource pieces_of(std::string text, std::size_t size) {
  return [text = std::move(text), size](long i) {
    const auto at = static_cast<std::size_t>(i) * size;
    return at < text.size() ? text.substr(at, size) : std::string();
  };
}

class ScriptedPeer {
 public:
  ScriptedPeer(RequestReader read_request, PieceSource pieces, double gap_seconds, double hold_seconds = 2.0)
      : tcp_([this, read_request = std::move(read_request), pieces = std::move(pieces), gap_seconds,
              hold_seconds](int fd) { serve(fd, read_request, pieces, gap_seconds, hold_seconds); }) {}
  int port() const { return tcp_.port(); }
  int connections() const { return tcp_.connections(); }
  // Bytes written to every client so far.
  std::int64_t bytes_written() const { return written_.load(); }

 private:
  void serve(int fd, const RequestReader& read_request, const PieceSource& pieces, double gap, double hold) {
    if (!read_request(fd)) return;
    for (long i = 0;; ++i) {
      const std::string piece = pieces(i);
      if (piece.empty()) break;
      if (i > 0 && gap > 0 && client_left(fd, gap)) return;
      std::size_t done = 0;
      while (done < piece.size()) {
        const ssize_t n = ::send(fd, piece.data() + done, piece.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client has gone
        done += static_cast<std::size_t>(n);
        written_ += n;
      }
    }
    client_left(fd, hold);
  }
  // Waits `seconds`, or less when the client closes or resets; true when it left.
  static bool client_left(int fd, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buf[512];
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      if (::recv(fd, buf, sizeof buf, 0) <= 0) return true;
    }
    return false;
  }

  std::atomic<std::int64_t> written_{0};
  TcpPeer tcp_;  // last: its threads stop before the rest goes
};

}  // namespace tvx::test
