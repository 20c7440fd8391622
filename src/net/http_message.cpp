/*
 * Turns the bytes of an HTTP/1.x head into an HttpRequest and an HttpResponse into the bytes to
 * send. A reader calls head_end on what has come until it finds the empty line, then passes
 * exactly that prefix to parse_head, which splits it into lines and returns 0 or the status that
 * refuses it. Both must be given the same bare_lf, so that they agree on where a line ends.
 * Nothing here keeps state or touches a socket.
 */
#include "net/http_message.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace tvx::net {

bool iequals(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal never reads past b; std::tolower needs the unsigned
  // cast for bytes above 0x7F.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The views point into this request's headers and last only while those stay unchanged. Repeated
// fields all come back, which lets read_body refuse a second content-length.
std::vector<std::string_view> HttpRequest::values(std::string_view name) const {
  std::vector<std::string_view> out;
  for (const auto& [n, v] : headers) {
    if (iequals(n, name)) out.emplace_back(v);
  }
  return out;
}

// The first match wins; an absent field and an empty one both give an empty string.
std::string HttpRequest::value(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (iequals(n, name)) return v;
  }
  return {};
}

// Without a '?', find gives npos and substr keeps the whole target.
std::string HttpRequest::path() const { return target.substr(0, target.find('?')); }

const char* reason_phrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 202: return "Accepted";
    case 204: return "No Content";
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

std::string response_bytes(std::string_view version, const HttpResponse& response, std::string_view connection) {
  std::string out = fmt::format("{} {} {}\r\n", version, response.status, reason_phrase(response.status));
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  if (!response.content_type.empty()) out += "Content-Type: " + response.content_type + "\r\n";
  out += fmt::format("Content-Length: {}\r\n", response.body.size());
  if (!connection.empty()) out += fmt::format("Connection: {}\r\n", connection);
  out += "\r\n";
  out += response.body;
  return out;
}

// The index just past the empty line: 18 for "GET / HTTP/1.1\r\n\r\n", whose match starts at 14.
std::size_t head_end(std::string_view bytes, bool bare_lf) {
  if (!bare_lf) {
    const std::size_t at = bytes.find("\r\n\r\n");
    return at == std::string_view::npos ? at : at + 4;
  }
  // A line's end (LF, maybe after CR) followed by an empty line.
  const std::size_t lf = bytes.find("\n\n");
  const std::size_t crlf = bytes.find("\n\r\n");
  if (lf == std::string_view::npos && crlf == std::string_view::npos) return std::string_view::npos;
  // npos is the largest size_t, so a form that was not found loses the comparison and the earlier
  // end wins.
  return lf < crlf ? lf + 2 : crlf + 3;
}

namespace {

// The lines of a head up to its empty line; false when one holds a line break of the
// wrong kind.
bool split_lines(std::string_view head, bool bare_lf, std::vector<std::string_view>& lines) {
  while (!head.empty()) {
    std::size_t eol = head.find('\n');
    if (eol == std::string_view::npos) return false;
    std::string_view line = head.substr(0, eol);
    head.remove_prefix(eol + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    } else if (!bare_lf) {
      return false;
    }
    // One CR before the LF is already gone; any other left inside the line refuses the head.
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    if (line.empty()) return true;
    lines.push_back(line);
  }
  return false;
}

bool is_token(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b > 0x20 && b < 0x7F && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
  });
}

}  // namespace

// On a refusal after the request line, `request` is left partly filled.
int parse_head(std::string_view head, bool bare_lf, std::size_t max_headers, HttpRequest& request) {
  std::vector<std::string_view> lines;
  if (!split_lines(head, bare_lf, lines) || lines.empty()) return 400;
  const std::string_view line = lines.front();
  const std::size_t sp1 = line.find(' ');
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos) return 400;
  const std::string_view method = line.substr(0, sp1);
  const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string_view version = line.substr(sp2 + 1);
  // A third space lands in the version and fails its comparison; two spaces after the method leave
  // the target empty.
  if (!is_token(method) || target.empty() || target.find_first_of(" \t") != std::string_view::npos ||
      (version != "HTTP/1.1" && version != "HTTP/1.0")) {
    return 400;
  }
  request.method = method;
  request.target = target;
  request.version = version;
  // The request line is not counted as a header.
  if (lines.size() - 1 > max_headers) return 431;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view field = lines[i];
    const std::size_t colon = field.find(':');
    // A blank before the colon is refused, and so is a continuation line, which starts with one.
    if (colon == 0 || colon == std::string_view::npos ||
        field.substr(0, colon).find_first_of(" \t") != std::string_view::npos) {
      return 400;
    }
    std::string_view value = field.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    // Copied, because serve erases the head from its buffer after parsing. Trailing blanks stay in
    // the value, hence trim_blanks in the callers.
    request.headers.emplace_back(std::string(field.substr(0, colon)), std::string(value));
  }
  return 0;
}

}  // namespace tvx::net
