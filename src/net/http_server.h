// The small HTTP/1.x server of OSC Query and the assistant: one listening socket
// served on a named thread, a thread of a group per connection, a bounded table of
// connections where a newcomer takes the place of the one that matters least (a
// refused one, a whole head a judging service does not vouch for, a slow head past
// its grace, an idle one, a just-connected one last), heads read within their limits
// and deadline, bodies read by their length up to a cap, and the answers written.
// What is answered is the service's.
//
// Threads: construction, start, stop on the owner's thread; the accept loop runs on
// the thread `accept_thread`; each connection on a thread of the group, where the
// service is called.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/owned_thread.h"
#include "net/http_message.h"
#include "net/serving_socket.h"

namespace tvx::net {

struct HttpLimits {
  std::size_t max_head = std::size_t{16} << 10;  // 431 beyond, its end included
  std::size_t max_headers = 100;                 // 431 beyond
  std::size_t max_body = std::size_t{1} << 20;   // 413 beyond
  // A first head not whole this long after the connection, or a later one this long
  // after its first byte, closes the connection however its bytes are dripped.
  std::chrono::milliseconds head{2000};
  // A body, or a kept connection before its next request, silent this long is closed.
  std::chrono::milliseconds idle{10000};
  // An answer the client does not take within this closes the connection.
  std::chrono::milliseconds send{2000};
  // Connections with a whole head at once (answered, kept): 503 to a head beyond.
  int max_connections = 8;
  // Connections before their first whole head, besides: a loop of connections that
  // never send one churns among these, and a newcomer outlives as many of its later
  // ones before it can be closed to make room.
  int max_waiting = 128;
  // How long a newcomer is the last to be closed to make room: a busy machine may
  // run a real client's first write late.
  std::chrono::milliseconds grace{1000};
};

struct HttpServerOptions {
  const char* accept_thread = "tvx-http";  // literals: the names of the threads
  const char* connection_job = "HttpConnection";
  const char* connection_threads = "tvx-http-conn";
  const char* log_prefix = "[HttpServer] ";
  const char* version = "HTTP/1.1";  // of the answers
  // Answers say "Connection: keep-alive" or "close", and a client may send further
  // requests on its connection; else one answer and the connection closes.
  bool keep_alive = true;
  // Bodies read by Content-Length or chunks; else a request is answered on its head.
  bool read_bodies = true;
  bool bare_lf = false;  // a lone LF ends a head's line too
  HttpLimits limits;
};

// What a server answers. Called on its connection threads, several at once; the
// server holds it as long as one of them runs.
class HttpService {
 public:
  virtual ~HttpService() = default;
  // The answer to a request from `peer` (an address without its port) refused with
  // `status`: 400, 413 or 431 for its bytes, 503 when the table is full, or what
  // check gave. None: the connection is closed without an answer.
  virtual std::optional<HttpResponse> refusal(const std::string& peer, int status) const = 0;
  // On the head alone, before a byte of the body is read: 0, or the status that refuses it.
  virtual int check(const HttpRequest& head) const = 0;
  virtual HttpResponse answer(const HttpRequest& request) const = 0;
  // Whether the service tells its real clients by their heads (vouched below). When it
  // does not, a connection keeps its place in a full table while its head is answered.
  virtual bool judges_heads() const { return false; }
  // A whole head that shows what a real client carries (a token): its connection is
  // never closed to make room, answered or kept. Any other whole head gives its place
  // up first. Called under the table's lock: quick, and never back into the server.
  virtual bool vouched(const HttpRequest& /*head*/) const { return false; }
};

class HttpServer {
 public:
  // Binds and listens on (host, port) at once; throws std::runtime_error with the
  // system's text when it cannot.
  HttpServer(const std::string& host, int port, HttpServerOptions options, std::shared_ptr<const HttpService> service);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Starts accepting; throws when the thread cannot start.
  void start();
  // Stops accepting, wakes every connection and waits for them (2 s at most); one
  // whose service call still runs is left to end on its own. Closes the socket.
  void stop();
  // Any thread: the port listened on (the system's choice when 0 was asked).
  int port() const { return port_; }
  // Any thread: the connections admitted and not yet closed.
  int connections() const;

 private:
  struct Shared;
  // Connections taken from the backlog at one wake-up, at most.
  static constexpr int ACCEPT_BATCH = 64;
  // Loops of connections that close at once fill a short backlog, and a real client's
  // connection beyond it waits a second for its retry (the system may cut it shorter).
  static constexpr int LISTEN_BACKLOG = 1024;
  // Admits a connection and starts its thread, or tells it to come back.
  void accept_one(int fd, const sockaddr_storage& addr);

  int listen_fd_ = -1;
  int port_ = 0;
  std::shared_ptr<Shared> shared_;
  SocketLoop loop_;
  ThreadGroup workers_;
};

}  // namespace tvx::net
