#include "osc/osc_query.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/models/json_values.h"

namespace tvx {
namespace {

Json command(const char* description, const char* path, const char* type) {
  Json n = Json::object();
  n["DESCRIPTION"] = description;
  n["FULL_PATH"] = path;
  n["ACCESS"] = 2;
  n["TYPE"] = type;
  return n;
}

Json container(const char* description, const char* path, Json contents) {
  Json n = Json::object();
  n["DESCRIPTION"] = description;
  n["FULL_PATH"] = path;
  n["ACCESS"] = 0;
  n["CONTENTS"] = std::move(contents);
  return n;
}

Json build_namespace() {
  Json cue = Json::object();
  cue["go"] = command("GO sur la cue numérotée", "/tvx/cue/go", "f");
  cue["stop"] = command("Stop la cue numérotée", "/tvx/cue/stop", "f");
  Json tvx = Json::object();
  tvx["go"] = command("GO - avancer le playhead", "/tvx/go", "N");
  tvx["stop"] = command("Stop All", "/tvx/stop", "N");
  tvx["pause"] = command("Pause / Reprendre", "/tvx/pause", "N");
  tvx["resume"] = command("Reprendre la lecture", "/tvx/resume", "N");
  tvx["next"] = command("Cue suivante (playhead +1)", "/tvx/next", "N");
  tvx["prev"] = command("Cue précédente (playhead -1)", "/tvx/prev", "N");
  tvx["cue"] = container("Commandes par numéro de cue", "/tvx/cue", std::move(cue));
  Json root_contents = Json::object();
  root_contents["tvx"] = container("Torvaline - Show Control", "/tvx", std::move(tvx));
  return container("root node", "/", std::move(root_contents));
}

void walk(const Json& node, std::vector<OscCommandEntry>& out) {
  if (node.contains("TYPE")) {
    out.push_back({node["FULL_PATH"].get<std::string>(), node["DESCRIPTION"].get<std::string>(),
                   node["TYPE"].get<std::string>()});
  }
  if (auto it = node.find("CONTENTS"); it != node.end()) {
    for (const auto& child : *it) walk(child, out);
  }
}

constexpr std::array<std::string_view, 7> ATTRIBUTS{"FULL_PATH", "CONTENTS", "TYPE", "ACCESS",
                                                   "DESCRIPTION", "VALUE", "RANGE"};

std::string trim(std::string s) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

// A text that fmt wrote, read back with its decimal point whatever the locale.
double read_back(const std::string& text) { return parse_decimal(text).value_or(0.0); }

std::string float_text(double value) {
  if (!std::isfinite(value)) return "";
  const float f = static_cast<float>(value);
  if (std::isinf(f)) return fmt::format("{:g}", value);
  std::string text;
  for (int p = 1; p <= 17; ++p) {
    text = fmt::format("{:.{}g}", value, p);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(read_back(text))) ==
        std::bit_cast<std::uint32_t>(f)) {
      break;
    }
  }
  if (text.find('e') != std::string::npos) {
    text = fmt::format("{:f}", read_back(text));
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

const char* reason(int code) {
  switch (code) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 503: return "Service Unavailable";
    default: return "Not Implemented";
  }
}

}  // namespace

const Json& tvx_namespace() {
  static const Json tree = build_namespace();
  return tree;
}

std::vector<OscCommandEntry> commandes_osc() {
  std::vector<OscCommandEntry> out;
  walk(tvx_namespace(), out);
  return out;
}

Json resolve_path(const Json& node, std::string_view path) {
  const Json* current = &node;
  std::size_t at = 0;
  while (at < path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string piece(path.substr(at, slash - at));
    at = slash + 1;
    if (piece.empty()) continue;
    auto contents = current->find("CONTENTS");
    if (contents == current->end() || !contents->contains(piece)) return Json();
    current = &(*contents)[piece];
  }
  return *current;
}

std::string machine_host_name() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

