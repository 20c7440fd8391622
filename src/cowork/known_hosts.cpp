/*
 * Works straight on the settings object, with no copy of its own: a change goes into the map first
 * and is then saved, so lookups see it even when the save fails. An empty token counts as none in
 * both lookups.
 */
#include "cowork/known_hosts.h"

#include <spdlog/spdlog.h>

#include "core/settings.h"
#include "cowork/pairing.h"

namespace tvx {

CoworkTokens KnownHosts::tokens() const {
  CoworkTokens out;
  for (const auto& [fingerprint, token] : settings_.cowork_tokens) {
    if (!token.empty()) out.emplace(fingerprint, token);
  }
  return out;
}

std::optional<std::string> KnownHosts::token_for(const std::string& fingerprint_hex) const {
  const std::string* token = settings_.cowork_tokens.find(fingerprint_hex);
  if (!token || token->empty()) return std::nullopt;
  return *token;
}

std::optional<std::string> KnownHosts::remember(const std::string& fingerprint_hex, const std::string& token) {
  settings_.cowork_tokens.set(fingerprint_hex, token);
  return settings_.save();
}

std::optional<std::string> KnownHosts::forget(const std::string& fingerprint_hex) {
  // A host not in the map costs no write, and gives the same empty result as a save that went
  // well.
  if (!settings_.cowork_tokens.contains(fingerprint_hex)) return std::nullopt;
  settings_.cowork_tokens.erase(fingerprint_hex);
  return settings_.save();
}

std::string KnownHosts::installation() {
  if (!settings_.cowork_installation.empty()) return settings_.cowork_installation;
  // If make_installation_id throws, the setting stays empty and the next call tries again.
  settings_.cowork_installation = make_installation_id();
  if (auto error = settings_.save()) spdlog::warn("[cowork] identifiant de cette installation non enregistré : {}", *error);
  return settings_.cowork_installation;
}

}  // namespace tvx
