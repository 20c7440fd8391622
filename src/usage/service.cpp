/*
 * Decides whether the sending thread may exist, and owns it. demarrer works out the endpoint and
 * gives null without one; otherwise the thread runs _boucle with envoyer as its sender. One stop
 * token reaches both the waits and the exchange, so a single request ends either.
 */
#include "usage/service.h"

#include <cstdlib>
#include <utility>

namespace tvx::usage {

std::string build_endpoint() {
#ifdef TVX_USAGE_ENDPOINT
  return TVX_USAGE_ENDPOINT;
#else
  return {};
#endif
}

bool has_test_hook() {
#ifdef TVX_USAGE_TEST_HOOK
  return true;
#else
  return false;
#endif
}

// The arguments are moved into the thread's callable, and the lambdas inside refer to its captures
// and locals, which last as long as _boucle runs.
UsageService::UsageService(PassContext context, SenderConfig config, Wait attendre, double first_wait_s)
    : thread_("tvx-usage", [context = std::move(context), config = std::move(config),
                            attendre = std::move(attendre), first_wait_s](std::stop_token stop) {
        const Sender envoi = [&config](const std::string& body, std::stop_token token) {
          return envoyer(body, config, std::move(token));
        };
        bool first = true;
        // Only this default wait uses first_wait_s, in place of the loop's first delay: with 5,
        // the waits are 5, 600, 600. A given `attendre` receives the loop's own seconds instead.
        const Wait wait = attendre ? attendre : Wait([stop, &first, first_wait_s](double seconds) {
          const double bound = first ? first_wait_s : seconds;
          first = false;
          return wait_on(stop, bound);
        });
        _boucle(context, envoi, wait, stop);
      }) {}

UsageService::~UsageService() { stop(); }

bool UsageService::stop(double bound_s) {
  // The request must come before the join: without it the thread would go on looping and the join
  // would run to its bound.
  thread_.request_stop();
  return thread_.join_for(bound_s);
}

std::unique_ptr<UsageService> demarrer(PassContext context) noexcept {
  try {
    if (!EST_COMPILE && !has_test_hook()) return nullptr;
    SenderConfig config;
    std::string base = build_endpoint();
#ifdef TVX_USAGE_TEST_HOOK
    // A variable set to an empty text counts as unset, so the build's own address stays.
    if (const char* hooked = std::getenv("TVX_USAGE_TEST_ENDPOINT"); hooked && *hooked) base = hooked;
    if (const char* ca = std::getenv("TVX_USAGE_TEST_CA"); ca && *ca) config.ca_file = ca;
#endif
    double first_wait_s = DELAI_DEMARRAGE_S;
#ifdef TVX_USAGE_TEST_HOOK
    if (const char* wait = std::getenv("TVX_USAGE_TEST_FIRST_WAIT_S"); wait && *wait) first_wait_s = std::atof(wait);
#endif
    config.url = endpoint_url(base);
    // Covers both an empty base and one that is not https: no thread is made.
    if (config.url.empty()) return nullptr;
    return std::make_unique<UsageService>(std::move(context), std::move(config), Wait{}, first_wait_s);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace tvx::usage
