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

namespace {

// The media of a file cue, by its exact class: a stream (a kind of video cue) never
// takes part, whatever its address, and no cast walks the class tree.
const std::string* served_path_of(const Cue& cue) {
  const std::type_info& type = typeid(cue);
  const std::string* path = nullptr;
  if (type == typeid(AudioCue)) {
    path = &static_cast<const AudioCue&>(cue).file_path;
  } else if (type == typeid(VideoCue)) {
    path = &static_cast<const VideoCue&>(cue).file_path;
  } else if (type == typeid(ImageCue)) {
    path = &static_cast<const ImageCue&>(cue).file_path;
  }
  if (!path || path->empty() || has_nul(*path) || is_network_url(*path)) return nullptr;
  return path;
}

// Whether `path` normalises to `wanted` (itself normalised). A path that cleaning
// changes comes out strictly shorter, so most cues are told apart by their length.
bool normalises_to(const std::string& path, const std::string& wanted) {
  if (path.size() < wanted.size()) return false;
  if (path.size() == wanted.size()) return path == wanted;
  return !already_clean(path) && normalised_media_path(path) == wanted;
}

MediaLookup resolved(const std::string& project_path, const std::filesystem::path& show_folder) {
  MediaLookup result;
  std::string local = project_path;
  if (!std::filesystem::path(project_path).is_absolute()) {
    // Beside the show file, never against the program's working folder.
    std::optional<std::string> beside =
        show_folder.empty() ? std::nullopt : resolve_relative_media(project_path, show_folder);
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

}  // namespace

MediaWhitelist media_whitelist(const Project& project) {
  MediaWhitelist whitelist;
  project.for_each_cue([&whitelist](const CuePtr& cue) {
    if (const std::string* path = served_path_of(*cue)) whitelist.insert_or_assign(normalised_media_path(*path), *path);
  });
  return whitelist;
}

namespace {

// A relative request names a file beside the show: the same file as a cue's absolute
// path (as the show holds its media once opened). Empty for an absolute request.
std::string beside_show(const std::string& wanted, const std::filesystem::path& show_folder) {
  if (show_folder.empty() || wanted.empty() || wanted.front() == '/') return {};
  return normalised_media_path((show_folder / wanted).string());
}

// Found through its place beside the show: the asset bears the path the snapshots gave.
MediaLookup resolved_beside(const std::string& project_path, const std::filesystem::path& show_folder) {
  MediaLookup result = resolved(project_path, show_folder);
  if (result.verdict == MediaVerdict::Served) result.media.project_path = stored_media_path(project_path, show_folder);
  return result;
}

}  // namespace

MediaLookup look_up_media(const MediaWhitelist& whitelist, std::string_view requested,
                          const std::filesystem::path& show_folder) {
  if (requested.empty()) return {};
  const std::string wanted = normalised_media_path(requested);
  if (const auto it = whitelist.find(wanted); it != whitelist.end()) return resolved(it->second, show_folder);
  const std::string beside = beside_show(wanted, show_folder);
  if (beside.empty()) return {};
  const auto it = whitelist.find(beside);
  if (it == whitelist.end()) return {};
  return resolved_beside(it->second, show_folder);
}

MediaLookup look_up_media(const Project& project, std::string_view requested,
                          const std::filesystem::path& show_folder) {
  if (requested.empty()) return {};
  const std::string wanted = normalised_media_path(requested);
  const std::string beside = beside_show(wanted, show_folder);
  // The last cue met wins, as in the whitelist; a cue that names the request as it is
  // written wins over one that names the same file from the show's folder.
  const std::string* found = nullptr;
  const std::string* found_beside = nullptr;
  project.for_each_cue([&](const CuePtr& cue) {
    const std::string* path = served_path_of(*cue);
    if (!path) return;
    if (normalises_to(*path, wanted)) {
      found = path;
    } else if (!beside.empty() && normalises_to(*path, beside)) {
      found_beside = path;
    }
  });
  if (found) return resolved(*found, show_folder);
  if (found_beside) return resolved_beside(*found_beside, show_folder);
  return {};
}

}  // namespace tvx
