/*
 * Runs a send callback and turns its outcome, exceptions included, into a status on the cue.
 */
#include "contract/engine_send.h"

#include <exception>

#include "core/logging.h"

namespace tvx {

bool guarded_send(const CuePtr& cue, std::string_view prefix, const std::function<std::optional<CueStatus>()>& body) {
  std::optional<CueStatus> result;
  try {
    result = body();
    if (!result) return false;
  } catch (const std::exception& e) {
    spdlog::info("{} Error: {}", prefix, e.what());
    result = CueStatus::ERROR;
  } catch (...) {
    spdlog::info("{} Error: erreur inconnue", prefix);
    result = CueStatus::ERROR;
  }
  // Never empty here: an empty result has already returned, and both handlers fill it in.
  if (cue) cue->status = *result;
  return true;
}

}  // namespace tvx
