// The OSC over TCP listener of the control server: up to 16 connections served at
// once, each on its own thread, framing told from its first byte (size prefix or SLIP),
// every packet handed to the same dispatcher as the UDP datagrams. A connection that
// has sent a whole packet keeps its place however long it is quiet (a controller waits
// minutes between cues), until its peer closes it, its framing breaks, a packet it
// began is not finished within the frame timeout, TCP keep-alive finds its machine
// gone, or the listener closes; while 16 are served, a newcomer is refused. Connections
// that have not yet sent a whole packet wait beside the 16, and a full table of them
// makes room for a newcomer by the servers' room rule (net/room_rule.h): a stream no
// client speaks first, then the slowest past its grace, a just-connected one last; one
// whose whole packet has come, read or not, is never closed for another. The lines
// peers provoke are throttled.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <map>
#include <optional>
#include <string>

#include "core/owned_thread.h"
#include "net/log_throttle.h"
#include "osc/osc_codec.h"
#include "net/serving_socket.h"

namespace tvx {

inline constexpr std::size_t TCP_MAX_TRAME = 65536;
inline constexpr int TCP_MAX_CONNEXIONS = 16;
// Keep-alive on every connection: probes after 30 s of silence, 10 s apart, and the
// third unanswered ends it, so a vanished machine's place frees in about a minute.
inline constexpr int TCP_KEEPALIVE_IDLE_S = 30;
inline constexpr int TCP_KEEPALIVE_INTERVAL_S = 10;
inline constexpr int TCP_KEEPALIVE_PROBES = 3;

struct TcpListenerOptions {
  // Connections that have sent a whole packet, at once; while they last, a newcomer is
  // refused, and so is one more whole packet's connection.
  int max_connexions = TCP_MAX_CONNEXIONS;
  // Connections before their first whole packet, besides: peers that never send one
  // churn among these, and a newcomer outlives as many later ones before it may go.
  int max_waiting = 128;
  // How long a newcomer is the last to be closed to make room: a busy machine may run
  // a real client's first write late.
  std::chrono::milliseconds grace{1000};
  std::size_t max_trame = TCP_MAX_TRAME;
  std::chrono::milliseconds detection_timeout{5000};  // for the first bytes
  // Bytes that have not completed a packet this long after they began close the
  // connection: a peer dripping bytes holds no slot beyond it. With no packet begun,
  // a connection may stay quiet without limit.
  std::chrono::milliseconds frame_timeout{5000};
  // What the grace and the frame time-out are measured on; empty: the steady clock.
  // Tests move it on.
  std::function<std::chrono::steady_clock::time_point()> clock;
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
      std::chrono::steady_clock::time_point since;
      // What its thread has read before its first whole packet: with what is still
      // unread, it tells making room whether that packet has come.
      OscBytes read;
    };
    std::map<int, Connection> _connexions;
    std::uint64_t admitted = 0;
    void serve(int fd, const std::string& peer);
    void handle(int fd, const std::string& peer);
    // Up to `size` bytes, waiting until `until` on the listener's clock (without limit
    // when empty), as receive_within: 0 at once when it has passed. Read under the
    // lock, so that making room sees them either unread or recorded.
    ssize_t receive(int fd, std::uint8_t* buf, std::size_t size,
                    std::optional<std::chrono::steady_clock::time_point> until);
    // False when every place for a served connection is taken.
    bool note_served(int fd);
    void release(int fd);
    // Under _verrou: closes the connection that matters least; its peer, or "".
    std::string make_room();
    // Under _verrou: shuts `fd` down (its thread closes it) and forgets it; its peer.
    std::string let_go(int fd);
    std::chrono::steady_clock::time_point now() const;
  };

  static constexpr int ACCEPT_BATCH = 64;
  static constexpr int LISTEN_BACKLOG = 1024;
  void accept_one(int fd, const sockaddr_storage& peer_addr);

  std::shared_ptr<Shared> shared_;
  int listen_fd_ = -1;
  int port_ = 0;
  SocketLoop accept_loop_;
  // One "tvx-osc-conn" thread per connection; a thread whose connection ended serves
  // the next one, or is joined.
  ThreadGroup _fils{"[OscServer] ", 0, "tvx-osc-conn"};
};

}  // namespace tvx
