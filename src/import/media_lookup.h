// Finds the media file of an imported cue on this machine: beside the workspace, at the
// paths the workspace recorded (bookmark, then last known path), then in folders the
// operator names. Only existence is asked of the file system, through the given test:
// no file is opened and no bookmark is followed beyond the path it records.
//
// Threads: one lookup serves one import, on the import's worker thread.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "import/decoded_value.h"

namespace tvx {

// Whether a path names a media file: a regular file (a folder, a pipe or a device is none).
using ExistsTest = std::function<bool(const std::string&)>;
// The names of the entries of a folder; none when it cannot be read.
using FolderLister = std::function<std::vector<std::string>(const std::string&)>;

// The file system's own answers: the program's default test and listing.
bool exists_on_disk(const std::string& path);
std::vector<std::string> folder_entries(const std::string& folder);

struct MediaMatch {
  std::string path;        // the path found, else the first candidate (or empty)
  bool found = false;
  bool case_only = false;  // found in an operator's folder under a name of another letter case
  // No candidate, the recorded paths being longer than MAX_PATH_BYTES: the start of the
  // first of them, cut, with an ellipsis.
  std::string too_long;
};

class MediaLookup {
 public:
  // Empty `existe` and `lister` stand for exists_on_disk and folder_entries; empty
  // entries of `dossiers_medias` are dropped.
  MediaLookup(std::string dossier, std::vector<std::string> dossiers_medias, ExistsTest existe, FolderLister lister = {});

  // `cible` is a cue's "fileTarget". Tests the candidates in order and stops at the
  // first that exists (at most 3 + 4 tests per operator folder); when none does, looks
  // in the operator's folders for a single entry differing only by letter case. A path
  // longer than the system's (MAX_PATH_BYTES) is no candidate: it names no file.
  MediaMatch find(const DecodedValue* cible);

  // Every candidate of `cible` in the order tested.
  std::vector<std::string> candidates(const DecodedValue* cible) const;

  const std::vector<std::string>& media_folders() const { return folders_; }

 private:
  struct Candidate {
    std::string path;
    // In an operator's folder: that folder and the components below it, for the search
    // that ignores letter case; `below` is empty otherwise.
    std::string folder;
    std::vector<std::string> below;
    bool normalised = false;
  };
  // A folder's entry names, and by case-folded name the entry and how many share it.
  struct Listing {
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::pair<std::string, int>> folded;
  };

  // `too_long`: the start of the first recorded path too long to name a file, when none is usable.
  std::vector<Candidate> build(const DecodedValue* cible, std::string* too_long = nullptr) const;
  // The entries of `folder`, read once per lookup.
  const Listing& entries(const std::string& folder);
  std::string case_match(const Candidate& candidate);

  std::string dossier_;
  std::vector<std::string> folders_;
  ExistsTest existe_;
  FolderLister lister_;
  std::unordered_map<std::string, Listing> listed_;
};

}  // namespace tvx
