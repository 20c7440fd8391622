// HTTP/1.x messages as the program's servers see them: a request's head read and
// checked from its bytes, and an answer's bytes.
//
// Threads: pure functions and plain values; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::net {

struct HttpRequest {
  std::string method;
  std::string target;   // as received: path and query
  std::string version;  // "HTTP/1.1" or "HTTP/1.0"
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
  std::string content_type;  // empty: no Content-Type
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // written first, in order
};

// "OK", "Not Found"...; "Error" for a status without a phrase here.
const char* reason_phrase(int status);

// The bytes of a whole answer: the status line in `version` ("HTTP/1.1"), the
// response's headers in order, Content-Type when there is one, Content-Length, then
// "Connection: <connection>" unless it is empty, and the body.
std::string response_bytes(std::string_view version, const HttpResponse& response, std::string_view connection = {});

// Where the head at the start of `bytes` ends (the index past its empty line), or npos
// while it has not all come. Lines end in CR LF; with `bare_lf`, a lone LF ends one too.
std::size_t head_end(std::string_view bytes, bool bare_lf);

// Reads a whole head (the bytes up to head_end, its empty line too) into `request`. Returns 0, or 400 for a
// head that is not a request line of HTTP/1.0 or 1.1 and header fields (a lone CR,
// or a lone LF without `bare_lf`, in a line is refused too), or 431 beyond `max_headers`
// fields. A value keeps its bytes but for the blanks after the colon: a secret must
// match to its last byte.
int parse_head(std::string_view head, bool bare_lf, std::size_t max_headers, HttpRequest& request);

// Text compared and cut as HTTP reads it: without regard to ASCII case; blanks (space,
// tab) off both ends.
bool iequals(std::string_view a, std::string_view b);
std::string_view trim_blanks(std::string_view text);

}  // namespace tvx::net
