#include "net/http_connection.h"

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>

namespace tvx::net {
namespace {

std::optional<std::size_t> parse_size(std::string_view text, int base = 10) {
  text = trim_blanks(text);
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::chrono::milliseconds left_until(HttpConnection::Clock::time_point until) {
  return std::chrono::ceil<std::chrono::milliseconds>(until - HttpConnection::Clock::now());
}

}  // namespace

bool HttpConnection::send_all(std::string_view bytes) const {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool HttpConnection::read_more(Clock::time_point until) {
  while (true) {
    const auto left = left_until(until);
    if (left.count() <= 0 || wait_readable(fd_, left, stop_fd_) <= 0) return false;
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return false;
    buf_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

HttpConnection::Head HttpConnection::read_head(bool kept, std::size_t& end) {
  const HttpLimits& limits = options_.limits;
  // A kept connection may wait for its next request; once begun, a head has its own deadline.
  bool begun = !kept || !buf_.empty();
  auto until = !kept ? admitted_ + limits.head : Clock::now() + (begun ? limits.head : limits.idle);
  while ((end = head_end(buf_, options_.bare_lf)) == std::string::npos) {
    if (buf_.size() > limits.max_head) return Head::TooLarge;
    // Past the deadline, what has come is still read: a thread a busy machine started
    // late never drops a head its client sent in time.
    const auto left = std::max(left_until(until), std::chrono::milliseconds(0));
    if (wait_readable(fd_, left, stop_fd_) <= 0) return Head::Ended;
    const ConnectionTable::Read read = table_.read_head(fd_, buf_);
    if (read == ConnectionTable::Read::Closed) return Head::Ended;
    if (read == ConnectionTable::Read::Full) {
      // The answered ones end in moments: a whole head waits for a place as long as a
      // newcomer's grace before it is told to come back.
      const bool placed = table_.await_place(fd_, Clock::now() + limits.grace,
                                             [this] { return wait_readable(stop_fd_, std::chrono::milliseconds(0)) != 0; });
      if (!placed) return Head::Full;
      continue;
    }
    if (read == ConnectionTable::Read::Again) continue;
    if (!begun) {
      begun = true;
      until = std::min(until, Clock::now() + limits.head);
    }
  }
  return end > limits.max_head ? Head::TooLarge : Head::Whole;
}

int HttpConnection::read_chunks(HttpRequest& request) {
  const auto until = [this] { return Clock::now() + options_.limits.idle; };
  const std::size_t max_body = options_.limits.max_body;
  // The body is cut at the limit, whatever the sizes announced.
  std::size_t pos = 0;
  while (true) {
    std::size_t eol;
    while ((eol = buf_.find("\r\n", pos)) == std::string::npos) {
      if (buf_.size() - pos > 64) return 400;
      if (!read_more(until())) return -1;
    }
    std::string_view line(buf_.data() + pos, eol - pos);
    line = line.substr(0, line.find(';'));
    const auto size = parse_size(line, 16);
    if (!size) return 400;
    pos = eol + 2;
    if (*size == 0) {
      // No trailers wanted: the empty line that ends them.
      while (buf_.size() < pos + 2) {
        if (!read_more(until())) return -1;
      }
      if (buf_.compare(pos, 2, "\r\n") != 0) return 400;
      buf_.erase(0, pos + 2);
      return 0;
    }
    if (*size > max_body || request.body.size() + *size > max_body) return 413;
    while (buf_.size() < pos + *size + 2) {
      if (!read_more(until())) return -1;
    }
    request.body.append(buf_, pos, *size);
    if (buf_.compare(pos + *size, 2, "\r\n") != 0) return 400;
    buf_.erase(0, pos + *size + 2);
    pos = 0;
  }
}

int HttpConnection::read_body(HttpRequest& request) {
  const auto lengths = request.values("content-length");
  const auto encodings = request.values("transfer-encoding");
  if (!encodings.empty()) {
    if (!lengths.empty() || encodings.size() != 1 || !iequals(trim_blanks(encodings.front()), "chunked")) return 400;
    return read_chunks(request);
  }
  if (lengths.size() > 1) return 400;
  std::size_t length = 0;
  if (lengths.size() == 1) {
    const auto size = parse_size(lengths.front());
    if (!size) return 400;
    length = *size;
  }
  // Refused from its announced length alone: none of it is read.
  if (length > options_.limits.max_body) return 413;
  if (iequals(trim_blanks(request.value("expect")), "100-continue") && buf_.size() < length) {
    if (!send_all(std::string(options_.version) + " 100 Continue\r\n\r\n")) return -1;
  }
  while (buf_.size() < length) {
    if (!read_more(Clock::now() + options_.limits.idle)) return -1;
  }
  request.body = buf_.substr(0, length);
  buf_.erase(0, length);
  return 0;
}

void HttpConnection::refuse(int status) {
  // From now on the first to make room for another, its answer sent or not.
  table_.set_stage(fd_, ConnectionTable::Stage::Refused);
  const std::optional<HttpResponse> response = service_.refusal(peer_, status);
  if (!response) return;
  if (!send_all(response_bytes(options_.version, *response, options_.keep_alive ? "close" : ""))) return;
  ::shutdown(fd_, SHUT_WR);
  // What still comes is dropped unread, for a short while only.
  const auto until = Clock::now() + std::chrono::seconds(1);
  std::size_t dropped = 0;
  char chunk[16384];
  while (dropped < (std::size_t{8} << 20)) {
    const auto left = left_until(until);
    if (left.count() <= 0 || wait_readable(fd_, left, stop_fd_) <= 0) return;
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return;
    dropped += static_cast<std::size_t>(n);
  }
}

void HttpConnection::serve() {
  // A client that does not take its answer holds this thread no longer than this.
  const auto send = options_.limits.send;
  const timeval send_limit{static_cast<time_t>(send.count() / 1000), static_cast<suseconds_t>(send.count() % 1000 * 1000)};
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
  bool kept = false;
  if (refusing_) {
    // Its head, or its deadline, first: a refusal sent before the request is read is
    // lost to a reset when the connection closes on it.
    std::size_t end = 0;
    read_head(false, end);
    refuse(503);
    return;
  }
  while (true) {
    std::size_t end = 0;
    const Head head = read_head(kept, end);
    if (head == Head::Ended) return;
    if (head == Head::TooLarge) {
      refuse(431);
      return;
    }
    if (head == Head::Full) {
      refuse(503);
      return;
    }
    HttpRequest request;
    int status = parse_head(std::string_view(buf_).substr(0, end), options_.bare_lf, options_.limits.max_headers, request);
    buf_.erase(0, end);
    if (status == 0) status = service_.check(request);
    if (status == 0 && options_.read_bodies) {
      status = read_body(request);
      if (status < 0) return;
    }
    if (status != 0) {
      refuse(status);
      return;
    }
    const HttpResponse response = service_.answer(request);
    std::string connection(trim_blanks(request.value("connection")));
    std::transform(connection.begin(), connection.end(), connection.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool keep = options_.keep_alive &&
                      (request.version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive");
    const char* said = options_.keep_alive ? (keep ? "keep-alive" : "close") : "";
    if (!send_all(response_bytes(options_.version, response, said))) return;
    if (!keep) {
      ::shutdown(fd_, SHUT_WR);
      return;
    }
    kept = true;
    // A next head already whole stays answering; else the connection waits for it.
    if (head_end(buf_, options_.bare_lf) == std::string::npos) table_.set_stage(fd_, ConnectionTable::Stage::Kept, buf_);
  }
}

}  // namespace tvx::net
