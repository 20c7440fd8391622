// The one small network layer of the device engines: name resolution, TCP with a
// bounded connect, optional client TLS (server name indication, host-name check),
// bounded sends and reads, and UDP datagrams. Every blocking step waits at most the
// time-out it is given; a failure is a NetError whose kind the engines turn into
// their own report texts.
//
// Threads: a Connection belongs to the one send thread that made it. The shared TLS
// context is built once, by whichever thread needs it first, and only read after.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace tvx::net {

enum class ErrorKind { TIMEOUT, RESOLVE, REFUSED, CLOSED, OTHER };

class NetError : public std::runtime_error {
 public:
  NetError(ErrorKind kind, const std::string& text) : std::runtime_error(text), kind(kind) {}
  ErrorKind kind;
};

// One resolved socket address.
struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_UNSPEC;

  bool same_as(const sockaddr_storage& other, socklen_t other_length) const;
};

// Resolves `host` for `socktype` (SOCK_STREAM or SOCK_DGRAM); `family` AF_UNSPEC takes
// any. Throws NetError RESOLVE with the resolver's text.
std::vector<Address> resolve(const std::string& host, int port, int socktype, int family = AF_UNSPEC);

// An open file descriptor, closed by its destructor.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() { close(); }
  Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return fd_; }
  void close();

 private:
  int fd_ = -1;
};

struct ConnectOptions {
  int family = AF_UNSPEC;   // AF_INET: IPv4 only
  std::string source_ip;    // local address to leave from; empty: the system's choice
};

// A client TCP connection, optionally under TLS.
class Connection {
 public:
  // Tries each resolved address in the resolver's order, each attempt bounded by
  // `timeout`. Throws NetError (RESOLVE, TIMEOUT, REFUSED or OTHER for the last failure).
  static Connection connect_tcp(const std::string& host, int port, double timeout,
                                const ConnectOptions& options = {});

  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&&) = delete;
  Connection(const Connection&) = delete;
  ~Connection();

  // A TLS handshake with the shared client context: `server_name` goes out as SNI and
  // the certificate must name it. Throws NetError (TIMEOUT or OTHER with the TLS text).
  void start_tls(const std::string& server_name, double timeout);
  // Sends every byte, all within one `timeout`: a peer that reads slowly cannot
  // stretch it. Throws NetError TIMEOUT when the time runs out first.
  void send_all(std::string_view data, double timeout);
  // One read of at most `max` bytes; empty when the peer closed.
  std::string read_some(std::size_t max, double timeout);
  // Reads until `terminator` (kept), the peer's close or `max` bytes, all within one
  // `timeout`. Throws NetError TIMEOUT when the time runs out first.
  std::string read_until(char terminator, std::size_t max, double timeout);
  // Exactly `n` bytes, all within one `timeout` (NetError TIMEOUT); NetError CLOSED
  // when the peer closes first. The caller bounds `n`: it is read into one buffer.
  std::string read_exact(std::size_t n, double timeout);
  // Half-close of the sending direction; failures ignored.
  void shutdown_write();
  // Closes the TLS layer (without waiting for the peer) and the socket.
  void close();

 private:
  explicit Connection(Socket socket) : socket_(std::move(socket)) {}
  // Waits for `events` on the socket until the deadline; throws TIMEOUT.
  void wait(short events, double deadline);

  Socket socket_;
  SSL* ssl_ = nullptr;
};

// A datagram socket for one exchange.
class Datagram {
 public:
  // Opens a socket of `family`; binds it to `source_ip` (system-chosen port) when given.
  explicit Datagram(int family, const std::string& source_ip = {});
  // Sends `data` as one datagram; returns the count the system reports as sent.
  std::size_t send_to(std::string_view data, const Address& to, double timeout);
  // Waits for one datagram (at most `max` bytes) from `from` only, until the deadline;
  // datagrams from any other sender are dropped. False on time-out.
  bool receive_from(const Address& from, std::size_t max, double timeout, std::string& out);

 private:
  Socket socket_;
};

// The one client TLS context of the process: system trusted certificates, peer
// verification; key logging never enabled. Built at first use.
SSL_CTX* tls_client_context();
// Removes any key-log callback from `ctx` (for contexts made by other libraries).
void disable_key_log(SSL_CTX* ctx);

// Seconds on the monotonic clock.
double monotonic_now();
// Seconds since the epoch, wall clock.
double wall_now();
// `n` bytes from the system's cryptographically secure random source.
std::string secure_random(std::size_t n);

}  // namespace tvx::net
