// The OSC over TCP listener of the control server: up to 16 connections at once, each
// on its own thread, framing told from its first byte (size prefix or SLIP), every
// packet handed to the same dispatcher as the UDP datagrams. A peer that drips bytes
// without completing packets loses its slot; connections that have not yet sent a
// whole packet wait beside the 16, and a full table makes room for a newcomer by
// the servers' room rule (net/room_rule.h): a stream no client speaks first, then the
// slowest past its grace, a just-connected one last; a connection that sent a whole
// packet, read or not, is never closed for another while it keeps sending. With every
// place taken, the one quiet the longest, beyond a few seconds, gives way to a
// newcomer's first whole packet (never to a connection that sends nothing). The lines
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
  // A connection silent this long is closed, so no peer holds a slot for ever.
  std::chrono::milliseconds idle_timeout{60000};
  // With every place taken, the connection quiet the longest gives its place to a
  // newcomer once it has been quiet beyond this: peers that send once and then only
  // under the idle limit would hold every place. A controller in use sends several
  // times a second; three seconds of nothing is one waiting for its next cue, and a
  // loaded machine's late read is well inside it. Bytes unread or a packet begun are
  // sending, however old.
  std::chrono::milliseconds quiet{3000};
  // What that quiet is measured on; empty: the steady clock. Tests move it on.
  std::function<std::chrono::steady_clock::time_point()> clock;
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
      std::chrono::steady_clock::time_point since;
      // What its thread has read before its first whole packet: with what is still
      // unread, it tells making room whether that packet has come.
      OscBytes read;
      // Last bytes read, on the quiet clock, and whether they left a packet begun.
      std::chrono::steady_clock::time_point heard;
      bool partial = false;
    };
    // A served connection closed for a newcomer: its peer, and how long it was quiet.
    struct GaveWay {
      std::string peer;
      std::chrono::steady_clock::duration quiet;
    };
    std::map<int, Connection> _connexions;
    std::uint64_t admitted = 0;
    void serve(int fd, const std::string& peer);
    void handle(int fd, const std::string& peer);
    // Up to `size` bytes within `timeout`, as receive_within; read under the lock, so
    // that making room or a place sees them either unread or recorded (heard).
    ssize_t receive(int fd, std::uint8_t* buf, std::size_t size, std::chrono::milliseconds timeout);
    // False when every place for a served connection is taken and none gives way.
    bool note_served(int fd, std::optional<GaveWay>& gave_way);
    void note_partial(int fd, bool partial);
    void release(int fd);
    // Under _verrou: closes the connection that matters least; its peer, or "".
    std::string make_room();
    // Under _verrou: the served connection quiet the longest, beyond `options.quiet`;
    // none while all are sending.
    std::optional<int> quiet_place() const;
    // Under _verrou, every place taken: closes that connection.
    std::optional<GaveWay> make_place();
    // Under _verrou: shuts `fd` down (its thread closes it) and forgets it; its peer.
    std::string let_go(int fd);
    void log_gave_way(const GaveWay& gave_way, const std::string& newcomer);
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
