// The serving side shared by the program's servers (OSC over UDP and TCP, OSC Query,
// the assistant): the listening socket, the loop that waits on a socket until it is
// asked to stop, and a bounded receive that such a stop also wakes.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/owned_thread.h"

namespace tvx {

// Where a server listens: an IPv4 or IPv6 address and port.
struct ListenAddress {
  sockaddr_storage addr{};
  socklen_t len = 0;
  int family() const { return addr.ss_family; }
  // The address alone, as digits ("127.0.0.1", "::1").
  std::string numeric_host() const;
};

// The address of host:port: "localhost" reads as 127.0.0.1; an IPv4 or IPv6 literal
// ("::1", "[::1]", "fe80::1%eth0"); else the first address the host name resolves to.
// Throws std::runtime_error ("adresse invalide host:port") when there is none or the
// port is out of range.
ListenAddress listen_address(const std::string& host, int port);

// "127.0.0.1:53026", "[::1]:53026": a peer's address for the log.
std::string peer_text(const sockaddr_storage& addr);

// Opens, binds and listens on host:port (as listen_address reads it). Returns the
// listening socket. Throws std::runtime_error ("adresse invalide host:port", or the
// system's error) and leaves nothing open.
int open_listen_socket(const std::string& host, int port, int backlog, bool reuse_address);

// The port a bound socket has (the system's choice when 0 was asked); 0 when unknown.
int bound_port(int fd);

// Accepts what waits on the non-blocking listening socket `listen_fd`, `batch`
// connections at most, each handed to `on_connection` with its peer's address. Loops
// of connections that close at once fill the backlog faster than one accept per
// wake-up empties it, and a real client's connection beyond the backlog waits a second
// for its retry.
void accept_waiting(int listen_fd, int batch,
                    const std::function<void(int fd, const sockaddr_storage& peer)>& on_connection);

// Waits up to `timeout` for bytes (or the peer's end) on `fd`. Returns 1 when a read
// would not block, 0 on time-out, -1 when the wait fails or `wake_fd` (ignored when
// negative) becomes readable.
int wait_readable(int fd, std::chrono::milliseconds timeout, int wake_fd = -1);

// Waits up to `timeout` for bytes on `fd` and reads at most `size` of them. Returns
// their count, 0 on time-out, -1 when the socket is closed or fails, or when
// `wake_fd` (ignored when negative) becomes readable.
ssize_t receive_within(int fd, std::uint8_t* buf, std::size_t size, std::chrono::milliseconds timeout,
                       int wake_fd = -1);

// One socket's serving loop on an owned thread: `on_ready` runs on that thread each
// time the socket has something to read (a datagram, a connection), until stop() or
// a failed wait.
// Threads: start and stop belong to the owner's thread.
class SocketLoop {
 public:
  SocketLoop() = default;
  ~SocketLoop() { stop(); }
  SocketLoop(const SocketLoop&) = delete;
  SocketLoop& operator=(const SocketLoop&) = delete;

  // Starts the loop on the thread `name` (a literal); throws std::runtime_error or
  // std::system_error, with nothing started, when its wake-up or its thread cannot
  // be made. The socket stays the caller's.
  void start(const char* name, int fd, std::function<void()> on_ready);
  // Wakes the loop and waits for it to end, however long its handler takes: the
  // handler uses its owner's state. Then drops the wake-up. Does nothing when stopped.
  void stop();
  // Readable from the moment stop() is called: a handler polls it too while it waits
  // on a peer. Valid on the loop's thread while it runs.
  int wake_fd() const { return wake_fd_; }

 private:
  int wake_fd_ = -1;
  OwnedThread thread_;
};

}  // namespace tvx
