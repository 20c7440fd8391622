// A loopback HTTP server, plain or TLS: each request is parsed (request line, headers
// in order, body by Content-Length), recorded, and answered by the test's responder.
#pragma once

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/models/json_values.h"
#include "support/net_peers.h"
#include "support/tls_peer.h"

namespace tvx::test {

// Headers keep their order, spelling and duplicates; the lookups ignore case.
struct HttpRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  int count(const std::string& name) const {
    int n = 0;
    for (const auto& h : headers) n += lower(h.first) == lower(name);
    return n;
  }
  // Gives the first match; an absent header and an empty one both read as "".
  std::string header(const std::string& name) const {
    for (const auto& h : headers) if (lower(h.first) == lower(name)) return h.second;
    return {};
  }
  static std::string lower(std::string s) {
    // std::tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
};

// The raw answer for a request; "" closes without answering; "STALL" answers nothing
// and keeps the connection open for 3 s.
using HttpResponder = std::function<std::string(const HttpRequest&)>;

// `extra_headers` must be whole lines, each ending in \r\n, since the blank line that ends the
// head follows directly.
inline std::string http_answer(int code, const std::string& reason, const std::string& body,
                               const std::string& extra_headers = {}) {
  return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra_headers + "\r\n" + body;
}

class HttpPeer {
 public:
  // The TLS context is not freed here, so it must outlive the peer.
  explicit HttpPeer(HttpResponder responder, SSL_CTX* tls = nullptr)
      : responder_(std::move(responder)), tls_(tls), tcp_([this](int fd) { serve(fd); }) {}
  ~HttpPeer() = default;
  int port() const { return tcp_.port(); }
  // Returns a copy, as the serving side may append meanwhile.
  std::vector<HttpRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Handles one request per connection. A connection that ends before its head is complete leaves
  // no record.
  void serve(int fd) {
    PeerStream stream(fd, tls_);
    if (stream.failed()) return;
    std::string data;
    std::size_t head_end;
    // Searches all the data again after each read, because the blank line may be split between two
    // chunks.
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
      const std::string chunk = stream.read();
      if (chunk.empty()) return;
      data += chunk;
    }
    HttpRequest req;
    const std::string head = data.substr(0, head_end);
    std::size_t pos = head.find("\r\n");
    const std::string first = head.substr(0, pos);
    req.method = first.substr(0, first.find(' '));
    // The target lies between the first and last spaces: "GET /a HTTP/1.1" has them at 3 and 6,
    // giving 2 characters, "/a".
    req.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    // `pos` stands on the \r\n before the next header, and is npos at once when the request line
    // stands alone.
    while (pos != std::string::npos && pos < head.size()) {
      const std::size_t next = head.find("\r\n", pos + 2);
      const std::string line = head.substr(pos + 2, (next == std::string::npos ? head.size() : next) - pos - 2);
      const auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        req.headers.emplace_back(line.substr(0, colon), value);
      }
      pos = next;
    }
    // The reads for the head may already have brought the start of the body.
    req.body = data.substr(head_end + 4);
    const std::string length = req.header("Content-Length");
    // A length that does not parse, or is negative, counts as 0, so no further body is awaited.
    const std::size_t want = static_cast<std::size_t>(std::max<std::int64_t>(0, parse_integer(length).value_or(0)));
    while (req.body.size() < want) {
      const std::string chunk = stream.read();
      // A body cut short is still recorded and answered.
      if (chunk.empty()) break;
      req.body += chunk;
    }
    {
      // Recorded before the responder runs, so the request is listed by the time the client sees
      // an answer. The lock ends first, so a responder may call requests().
      std::lock_guard lock(mutex_);
      requests_.push_back(req);
    }
    const std::string answer = responder_(req);
    if (answer == "STALL") {
      stream.read(3.0);
      return;
    }
    if (!answer.empty()) stream.write(answer);
    stream.read(0.5);  // let the client close first
  }

  HttpResponder responder_;
  SSL_CTX* tls_;
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
  TcpPeer tcp_;  // last: its threads stop before the rest goes
};

}  // namespace tvx::test
