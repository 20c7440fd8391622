// What says that a local file is the one seen before: its size and modification time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tvx::media_info {

struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of `path` when it names a regular local file (symbolic links followed);
// none for a missing file, a folder, a FIFO, a device or a network address, none of
// which is ever opened.
std::optional<FileStamp> regular_file_stamp(const std::string& path);

}  // namespace tvx::media_info
