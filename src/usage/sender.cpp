/*
 * Posts one body over HTTPS with libcurl and reduces the exchange to a flag, a status and a short
 * error class. envoyer sets up an easy handle, perform drives it through a multi handle so that a
 * stop is noticed quickly, and the callbacks reach the stop token and the refusal mark through a
 * Transfer on envoyer's stack. Refusing the answer's body makes libcurl report a write error,
 * which that mark tells apart from a real failure.
 */
#include "usage/sender.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace tvx::usage {
namespace {

// libcurl's global set-up must come before the first handle; call_once makes concurrent callers
// wait for it to finish.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Shared with libcurl by raw pointer, so it must stay in place until perform returns.
struct Transfer {
  std::stop_token stop;
  bool body_refused = false;
};

// The answer's body is not read: its first byte ends the exchange.
std::size_t refuse_body(char*, std::size_t size, std::size_t count, void* user) {
  // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR. For an empty
  // delivery 0 is the full count, so the exchange goes on.
  if (size * count == 0) return 0;
  static_cast<Transfer*>(user)->body_refused = true;
  return 0;
}

// A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, the same code perform
// gives for a stop it sees itself.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

// TLS 1.2 at least, on top of libcurl's own verification.
CURLcode harden_tls(CURL*, void* ssl_ctx, void*) {
  SSL_CTX_set_min_proto_version(static_cast<SSL_CTX*>(ssl_ctx), TLS1_2_VERSION);
  return CURLE_OK;
}

std::string error_class(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "délai";
    case CURLE_COULDNT_RESOLVE_HOST: return "résolution";
    case CURLE_COULDNT_CONNECT: return "connexion";
    case CURLE_ABORTED_BY_CALLBACK: return "interrompu";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return "tls";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return "réseau";
    default: return "autre";
  }
}

struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// The exchange, looking at the stop token every 50 ms: a quit never waits for a
// progress callback that libcurl calls about once a second on a silent peer.
CURLcode perform(CURL* c, const std::stop_token& stop) {
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_FAILED_INIT;
  // This value stands when a stop ends the loop before libcurl has a result, so the caller reports
  // "interrompu".
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  for (int running = 1; running && !stop.stop_requested();) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    // The multi interface gives the transfer's own result only through its messages;
    // curl_multi_perform's return tells nothing of a failed connection.
    if (!running) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) code = message->data.result;
      }
      break;
    }
    // Returns earlier on socket activity; 50 ms is only the longest sleep between two looks at the
    // token.
    curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
  }
  // The easy handle must leave the multi handle before either is cleaned up; the multi one goes as
  // this function returns, the easy one later in envoyer.
  curl_multi_remove_handle(multi.get(), c);
  return code;
}

}  // namespace

std::string endpoint_url(std::string_view base) {
  if (!base.starts_with("https://") || base.size() <= 8) return {};
  std::string url(base);
  while (url.ends_with('/')) url.pop_back();
  // ENDPOINT_PATH brings its own slash, hence the trailing ones removed above.
  return url + std::string(ENDPOINT_PATH);
}

SendResult envoyer(const std::string& body, const SenderConfig& config, std::stop_token stop) noexcept {
  SendResult result;
  try {
    if (!config.url.starts_with("https://")) {
      result.error = "adresse";
      return result;
    }
    init_curl_once();
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
      result.error = "client";
      return result;
    }
    curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
    // A name with no value removes the header: libcurl could otherwise send "Expect: 100-continue"
    // with a larger body and wait for the server's go-ahead.
    list = curl_slist_append(list, "Expect:");
    // libcurl keeps the pointer, not a copy, so the list must live until the exchange is over.
    const std::unique_ptr<curl_slist, SlistDeleter> headers(list);
    Transfer transfer{stop};
    CURL* c = curl.get();
    // curl_easy_setopt is variadic and reads a long here, so the type matters: 2.0 s becomes
    // 2000L.
    const long timeout_ms = std::lround(DELAI_S * 1000.0);
    curl_easy_setopt(c, CURLOPT_URL, config.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which would not suit a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, harden_tls);
    if (!config.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, config.ca_file.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Torvaline");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // The body is not copied either; the caller's string must stay unchanged until perform
    // returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, refuse_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default; without this line on_progress would not be called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = perform(c, stop);
    // Read before the code is examined, so a failure after the status line still reports its
    // status; it stays 0 when no answer came.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_WRITE_ERROR && transfer.body_refused) {
      // A status was read; the body we do not read cut the exchange short.
      result.error = "corps";
    } else if (code != CURLE_OK) {
      result.error = error_class(code);
      return result;
    }
    // The status alone is not enough: a 204 whose exchange ended in an error is not accepted.
    result.accepted = result.status == 204 && code == CURLE_OK;
    // Keeps "corps" when it was set above; "statut" is for a complete exchange with another
    // status.
    if (!result.accepted && result.error.empty()) result.error = "statut";
  } catch (...) {
    // Drops whatever was filled in before the exception, so no half-made result gets out.
    result = SendResult{};
    result.error = "autre";
  }
  return result;
}

}  // namespace tvx::usage