Json host_info(int osc_port) {
  Json info = Json::object();
  info["NAME"] = "Torvaline (" + machine_host_name() + ")";
  info["OSC_PORT"] = osc_port;
  info["OSC_TRANSPORT"] = "UDP";
  Json ext = Json::object();
  for (const char* on : {"ACCESS", "DESCRIPTION", "TYPE"}) ext[on] = true;
  for (const char* off : {"VALUE", "RANGE", "TAGS", "CLIPMODE", "UNIT", "CRITICAL", "LISTEN", "PATH_CHANGED"}) {
    ext[off] = false;
  }
  info["EXTENSIONS"] = std::move(ext);
  return info;
}

std::string numero_osc(const OscValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, double>) {
          return float_text(v);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return trim(v);
        } else {
          return "";
        }
      },
      value);
}

HttpReply osc_query_answer(std::string_view target, int osc_port) {
  const std::size_t q = target.find('?');
  const std::string_view path = target.substr(0, q);
  std::string_view query = q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
  query = query.substr(0, query.find('&'));
  query = query.substr(0, query.find('='));
  std::string key(query);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
  auto json = [](const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); };
  if (key == "HOST_INFO") return {200, json(host_info(osc_port))};
  const Json node = (path.empty() || path == "/") ? tvx_namespace() : resolve_path(tvx_namespace(), path);
  if (node.is_null()) return {404, ""};
  if (key.empty()) return {200, json(node)};
  if (std::find(ATTRIBUTS.begin(), ATTRIBUTS.end(), key) == ATTRIBUTS.end()) return {400, ""};
  if (!node.contains(key)) return {204, ""};
  Json one = Json::object();
  one[key] = node[key];
  return {200, json(one)};
}

