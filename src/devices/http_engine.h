// HTTP request cues: one request over libcurl (http and https only), an optional
// single retry, and the report written on the cue.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "devices/device_common.h"

namespace tvx {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// What one exchange gave: a transport failure (`failure` holds its text), or the final
// status, its reason phrase and at most `body_limit` bytes of the body.
struct HttpOutcome {
  std::optional<std::string> failure;
  long code = 0;
  std::string reason;
  std::string body;
};

// One exchange over libcurl, http and https only; `read_refused_body` also reads the
// body of a status outside 200-299. Headers must be checked by the caller. `timeout`
// bounds the whole exchange, redirections included; the headers and the address's
// user information go to the first host only (scheme, host and port). Blocks.
HttpOutcome http_exchange(const std::string& method, const std::string& url, const HttpHeaderList& headers,
                          const std::string& body, double timeout, std::size_t body_limit, bool read_refused_body);

// Drops every byte sequence that is not valid UTF-8 (a character cut at the end too).
std::string valid_utf8(const std::string& s);

// One request; returns its report ("200 body…" or "ERREUR…"). Never throws. Blocks.
std::string send_http(const std::string& method, const std::string& url, const HttpHeaderList& headers = {},
                      const std::string& body = {}, double timeout = 5.0);

// The address as the log shows it: no user information whatever its form, no query,
// no fragment, control characters escaped.
std::string url_for_log(const std::string& url);

class HttpEngine : public devices::ThreadedEngine {
 public:
  HttpEngine() : ThreadedEngine("HTTP", "tvx-http") {}
  // Any thread: starts the exchange on a send thread and returns.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
};

}  // namespace tvx
