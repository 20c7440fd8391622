#include "assistant/http_endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "net/log_throttle.h"
#include "net/serving_socket.h"

namespace tvx::assistant {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The host part of a Host header or an origin's authority, lower case: "127.0.0.1",
// "[::1]", "localhost".
std::string host_part(std::string_view authority) {
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t end = authority.find(']');
    return lower(authority.substr(0, end == std::string_view::npos ? authority.size() : end + 1));
  }
  return lower(authority.substr(0, authority.find(':')));
}

bool loopback_name(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool is_loopback(const ListenAddress& addr) {
  if (addr.family() == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(addr.addr);
    return (ntohl(in.sin_addr.s_addr) >> 24) == 127;
  }
  if (addr.family() == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr.addr);
    return IN6_IS_ADDR_LOOPBACK(&in6.sin6_addr);
  }
  return false;
}

}  // namespace

bool same_secret(std::string_view given, std::string_view expected) {
  // Every byte of `expected` is looked at, whatever `given` holds.
  unsigned char diff = given.size() == expected.size() ? 0 : 1;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    diff |= static_cast<unsigned char>(g ^ static_cast<unsigned char>(expected[i]));
  }
  return diff == 0;
}

int access_status(const HttpRequest& head, const AccessRule& rule) {
  // A page in a browser names its origin: only this server's own loopback origins pass.
  for (std::string_view origin : head.values("origin")) {
    const std::string o = lower(net::trim_blanks(origin));
    const std::string port = std::to_string(rule.port);
    if (o != "http://127.0.0.1:" + port && o != "http://localhost:" + port && o != "http://[::1]:" + port) return 403;
  }
  // A rebound name reaches a loopback server with its own name in Host.
  if (rule.loopback) {
    for (std::string_view host : head.values("host")) {
      if (!loopback_name(host_part(net::trim_blanks(host)))) return 403;
    }
  }
  const auto auth = head.values("authorization");
  // One header, compared as received: no trimming, no other scheme spelling.
  if (auth.size() != 1 || !same_secret(auth.front(), rule.authorization)) return 401;
  return 0;
}

namespace {

// How many refusals of requests that do not carry the token a peer is answered, per
// second (a burst of as many); beyond, its connections close without a word, so that
// a loop that never has the token costs the server little and learns nothing more.
constexpr double REFUSALS_PER_SECOND = 20.0;
// Peers remembered at once; a full table forgets those whose budget is whole again.
constexpr std::size_t MAX_PEERS = 1024;

// Any thread, several at once.
class RefusalBudget {
 public:
  // Whether `peer` may be answered one more refusal now.
  bool take(const std::string& peer) {
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    if (peers_.size() >= MAX_PEERS && !peers_.contains(peer)) forget_whole(now);
    if (peers_.size() >= MAX_PEERS && !peers_.contains(peer)) return false;
    auto [it, fresh] = peers_.try_emplace(peer, Bucket{REFUSALS_PER_SECOND, now});
    Bucket& b = it->second;
    if (!fresh) {
      b.left = std::min(REFUSALS_PER_SECOND, b.left + seconds(now - b.at) * REFUSALS_PER_SECOND);
      b.at = now;
    }
    if (b.left < 1.0) return false;
    b.left -= 1.0;
    return true;
  }

 private:
  struct Bucket {
    double left;
    std::chrono::steady_clock::time_point at;
  };
  static double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
  void forget_whole(std::chrono::steady_clock::time_point now) {
    std::erase_if(peers_, [now](const auto& p) {
      return p.second.left + seconds(now - p.second.at) * REFUSALS_PER_SECOND >= REFUSALS_PER_SECOND;
    });
  }

  std::mutex mutex_;
  std::map<std::string, Bucket, std::less<>> peers_;
};

// Refusals given before the token was found good (or to a head that could not be read).
bool before_the_token(int status) { return status == 400 || status == 401 || status == 403 || status == 431; }

}  // namespace

// The endpoint's side of each request, on the server's connection threads, several
// at once; the rule is replaced on the owner's thread under its mutex.
class HttpEndpoint::Service final : public net::HttpService {
 public:
  Service(std::string path, Handler handler) : path_(std::move(path)), handler_(std::move(handler)) {}

  void set_rule(AccessRule rule) {
    std::lock_guard lock(mutex_);
    rule_ = std::move(rule);
  }
  void set_authorization(std::string authorization) {
    std::lock_guard lock(mutex_);
    rule_.authorization = std::move(authorization);
  }

  // Its status's reason as a plain-text body; nothing once the peer has had its share
  // of refusals without the token.
  std::optional<HttpResponse> refusal(const std::string& peer, int status) const override {
    log_refusal(peer, status);
    if (before_the_token(status) && !budget_.take(peer)) return std::nullopt;
    HttpResponse r;
    r.status = status;
    r.content_type = "text/plain; charset=utf-8";
    r.body = net::reason_phrase(status);
    if (status == 405) r.headers.emplace_back("Allow", "POST");
    return r;
  }
  int check(const HttpRequest& head) const override {
    int status = access_status(head, current_rule());
    if (status == 0 && head.path() != path_) status = 404;
    if (status == 0 && head.method != "POST") status = 405;
    return status;
  }
  HttpResponse answer(const HttpRequest& request) const override { return handler_(request); }
  // The token tells the real client: its connections keep their places whatever else comes.
  bool judges_heads() const override { return true; }
  bool vouched(const HttpRequest& head) const override { return access_status(head, current_rule()) == 0; }

 private:
  AccessRule current_rule() const {
    std::lock_guard lock(mutex_);
    return rule_;
  }
  void log_refusal(const std::string& peer, int status) const {
    // Clients ask for an event stream with GET at every connect: a 405 passed the
    // access checks, is no warning, and holds no warning back.
    if (status == 405) {
      spdlog::debug("[McpServer] méthode non servie pour {} : 405", peer);
      return;
    }
    refusals_.log(peer, spdlog::level::warn, fmt::format("[McpServer] requête refusée de {} : {}", peer, status));
  }

  const std::string path_;
  const Handler handler_;
  mutable LogThrottle refusals_{std::chrono::minutes(1)};
  mutable RefusalBudget budget_;
  mutable std::mutex mutex_;
  AccessRule rule_;
};

HttpEndpoint::HttpEndpoint(const std::string& host, int port, const std::string& token, std::string path,
                           Handler handler, EndpointLimits limits)
    : loopback_(is_loopback(listen_address(host, port))),
      service_(std::make_shared<Service>(std::move(path), std::move(handler))) {
  net::HttpServerOptions options;
  options.accept_thread = "tvx-mcp";
  options.connection_job = "McpConnection";
  options.connection_threads = "tvx-mcp-conn";
  options.log_prefix = "[McpServer] ";
  options.limits = limits;
  server_ = std::make_unique<net::HttpServer>(host, port, options, service_);
  service_->set_rule(AccessRule{"Bearer " + token, server_->port(), loopback_});
}

HttpEndpoint::~HttpEndpoint() { stop(); }

void HttpEndpoint::start() { server_->start(); }

void HttpEndpoint::stop() { server_->stop(); }

void HttpEndpoint::set_token(const std::string& token) { service_->set_authorization("Bearer " + token); }

int HttpEndpoint::port() const { return server_->port(); }

int HttpEndpoint::connections() const { return server_->connections(); }

}  // namespace tvx::assistant
