/*
 * Keeps one IPv4 socket whose wait for a connection and whose sends are bounded by timeouts.
 * send_message holds the lock over a whole message: it checks for a dead peer, writes, and on
 * failure reconnects and writes once more before giving up through drop. A socket of -1 means not
 * connected, and the next message then opens a new one.
 */
#include "midi/midi_tcp_output.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/logging.h"

namespace tvx {
namespace {

std::string errno_text(int err) { return std::strerror(err); }

timeval to_timeval(double seconds) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(seconds);
  // 1.5 seconds gives tv_sec 1 and tv_usec 500000.
  tv.tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
  return tv;
}

}  // namespace

MidiTcpOutput::MidiTcpOutput(std::string host, int port, double connect_timeout_s, double send_timeout_s)
    : _host(std::move(host)), _port(port), connect_timeout_s_(connect_timeout_s), send_timeout_s_(send_timeout_s) {
  _sock = _connect();
}

MidiTcpOutput::~MidiTcpOutput() { _close_sock(); }

int MidiTcpOutput::_connect() {
  if (_port <= 0 || _port > 65535) throw MidiConnectError("port " + std::to_string(_port) + " hors de 1 à 65535");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int gai = getaddrinfo(_host.c_str(), std::to_string(_port).c_str(), &hints, &found);
  if (gai != 0 || !found) throw MidiConnectError(gai_strerror(gai));
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(found, &freeaddrinfo);

  // Non-blocking while connecting, so that poll can bound the wait with connect_timeout_s_.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) throw MidiConnectError(errno_text(errno));
  auto fail = [fd](const std::string& why) {
    ::close(fd);
    throw MidiConnectError(why);
  };
  if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
    if (errno != EINPROGRESS) fail(errno_text(errno));
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do {
      ready = poll(&p, 1, static_cast<int>(connect_timeout_s_ * 1000));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) fail("délai de connexion dépassé");
    if (ready < 0) fail(errno_text(errno));
    int err = 0;
    socklen_t len = sizeof err;
    // poll reports a refused connection as ready, too; SO_ERROR tells whether it succeeded.
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) fail(errno_text(err));
  }
  // Back to blocking mode, since SO_SNDTIMEO has no effect on a non-blocking socket; a send that
  // times out makes write_all return false.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const timeval tv = to_timeval(send_timeout_s_);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

void MidiTcpOutput::_close_sock() {
  const int fd = _sock;
  _sock = -1;
  if (fd < 0) return;
  shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

bool MidiTcpOutput::_reconnect_silent() {
  _close_sock();
  try {
    _sock = _connect();
    return true;
  } catch (const MidiConnectError&) {
    return false;
  }
}

bool MidiTcpOutput::write_all(std::span<const std::uint8_t> payload) {
  std::size_t done = 0;
  while (done < payload.size()) {
    // MSG_NOSIGNAL turns a broken connection into an error return; without it SIGPIPE would by
    // default end the process. send may also take only part of the payload, hence the loop.
    const ssize_t n = ::send(_sock, payload.data() + done, payload.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The console closed its end (a restart): nothing is read from it otherwise, so a
// write would vanish into the dead connection before the break shows.
bool MidiTcpOutput::peer_gone() {
  pollfd p{_sock, POLLIN | POLLRDHUP, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLERR | POLLHUP | POLLRDHUP | POLLNVAL)) return true;
  unsigned char chatter[256];
  // Bytes the console sent are read and discarded to reach an end of stream queued behind them;
  // the limit of 16 reads of 256 bytes, 4096 in all, keeps a talkative console from holding up the
  // write.
  for (int k = 0; k < 16; ++k) {
    const ssize_t n = recv(_sock, chatter, sizeof chatter, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
  }
  return false;
}

void MidiTcpOutput::drop() {
  if (!outage_) {
    spdlog::warn("[MidiEngine] TCP {}:{} : liaison perdue, les messages sont abandonnés jusqu'à son retour", _host,
                 _port);
    outage_ = true;
  }
  throw MidiOutputError("TCP " + _host + ":" + std::to_string(_port) + " : message perdu, console injoignable");
}

void MidiTcpOutput::send_message(std::span<const std::uint8_t> payload) {
  if (payload.empty()) return;
  std::lock_guard lock(_lock);
  if ((_sock < 0 || peer_gone()) && !_reconnect_silent()) drop();
  if (!write_all(payload)) {
    if (!_reconnect_silent()) drop();
    // The whole payload goes again, even if the first attempt wrote part of it: that part belonged
    // to the connection just closed.
    if (!write_all(payload)) {
      // Closing makes the next message start on a fresh connection, not after a fragment of this
      // one.
      _close_sock();
      drop();
    }
  }
  if (outage_) {
    spdlog::info("[MidiEngine] TCP {}:{} : liaison rétablie", _host, _port);
    outage_ = false;
  }
}

void MidiTcpOutput::close_port() {
  std::lock_guard lock(_lock);
  _close_sock();
}

}  // namespace tvx
