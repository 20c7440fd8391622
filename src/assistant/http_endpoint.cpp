#include "assistant/http_endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace tvx::assistant {

namespace {

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

const char* reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

// A refusal: its status's reason as a plain-text body.
HttpResponse refusal(int status) {
  HttpResponse r;
  r.status = status;
  r.content_type = "text/plain; charset=utf-8";
  r.body = reason(status);
  if (status == 405) r.headers.emplace_back("Allow", "POST");
  return r;
}

std::string response_bytes(const HttpResponse& r, bool keep_alive) {
  std::string out = fmt::format("HTTP/1.1 {} {}\r\n", r.status, reason(r.status));
  if (!r.content_type.empty()) out += "Content-Type: " + r.content_type + "\r\n";
  out += fmt::format("Content-Length: {}\r\n", r.body.size());
  out += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  for (const auto& [name, value] : r.headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  out += r.body;
  return out;
}

bool send_all(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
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

// The peer's address without its port, for the log and its throttle.
std::string peer_host(const sockaddr_storage& addr) {
  std::string text = peer_text(addr);
  const std::size_t colon = text.rfind(':');
  return colon == std::string::npos ? text : text.substr(0, colon);
}

std::optional<std::size_t> parse_size(std::string_view text, int base = 10) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string_view> HttpRequest::values(std::string_view name) const {
  std::vector<std::string_view> out;
  for (const auto& [n, v] : headers) {
    if (iequals(n, name)) out.emplace_back(v);
  }
  return out;
}

std::string HttpRequest::value(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (iequals(n, name)) return v;
  }
  return {};
}

std::string HttpRequest::path() const { return target.substr(0, target.find('?')); }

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
    const std::string o = lower(trim(origin));
    const std::string port = std::to_string(rule.port);
    if (o != "http://127.0.0.1:" + port && o != "http://localhost:" + port && o != "http://[::1]:" + port) return 403;
  }
  // A rebound name reaches a loopback server with its own name in Host.
  if (rule.loopback) {
    for (std::string_view host : head.values("host")) {
      if (!loopback_name(host_part(trim(host)))) return 403;
    }
  }
  const auto auth = head.values("authorization");
  // One header, compared as received: no trimming, no other scheme spelling.
  if (auth.size() != 1 || !same_secret(auth.front(), rule.authorization)) return 401;
  return 0;
}

struct HttpEndpoint::Shared {
  std::string path;
  Handler handler;
  EndpointLimits limits;
  int stop_fd = -1;
  LogThrottle refusals{std::chrono::minutes(1)};

  mutable std::mutex mutex;
  AccessRule rule;
  int active = 0;

  ~Shared() {
    if (stop_fd >= 0) ::close(stop_fd);
  }
  AccessRule current_rule() const {
    std::lock_guard lock(mutex);
    return rule;
  }
  void refused(const std::string& peer, int status) {
    // Clients ask for an event stream with GET at every connect: a 405 passed the
    // access checks, is no warning, and holds no warning back.
    if (status == 405) {
      spdlog::debug("[McpServer] méthode non servie pour {} : 405", peer);
      return;
    }
    const std::string line = fmt::format("[McpServer] requête refusée de {} : {}", peer, status);
    refusals.log(peer, spdlog::level::warn, line);
  }
  void serve(int fd, const std::string& peer);
  // After a refusal: the answer stays readable for the client although its body was not
  // read (a close with bytes unread would reset the connection and lose the answer).
  void refuse(int fd, const std::string& peer, int status);
  // Reads more bytes into `buf` before `until`; false on time-out, end, failure or stop.
  bool read_more(int fd, std::string& buf, std::chrono::steady_clock::time_point until) const;
  // The body of `req` from `buf` (what follows its head) and the socket: 0 when read,
  // else the status that refuses it.
  int read_body(int fd, std::string& buf, HttpRequest& req) const;
};

