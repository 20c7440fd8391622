#include "import/media_lookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QString>

#include "core/models/text_caps.h"
#include "import/bookmark.h"
#include "import/values.h"

namespace tvx {

namespace {

// Characters of a path too long to name a file, as the report tells it.
constexpr std::size_t TOLD_PATH_CHARS = 1024;

// Workspaces come from another system: a backslash in a recorded relative path is a
// separator there.
std::string with_slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A separator between the two, unless the part is absolute and wins.
std::string join(const std::string& folder, const std::string& part) {
  if (!part.empty() && part.front() == '/') return part;
  if (folder.empty()) return part;
  if (folder.back() == '/') return folder + part;
  return folder + "/" + part;
}

std::string normalised(const std::string& path) {
  return QDir::cleanPath(QString::fromStdString(path)).toStdString();
}

std::string file_name(const std::string& path) {
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? path : path.substr(last + 1);
}

// Unicode case folding, as a file system that ignores case compares names.
std::string case_folded(const std::string& name) { return QString::fromStdString(name).toCaseFolded().toStdString(); }

std::vector<std::string> components(const std::string& relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t slash = relative.find('/', start);
    const std::size_t end = slash == std::string::npos ? relative.size() : slash;
    if (end > start) parts.push_back(relative.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

bool exists_on_disk(const std::string& path) {
  // Asked of the file, not opened: a pipe that no one writes would hold an opening.
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(std::filesystem::path(folder), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

MediaLookup::MediaLookup(std::string dossier, std::vector<std::string> dossiers_medias, ExistsTest existe,
                         FolderLister lister)
    : dossier_(std::move(dossier)),
      existe_(existe ? std::move(existe) : ExistsTest(exists_on_disk)),
      lister_(lister ? std::move(lister) : FolderLister(folder_entries)) {
  for (auto& folder : dossiers_medias) {
    if (!folder.empty()) folders_.push_back(std::move(folder));
  }
}

std::vector<MediaLookup::Candidate> MediaLookup::build(const DecodedValue* cible, std::string* too_long) const {
  std::vector<Candidate> out;
  const DecodedRecord* target = cible ? cible->record() : nullptr;
  if (target == nullptr) return out;
  std::string rel = with_slashes(_texte(target->find("relativePath")));

  // A path past the system's limit names no file; only its file name may still be
  // looked for in the operator's folders.
  const auto usable = [&](std::string& path) {
    if (path.size() <= MAX_PATH_BYTES) return true;
    if (too_long && too_long->empty()) *too_long = std::string(utf8_prefix(path, TOLD_PATH_CHARS)) + "…";
    return false;
  };
  std::vector<std::string> recorded;
  std::vector<std::string> names;  // file names of the recorded paths, for the operator's folders
  const auto record = [&](std::string path) {
    if (path.empty()) return;
    names.push_back(file_name(path));
    if (usable(path)) recorded.push_back(std::move(path));
  };
  if (!rel.empty()) {
    if (rel.size() > MAX_PATH_BYTES) {
      record(std::move(rel));
      rel.clear();
    } else {
      record(normalised(join(dossier_, rel)));
    }
  }
  if (const DecodedValue* bookmark = target->find("bookmark")) {
    if (const auto* bytes = bookmark->bytes()) record(chemin_signet(*bytes));
  }
  record(_texte(target->find("lastKnownPath")));
  for (const auto& path : recorded) out.push_back({path, {}, {}, false});

  // Below an operator's folder, the relative path counts for the search by letter case
  // only when it stays inside that folder.
  std::vector<std::string> rel_below;
  if (!rel.empty() && rel.front() != '/') {
    const std::string clean = normalised(rel);
    if (clean != "." && clean != ".." && !clean.starts_with("../")) rel_below = components(clean);
  }
  for (const auto& folder : folders_) {
    if (!rel.empty()) {
      std::string path = normalised(join(folder, rel));
      if (usable(path)) out.push_back({std::move(path), folder, rel_below, true});
    }
    for (const auto& name : names) {
      // The folder itself, or its parent, is no media file.
      if (name.empty() || name == "." || name == "..") continue;
      std::string path = join(folder, name);
      if (usable(path)) out.push_back({std::move(path), folder, {name}, false});
    }
  }
  if (too_long && !out.empty()) too_long->clear();
  return out;
}

std::vector<std::string> MediaLookup::candidates(const DecodedValue* cible) const {
  std::vector<std::string> paths;
  for (auto& candidate : build(cible)) paths.push_back(std::move(candidate.path));
  return paths;
}

const MediaLookup::Listing& MediaLookup::entries(const std::string& folder) {
  auto it = listed_.find(folder);
  if (it == listed_.end()) {
    Listing listing;
    for (auto& name : lister_(folder)) {
      ++listing.folded.try_emplace(case_folded(name), name, 0).first->second.second;
      listing.names.insert(std::move(name));
    }
    it = listed_.emplace(folder, std::move(listing)).first;
  }
  return it->second;
}

std::string MediaLookup::case_match(const Candidate& candidate) {
  if (candidate.below.empty()) return {};
  std::string path = candidate.folder;
  bool differs = false;
  for (const auto& part : candidate.below) {
    const Listing& listing = entries(path);
    if (listing.names.contains(part)) {
      path = join(path, part);
      continue;
    }
    const auto match = listing.folded.find(case_folded(part));
    // None, or two names that differ only by case: neither is sure.
    if (match == listing.folded.end() || match->second.second != 1) return {};
    path = join(path, match->second.first);
    differs = true;
  }
  if (!differs) return {};
  if (candidate.normalised) path = normalised(path);
  // A listing names pipes and folders too: what is found must be a media file.
  return existe_(path) ? path : std::string();
}

MediaMatch MediaLookup::find(const DecodedValue* cible) {
  std::string too_long;
  const std::vector<Candidate> all = build(cible, &too_long);
  for (const auto& candidate : all) {
    if (existe_(candidate.path)) return {candidate.path, true, false, {}};
  }
  for (const auto& candidate : all) {
    std::string path = case_match(candidate);
    if (!path.empty()) return {std::move(path), true, true, {}};
  }
  if (all.empty()) return {{}, false, false, std::move(too_long)};
  return {all.front().path, false, false, {}};
}

}  // namespace tvx
