// The OSC over TCP listener of the control server: up to 16 connections at once, each
// on its own thread, framing told from its first byte (size prefix or SLIP), every
// packet handed to the same dispatcher as the UDP datagrams.
#pragma once

#include <chrono>
#include <mutex>
#include <set>
#include <string>

#include "core/owned_thread.h"
#include "osc/osc_codec.h"
#include "osc/serving_socket.h"

namespace tvx {

inline constexpr std::size_t TCP_MAX_TRAME = 65536;
inline constexpr int TCP_MAX_CONNEXIONS = 16;

struct TcpListenerOptions {
  int max_connexions = TCP_MAX_CONNEXIONS;
  std::size_t max_trame = TCP_MAX_TRAME;
  std::chrono::milliseconds detection_timeout{5000};  // for the first bytes
  // A connection silent this long is closed, so no peer holds a slot for ever.
  std::chrono::milliseconds idle_timeout{60000};
};

class OscTcpListener {
 public:
  // Binds and listens on (host, port); throws std::runtime_error when it cannot.
  // The dispatcher is used, not owned: it outlives the listener.
  OscTcpListener(const std::string& host, int port, const OscDispatcher& dispatcher,
                 TcpListenerOptions options = {});
  ~OscTcpListener();
  OscTcpListener(const OscTcpListener&) = delete;
  OscTcpListener& operator=(const OscTcpListener&) = delete;

  // Owner's thread: starts the accept loop on the thread "OscTcp".
  void start();
  // Owner's thread: stops accepting, closes every connection and waits for their
  // threads. The listener then serves no more.
  void fermer_tout();

 private:
  void accept_one();
  void serve(int fd, std::string peer);
  void handle(int fd, const std::string& peer);
  void release(int fd);

  const OscDispatcher& dispatcher_;
  TcpListenerOptions options_;
  int listen_fd_ = -1;
  SocketLoop accept_loop_;
  std::mutex _verrou;
  std::set<int> _connexions;  // admitted and not yet released
  // One "OscTcpConn" thread per connection; a thread whose connection ended serves
  // the next one, or is joined.
  ThreadGroup _fils{"[OscServer] "};
};

}  // namespace tvx
