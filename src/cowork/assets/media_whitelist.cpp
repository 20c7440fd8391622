#include "cowork/assets/media_whitelist.h"

#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/project_bundle.h"
#include "core/user_file.h"

namespace tvx {

namespace {

// True when cleaning would change nothing: the common case of a path the show wrote
// itself, which is then copied without splitting.
bool already_clean(std::string_view path) {
  if (path.empty()) return true;
  if (path.size() > 1 && path.back() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    const bool leading_root = start == 0 && end == 0;  // the "/" of an absolute path
    if (!leading_root && (segment.empty() || segment == "." || segment == "..")) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string normalised_media_path(std::string_view path) {
  if (already_clean(path)) return std::string(path);
  const bool absolute = path.front() == '/';
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(segment);
      }
      continue;
    }
    kept.push_back(segment);
  }
  if (kept.empty()) return absolute ? "/" : ".";
  std::string out;
  out.reserve(path.size());
  for (const std::string_view segment : kept) {
    if (absolute || !out.empty()) out += '/';
    out += segment;
  }
  return out;
}

MediaWhitelist media_whitelist(const Project& project) {
  MediaWhitelist whitelist;
  project.for_each_cue([&whitelist](const CuePtr& cue) {
    if (cue->cue_type == CueType::STREAM) return;
    const std::string* path = file_path_of(*cue);
    if (!path || path->empty() || has_nul(*path) || is_network_url(*path)) return;
    whitelist.insert_or_assign(normalised_media_path(*path), *path);
  });
  return whitelist;
}

MediaLookup look_up_media(const MediaWhitelist& whitelist, std::string_view requested,
                          const std::filesystem::path& show_folder) {
  MediaLookup result;
  if (requested.empty()) return result;
  const auto it = whitelist.find(normalised_media_path(requested));
  if (it == whitelist.end()) return result;
  const std::string& project_path = it->second;
  std::string local = project_path;
  if (!show_folder.empty() && !std::filesystem::path(project_path).is_absolute()) {
    // Beside the show file, never against the program's working folder.
    std::optional<std::string> beside = resolve_relative_media(project_path, show_folder);
    if (!beside) {
      result.verdict = MediaVerdict::NotOnDisk;
      return result;
    }
    local = std::move(*beside);
  }
  // A stat, never an open: a FIFO or a device is refused without blocking on it.
  const std::optional<media_info::FileStamp> stamp = media_info::regular_file_stamp(local);
  if (!stamp) {
    result.verdict = MediaVerdict::NotOnDisk;
    return result;
  }
  result.verdict = MediaVerdict::Served;
  result.media = ServedMedia{project_path, std::move(local), *stamp};
  return result;
}

}  // namespace tvx
