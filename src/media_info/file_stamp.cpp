/*
 * Builds a file's stamp from a single stat call, so size and time come from the same look.
 */
#include "media_info/file_stamp.h"

#include <sys/stat.h>

#include "core/models/cue_media.h"

namespace tvx::media_info {

std::optional<FileStamp> regular_file_stamp(const std::string& path) {
  if (path.empty() || is_network_url(path)) return std::nullopt;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::uintmax_t>(info.st_size);
  // A time of 2 s and 5 ns gives 2000000005.
  stamp.mtime_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace tvx::media_info
