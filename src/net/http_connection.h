// One connection of an HTTP server, on its own thread: heads read within their
// deadline, bodies by their length, the service's answers written; a refusal ends the
// connection. The server's internals.
#pragma once

#include <chrono>
#include <string>

#include "net/connection_table.h"
#include "net/http_server.h"

namespace tvx::net {

// Threads: made and run on the connection's thread. What it refers to (options,
// service, table, stop_fd) is the server's, held alive by the connection's job.
class HttpConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // `refusing`: admitted beyond the table's bounds, its head is read only to be
  // answered 503, so that its client reads the refusal rather than a reset.
  HttpConnection(const HttpServerOptions& options, const HttpService& service, ConnectionTable& table, int stop_fd,
                 int fd, std::string peer, Clock::time_point admitted, bool refusing = false)
      : options_(options), service_(service), table_(table), stop_fd_(stop_fd), fd_(fd), peer_(std::move(peer)),
        admitted_(admitted), refusing_(refusing) {}

  // Requests one after the other while the client keeps the connection. The socket
  // stays the caller's.
  void serve();

 private:
  enum class Head { Whole, TooLarge, Ended, Full };
  // The next head into buf_: its end's index in `end` when whole.
  Head read_head(bool kept, std::size_t& end);
  // More bytes into buf_ before `until`; false on time-out, end, failure or stop.
  bool read_more(Clock::time_point until);
  // The body of `request` from buf_ and the socket: 0 when read, -1 when the
  // connection ends, else the status that refuses it.
  int read_body(HttpRequest& request);
  int read_chunks(HttpRequest& request);
  // After a refusal the answer stays readable although what came was not all read (a
  // close with bytes unread would reset the connection and lose the answer).
  void refuse(int status);
  bool send_all(std::string_view bytes) const;

  const HttpServerOptions& options_;
  const HttpService& service_;
  ConnectionTable& table_;
  const int stop_fd_;
  const int fd_;
  const std::string peer_;
  const Clock::time_point admitted_;
  const bool refusing_;
  std::string buf_;  // read and not yet used
};

}  // namespace tvx::net