void HttpEndpoint::Shared::refuse(int fd, const std::string& peer, int status) {
  refused(peer, status);
  if (!send_all(fd, response_bytes(refusal(status), false))) return;
  ::shutdown(fd, SHUT_WR);
  // Whatever the client still sends is dropped unread, for a short while only.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::size_t dropped = 0;
  char chunk[16384];
  while (dropped < (std::size_t{8} << 20)) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || wait_readable(fd, left, stop_fd) <= 0) return;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return;
    dropped += static_cast<std::size_t>(n);
  }
}

bool HttpEndpoint::Shared::read_more(int fd, std::string& buf, std::chrono::steady_clock::time_point until) const {
  while (true) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (wait_readable(fd, left, stop_fd) <= 0) return false;
    char chunk[16384];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return false;
    buf.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

int HttpEndpoint::Shared::read_body(int fd, std::string& buf, HttpRequest& req) const {
  const auto until = [this] { return std::chrono::steady_clock::now() + limits.idle; };
  const auto lengths = req.values("content-length");
  const auto encodings = req.values("transfer-encoding");
  if (!encodings.empty()) {
    if (!lengths.empty() || encodings.size() != 1 || !iequals(trim(encodings.front()), "chunked")) return 400;
    // Chunks: the body is cut at the limit, whatever the sizes announced.
    std::size_t pos = 0;
    while (true) {
      std::size_t eol;
      while ((eol = buf.find("\r\n", pos)) == std::string::npos) {
        if (buf.size() - pos > 64 || !read_more(fd, buf, until())) return buf.size() - pos > 64 ? 400 : -1;
      }
      std::string_view line(buf.data() + pos, eol - pos);
      line = line.substr(0, line.find(';'));
      const auto size = parse_size(line, 16);
      if (!size) return 400;
      pos = eol + 2;
      if (*size == 0) {
        // No trailers wanted: the empty line that ends them.
        while (buf.size() < pos + 2) {
          if (!read_more(fd, buf, until())) return -1;
        }
        if (buf.compare(pos, 2, "\r\n") != 0) return 400;
        buf.erase(0, pos + 2);
        return 0;
      }
      if (*size > limits.max_body || req.body.size() + *size > limits.max_body) return 413;
      while (buf.size() < pos + *size + 2) {
        if (!read_more(fd, buf, until())) return -1;
      }
      req.body.append(buf, pos, *size);
      if (buf.compare(pos + *size, 2, "\r\n") != 0) return 400;
      pos += *size + 2;
      buf.erase(0, pos);
      pos = 0;
    }
  }
  if (lengths.size() > 1) return 400;
  std::size_t length = 0;
  if (lengths.size() == 1) {
    const auto size = parse_size(lengths.front());
    if (!size) return 400;
    length = *size;
  }
  // Refused from its announced length alone: none of it is read.
  if (length > limits.max_body) return 413;
  if (iequals(trim(req.value("expect")), "100-continue") && buf.size() < length) {
    if (!send_all(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return -1;
  }
  while (buf.size() < length) {
    if (!read_more(fd, buf, until())) return -1;
  }
  req.body = buf.substr(0, length);
  buf.erase(0, length);
  return 0;
}

// A connection's thread: requests one after the other while the client keeps the
// connection; any refusal closes it, its body unread.
void HttpEndpoint::Shared::serve(int fd, const std::string& peer) {
  // A client that does not read its answer holds its thread no longer than this.
  const timeval send_limit{static_cast<time_t>(std::max<long long>(1, limits.idle.count() / 1000)), 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
  std::string buf;
  while (true) {
    std::size_t head_end;
    const auto until = std::chrono::steady_clock::now() + limits.idle;
    bool too_large = false;
    while ((head_end = buf.find("\r\n\r\n")) == std::string::npos) {
      if (buf.size() > limits.max_head) {
        too_large = true;
        break;
      }
      if (!read_more(fd, buf, until)) return;
    }
    if (too_large || head_end + 4 > limits.max_head) {
      refuse(fd, peer, 431);
      return;
    }
    HttpRequest req;
    bool bad = false;
    {
      std::string_view head(buf.data(), head_end);
      std::size_t eol = head.find("\r\n");
      const std::string_view line = head.substr(0, eol);
      const std::size_t sp1 = line.find(' ');
      const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
      if (sp2 == std::string_view::npos) {
        bad = true;
      } else {
        req.method = line.substr(0, sp1);
        req.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        req.version = line.substr(sp2 + 1);
        bad = req.version != "HTTP/1.1" && req.version != "HTTP/1.0";
      }
      while (!bad && eol != std::string_view::npos) {
        const std::size_t start = eol + 2;
        eol = head.find("\r\n", start);
        const std::string_view field = head.substr(start, eol == std::string_view::npos ? eol : eol - start);
        const std::size_t colon = field.find(':');
        if (colon == 0 || colon == std::string_view::npos || field.substr(0, colon).find_first_of(" \t") != std::string_view::npos) {
          bad = true;
          break;
        }
        // Kept as sent but for the space after the colon: the authorization must match
        // to the last byte, so a trailing space is not dropped.
        std::string_view value = field.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        req.headers.emplace_back(std::string(field.substr(0, colon)), std::string(value));
      }
    }
    buf.erase(0, head_end + 4);
    if (bad) {
      refuse(fd, peer, 400);
      return;
    }
    int status = access_status(req, current_rule());
    if (status == 0 && req.path() != path) status = 404;
    if (status == 0 && req.method != "POST") status = 405;
    if (status == 0) {
      status = read_body(fd, buf, req);
      if (status < 0) return;
    }
    if (status != 0) {
      refuse(fd, peer, status);
      return;
    }
    const HttpResponse response = handler(req);
    const std::string connection = lower(trim(req.value("connection")));
    const bool keep = req.version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    if (!send_all(fd, response_bytes(response, keep)) || !keep) return;
  }
}

HttpEndpoint::HttpEndpoint(const std::string& host, int port, const std::string& token, std::string path,
                           Handler handler, EndpointLimits limits)
    : shared_(std::make_shared<Shared>()) {
  shared_->path = std::move(path);
  shared_->handler = std::move(handler);
  shared_->limits = limits;
  shared_->stop_fd = ::eventfd(0, EFD_CLOEXEC);
  if (shared_->stop_fd < 0) throw std::runtime_error(std::strerror(errno));
  loopback_ = is_loopback(listen_address(host, port));
  listen_fd_ = open_listen_socket(host, port, 8 * limits.max_connections, true);
  port_ = bound_port(listen_fd_);
  shared_->rule = AccessRule{"Bearer " + token, port_, loopback_};
}

HttpEndpoint::~HttpEndpoint() { stop(); }

void HttpEndpoint::start() {
  loop_.start("McpServer", listen_fd_, [this] { accept_one(); });
}

// "McpServer" thread: a connection beyond the limit is told to come back and closed.
void HttpEndpoint::accept_one() {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_CLOEXEC);
  if (fd < 0) return;
  const std::string peer = peer_host(addr);
  bool admitted = false;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->active < shared_->limits.max_connections) {
      ++shared_->active;
      admitted = true;
    }
  }
  if (admitted) {
    try {
      admitted = workers_.start("McpConnection", [shared = shared_, fd, peer](std::stop_token) {
        try {
          shared->serve(fd, peer);
        } catch (const std::exception& e) {
          spdlog::error("[McpServer] connexion de {} en échec : {}", peer, e.what());
        }
        ::close(fd);
        std::lock_guard lock(shared->mutex);
        --shared->active;
      });
    } catch (const std::system_error&) {
      admitted = false;
    }
    if (!admitted) {
      std::lock_guard lock(shared_->mutex);
      --shared_->active;
    }
  }
  if (!admitted) {
    shared_->refused(peer, 503);
    const std::string busy = response_bytes(refusal(503), false);
    [[maybe_unused]] const ssize_t n = ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
  }
}

void HttpEndpoint::stop() {
  loop_.stop();
  if (shared_->stop_fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(shared_->stop_fd, &one, sizeof one);
  }
  workers_.stop_and_join(2.0);
  if (listen_fd_ >= 0) ::close(listen_fd_);
  listen_fd_ = -1;
}

void HttpEndpoint::set_token(const std::string& token) {
  std::lock_guard lock(shared_->mutex);
  shared_->rule.authorization = "Bearer " + token;
}

int HttpEndpoint::connections() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->active;
}

}  // namespace tvx::assistant
