// The usage-signal thread, owned: demarrer starts it ("tvx-usage") only in a build
// that may send, to a configured endpoint; its owner stops it and joins it within a
// bound, an exchange in progress being aborted.
//
// Threads: made, stopped and destroyed on one thread (the GUI thread in the program).
#pragma once

#include <memory>
#include <string>

#include "core/owned_thread.h"
#include "usage/loop.h"

namespace tvx::usage {

// Seconds the owner waits for the thread at stop.
inline constexpr double STOP_BOUND_S = 2.0;

// The build's endpoint base address (TVX_USAGE_ENDPOINT), "" when none.
std::string build_endpoint();
// Whether this build has the test hook (TVX_USAGE_TEST_HOOK): the thread runs in a
// development build, and the endpoint and an extra CA file come from the environment
// (TVX_USAGE_TEST_ENDPOINT, TVX_USAGE_TEST_CA), the first wait too (TVX_USAGE_TEST_FIRST_WAIT_S).
bool has_test_hook();

class UsageService {
 public:
  // `attendre` replaces the wait on the stop token; `first_wait_s` is the first wait's.
  UsageService(PassContext context, SenderConfig config, Wait attendre = {}, double first_wait_s = DELAI_DEMARRAGE_S);
  ~UsageService();
  UsageService(const UsageService&) = delete;
  UsageService& operator=(const UsageService&) = delete;

  bool running() const { return thread_.running(); }
  // Asks the thread to stop (a send in progress is aborted) and waits at most `bound_s`;
  // true when it has ended. Idempotent.
  bool stop(double bound_s = STOP_BOUND_S);

 private:
  OwnedThread thread_;
};

// Starts the thread on `context` when the build may send (a released build, or the
// test hook) and has an endpoint; null otherwise. Never throws.
std::unique_ptr<UsageService> demarrer(PassContext context) noexcept;

}  // namespace tvx::usage
