// The machine facts and the settings census of the usage signal. Every value is one of
// a closed list of fixed texts: no name, path, address or identifier, and no text of
// a hand-edited settings file, can come out of here.
//
// Threads: any; the functions keep no state and read only their arguments.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "usage/platform_facts.h"

namespace tvx {
struct SettingsValues;
}

namespace tvx::usage {

// Accepted installation channels, in order; any other text counts as none.
inline constexpr std::array<std::string_view, 4> CANAUX_WINDOWS{"direct", "winget", "store", "inconnu"};
// The themes and stop-all modes the preferences write; any other value is "autre".
inline constexpr std::array<std::string_view, 3> THEMES{"dark", "grey", "day"};
inline constexpr std::array<std::string_view, 2> STOP_ALL_MODES{"immediate", "fade_out"};
// What stands for a value outside its closed list.
inline constexpr std::string_view OTHER = "autre";

// The system text: "linux" on this platform.
std::string_view _os();
// "x64", "arm64" or "autre", from the system's name of the architecture (any case).
std::string_view _arch(std::string_view machine);
// The channel when it is one of CANAUX_WINDOWS, else "inconnu".
std::string_view _canal(std::string_view channel);
// "0", "1", "2" or "3+"; a negative count is "0".
std::string_view _tranche(std::int64_t n);

// "oui" or "non".
std::string_view oui_non(bool value);

// One setting of the census: its value and whether it differs from the default.
struct CensusEntry {
  std::string_view key;
  std::string_view valeur;
  bool change = false;
  friend bool operator==(const CensusEntry&, const CensusEntry&) = default;
};

// The census keys, in order.
inline constexpr std::array<std::string_view, 10> CENSUS_KEYS{
    "theme", "gpu", "timeline", "anti_tremblement", "stop_all", "verrou_glisser", "clic_playhead",
    "serveur_osc", "serveur_mcp", "warp"};
using Census = std::array<CensusEntry, CENSUS_KEYS.size()>;

// The ten settings of `reglages`, each against the same setting of `defauts` (the
// built-in defaults of this version).
Census releve_reglages(const SettingsValues& reglages, const SettingsValues& defauts);

}  // namespace tvx::usage
