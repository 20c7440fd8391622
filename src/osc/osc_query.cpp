/*
 * Answers OSC Query requests over HTTP with a JSON tree describing the OSC commands. The tree is
 * built once and then only read: commandes_osc flattens it into a list, and osc_query_answer finds
 * a node by path and returns it whole or reduced to one attribute. OscQueryServer configures the
 * HTTP server and gives it an OscQueryService, which passes each GET target to osc_query_answer
 * and adds the headers. Apart from that path, numero_osc turns a received OSC argument into text.
 */
#include "osc/osc_query.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/models/json_values.h"
#include "net/http_server.h"

namespace tvx {
namespace {

// A leaf of the tree: it has TYPE and no CONTENTS, which is how walk and resolve_path tell it from
// a container.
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

// Each path is written twice, as nested keys and as FULL_PATH, and the two must agree:
// resolve_path follows the keys, while walk reports FULL_PATH. The command "/tvx/cue/go", for
// instance, must sit under "tvx", "cue", "go".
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

// Goes depth first and keeps only nodes with a TYPE, so containers are crossed but not listed.
void walk(const Json& node, std::vector<OscCommandEntry>& out) {
  if (node.contains("TYPE")) {
    out.push_back({node["FULL_PATH"].get<std::string>(), node["DESCRIPTION"].get<std::string>(),
                   node["TYPE"].get<std::string>()});
  }
  if (auto it = node.find("CONTENTS"); it != node.end()) {
    for (const auto& child : *it) walk(child, out);
  }
}

// Names a query may ask for. VALUE and RANGE are accepted although no node holds them, so they get
// 204 where an unlisted name gets 400.
constexpr std::array<std::string_view, 7> ATTRIBUTS{"FULL_PATH", "CONTENTS", "TYPE", "ACCESS",
                                                   "DESCRIPTION", "VALUE", "RANGE"};

// A text made only of blanks is emptied by the first erase, and the second then has nothing to do.
// The unsigned char parameter matters: std::isspace is undefined for negative values, which
// accented bytes can be.
std::string trim(std::string s) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

// A text that fmt wrote, read back with its decimal point whatever the locale.
double read_back(const std::string& text) { return parse_decimal(text).value_or(0.0); }

// Looks for the shortest text that reads back as the same 32-bit float. A float 0.1 widened to
// double is 0.10000000149011612, yet one digit already matches, so the result is "0.1". For 12.5,
// one and two digits give 10 and 12, and three give "12.5".
std::string float_text(double value) {
  // NaN and the infinities have no usable number, so they give an empty text.
  if (!std::isfinite(value)) return "";
  const float f = static_cast<float>(value);
  if (std::isinf(f)) return fmt::format("{:g}", value);
  std::string text;
  for (int p = 1; p <= 17; ++p) {
    text = fmt::format("{:.{}g}", value, p);
    // Comparing bits instead of values keeps 0 and -0 apart.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(read_back(text))) ==
        std::bit_cast<std::uint32_t>(f)) {
      break;
    }
  }
  // Few digits can bring an exponent: 100 matches at once as "1e+02". It is rewritten as
  // "100.000000", then stripped to "100." and finally "100". The loop stops at the decimal point,
  // so zeros of the whole part are never removed.
  if (text.find('e') != std::string::npos) {
    text = fmt::format("{:f}", read_back(text));
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

// The static is initialised once even if several threads arrive together, and the reference stays
// valid afterwards.
const Json& tvx_namespace() {
  static const Json tree = build_namespace();
  return tree;
}

std::vector<OscCommandEntry> commandes_osc() {
  std::vector<OscCommandEntry> out;
  walk(tvx_namespace(), out);
  return out;
}

// Empty pieces are skipped, so "/tvx/cue", "tvx/cue/" and "//tvx//cue" reach the same node, and an
// empty path returns the starting node. A null Json means not found; that includes going below a
// command, as in "/tvx/go/x". The result is a copy.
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
  // The last byte is kept out of the call and stays zero, so a truncated name is still terminated.
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

Json host_info(int osc_port) {
  Json info = Json::object();
  info["NAME"] = "Torvaline (" + machine_host_name() + ")";
  info["OSC_PORT"] = osc_port;
  info["OSC_TRANSPORT"] = "UDP";
  Json ext = Json::object();
  // These flags must follow the tree: the attributes announced as true are ones that command and
  // container write.
  for (const char* on : {"ACCESS", "DESCRIPTION", "TYPE"}) ext[on] = true;
  for (const char* off : {"VALUE", "RANGE", "TAGS", "CLIPMODE", "UNIT", "CRITICAL", "LISTEN", "PATH_CHANGED"}) {
    ext[off] = false;
  }
  info["EXTENSIONS"] = std::move(ext);
  return info;
}

// Gives the text of a number whatever kind the sender chose: the decimal 12.5, the text " 12.5 "
// and the float form of it all become "12.5". Nil and blobs give an empty text.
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

// Only the name of the first query parameter counts, in either case: "/tvx/go?type=x&y" gives the
// path "/tvx/go" and the key "TYPE". The codes are 404 for an unknown path, 400 for an unknown
// attribute and 204 for a known one the node lacks.
HttpReply osc_query_answer(std::string_view target, int osc_port) {
  const std::size_t q = target.find('?');
  const std::string_view path = target.substr(0, q);
  std::string_view query = q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
  query = query.substr(0, query.find('&'));
  query = query.substr(0, query.find('='));
  std::string key(query);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
  // Without the replace handler, dump throws on bytes that are not valid UTF-8, which a machine
  // name could contain.
  auto json = [](const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); };
  // Answered before the path is looked up, so it works on any path, even an unknown one.
  if (key == "HOST_INFO") return {200, json(host_info(osc_port))};
  const Json node = (path.empty() || path == "/") ? tvx_namespace() : resolve_path(tvx_namespace(), path);
  if (node.is_null()) return {404, ""};
  if (key.empty()) return {200, json(node)};
  if (std::find(ATTRIBUTS.begin(), ATTRIBUTS.end(), key) == ATTRIBUTS.end()) return {400, ""};
  // Needed before the read below: operator[] on a const Json is undefined for a missing key.
  if (!node.contains(key)) return {204, ""};
  Json one = Json::object();
  one[key] = node[key];
  return {200, json(one)};
}

namespace {

// An OSC Query reply as the HTTP server writes it (HTTP/1.0, no Connection header).
net::HttpResponse osc_response(const HttpReply& reply) {
  // HTTP's date, in English whatever the locale (strftime would write "lun., 05 févr.").
  static constexpr const char* DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  const std::string date = fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", DAYS[tm.tm_wday], tm.tm_mday,
                                       MONTHS[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  net::HttpResponse response;
  response.status = reply.code;
  response.headers = {{"Server", "Torvaline"}, {"Date", date}, {"Access-Control-Allow-Origin", "*"}};
  // Replies without a body, such as 204 or 404, set no content type here.
  if (!reply.body.empty()) response.content_type = "application/json";
  response.body = reply.body;
  return response;
}

// The endpoint's answers, on the server's connection threads: constant but for the
// OSC port it was made with.
class OscQueryService final : public net::HttpService {
 public:
  explicit OscQueryService(int osc_port) : osc_port_(osc_port) {}
  std::optional<net::HttpResponse> refusal(const std::string&, int status) const override {
    // A head too large is closed without a word.
    if (status == 431) return std::nullopt;
    return osc_response({status, ""});
  }
  int check(const net::HttpRequest&) const override { return 0; }
  net::HttpResponse answer(const net::HttpRequest& request) const override {
    // Methods other than GET get 501, and their target is not looked at.
    return osc_response(request.method == "GET" ? osc_query_answer(request.target, osc_port_) : HttpReply{501, ""});
  }

 private:
  const int osc_port_;
};

}  // namespace

// Goes through the same osc_response as live answers, so the headers match and the date is that of
// the call.
std::string http_reply_bytes(const HttpReply& reply) { return net::response_bytes("HTTP/1.0", osc_response(reply)); }

// The service keeps the OSC port it receives here, so announcing another port takes a new server.
// The read time-out bounds the request head, and bodies are not read because answers depend only
// on the method and the target.
OscQueryServer::OscQueryServer(const std::string& host, int port, int osc_port, std::chrono::milliseconds read_timeout) {
  net::HttpServerOptions options;
  options.accept_thread = "tvx-osc-query";
  options.connection_job = "OscQueryConn";
  options.connection_threads = "tvx-osc-q-conn";
  options.log_prefix = "[OscServer] ";
  options.version = "HTTP/1.0";
  options.keep_alive = false;
  options.read_bodies = false;
  options.bare_lf = true;
  options.limits.head = read_timeout;
  options.limits.max_connections = MAX_CONNECTIONS;
  http_ = std::make_unique<net::HttpServer>(host, port, options, std::make_shared<OscQueryService>(osc_port));
}

OscQueryServer::~OscQueryServer() = default;

void OscQueryServer::start() { http_->start(); }

void OscQueryServer::stop() { http_->stop(); }

int OscQueryServer::connections() const { return http_->connections(); }

int OscQueryServer::port() const { return http_->port(); }

}  // namespace tvx
