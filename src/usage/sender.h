// The usage signal's one HTTPS request: a POST of the body to the endpoint, the
// server's certificate and host name always verified, no redirect followed, no cookie,
// the answer's body never read. Only a 204 counts as accepted.
//
// Threads: the usage-signal thread (any thread may call it; it holds no global state
// beyond libcurl's one-time set-up).
#pragma once

#include <stop_token>
#include <string>
#include <string_view>

namespace tvx::usage {

// Where signals are posted, after the endpoint's base address.
inline constexpr std::string_view ENDPOINT_PATH = "/api/usage";
// Seconds for connecting, and for the whole exchange.
inline constexpr double DELAI_S = 2.0;

struct SenderConfig {
  std::string url;      // the full https:// address, ENDPOINT_PATH included
  std::string ca_file;  // extra trusted roots (the test build's CA); "" for the system's only
};

// What one exchange came to. `error` is a short class ("tls", "délai", "connexion",
// "interrompu", "statut", ...), empty when a status was read and nothing failed.
struct SendResult {
  bool accepted = false;
  long status = 0;
  std::string error;
};

// The base address joined with ENDPOINT_PATH; "" when the base is empty or not https.
std::string endpoint_url(std::string_view base);

// Posts `body`. Never throws; a stop requested through `stop` aborts the exchange.
SendResult envoyer(const std::string& body, const SenderConfig& config, std::stop_token stop = {}) noexcept;

}  // namespace tvx::usage