std::string http_reply_bytes(const HttpReply& reply) {
  // HTTP's date, in English whatever the locale (strftime would write "lun., 05 févr.").
  static constexpr const char* DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  const std::string date = fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", DAYS[tm.tm_wday], tm.tm_mday,
                                       MONTHS[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  std::string out = fmt::format("HTTP/1.0 {} {}\r\nServer: Torvaline\r\nDate: {}\r\n", reply.code, reason(reply.code), date);
  out += "Access-Control-Allow-Origin: *\r\n";
  if (!reply.body.empty()) out += "Content-Type: application/json\r\n";
  out += fmt::format("Content-Length: {}\r\n\r\n", reply.body.size());
  out += reply.body;
  return out;
}

OscQueryServer::OscQueryServer(const std::string& host, int port, int osc_port, std::chrono::milliseconds read_timeout)
    : shared_(std::make_shared<Shared>()) {
  shared_->osc_port = osc_port;
  shared_->read_timeout = read_timeout;
  shared_->stop_fd = ::eventfd(0, EFD_CLOEXEC);
  if (shared_->stop_fd < 0) throw std::runtime_error(std::strerror(errno));
  // A backlog beyond the table: clients that keep coming back fill a short one, and a
  // real client's connection then waits a second for its retry.
  listen_fd_ = open_listen_socket(host, port, 8 * MAX_CONNECTIONS, true);
  port_ = bound_port(listen_fd_);
}

OscQueryServer::~OscQueryServer() { stop(); }

OscQueryServer::Shared::~Shared() {
  if (stop_fd >= 0) ::close(stop_fd);
}

void OscQueryServer::start() {
  loop_.start("tvx-osc-query", listen_fd_, [this] { accept_one(); });
}

namespace {

// Whether a request head ends in `text`.
bool head_ends(std::string_view text) {
  return text.find("\r\n\r\n") != std::string_view::npos || text.find("\n\n") != std::string_view::npos;
}

// The bytes come on `fd` that nobody has read yet (4 KiB at most), left there.
std::string unread_bytes(int fd) {
  char buf[4096];
  const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_PEEK | MSG_DONTWAIT);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

// "tvx-osc-query" thread: each connection gets a thread of its own, so a slow client holds
// only its own. A full table closes the oldest connection still reading its request;
// when every one is answering, a client is told to come back.
void OscQueryServer::accept_one() {
  const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  bool admitted = false;
  {
    std::lock_guard lock(shared_->mutex);
    auto& table = shared_->active;
    if (table.size() >= static_cast<std::size_t>(MAX_CONNECTIONS)) {
      // A request whose end is already there, unread, is as good as read; one with
      // other bytes still unread goes last: they may be the rest of a client's request.
      auto oldest = table.end();
      std::pair<bool, std::uint64_t> oldest_key{};
      for (auto it = table.begin(); it != table.end(); ++it) {
        if (it->second.request_read) continue;
        const std::string waiting = unread_bytes(it->first);
        if (head_ends(waiting)) continue;
        const std::pair<bool, std::uint64_t> key{!waiting.empty(), it->second.rank};
        if (oldest == table.end() || key < oldest_key) {
          oldest = it;
          oldest_key = key;
        }
      }
      if (oldest != table.end()) {
        // Under the lock its socket is surely still open; its thread wakes and closes it.
        ::shutdown(oldest->first, SHUT_RDWR);
        table.erase(oldest);
      }
    }
    if (table.size() < static_cast<std::size_t>(MAX_CONNECTIONS)) {
      table.emplace(fd, Shared::Connection{++shared_->admitted, false});
      admitted = true;
    }
  }
  if (admitted) {
    try {
      admitted = workers_.start("tvx-osc-q-conn", [shared = shared_, fd](std::stop_token) {
        shared->serve_one(fd);
        shared->release(fd);
      });
    } catch (const std::system_error&) {
      admitted = false;
    }
    if (!admitted) {
      std::lock_guard lock(shared_->mutex);
      shared_->active.erase(fd);
    }
  }
  if (!admitted) {
    const std::string busy = http_reply_bytes({503, ""});
    [[maybe_unused]] const ssize_t n = ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
  }
}

// A connection's thread: out of the table first, so that the accept thread never
// shuts down a socket number this close frees for another connection.
void OscQueryServer::Shared::release(int fd) {
  {
    std::lock_guard lock(mutex);
    active.erase(fd);
  }
  ::close(fd);
}

int OscQueryServer::connections() const {
  std::lock_guard lock(shared_->mutex);
  return static_cast<int>(shared_->active.size());
}

void OscQueryServer::stop() {
  loop_.stop();
  if (shared_->stop_fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(shared_->stop_fd, &one, sizeof one);
  }
  // Woken, each connection ends at once; one that does not is left to end on its own.
  workers_.stop_and_join(2.0);
  if (listen_fd_ >= 0) ::close(listen_fd_);
  listen_fd_ = -1;
}

// A connection's thread: reads the request head within the read time-out (counted
// from the connection, however the bytes are dripped), answers, and closes.
void OscQueryServer::Shared::serve_one(int fd) {
  // The reply is small; a client that does not read it holds its thread no longer than this.
  const timeval send_limit{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
  std::string head;
  const auto until = std::chrono::steady_clock::now() + read_timeout;
  while (!head_ends(head)) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || head.size() > 65536) return;
    if (wait_readable(fd, left, stop_fd) <= 0) return;
    // Read under the table's lock: making room, the accept thread sees a request's
    // end either still unread on the socket or marked read, never in between.
    std::lock_guard lock(mutex);
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return;
    head.append(buf, static_cast<std::size_t>(n));
    if (!head_ends(head)) continue;
    // Answering from now on: never closed to make room.
    if (auto it = active.find(fd); it != active.end()) it->second.request_read = true;
  }
  const std::string line = head.substr(0, head.find_first_of("\r\n"));
  const std::size_t sp1 = line.find(' ');
  const std::size_t sp2 = line.find(' ', sp1 + 1);
  HttpReply reply{400, ""};
  if (sp1 != std::string::npos) {
    const std::string method = line.substr(0, sp1);
    const std::string target = line.substr(sp1 + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp1 - 1);
    reply = method == "GET" ? osc_query_answer(target, osc_port) : HttpReply{501, ""};
  }
  const std::string bytes = http_reply_bytes(reply);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
}

}  // namespace tvx
