#include "devices/http_engine.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "core/models/cue_devices.h"
#include "devices/net.h"

namespace tvx {
namespace {

constexpr std::size_t BODY_LIMIT = 512;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The shared context's trust store serves every HTTPS request; no key logging.
CURLcode use_shared_tls(CURL*, void* ssl_ctx, void*) {
  auto* ctx = static_cast<SSL_CTX*>(ssl_ctx);
  SSL_CTX_set1_cert_store(ctx, SSL_CTX_get_cert_store(net::tls_client_context()));
  net::disable_key_log(ctx);
  return CURLE_OK;
}

struct Exchange {
  long code = 0;
  std::string reason;
  std::string body;
  std::size_t limit = 0;
  bool read_refused = false;
  bool body_cut = false;  // we stopped reading: the limit, or a refused status
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  const std::string line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new status line (a redirection or an interim answer): the latest one counts.
    const auto sp1 = line.find(' ');
    const auto sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    ex->code = 0;
    if (sp1 != std::string::npos) std::from_chars(line.data() + sp1 + 1, line.data() + line.size(), ex->code);
    ex->reason = sp2 == std::string::npos ? std::string() : devices::trim(line.substr(sp2 + 1));
    ex->body.clear();
  }
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  if ((ex->code < 200 || ex->code > 299) && !ex->read_refused) {
    ex->body_cut = true;
    return 0;  // a refused reply's body is not read
  }
  const std::size_t n = size * count;
  const std::size_t room = ex->limit - ex->body.size();
  ex->body.append(data, std::min(n, room));
  if (ex->body.size() >= ex->limit) {
    ex->body_cut = true;
    return 0;
  }
  return n;
}

bool has_control(const std::string& s) {
  return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

HttpOutcome failed(std::string text) {
  HttpOutcome outcome;
  outcome.failure = std::move(text);
  return outcome;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string valid_utf8(const std::string& s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && n == 2) ok = b >= 0xC2;
    if (ok) {
      out.append(s, i, n);
      i += n;
    } else {
      ++i;
    }
  }
  return out;
}

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// The address parsed as the transfer parses it (scheme guessed, any scheme read);
// null when libcurl cannot read it.
Url parse_url(const std::string& url) {
  Url u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) !=
                CURLUE_OK) {
    return nullptr;
  }
  return u;
}

std::string url_part(const Url& u, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(u.get(), part, &text, flags) != CURLUE_OK || !text) return {};
  std::string out = text;
  curl_free(text);
  return out;
}

// Scheme, host and port (the scheme's own when none is given), in lower case: where
// a request goes. Empty when the address cannot be read.
std::string origin_of(const std::string& url) {
  const Url u = parse_url(url);
  if (!u) return {};
  return lower(url_part(u, CURLUPART_SCHEME) + "://" + url_part(u, CURLUPART_HOST) + ":" +
               url_part(u, CURLUPART_PORT, CURLU_DEFAULT_PORT));
}

// The address without its user information, for a host it was not written for.
std::string without_user(const std::string& url) {
  const Url u = parse_url(url);
  if (!u) return url;
  curl_url_set(u.get(), CURLUPART_USER, nullptr, 0);
  curl_url_set(u.get(), CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(u.get(), CURLUPART_OPTIONS, nullptr, 0);
  const std::string out = url_part(u, CURLUPART_URL);
  return out.empty() ? url : out;
}

}  // namespace

std::string url_for_log(const std::string& url) {
  // Rebuilt from the parts libcurl reads, so no form of user information can pass
  // ("http:/user:pw@host", "http:user:pw@host", no scheme...).
  if (const Url u = parse_url(url)) {
    const std::string port = url_part(u, CURLUPART_PORT);
    return devices::printable(url_part(u, CURLUPART_SCHEME) + "://" + url_part(u, CURLUPART_HOST) +
                              (port.empty() ? "" : ":" + port) + url_part(u, CURLUPART_PATH));
  }
  // Unreadable, so never sent: still, nothing up to the last "@", no query, no fragment.
  std::string out = url.substr(0, url.find_first_of("?#"));
  const auto at = out.rfind('@');
  if (at != std::string::npos) {
    constexpr std::string_view scheme_chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-";
    const auto colon = out.find(':');
    const bool scheme = colon != std::string::npos && colon > 0 && colon < at &&
                        out.find_first_not_of(scheme_chars) == colon;
    out = (scheme ? out.substr(0, colon) + "://" : std::string()) + out.substr(at + 1);
  }
  return devices::printable(out);
}

