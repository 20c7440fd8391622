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

std::string url_for_log(const std::string& url) {
  std::string out = url;
  const auto cut = out.find_first_of("?#");
  if (cut != std::string::npos) out.resize(cut);
  const auto scheme = out.find("://");
  const std::size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
  const auto path = out.find('/', authority);
  const auto at = out.rfind('@', path == std::string::npos ? std::string::npos : path);
  if (at != std::string::npos && at >= authority) out.erase(authority, at + 1 - authority);
  return out;
}

HttpOutcome http_exchange(const std::string& method, const std::string& url, const HttpHeaderList& merged,
                          const std::string& body, double timeout, std::size_t body_limit, bool read_refused_body) {
  global_init();
  const bool with_body = !body.empty();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return failed("client HTTP indisponible");
  curl_slist* list = nullptr;
  for (const auto& [name, value] : merged) {
    list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  // No header of the client's own beyond the usual ones.
  list = curl_slist_append(list, "Expect:");
  if (!with_body) list = curl_slist_append(list, "Content-Type:");
  std::unique_ptr<curl_slist, SlistDeleter> header_list(list);

  Exchange ex;
  ex.limit = body_limit;
  ex.read_refused = read_refused_body;
  char error_text[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  const long timeout_ms = static_cast<long>(std::lround(timeout * 1000.0));
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, header_list.get());
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &ex);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::max(timeout_ms, 1L));
  // Each wait for data is bounded: less than one byte a second for `timeout` aborts.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(timeout))));
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, use_shared_tls);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // The standard policy: GET and HEAD follow redirections; other methods report them.
  if (method == "GET" || method == "HEAD") {
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  }
  if (method == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  else if (method != "GET") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (with_body) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  }
  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && ex.body_cut)) {
    return failed(error_text[0] ? error_text : curl_easy_strerror(rc));
  }
  HttpOutcome outcome;
  outcome.code = ex.code;
  outcome.reason = ex.reason;
  outcome.body = ex.body;
  return outcome;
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
    std::string report = send_http(fields.method, fields.url, headers, fields.body, timeout);
    spdlog::info("[HTTP] {} {} -> {}", fields.method, shown, report);
    if (devices::is_failure(report) && fields.retry_enabled) {
      const double delay = fields.retry_delay > 0 ? fields.retry_delay : 5.0;
      spdlog::info("[HTTP] échec, nouvelle tentative dans {:.1f}s : {} {}", delay, fields.method, shown);
      std::this_thread::sleep_for(std::chrono::duration<double>(delay));
      report = send_http(fields.method, fields.url, headers, fields.body, timeout);
      spdlog::info("[HTTP] (retry) {} {} -> {}", fields.method, shown, report);
    }
    return report;
  });
}

}  // namespace tvx
