/*
 * Sends the failures of throwing callbacks to the error log.
 */
#include "core/subscription.h"

#include "core/logging.h"

namespace tvx {

void log_listener_failure(std::string_view text, std::string_view what) {
  spdlog::error("{} : {}", text, what);
}

}  // namespace tvx