HttpOutcome http_exchange(const std::string& method, const std::string& url, const HttpHeaderList& merged,
                          const std::string& body, double timeout, std::size_t body_limit, bool read_refused_body) {
  global_init();
  // One deadline for the whole exchange, redirections included: a server that sends
  // its body a few bytes a second cannot stretch it.
  const double deadline = net::monotonic_now() + timeout;
  const bool with_body = !body.empty();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return failed("client HTTP indisponible");
  // No header of the client's own beyond the usual ones.
  auto base_list = [&] {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    if (!with_body) list = curl_slist_append(list, "Content-Type:");
    return list;
  };
  curl_slist* list = nullptr;
  for (const auto& [name, value] : merged) {
    list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  const std::unique_ptr<curl_slist, SlistDeleter> usual(base_list());
  for (curl_slist* tail = usual.get(); tail; tail = tail->next) list = curl_slist_append(list, tail->data);
  std::unique_ptr<curl_slist, SlistDeleter> first_host_headers(list);
  // Another host gets none of the caller's headers (API keys, tokens...).
  std::unique_ptr<curl_slist, SlistDeleter> other_host_headers(base_list());

  Exchange ex;
  char error_text[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &ex);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, use_shared_tls);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (method == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  else if (method != "GET") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (with_body) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  }
  // The standard policy: GET and HEAD follow redirections (ten at most); other
  // methods report them. We follow them ourselves: libcurl would send the caller's
  // headers to whatever host a redirection names.
  const bool follow = method == "GET" || method == "HEAD";
  const std::string first_origin = origin_of(url);
  std::string current = url;
  for (int redirections = 0;; ++redirections) {
    const long left_ms = static_cast<long>(std::lround((deadline - net::monotonic_now()) * 1000.0));
    if (left_ms <= 0) return failed("délai dépassé");
    const bool first_host = redirections == 0 || origin_of(current) == first_origin;
    ex = Exchange{};
    ex.limit = body_limit;
    ex.read_refused = read_refused_body;
    error_text[0] = '\0';
    curl_easy_setopt(c, CURLOPT_URL, current.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, first_host ? first_host_headers.get() : other_host_headers.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, left_ms);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, left_ms);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && ex.body_cut)) {
      return failed(error_text[0] ? error_text : curl_easy_strerror(rc));
    }
    const char* next = nullptr;
    const bool redirected = ex.code == 301 || ex.code == 302 || ex.code == 303 || ex.code == 307 || ex.code == 308;
    if (follow && redirected && curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) {
      if (redirections == 10) return failed("Maximum (10) redirects followed");
      current = next;
      if (first_origin.empty() || origin_of(current) != first_origin) current = without_user(current);
      continue;
    }
    HttpOutcome outcome;
    outcome.code = ex.code;
    outcome.reason = ex.reason;
    outcome.body = ex.body;
    return outcome;
  }
}

std::string send_http(const std::string& method_in, const std::string& url, const HttpHeaderList& headers,
                      const std::string& body, double timeout) {
  if (url.empty()) return "ERREUR: URL manquante";
  try {
    global_init();
    const std::string method = method_in.empty() ? "GET" : upper(method_in);
    const bool with_body = (method == "POST" || method == "PUT" || method == "PATCH") && !body.empty();

    // Headers in order; a name given twice is sent once, in its first place, with the later value.
    HttpHeaderList merged;
    bool explicit_type = false;
    for (const auto& [name, value] : headers) {
      if (name.empty()) continue;
      if (has_control(name) || has_control(value)) {
        return "ERREUR: en-tête refusé (retour à la ligne ou caractère nul) : " + devices::quoted(
                   has_control(name) ? std::string("?") : name);
      }
      if (name.find(':') != std::string::npos || devices::trim(name) != name) {
        return "ERREUR: nom d'en-tête invalide : " + devices::quoted(name);
      }
      if (lower(devices::trim(name)) == "content-type") explicit_type = true;
      // An init-capture: clang 14 (the fuzz build) cannot capture a structured binding.
      auto same = std::find_if(merged.begin(), merged.end(),
                               [&key = name](const auto& h) { return lower(h.first) == lower(key); });
      if (same != merged.end()) same->second = value;
      else merged.emplace_back(name, value);
    }
    if (with_body && !explicit_type) merged.emplace_back("Content-Type", "application/json");

    const HttpOutcome outcome = http_exchange(method, url, merged, with_body ? body : std::string(), timeout,
                                              BODY_LIMIT, false);
    if (outcome.failure) return "ERREUR: " + *outcome.failure;
    const Exchange ex{outcome.code, outcome.reason, outcome.body};
    if (ex.code < 200 || ex.code > 299) {
      return "ERREUR HTTP " + std::to_string(ex.code) + ": " + ex.reason;
    }
    return devices::trim(std::to_string(ex.code) + " " + valid_utf8(ex.body.substr(0, BODY_LIMIT)));
  } catch (const std::exception& e) {
    return std::string("ERREUR: ") + e.what();
  }
}

void HttpEngine::send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) {
  start_report<HttpCue>(cue, saved, std::move(on_done), "rappel de fin d'envoi en échec", [](const HttpCue& fields) {
    const HttpHeaderList headers(fields.headers.begin(), fields.headers.end());
    const double timeout = fields.timeout > 0 ? fields.timeout : 5.0;
    const std::string shown = url_for_log(fields.url);
    const std::string method = devices::printable(fields.method);
    // The report holds the server's bytes: escaped in the log, kept whole on the cue.
    auto log = [&](std::string_view retry, const std::string& report) {
      const auto level = devices::is_failure(report) ? spdlog::level::warn : spdlog::level::info;
      spdlog::log(level, "[HTTP] {}{} {} -> {}", retry, method, shown, devices::printable(report));
    };
    std::string report = send_http(fields.method, fields.url, headers, fields.body, timeout);
    log("", report);
    if (devices::is_failure(report) && fields.retry_enabled) {
      const double delay = fields.retry_delay > 0 ? fields.retry_delay : 5.0;
      spdlog::info("[HTTP] échec, nouvelle tentative dans {:.1f}s : {} {}", delay, method, shown);
      std::this_thread::sleep_for(std::chrono::duration<double>(delay));
      report = send_http(fields.method, fields.url, headers, fields.body, timeout);
      log("(retry) ", report);
    }
    return report;
  });
}

}  // namespace tvx
