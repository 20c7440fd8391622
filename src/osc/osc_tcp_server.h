// The OSC over TCP listener of the control server: up to 16 connections at once, each
// on its own thread, framing told from its first byte (size prefix or SLIP), every
// packet handed to the same dispatcher as the UDP datagrams. A peer that drips bytes
// without completing packets loses its slot; a full table makes room for a newcomer
// by closing the oldest connection that never sent a whole packet; the lines peers
// provoke are throttled.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <map>
#include <string>

#include "core/owned_thread.h"
#include "net/log_throttle.h"
#include "osc/osc_codec.h"
#include "net/serving_socket.h"

namespace tvx {

inline constexpr std::size_t TCP_MAX_TRAME = 65536;
inline constexpr int TCP_MAX_CONNEXIONS = 16;

struct TcpListenerOptions {
  int max_connexions = TCP_MAX_CONNEXIONS;
  std::size_t max_trame = TCP_MAX_TRAME;
  std::chrono::milliseconds detection_timeout{5000};  // for the first bytes
  // A connection silent this long is closed, so no peer holds a slot for ever.
  std::chrono::milliseconds idle_timeout{60000};
  // Bytes that have not completed a packet this long after they began close the
  // connection: a peer dripping bytes holds no slot beyond it.
  std::chrono::milliseconds frame_timeout{5000};
  // How long fermer_tout waits for each connection's thread.
  std::chrono::milliseconds join_timeout{2000};
};

class OscTcpListener {
 public:
  // Binds and listens on (host, port); throws std::runtime_error when it cannot. The
  // connection threads share the dispatcher, so one that outlives its wait still has it.
  OscTcpListener(const std::string& host, int port, std::shared_ptr<const OscDispatcher> dispatcher,
                 TcpListenerOptions options = {});
  ~OscTcpListener();
  OscTcpListener(const OscTcpListener&) = delete;
  OscTcpListener& operator=(const OscTcpListener&) = delete;

  // Owner's thread: starts the accept loop on the thread "tvx-osc-tcp".
  void start();
  // Any thread: the port listened on (the system's choice when 0 was asked).
  int port() const { return port_; }
  // Owner's thread: stops accepting, shuts every connection down and waits for their
  // threads, `join_timeout` at most. The listener then serves no more.
  void fermer_tout();

 private:
  // What the connection threads use: held by each of them, so that a thread left
  // running after fermer_tout's wait touches nothing freed.
  struct Shared {
    std::shared_ptr<const OscDispatcher> dispatcher;
    TcpListenerOptions options;
    LogThrottle log;
    std::mutex _verrou;
    // Admitted and not yet released, by socket: the admission's rank, and whether a
    // whole packet came (a connection that never sent one may make room for another).
    struct Connection {
      std::uint64_t rank = 0;
      bool served = false;
      std::string peer;
    };
    std::map<int, Connection> _connexions;
    std::uint64_t admitted = 0;
    void serve(int fd, const std::string& peer);
    void handle(int fd, const std::string& peer);
    void note_served(int fd);
    void release(int fd);
  };

  void accept_one();

  std::shared_ptr<Shared> shared_;
  int listen_fd_ = -1;
  int port_ = 0;
  SocketLoop accept_loop_;
  // One "tvx-osc-conn" thread per connection; a thread whose connection ended serves
  // the next one, or is joined.
  ThreadGroup _fils{"[OscServer] ", 0, "tvx-osc-conn"};
};

}  // namespace tvx
