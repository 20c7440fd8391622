/*
 * Gives the device engines blocking calls with time-outs, built on non-blocking sockets. A
 * Connection or Datagram tries the system or OpenSSL call first and, when it would block, waits in
 * wait_fd until a deadline taken from monotonic_now, then tries again. connect_tcp makes the
 * Connection; start_tls, if used, must come before any data, and from then on send_all and
 * read_some go through ssl_ instead of the bare socket. read_until and read_exact are loops over
 * read_some. Failures are thrown as NetError, except where a method reports a close or a time-out
 * through its result.
 */
#include "devices/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/random.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

namespace tvx::net {
namespace {

std::string errno_text(int err) { return std::strerror(err); }

// Sorts a system error into a NetError kind. EAGAIN counts as a time-out and gets the text of
// ETIMEDOUT; an error such as ECONNRESET becomes OTHER with its own text.
[[noreturn]] void throw_errno(int err) {
  if (err == ECONNREFUSED) throw NetError(ErrorKind::REFUSED, errno_text(err));
  if (err == ETIMEDOUT || err == EAGAIN) throw NetError(ErrorKind::TIMEOUT, errno_text(ETIMEDOUT));
  throw NetError(ErrorKind::OTHER, errno_text(err));
}

void set_nonblocking(int fd) {
  // The current flags are read first so that adding O_NONBLOCK keeps the others. Without it a send
  // or receive could block in the system, where no deadline is checked.
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) throw_errno(errno);
}

// Waits for `events` on `fd` until `deadline` (monotonic seconds); throws TIMEOUT.
void wait_fd(int fd, short events, double deadline) {
  for (;;) {
    // Worked out again on each pass, so a signal that interrupts poll does not restart the wait.
    const double left = deadline - monotonic_now();
    if (left <= 0) throw NetError(ErrorKind::TIMEOUT, "timed out");
    pollfd p{fd, events, 0};
    // Rounded up: with 0.4 ms left, poll waits 1 ms, where rounding down to 0 would make the loop
    // spin until the deadline.
    const int ms = static_cast<int>(std::ceil(left * 1000.0));
    const int n = ::poll(&p, 1, ms);
    // Errors and hang-ups also wake poll, whatever was asked for, so a return means "try the call
    // again", not "it will succeed". On 0 the loop goes round and throws TIMEOUT at its top.
    if (n > 0) return;
    if (n < 0 && errno != EINTR) throw_errno(errno);
  }
}

void bind_source(int fd, const std::string& source_ip, int family) {
  // Nothing is bound without a source address, and the system chooses. Otherwise the zeroed
  // storage leaves the port at 0, which lets the system pick one.
  if (source_ip.empty()) return;
  sockaddr_storage storage{};
  socklen_t length = 0;
  if (family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
    a->sin6_family = AF_INET6;
    // The source must be of the same family as the destination: an IPv4 text fails here for an
    // IPv6 socket. Within connect_tcp that only ends the attempt on this address.
    if (inet_pton(AF_INET6, source_ip.c_str(), &a->sin6_addr) != 1) {
      throw NetError(ErrorKind::OTHER, "adresse source invalide : " + source_ip);
    }
    length = sizeof(sockaddr_in6);
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&storage);
    a->sin_family = AF_INET;
    if (inet_pton(AF_INET, source_ip.c_str(), &a->sin_addr) != 1) {
      throw NetError(ErrorKind::OTHER, "adresse source invalide : " + source_ip);
    }
    length = sizeof(sockaddr_in);
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) < 0) throw_errno(errno);
}

std::string tls_error_text() {
  std::string text;
  // Empties the thread's OpenSSL error queue, joining the entries with "; ", so none is left to
  // confuse a later call.
  while (unsigned long e = ERR_get_error()) {
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    if (!text.empty()) text += "; ";
    text += buf;
  }
  return text.empty() ? "échec TLS" : text;
}

}  // namespace

bool Address::same_as(const sockaddr_storage& other, socklen_t other_length) const {
  if (other.ss_family != storage.ss_family) return false;
  // Only the port and address are compared, since other fields of the structure may differ for the
  // same peer. Both sides are in network byte order, so no conversion is needed.
  if (family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(storage);
    const auto& b = reinterpret_cast<const sockaddr_in&>(other);
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
  }
  if (family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(storage);
    const auto& b = reinterpret_cast<const sockaddr_in6&>(other);
    return a.sin6_port == b.sin6_port && std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
  }
  // Other families have no known layout here, so length and bytes must match exactly.
  return other_length == length && std::memcmp(&other, &storage, length) == 0;
}

