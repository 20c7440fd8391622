// The product's version, one constant of the build: shown by the splash and the start
// window, and compared by the update check.
#pragma once

#include <string_view>

namespace tvx {

inline constexpr std::string_view VERSION = "1.1.0";

}  // namespace tvx
