// The file path a macOS bookmark ("book" blob) records, for the media lookup. Only
// reads the blob: nothing it names is opened or followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tvx {

// A file's path is a few KiB at most, in a few hundred components: a path past either
// bound is no file's (a blob may point many offsets at one huge component).
inline constexpr std::size_t MAX_BOOKMARK_PATH_BYTES = 16 * 1024;
inline constexpr std::size_t MAX_BOOKMARK_PATH_COMPONENTS = 512;

// "/" and the path components, or the empty text when the blob is not in the expected
// form (cut short, out-of-range offsets, a loop of tables, a component that is not
// UTF-8, a path past the bounds above). Never throws.
std::string chemin_signet(std::span<const std::uint8_t> octets);

}  // namespace tvx