std::vector<Address> resolve(const std::string& host, int port, int socktype, int family) {
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_socktype = socktype;
  addrinfo* result = nullptr;
  const std::string service = std::to_string(port);
  const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
  if (rc != 0) {
    // Only EAI_SYSTEM leaves its cause in errno; the other codes have their own texts.
    throw NetError(ErrorKind::RESOLVE, rc == EAI_SYSTEM ? errno_text(errno) : gai_strerror(rc));
  }
  std::vector<Address> out;
  for (addrinfo* ai = result; ai; ai = ai->ai_next) {
    Address a;
    // Copied out because the resolver's list is freed below; sockaddr_storage is large enough for
    // any address family.
    std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
    a.length = static_cast<socklen_t>(ai->ai_addrlen);
    a.family = ai->ai_family;
    out.push_back(a);
  }
  ::freeaddrinfo(result);
  if (out.empty()) throw NetError(ErrorKind::RESOLVE, "aucune adresse");
  return out;
}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed before the new one is taken, and the source is set to
    // -1, so each descriptor keeps one owner. The self-assignment test prevents closing the one
    // being kept.
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void Socket::close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second close harmless; the system may already have given the old number to another
  // file.
  fd_ = -1;
}

Connection Connection::connect_tcp(const std::string& host, int port, double timeout,
                                   const ConnectOptions& options) {
  // The name is resolved before any clock starts, and each address then gets the full time-out:
  // three silent addresses at 5 s can take 15 s.
  const std::vector<Address> addresses = resolve(host, port, SOCK_STREAM, options.family);
  NetError last(ErrorKind::OTHER, "connexion impossible");
  for (const Address& address : addresses) {
    try {
      // Owned by this pass of the loop, so a failed attempt closes its descriptor before the next
      // address is tried.
      Socket s(::socket(address.family, SOCK_STREAM | SOCK_CLOEXEC, 0));
      if (s.fd() < 0) throw_errno(errno);
      bind_source(s.fd(), options.source_ip, address.family);
      set_nonblocking(s.fd());
      const double deadline = monotonic_now() + timeout;
      if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) < 0) {
        // A non-blocking connect normally returns at once with EINPROGRESS; any other error is
        // final for this address.
        if (errno != EINPROGRESS) throw_errno(errno);
        wait_fd(s.fd(), POLLOUT, deadline);
        int err = 0;
        socklen_t len = sizeof err;
        // Writable means only that the attempt has ended. SO_ERROR tells how: 0 for connected,
        // otherwise the error to report.
        if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &err, &len) < 0) throw_errno(errno);
        if (err != 0) throw_errno(err);
      }
      return Connection(std::move(s));
    } catch (const NetError& e) {
      // Each failure replaces the one before: if the first address is refused and the second times
      // out, the caller sees TIMEOUT.
      last = e;
    }
  }
  throw last;
}

Connection::Connection(Connection&& other) noexcept : socket_(std::move(other.socket_)), ssl_(other.ssl_) {
  // Without this, both objects would free the same TLS session. The session stays valid after the
  // move because the descriptor keeps its number.
  other.ssl_ = nullptr;
}

Connection::~Connection() { close(); }

void Connection::wait(short events, double deadline) { wait_fd(socket_.fd(), events, deadline); }

void Connection::start_tls(const std::string& server_name, double timeout) {
  // If a later step throws, ssl_ stays set and close() frees it; the connection is then of no
  // further use.
  ssl_ = SSL_new(tls_client_context());
  if (!ssl_) throw NetError(ErrorKind::OTHER, tls_error_text());
  SSL_set_fd(ssl_, socket_.fd());
  SSL_set_tlsext_host_name(ssl_, server_name.c_str());
  // An address is checked as an address, a name as a name.
  in6_addr probe6;
  in_addr probe4;
  // inet_pton serves only to tell an address from a name; the parsed bytes are not used.
  // Certificates list the two in separate kinds of entry, so the wrong check would refuse a valid
  // certificate.
  if (inet_pton(AF_INET, server_name.c_str(), &probe4) == 1 ||
      inet_pton(AF_INET6, server_name.c_str(), &probe6) == 1) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), server_name.c_str());
  } else {
    SSL_set1_host(ssl_, server_name.c_str());
  }
  // Makes the handshake itself fail when the certificate chain or the name does not pass; with no
  // callback, OpenSSL's verdict stands.
  SSL_set_verify(ssl_, SSL_VERIFY_PEER, nullptr);
  const double deadline = monotonic_now() + timeout;
  // SSL_get_error also looks at the thread's error queue, so an entry left by earlier work could
  // pass for a failure of this call.
  ERR_clear_error();
  for (;;) {
    const int rc = SSL_connect(ssl_);
    if (rc == 1) return;
    const int err = SSL_get_error(ssl_, rc);
    // A handshake goes both ways, so SSL_connect says which direction it is waiting for and must
    // be called again after the wait.
    if (err == SSL_ERROR_WANT_READ) {
      wait(POLLIN, deadline);
    } else if (err == SSL_ERROR_WANT_WRITE) {
      wait(POLLOUT, deadline);
    } else {
      // Looked at first because it names the reason, such as an expired certificate, where the
      // error queue would give a general TLS failure.
      const long verify = SSL_get_verify_result(ssl_);
      if (verify != X509_V_OK) {
        throw NetError(ErrorKind::OTHER, std::string("certificat refusé : ") +
                                             X509_verify_cert_error_string(verify));
      }
      // An empty queue means OpenSSL has no error of its own to give: the transport ended under
      // it.
      if (err == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) {
        throw NetError(ErrorKind::OTHER, "connexion fermée pendant la négociation TLS");
      }
      throw NetError(ErrorKind::OTHER, tls_error_text());
    }
  }
}

