// The assistant server's HTTP/1.1 side: one listening socket, a thread per connection
// (a bounded number), and the checks every request passes on its head alone, before
// any byte of its body is read: origin, host, bearer token, path, method and sizes.
//
// Threads: construction, start, stop and set_token on the owner's thread; the accept
// loop runs on the thread "McpServer", each connection on a thread of the group; the
// handler is called on a connection's thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/owned_thread.h"
#include "net/log_throttle.h"
#include "net/serving_socket.h"

namespace tvx::assistant {

struct HttpRequest {
  std::string method;
  std::string target;   // as received: path and query
  std::string version;  // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;  // names as received
  std::string body;
  // The values of the header `name` (compared without regard to case), in order.
  std::vector<std::string_view> values(std::string_view name) const;
  // The first value of `name`, or "" when there is none.
  std::string value(std::string_view name) const;
  // The target without its query.
  std::string path() const;
};

struct HttpResponse {
  int status = 200;
  std::string content_type;  // empty: no body
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // further headers
};

// What a request must carry to be let in.
struct AccessRule {
  std::string authorization;  // the exact value expected: "Bearer " + token
  int port = 0;               // the port listened on, for the origins allowed
  bool loopback = true;       // bound to loopback: the Host header must name it too
};

// 0 when the request's head passes the rule, else the status that refuses it: 403 for
// a foreign Origin (whatever the token) or, on loopback, a foreign Host; 401 when the
// authorization is not exactly the one expected (compared in constant time).
int access_status(const HttpRequest& head, const AccessRule& rule);

// Whether two byte strings are equal, in a time that depends on `expected`'s length only.
bool same_secret(std::string_view given, std::string_view expected);

struct EndpointLimits {
  std::size_t max_body = std::size_t{1} << 20;  // 413 beyond
  std::size_t max_head = std::size_t{16} << 10;  // 431 beyond
  std::chrono::milliseconds idle{10000};         // a connection silent this long is closed
  int max_connections = 8;                       // 503 to the one beyond
};

class HttpEndpoint {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // Binds and listens on (host, port) at once; throws std::runtime_error with the
  // system's text when it cannot. `path` is the one path served; POST only.
  HttpEndpoint(const std::string& host, int port, const std::string& token, std::string path, Handler handler,
               EndpointLimits limits = {});
  ~HttpEndpoint();
  HttpEndpoint(const HttpEndpoint&) = delete;
  HttpEndpoint& operator=(const HttpEndpoint&) = delete;

  // Starts accepting; throws when the thread cannot start.
  void start();
  // Stops accepting, wakes every connection and waits a bounded time for them; a
  // handler that still runs is left to end on its own (it holds what it uses).
  void stop();
  // Only `token` is accepted from the next request on.
  void set_token(const std::string& token);
  int port() const { return port_; }
  bool loopback() const { return loopback_; }
  // Any thread: the connections admitted and not yet closed.
  int connections() const;

 private:
  struct Shared;
  void accept_one();

  int listen_fd_ = -1;
  int port_ = 0;
  bool loopback_ = true;
  std::shared_ptr<Shared> shared_;
  SocketLoop loop_;
  ThreadGroup workers_{"[McpServer] ", 0, "tvx-mcp-conn"};
};

}  // namespace tvx::assistant
