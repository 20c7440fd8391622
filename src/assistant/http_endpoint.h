// The assistant server's HTTP/1.1 side, on the shared HTTP server: the checks every
// request passes on its head alone, before any byte of its body is read (origin,
// host, bearer token, path and method), and its refusals; the server keeps the
// sizes, deadlines and the bounded table of connections.
//
// Threads: construction, start, stop and set_token on the owner's thread; the accept
// loop runs on the thread "tvx-mcp", each connection on a thread of the group
// "tvx-mcp-conn"; the handler is called on a connection's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/http_message.h"
#include "net/http_server.h"

namespace tvx::assistant {

using HttpRequest = net::HttpRequest;
using HttpResponse = net::HttpResponse;
using EndpointLimits = net::HttpLimits;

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
  int port() const;
  bool loopback() const { return loopback_; }
  // Any thread: the connections admitted and not yet closed.
  int connections() const;

 private:
  class Service;

  bool loopback_ = true;
  std::shared_ptr<Service> service_;
  std::unique_ptr<net::HttpServer> server_;
};

}  // namespace tvx::assistant
