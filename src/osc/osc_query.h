// The one description of the incoming OSC commands (the OSC Query namespace), what is
// derived from it (the command list, the OSC Query answers, HOST_INFO), the cue
// number of a received argument, and the HTTP/1.0 endpoint that serves it (on the
// shared HTTP server).
//
// Threads: the namespace is constant; the functions are pure. The endpoint runs its
// own thread "tvx-osc-query"; start and stop run on the owner's thread.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/json_fwd.h"
#include "osc/osc_codec.h"

namespace tvx {

namespace net {
class HttpServer;
}  // namespace net

struct OscCommandEntry {
  std::string address;
  std::string description;
  std::string type;  // "N": no argument; "f": a cue number
};

// The namespace tree, root first ("DESCRIPTION", "FULL_PATH", "ACCESS", then
// "CONTENTS" or "TYPE").
const Json& tvx_namespace();
// Every command of the namespace, depth first, in tree order.
std::vector<OscCommandEntry> commandes_osc();
// The node a path leads to, or null JSON when a name is not in the tree.
Json resolve_path(const Json& node, std::string_view path);
Json host_info(int osc_port);
// The cue number as the operator wrote it: the shortest text of a 32-bit float that
// gives it back; "" for NaN and the infinities; texts trimmed.
std::string numero_osc(const OscValue& value);
// The host name of the machine.
std::string machine_host_name();

struct HttpReply {
  int code = 200;
  std::string body;  // empty: no body, no "Content-Type"
};
// The reply to one GET of `target` (path and query, as received).
HttpReply osc_query_answer(std::string_view target, int osc_port);
// The bytes of a whole HTTP/1.0 reply.
std::string http_reply_bytes(const HttpReply& reply);

// One request per connection, several connections at once (a bounded number), each on
// a thread of its own; the accept loop runs on the thread "tvx-osc-query". A full table
// makes room for a newcomer by closing the oldest connection whose request has not
// all come, so clients that drip requests never lock out a real one.
class OscQueryServer {
 public:
  static constexpr int MAX_CONNECTIONS = 8;

  // Binds and listens on (host, port); throws std::runtime_error when it cannot. A
  // connection that has not sent its whole request within `read_timeout` is closed.
  OscQueryServer(const std::string& host, int port, int osc_port,
                 std::chrono::milliseconds read_timeout = std::chrono::seconds(2));
  ~OscQueryServer();
  OscQueryServer(const OscQueryServer&) = delete;
  OscQueryServer& operator=(const OscQueryServer&) = delete;

  // Owner's thread: starts serving; throws when the thread cannot start.
  void start();
  // Owner's thread: stops serving, wakes the connections under way and waits for them
  // (2 s at most), and closes the socket.
  void stop();
  // Any thread: the connections admitted and not yet closed.
  int connections() const;
  // Any thread: the port listened on (the system's choice when 0 was asked).
  int port() const;

 private:
  std::unique_ptr<net::HttpServer> http_;
};

}  // namespace tvx