void Connection::send_all(std::string_view data, double timeout) {
  std::size_t done = 0;
  const double deadline = monotonic_now() + timeout;
  while (done < data.size()) {
    if (ssl_) {
      ERR_clear_error();
      // When the call must be repeated, done has not moved, so the same data and length are passed
      // again, as OpenSSL requires.
      const int rc = SSL_write(ssl_, data.data() + done, static_cast<int>(data.size() - done));
      if (rc > 0) {
        done += static_cast<std::size_t>(rc);
        continue;
      }
      const int err = SSL_get_error(ssl_, rc);
      // Even a write may have to wait for incoming data, since TLS can need protocol messages from
      // the peer first.
      if (err == SSL_ERROR_WANT_READ) wait(POLLIN, deadline);
      else if (err == SSL_ERROR_WANT_WRITE) wait(POLLOUT, deadline);
      else throw NetError(ErrorKind::OTHER, tls_error_text());
      continue;
    }
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; the default SIGPIPE would
    // end the process.
    const ssize_t n = ::send(socket_.fd(), data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The system's send buffer is full. An interrupted call (EINTR) matches no branch and is
      // simply tried again.
      wait(POLLOUT, deadline);
    } else if (n < 0 && errno != EINTR) {
      throw_errno(errno);
    }
  }
}

std::string Connection::read_some(std::size_t max, double timeout) {
  // One read never takes more than a socket buffer's worth: what a peer announces
  // does not size the buffer.
  max = std::min<std::size_t>(max, 64 * 1024);
  std::string buf(max, '\0');
  const double deadline = monotonic_now() + timeout;
  for (;;) {
    if (ssl_) {
      ERR_clear_error();
      // Read before waiting: OpenSSL may already hold decrypted bytes that poll on the socket
      // cannot see, and waiting first could time out with data at hand.
      const int rc = SSL_read(ssl_, buf.data(), static_cast<int>(max));
      if (rc > 0) {
        buf.resize(static_cast<std::size_t>(rc));
        return buf;
      }
      const int err = SSL_get_error(ssl_, rc);
      // The peer ended the TLS session properly; the empty string is the same end mark as on a
      // bare socket.
      if (err == SSL_ERROR_ZERO_RETURN) return {};
      if (err == SSL_ERROR_WANT_READ) wait(POLLIN, deadline);
      else if (err == SSL_ERROR_WANT_WRITE) wait(POLLOUT, deadline);
      else if (err == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) return {};
      else throw NetError(ErrorKind::OTHER, tls_error_text());
      continue;
    }
    const ssize_t n = ::recv(socket_.fd(), buf.data(), max, 0);
    // A result of 0 is the peer's close and gives an empty string. Callers must therefore ask for
    // at least one byte, or they could not tell the two apart.
    if (n >= 0) {
      buf.resize(static_cast<std::size_t>(n));
      return buf;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) wait(POLLIN, deadline);
    else if (errno != EINTR) throw_errno(errno);
  }
}

std::string Connection::read_until(char terminator, std::size_t max, double timeout) {
  const double deadline = monotonic_now() + timeout;
  std::string out;
  while (out.size() < max) {
    // read_some starts its own clock on each call, so it is given only what is left of the whole
    // time.
    const double left = deadline - monotonic_now();
    if (left <= 0) throw NetError(ErrorKind::TIMEOUT, "timed out");
    // One byte at a time: nothing after the terminator is taken from the stream.
    const std::string chunk = read_some(1, left);
    // On a close, what has arrived is returned without the terminator, as it is when `max` is
    // reached. Callers that need a complete line must check the last character.
    if (chunk.empty()) break;
    out += chunk;
    if (chunk[0] == terminator) break;
  }
  return out;
}

