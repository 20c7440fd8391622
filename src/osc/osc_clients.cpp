/*
 * Sends OSC messages through a connected UDP socket or a TCP connection. Each constructor resolves
 * the host, takes the first address found and connects, so send is left to encode and write. A
 * constructor that fails closes its descriptor itself, since no destructor runs for an object that
 * was never completed.
 */
#include "osc/osc_clients.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tvx {
namespace {

std::string errno_text(int err) { return std::strerror(err); }

// Frees the list on every way out of a constructor, throws included.
struct AddrInfo {
  addrinfo* list = nullptr;
  ~AddrInfo() {
    if (list) freeaddrinfo(list);
  }
};

void resolve(const std::string& host, int port, int family, int socktype, AddrInfo& out) {
  if (port < 0 || port > 65535) throw OscError(fmt::format("port invalide {}", port));
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = socktype;
  const std::string service = std::to_string(port);
  const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &out.list);
  if (rc != 0 || !out.list) throw OscError(fmt::format("{}: {}", host, gai_strerror(rc)));
}

}  // namespace

OscUdpClient::OscUdpClient(const std::string& host, int port) {
  AddrInfo info;
  resolve(host, port, AF_UNSPEC, SOCK_DGRAM, info);
  const addrinfo* a = info.list;
  // Non-blocking: when the send buffer is full, send throws instead of holding the worker thread.
  fd_ = ::socket(a->ai_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) throw OscError(errno_text(errno));
  if (::connect(fd_, a->ai_addr, a->ai_addrlen) != 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    throw OscError(errno_text(err));
  }
}

OscUdpClient::~OscUdpClient() {
  if (fd_ >= 0) ::close(fd_);
}

void OscUdpClient::send(const OscMessage& message) {
  const OscBytes bytes = encode_osc_message(message);
  // A refusal left from an earlier datagram (no listener) says nothing of this one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0) return;
    if (errno != ECONNREFUSED) break;
  }
  // connect lets the kernel report an earlier refusal on this socket, and reading it clears it; a
  // second refusal counts as no listener and is not an error.
  if (errno == ECONNREFUSED) return;
  throw OscError(errno_text(errno));
}

OscTcpClient::OscTcpClient(const std::string& host, int port, std::chrono::milliseconds timeout) {
  AddrInfo info;
  resolve(host, port, AF_INET, SOCK_STREAM, info);
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) throw OscError(errno_text(errno));
  auto fail = [this](int err) {
    ::close(fd_);
    fd_ = -1;
    throw OscError(errno_text(err));
  };
  if (::connect(fd_, info.list->ai_addr, info.list->ai_addrlen) != 0) {
    if (errno != EINPROGRESS) fail(errno);
    pollfd p{fd_, POLLOUT, 0};
    const int rc = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (rc == 0) fail(ETIMEDOUT);
    if (rc < 0) fail(errno);
    // POLLOUT says that the attempt has ended, not that it succeeded; SO_ERROR holds the result.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) fail(err);
  }
  // Blocking sends from here on, each bounded by the same time-out.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  timeval tv{};
  // 1500 ms becomes 1 s and 500000 µs.
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  // Small frames leave at once instead of waiting to be merged with later ones.
  const int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

OscTcpClient::~OscTcpClient() {
  if (fd_ >= 0) ::close(fd_);
}

void OscTcpClient::send(const OscMessage& message) {
  const OscBytes frame = slip_encode(encode_osc_message(message));
  // Held until the whole frame is out, since send may take only part of it in one call.
  std::lock_guard lock(mutex_);
  std::size_t sent = 0;
  while (sent < frame.size()) {
    const ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      // On this blocking socket EAGAIN means that SO_SNDTIMEO ran out.
      throw OscError(errno == EAGAIN ? errno_text(ETIMEDOUT) : errno_text(errno));
    }
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace tvx
