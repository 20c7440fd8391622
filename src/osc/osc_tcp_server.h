// The OSC over TCP listener of the control server: up to 16 connections at once, each
// on its own thread, framing told from its first byte (size prefix or SLIP), every
// packet handed to the same dispatcher as the UDP datagrams.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "osc/osc_codec.h"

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
  // Owner's thread: stops accepting, closes every connection and waits for their threads.
  void fermer_tout();

 private:
  void accept_loop();
  void serve(int fd, std::string peer);
  void handle(int fd, const std::string& peer);
  void release(int fd);

  const OscDispatcher& dispatcher_;
  TcpListenerOptions options_;
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  std::thread accept_thread_;
  std::mutex verrou_;
  std::set<int> connexions_;
  struct Fil {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Fil> fils_;
};

}  // namespace tvx