std::string Connection::read_exact(std::size_t n, double timeout) {
  const double deadline = monotonic_now() + timeout;
  std::string out;
  out.reserve(n);
  while (out.size() < n) {
    const double left = deadline - monotonic_now();
    if (left <= 0) throw NetError(ErrorKind::TIMEOUT, "timed out");
    // Asks only for what is missing, so bytes of the next message stay in the stream: for n = 5, a
    // first chunk of 2 is followed by a request for 3. With n = 0 nothing is read.
    const std::string chunk = read_some(n - out.size(), left);
    if (chunk.empty()) throw NetError(ErrorKind::CLOSED, "connexion fermée par le serveur");
    out += chunk;
  }
  return out;
}

void Connection::shutdown_write() {
  // The peer sees the end of the data, while its answer can still be read.
  if (socket_.fd() >= 0) ::shutdown(socket_.fd(), SHUT_WR);
}

void Connection::close() {
  if (ssl_) {
    // Freed before the socket closes, because the session refers to its descriptor. SSL_set_fd
    // does not hand over ownership, so the socket still has to be closed below.
    SSL_free(ssl_);
    ssl_ = nullptr;
  }
  socket_.close();
}

Datagram::Datagram(int family, const std::string& source_ip)
    : socket_(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
  if (socket_.fd() < 0) throw_errno(errno);
  // If this or the next step throws, the member socket_ is already built and its destructor closes
  // the descriptor.
  bind_source(socket_.fd(), source_ip, family);
  set_nonblocking(socket_.fd());
}

std::size_t Datagram::send_to(std::string_view data, const Address& to, double timeout) {
  const double deadline = monotonic_now() + timeout;
  for (;;) {
    // The socket is never connected, so each call names its destination. A datagram goes out in
    // one call, with no remainder to send.
    const ssize_t n = ::sendto(socket_.fd(), data.data(), data.size(), 0,
                               reinterpret_cast<const sockaddr*>(&to.storage), to.length);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) wait_fd(socket_.fd(), POLLOUT, deadline);
    else if (errno != EINTR) throw_errno(errno);
  }
}

bool Datagram::receive_from(const Address& from, std::size_t max, double timeout, std::string& out) {
  // Set once for the whole call, so datagrams dropped from other senders do not lengthen the wait.
  const double deadline = monotonic_now() + timeout;
  std::string buf(max, '\0');
  for (;;) {
    try {
      wait_fd(socket_.fd(), POLLIN, deadline);
    } catch (const NetError& e) {
      // A time-out is an expected outcome here and leaves `out` untouched; other failures still
      // throw.
      if (e.kind == ErrorKind::TIMEOUT) return false;
      throw;
    }
    sockaddr_storage sender{};
    // Reset on each pass because recvfrom replaces it with the sender's actual length.
    socklen_t sender_length = sizeof sender;
    const ssize_t n = ::recvfrom(socket_.fd(), buf.data(), max, 0, reinterpret_cast<sockaddr*>(&sender),
                                 &sender_length);
    if (n < 0) {
      // An ICMP error for an earlier datagram: nothing came, keep waiting.
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNREFUSED) continue;
      throw_errno(errno);
    }
    if (!from.same_as(sender, sender_length)) continue;  // not the peer we wrote to
    // A datagram longer than `max` arrives cut to `max` bytes. An empty one still counts as
    // received: true with an empty `out`.
    out.assign(buf.data(), static_cast<std::size_t>(n));
    return true;
  }
}

SSL_CTX* tls_client_context() {
  // C++ runs the initialiser of a local static once, even when several threads arrive together. A
  // null result is kept as well, so later calls throw again without another try. The context is
  // never freed.
  static SSL_CTX* context = [] {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) return ctx;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_default_verify_paths(ctx);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    disable_key_log(ctx);
    return ctx;
  }();
  if (!context) throw NetError(ErrorKind::OTHER, "contexte TLS indisponible");
  return context;
}

// With no callback set, OpenSSL hands the session secrets to no one.
void disable_key_log(SSL_CTX* ctx) { SSL_CTX_set_keylog_callback(ctx, nullptr); }

double monotonic_now() {
  // Unaffected by changes to the system time, which is why deadlines use it. Only differences
  // between two readings mean anything.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double wall_now() {
  // Can jump when the system time is set, so it does not suit deadlines.
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string secure_random(std::size_t n) {
  std::string out(n, '\0');
  std::size_t done = 0;
  while (done < n) {
    // getrandom may return fewer bytes than asked or be interrupted by a signal, hence the loop.
    // With flags at 0 it waits until the system's random source is ready. Any other error throws,
    // so a partly filled string is never returned.
    const ssize_t got = ::getrandom(out.data() + done, n - done, 0);
    if (got > 0) done += static_cast<std::size_t>(got);
    else if (errno != EINTR) throw NetError(ErrorKind::OTHER, errno_text(errno));
  }
  return out;
}

}  // namespace tvx::net
