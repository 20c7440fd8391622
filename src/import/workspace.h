// QLab 5 workspaces (".qlab5", ".qlab5backup") read into a workbook record: a keyed
// archive whose root holds, under "cueLists", a second keyed archive with the cue lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "import/decoded_value.h"
#include "import/keyed_archive.h"

namespace tvx {

// A larger file is refused before it is read.
inline constexpr std::uint64_t MAX_WORKSPACE_BYTES = 256ull << 20;

// Plain data: converting it changes nothing, so one workbook may be converted twice.
struct Classeur {
  std::string nom;                // "workspaceName", or empty
  std::string version;            // "QLabShortVersionString", or empty
  DecodedRecord reglages;         // "settings", or empty
  std::vector<DecodedPtr> listes; // the cue lists, each a record, in order
};

// Throws ClasseurIllisible and nothing else.
Classeur lire_classeur(std::span<const std::uint8_t> octets);

// Reads the whole file and returns lire_classeur of it. Throws
// std::filesystem::filesystem_error when it cannot be opened or read, else
// ClasseurIllisible. Never writes the file. Any thread; no shared state.
Classeur lire_fichier(const std::filesystem::path& chemin);

}  // namespace tvx
