// The shared settings as a collaboration test starts from: no autosave, no OSC server
// of the host's own, and no level nor pairing remembered from an earlier test.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/settings.h"

namespace tvx::testing {

inline void reset_cowork_settings(Settings& s) {
  s.autosave_enabled = false;
  s.osc_server_enabled = false;
  std::vector<std::string> kept;
  for (const auto& [key, level] : s.cowork_perms) kept.push_back(key);
  for (const std::string& key : kept) s.cowork_perms.erase(key);
  // The host's pairings, kept beside the settings (HostTokens::FILE_NAME).
  std::error_code ignored;
  std::filesystem::remove(s.paths().app_data / "cowork_tokens.json", ignored);
}

}  // namespace tvx::testing
