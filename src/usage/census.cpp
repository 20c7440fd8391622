/*
 * Reduces settings and machine facts to fixed texts. The settings and their defaults go through
 * the same conversion into two parallel arrays, which are then compared position by position to
 * build the census.
 */
#include "usage/census.h"

#include <algorithm>
#include <string>

#include "core/settings.h"

namespace tvx::usage {
namespace {

// Returns the list's own element, never `value`, so the result does not point into the settings
// and stays valid after they are gone. `otherwise` is returned as given and must live as long.
template <std::size_t N>
std::string_view closed(const std::array<std::string_view, N>& list, std::string_view value,
                        std::string_view otherwise) {
  const auto found = std::find(list.begin(), list.end(), value);
  return found == list.end() ? otherwise : *found;
}

bool any_warp(const SettingsValues& s) {
  // A surface may be null and then counts as not warped.
  return std::any_of(s.video_surfaces.begin(), s.video_surfaces.end(),
                     [](const auto& surface) { return surface && surface->warp_enabled; });
}

// The census value of each key, in the order of CENSUS_KEYS.
std::array<std::string_view, CENSUS_KEYS.size()> values(const SettingsValues& s) {
  // Matched to CENSUS_KEYS by position alone: a new or moved setting must change in both places,
  // or values land under the wrong key.
  return {closed(THEMES, s.theme, OTHER),
          oui_non(s.gpu_rendering),
          oui_non(s.timeline_visible),
          oui_non(s.tremble_enabled),
          closed(STOP_ALL_MODES, s.stop_all_mode, OTHER),
          oui_non(s.cuelist_drag_locked),
          oui_non(s.click_sets_playhead),
          oui_non(s.osc_server_enabled),
          oui_non(s.mcp_server_enabled),
          oui_non(any_warp(s))};
}

}  // namespace

std::string_view _os() { return "linux"; }

std::string_view _arch(std::string_view machine) {
  std::string lower(machine);
  // ASCII only: the user's locale has no say in it.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (lower == "amd64" || lower == "x86_64") return "x64";
  if (lower == "arm64" || lower == "aarch64") return "arm64";
  return OTHER;
}

std::string_view _canal(std::string_view channel) { return closed(CANAUX_WINDOWS, channel, "inconnu"); }

std::string_view _tranche(std::int64_t n) {
  static constexpr std::array<std::string_view, 4> BRACKETS{"0", "1", "2", "3+"};
  // Clamped before the cast, so the index stays in range: -5 gives "0" and 7 gives "3+".
  return BRACKETS[static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, 3))];
}

std::string_view oui_non(bool value) { return value ? "oui" : "non"; }

Census releve_reglages(const SettingsValues& reglages, const SettingsValues& defauts) {
  const auto current = values(reglages);
  const auto reference = values(defauts);
  Census census;
  for (std::size_t n = 0; n < CENSUS_KEYS.size(); ++n) {
    // The closed texts are compared, not the raw settings: an unlisted theme reads "autre" and
    // differs from a default of "dark".
    census[n] = {CENSUS_KEYS[n], current[n], current[n] != reference[n]};
  }
  return census;
}

}  // namespace tvx::usage
