// The shared HTTP server with raw loopback sockets and a small service: which
// connection makes room in a full table, the head's limits and deadlines, and the two
// ways of answering (kept connections with bodies, one answer on the head alone).
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/http_server.h"
#include "net/room_rule.h"
#include "support/osc_peer.h"

namespace tvx {
namespace {

using net::HttpRequest;
using net::HttpResponse;
using namespace std::chrono_literals;

// Refuses "/refuse" with 401 on its head; answers the method, target and body size.
struct EchoService final : net::HttpService {
  std::optional<HttpResponse> refusal(const std::string&, int status) const override {
    if (status == 431 && silent_431) return std::nullopt;
    return HttpResponse{status, "text/plain", net::reason_phrase(status), {}};
  }
  int check(const HttpRequest& head) const override { return head.path() == "/refuse" ? 401 : 0; }
  HttpResponse answer(const HttpRequest& r) const override {
    return HttpResponse{200, "text/plain", r.method + " " + r.target + " " + std::to_string(r.body.size()), {}};
  }
  bool silent_431 = false;
};

struct Served {
  std::unique_ptr<net::HttpServer> http;
  explicit Served(net::HttpServerOptions options = {}, std::shared_ptr<EchoService> service = nullptr) {
    http = std::make_unique<net::HttpServer>("127.0.0.1", 0, options,
                                             service ? service : std::make_shared<EchoService>());
    http->start();
  }
  int connect() const {
    const int fd = test::connect_loopback(http->port());
    // Bounds a test that fails: a server that never answers ends the read.
    const timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return fd;
  }
  bool wait_connections(int n) const {
    for (int i = 0; i < 2000 && http->connections() != n; ++i) std::this_thread::sleep_for(1ms);
    return http->connections() == n;
  }
};

void send_text(int fd, const std::string& bytes) { ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// What the server sends until it closes, or "" when it only resets.
std::string read_to_end(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

// One answer off a kept connection (its length read from the head).
std::string read_answer(int fd) {
  std::string out;
  char c;
  while (out.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1) out += c;
  const std::size_t at = out.find("Content-Length: ");
  std::size_t length = at == std::string::npos ? 0 : std::stoul(out.substr(at + 16));
  while (length > 0 && ::recv(fd, &c, 1, 0) == 1) {
    out += c;
    --length;
  }
  return out;
}

// Whether the server closed `fd` (an end, or a reset) within `bound`.
bool closed_within(int fd, std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  const timeval tick{0, 20000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
  char buf[256];
  while (std::chrono::steady_clock::now() < until) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
  }
  return false;
}

std::string post(const std::string& target, const std::string& more = {}) {
  return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + more + "\r\n";
}

TEST(HttpServer, AFullTableClosesTheConnectionThatMattersLeast) {
  net::HttpServerOptions options;
  // Two connections in all, and no grace: the order alone is told here.
  options.limits.max_connections = 2;
  options.limits.max_waiting = 0;
  options.limits.grace = 0ms;
  options.limits.head = 5s;
  Served server(options);
  // A stranger in its head goes before an older connection that was served once.
  const int kept = server.connect();
  send_text(kept, post("/a", "Content-Length: 0\r\n"));
  EXPECT_EQ(read_answer(kept).rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  const int stranger = server.connect();
  send_text(stranger, "POST /b HTT");
  ASSERT_TRUE(server.wait_connections(2));
  const int newcomer = server.connect();
  EXPECT_TRUE(closed_within(stranger, 2s));
  EXPECT_FALSE(closed_within(kept, 200ms));
  // A refused connection, draining what comes, goes before a stranger.
  const int refused = server.connect();  // makes room: the newcomer, silent, is the stranger now
  EXPECT_TRUE(closed_within(newcomer, 2s));
  send_text(refused, post("/refuse", "Content-Length: 100\r\n"));
  const timeval second{2, 0};
  ::setsockopt(refused, SOL_SOCKET, SO_RCVTIMEO, &second, sizeof second);
  char buf[64];
  ASSERT_GT(::recv(refused, buf, sizeof buf, 0), 0);
  EXPECT_EQ(std::string(buf, 12), "HTTP/1.1 401");
  const int third = server.connect();
  EXPECT_TRUE(closed_within(refused, 2s));
  // Connections owing only their body are answering: none makes room, and a newcomer is
  // told to come back once its head is read, with an end its client reads, not a reset.
  send_text(kept, post("/c", "Content-Length: 2\r\n"));
  send_text(third, post("/d", "Content-Length: 2\r\n"));
  std::this_thread::sleep_for(100ms);
  const int late = server.connect();
  send_text(late, post("/e", "Content-Length: 3\r\n") + "abc");
  const std::string busy = read_to_end(late);
  EXPECT_EQ(busy.rfind("HTTP/1.1 503 Service Unavailable\r\n", 0), 0u) << busy;
  EXPECT_NE(busy.find("\r\nConnection: close\r\n"), std::string::npos);
  send_text(third, "xy");
  EXPECT_NE(read_answer(third).find("POST /d 2"), std::string::npos);
  for (int fd : {kept, stranger, newcomer, refused, third, late}) ::close(fd);
}

// A whole head beyond the places of answered connections waits among the newcomers,
// then is told to come back (503, an end and not a reset); the connections that wait
// for their head are a bound of their own, so a silent one never takes a place.
TEST(HttpServer, HeadsBeyondThePlacesAreToldToComeBack) {
  net::HttpServerOptions options;
  options.limits.max_connections = 1;
  options.limits.max_waiting = 3;
  options.limits.head = 5s;
  Served server(options);
  const int answering = server.connect();
  send_text(answering, post("/a", "Content-Length: 2\r\nExpect: 100-continue\r\n"));
  // Its head read: it holds the one place.
  EXPECT_EQ(read_answer(answering).rfind("HTTP/1.1 100 Continue\r\n", 0), 0u);
  std::vector<int> silent;
  for (int i = 0; i < 2; ++i) silent.push_back(server.connect());
  ASSERT_TRUE(server.wait_connections(3));
  const int late = server.connect();
  send_text(late, post("/b", "Content-Length: 0\r\n"));
  const std::string busy = read_to_end(late);
  EXPECT_EQ(busy.rfind("HTTP/1.1 503 Service Unavailable\r\n", 0), 0u) << busy;
  // The silent ones kept theirs, and the answering one is answered.
  for (const int fd : silent) EXPECT_FALSE(closed_within(fd, 100ms));
  send_text(answering, "xy");
  EXPECT_NE(read_answer(answering).find("POST /a 2"), std::string::npos);
  for (int fd : silent) ::close(fd);
  for (int fd : {answering, late}) ::close(fd);
}

// The order in which a full table chooses the connection to close, on made-up tables:
// spent first, then the slowest past its grace, then idle, the youngest last; and the
// quiet one that gives its place.
TEST(RoomRule, ChoosesTheConnectionThatMattersLeast) {
  using C = net::RoomCandidate;
  const auto now = C::Clock::now();
  const auto ago = [now](int ms) { return now - std::chrono::milliseconds(ms); };
  struct Row {
    const char* what;
    std::vector<C> table;
    std::optional<std::size_t> chosen;
  };
  const std::vector<Row> rows{
      {"nothing to close", {}, std::nullopt},
      {"a spent one before an older silent one",
       {{false, true, ago(5000), 0, 1}, {true, false, ago(10), 80, 2}}, 1},
      {"past the grace, the fewest bytes for the age",
       {{false, true, ago(4000), 40, 1}, {false, true, ago(2000), 2, 2}, {false, true, ago(3000), 30, 3}}, 1},
      {"past the grace, the oldest among silent ones",
       {{false, true, ago(2000), 0, 2}, {false, true, ago(3000), 0, 1}}, 1},
      {"a slow head past its grace before an idle one",
       {{false, false, ago(9000), 0, 1}, {false, true, ago(1500), 100, 2}}, 1},
      {"an idle one before a newcomer in its grace",
       {{false, true, ago(10), 0, 5}, {false, false, ago(100), 0, 1}}, 1},
      {"a newcomer in its grace outlives an older one past it",
       {{false, true, ago(10), 0, 9}, {false, true, ago(1200), 0, 3}}, 1},
      {"all in their grace: the oldest",
       {{false, true, ago(30), 0, 7}, {false, true, ago(500), 0, 4}, {false, true, ago(10), 0, 8}}, 1},
  };
  for (const Row& row : rows) EXPECT_EQ(net::choose_room(row.table, 1000ms, now), row.chosen) << row.what;
  // Which served, quiet one gives its place to a newcomer: the one quiet the longest,
  // only beyond the bound (3 s here).
  const auto quiet = [&](int ms, std::uint64_t rank) { return C{false, false, ago(ms), 0, rank}; };
  const std::vector<Row> quiet_rows{
      {"nothing to close", {}, std::nullopt},
      {"all heard within the bound", {quiet(2999, 1), quiet(10, 2)}, std::nullopt},
      {"quiet for the bound exactly is still within it", {quiet(3000, 1)}, std::nullopt},
      {"the longest quiet, not the first admitted", {quiet(3500, 1), quiet(9000, 2), quiet(4000, 3)}, 1},
      {"equally quiet: the first admitted", {quiet(5000, 7), quiet(5000, 4)}, 1},
  };
  for (const Row& row : quiet_rows) EXPECT_EQ(net::quiet_longest(row.table, 3000ms, now), row.chosen) << row.what;
}

TEST(HttpServer, HeadsKeepTheirLimitsAndDeadlines) {
  net::HttpServerOptions options;
  options.limits.head = 300ms;
  options.limits.idle = 2s;
  Served server(options);
  struct Row {
    const char* what;
    std::string bytes;
    const char* answer;  // the reply's start; "" when closed without one
  };
  std::string hundred;  // with Host: 100 fields
  for (int i = 0; i < 99; ++i) hundred += "X-" + std::to_string(i) + ": v\r\n";
  const std::string hundred_one = hundred + "X-last: v\r\n";
  const std::vector<Row> rows = {
      {"100 header fields", post("/a", hundred), "HTTP/1.1 200 OK"},
      {"101 header fields", post("/a", hundred_one), "HTTP/1.1 431 "},
      {"a head beyond 16 KiB", post("/a", "X: " + std::string(16u << 10, 'h') + "\r\n"), "HTTP/1.1 431 "},
      {"a lone LF ending a line", "POST /a HTTP/1.1\nHost: x\r\n\r\n", "HTTP/1.1 400 "},
      {"a lone CR in a value", post("/a", "X: a\rb\r\n"), "HTTP/1.1 400 "},
      {"HTTP/2.0", "GET /a HTTP/2.0\r\n\r\n", "HTTP/1.1 400 "},
      {"no version", "GET /a\r\n\r\n", "HTTP/1.1 400 "},
      {"a head ending in lone LFs only", "GET /a HTTP/1.1\n\n", ""},
  };
  for (const Row& row : rows) {
    const int fd = server.connect();
    send_text(fd, row.bytes);
    ::shutdown(fd, SHUT_WR);
    const std::string reply = read_to_end(fd);
    ::close(fd);
    EXPECT_EQ(reply.substr(0, std::string(row.answer).size()), row.answer) << row.what << ": " << reply;
  }
  // A head dripped a byte at a time is closed at its deadline, counted from the connection.
  const int dripping = server.connect();
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  for (int i = 0; i < 30 && !closed; ++i) {
    send_text(dripping, "G");
    closed = closed_within(dripping, 100ms);
  }
  EXPECT_TRUE(closed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
  ::close(dripping);
  // A kept connection waits longer than a head's deadline for its next request.
  const int kept = server.connect();
  send_text(kept, post("/a"));
  EXPECT_NE(read_answer(kept).find("Connection: keep-alive"), std::string::npos);
  std::this_thread::sleep_for(600ms);
  send_text(kept, post("/b", "Connection: close\r\n"));
  const std::string second = read_to_end(kept);
  EXPECT_NE(second.find("\r\nConnection: close\r\n\r\nPOST /b 0"), std::string::npos) << second;
  ::close(kept);
}

// The head's deadline bounds the client, never the server's own pace: a whole head that
// came in time is answered however late its connection's thread first looks (a busy
// machine starts a thread late). Here it is in before the server accepts at all, past a
// deadline of none; one that is not whole by then is closed as before.
TEST(HttpServer, AHeadThatCameInTimeIsAnsweredHoweverLateTheServerLooks) {
  net::HttpServerOptions options;
  options.limits.head = 0ms;
  net::HttpServer http("127.0.0.1", 0, options, std::make_shared<EchoService>());
  const auto waiting = [&](const std::string& bytes) {
    const int fd = test::connect_loopback(http.port());  // held in the backlog: nothing accepts yet
    const timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    send_text(fd, bytes);
    return fd;
  };
  const int whole = waiting(post("/a", "Connection: close\r\n"));
  const int partial = waiting("POST /b HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  http.start();
  const std::string answer = read_to_end(whole);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_NE(answer.find("POST /a 0"), std::string::npos) << answer;
  EXPECT_EQ(read_to_end(partial), "");
  ::close(whole);
  ::close(partial);
}

TEST(HttpServer, OneAnswerOnTheHeadAlone) {
  net::HttpServerOptions options;
  options.version = "HTTP/1.0";
  options.keep_alive = false;
  options.read_bodies = false;
  options.bare_lf = true;
  auto service = std::make_shared<EchoService>();
  service->silent_431 = true;
  Served server(options, service);
  struct Row {
    const char* what;
    std::string bytes;
    std::string reply;  // whole; "" when closed without one
  };
  const std::vector<Row> rows = {
      {"lone LFs", "GET /a HTTP/1.0\n\n", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 8\r\n\r\nGET /a 0"},
      {"a body is never read", "POST /a HTTP/1.1\r\nContent-Length: 4\r\n\r\n",
       "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nPOST /a 0"},
      {"a head too large, refused without an answer", "GET /a HTTP/1.0\r\nX: " + std::string(17u << 10, 'h'), ""},
  };
  for (const Row& row : rows) {
    const int fd = server.connect();
    send_text(fd, row.bytes);
    EXPECT_EQ(read_to_end(fd), row.reply) << row.what;
    ::close(fd);
  }
}

}  // namespace
}  // namespace tvx
