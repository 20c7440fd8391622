// The file path a macOS bookmark ("book" blob) records, for the media lookup. Only
// reads the blob: nothing it names is opened or followed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tvx {

// "/" and the path components, or the empty text when the blob is not in the expected
// form (cut short, out-of-range offsets, a loop of tables, a component that is not
// UTF-8). Never throws.
std::string chemin_signet(std::span<const std::uint8_t> octets);

}  // namespace tvx
