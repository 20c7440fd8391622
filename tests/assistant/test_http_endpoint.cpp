// The HTTP side's limits with raw sockets: what a client cannot make the server hold
// (oversized heads and bodies, silent connections, too many connections), and the
// constant-time comparison of the bearer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assistant/http_endpoint.h"
#include "support/osc_peer.h"

namespace tvx {
namespace {

using assistant::EndpointLimits;
using assistant::HttpEndpoint;
using assistant::HttpRequest;
using assistant::HttpResponse;

const std::string TOKEN(40, 'k');

int connect_to(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  // Bounds a test that fails: a server that never answers ends the read.
  const timeval limit{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return fd;
}

// Sends what it can of `bytes` (the server may close before the end).
void send_some(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Everything the server sends until it closes.
std::string read_to_end(int fd) {
  std::string out;
  char buf[4096];
  while (true) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

int status_of(const std::string& reply) {
  return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(reply.substr(9, 3)) : 0;
}

struct Endpoint {
  std::atomic<int> handled{0};
  std::unique_ptr<HttpEndpoint> http;
  explicit Endpoint(EndpointLimits limits = {}) {
    for (int i = 0; i < 20 && !http; ++i) {
      try {
        http = std::make_unique<HttpEndpoint>("127.0.0.1", test::free_port(SOCK_STREAM), TOKEN, "/mcp",
                                              [this](const HttpRequest& req) {
                                                ++handled;
                                                return HttpResponse{200, "text/plain", std::to_string(req.body.size()), {}};
                                              },
                                              limits);
      } catch (const std::runtime_error&) {
      }
    }
    if (http) http->start();
  }
  int port() const { return http ? http->port() : 0; }
};

std::string head(const std::string& more) {
  return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + TOKEN + "\r\n" + more + "\r\n";
}

TEST(HttpEndpoint, OversizedRequestsAreRefusedBeforeTheirBodyIsRead) {
  Endpoint server;
  ASSERT_NE(server.port(), 0);
  const std::string mib(1u << 20, 'x');
  std::string chunked_body;
  for (int i = 0; i < 3; ++i) chunked_body += "80000\r\n" + std::string(0x80000, 'y') + "\r\n";
  chunked_body += "0\r\n\r\n";
  struct Row {
    const char* what;
    std::string bytes;
    int status;
  };
  const std::vector<Row> rows = {
      {"a body of exactly 1 MiB", head("Content-Length: " + std::to_string(mib.size()) + "\r\n") + mib, 200},
      {"one byte more, announced", head("Content-Length: " + std::to_string(mib.size() + 1) + "\r\n") + mib + "x", 413},
      {"one byte more, with Expect", head("Content-Length: 1048577\r\nExpect: 100-continue\r\n"), 413},
      {"chunks beyond 1 MiB", head("Transfer-Encoding: chunked\r\n") + chunked_body, 413},
      {"chunks within", head("Transfer-Encoding: chunked\r\n") + "3\r\nabc\r\n0\r\n\r\n", 200},
      {"headers beyond 16 KiB", head("X-Fill: " + std::string(17u << 10, 'h') + "\r\nContent-Length: 0\r\n"), 431},
      {"two lengths", head("Content-Length: 1\r\nContent-Length: 2\r\n") + "ab", 400},
      {"a length that is no number", head("Content-Length: 1e3\r\n"), 400},
      {"no request line", "\r\n\r\n", 400},
  };
  for (const Row& row : rows) {
    const int fd = connect_to(server.port());
    ASSERT_GE(fd, 0);
    send_some(fd, row.bytes);
    if (row.status == 200) ::shutdown(fd, SHUT_WR);
    const std::string reply = read_to_end(fd);
    ::close(fd);
    EXPECT_EQ(status_of(reply), row.status) << row.what << ": " << reply.substr(0, 80);
    // A refusal closes the connection: the reply is the only one.
    if (row.status != 200) {
      EXPECT_NE(reply.find("Connection: close"), std::string::npos) << row.what;
    }
  }
  EXPECT_EQ(server.handled.load(), 2);
}

TEST(HttpEndpoint, AnnouncedBodyIsNeverAskedForWhenRefused) {
  Endpoint server;
  ASSERT_NE(server.port(), 0);
  // Expect: 100-continue with a length too large gets 413 at once, never "100 Continue".
  int fd = connect_to(server.port());
  send_some(fd, head("Content-Length: 2097152\r\nExpect: 100-continue\r\n"));
  std::string reply = read_to_end(fd);
  ::close(fd);
  EXPECT_EQ(status_of(reply), 413);
  EXPECT_EQ(reply.find("100 Continue"), std::string::npos);
  // Within the limit, the server asks for the body and then answers.
  fd = connect_to(server.port());
  send_some(fd, head("Content-Length: 5\r\nExpect: 100-continue\r\nConnection: close\r\n"));
  char buf[64];
  const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)).rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u);
  send_some(fd, "hello");
  reply = read_to_end(fd);
  ::close(fd);
  EXPECT_EQ(status_of(reply), 200);
  EXPECT_NE(reply.find("\r\n\r\n5"), std::string::npos);
}

TEST(HttpEndpoint, SilentConnectionsCloseAndOnlyEightAreServedAtOnce) {
  EndpointLimits limits;
  limits.head = std::chrono::milliseconds(300);
  limits.idle = std::chrono::milliseconds(300);
  Endpoint quick(limits);
  ASSERT_NE(quick.port(), 0);
  // Silent after connecting, or after half a head: closed without an answer.
  for (const std::string& sent : {std::string(), std::string("POST /mcp HTTP/1.1\r\nHost: 127")}) {
    const int fd = connect_to(quick.port());
    send_some(fd, sent);
    EXPECT_EQ(read_to_end(fd), "");
    ::close(fd);
  }
  Endpoint server;  // the program's limits
  ASSERT_NE(server.port(), 0);
  // Eight whose heads came whole and whose bodies are awaited (each told to go on):
  // none makes room, and the ninth is told to come back once its head is read, while
  // they are held.
  std::vector<int> held;
  for (int i = 0; i < 8; ++i) {
    held.push_back(connect_to(server.port()));
    send_some(held.back(), head("Content-Length: 2\r\nExpect: 100-continue\r\n"));
    std::string go_on;
    char c;
    while (go_on.find("\r\n\r\n") == std::string::npos && ::recv(held.back(), &c, 1, 0) == 1) go_on += c;
    EXPECT_EQ(status_of(go_on), 100);
  }
  const int ninth = connect_to(server.port());
  send_some(ninth, head("Content-Length: 0\r\n"));
  EXPECT_EQ(status_of(read_to_end(ninth)), 503);
  ::close(ninth);
  // A held one is served, and keeps its connection for the next request.
  send_some(held[0], "ab");
  char buf[512];
  ssize_t n = ::recv(held[0], buf, sizeof buf, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(status_of(std::string(buf, static_cast<std::size_t>(n))), 200);
  EXPECT_NE(std::string(buf, static_cast<std::size_t>(n)).find("Connection: keep-alive"), std::string::npos);
  send_some(held[0], head("Content-Length: 3\r\nConnection: close\r\n") + "abc");
  const std::string second = read_to_end(held[0]);
  EXPECT_EQ(status_of(second), 200);
  EXPECT_EQ(server.handled.load(), 2);
  for (int fd : held) ::close(fd);
  // Stop wakes the connections that are left and returns.
  server.http->stop();
  EXPECT_EQ(server.http->connections(), 0);
}

TEST(HttpEndpoint, SameSecretComparesEveryByte) {
  const std::string secret = "Bearer " + TOKEN;
  struct Row {
    std::string given;
    bool same;
  };
  const std::vector<Row> rows = {
      {secret, true},           {"", false},
      {secret + " ", false},    {secret.substr(0, secret.size() - 1), false},
      {"bearer " + TOKEN, false}, {"Bearer " + std::string(39, 'k') + "j", false},
      {secret + secret, false},
  };
  for (const Row& row : rows) EXPECT_EQ(assistant::same_secret(row.given, secret), row.same) << row.given;
}

}  // namespace
}  // namespace tvx
