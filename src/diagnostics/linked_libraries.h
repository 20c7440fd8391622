// The outside libraries this build links, in one list: the diagnostic archive's system
// information names each with the version it reports at run time, the about box with
// its licence and the licence's holder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvx::diagnostics {

struct LinkedLibrary {
  std::string name;
  // The version the library reports (nullopt: "?"); a reader that throws means the
  // library cannot be loaded.
  std::function<std::optional<std::string>()> version;
  std::string licence;
  std::string holder;
};

// Every library the program links, Qt first, in the order the texts show them. The
// system's C and C++ runtimes are not among them: the system information names them
// on its runtime line. Any thread.
std::vector<LinkedLibrary> linked_libraries();

// No NDI library is linked: the vendor's runtime is loaded when the machine has one,
// and no build ships it.
inline constexpr bool BUILD_SHIPS_NDI = false;

}  // namespace tvx::diagnostics
