// The media bundle (a folder that carries a show and the media of all its lists to
// another machine, with relative paths) and the resolution of relative media paths
// when a show opens.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/record.h"
#include "core/project.h"

namespace tvx {

class Cue;

// The media field of audio, video, stream and image cues; null for other kinds.
// Assigning through the pointer changes the cue.
std::string* file_path_of(Cue& cue);
const std::string* file_path_of(const Cue& cue);

// The bundle's sub-folders, created in this order.
inline constexpr std::array<std::string_view, 4> SOUS_DOSSIERS_BUNDLE{"audio", "video", "images", "autres"};

// Sub-folder of a file by the lower-cased extension of its name; "autres" when the
// name has no extension (no dot, or only leading dots).
std::string _sous_dossier_bundle(std::string_view chemin);

// Comparison form of a media path: absolute and lexically normalised. Linux compares
// paths case-sensitively, so no case folding.
std::string _cle_media(std::string_view chemin);

// Existing media files of every list, one per media key, in walk order, each as the
// first cue that uses it stores it.
std::vector<std::string> medias_du_projet(const Project& projet);

using BundleLog = std::function<void(const std::string& ligne)>;
using BundleProgress = std::function<void(int pourcent)>;

// A failed copy or a cancelled bundle; the text is for the operator.
class BundleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class BundleCancelled : public BundleError {
 public:
  using BundleError::BundleError;
};

// What the bundle needs of the show, taken at one instant.
struct BundlePlan {
  Json document;                     // Project::to_dict()
  std::vector<std::string> medias;   // medias_du_projet()
  // Why a show file of this show would not reopen (too many cues, groups too deep):
  // write_bundle throws it before any copy.
  std::optional<ProjectError> refusal = std::nullopt;
};

struct BundleResult {
  std::filesystem::path tvx;         // dossier / nom_fichier
  OrderedMap<std::string> medias;    // media key to relative path, in copy order
};

// GUI thread (owner of the project): the snapshot. Nothing of the project is kept.
BundlePlan prepare_bundle(const Project& projet);

// Any thread; touches only the plan and the file system. Creates the four sub-folders,
// copies each media (content, permission bits, access and modification times) under a
// name unique in the bundle, then writes the show file with relative paths atomically.
// `journal` and `progression` run on the calling thread and may be empty. When
// `cancel` is set and becomes true, the call ends with BundleCancelled before the next
// copy. A failed copy throws BundleError naming the file; errors of the callbacks and
// of folder creation propagate unchanged. A show file the reader would refuse is not
// written (ProjectError, checked before the copies and again on the written text). On
// any error the show file is not written; folders and copies made so far remain.
BundleResult write_bundle(const BundlePlan& plan, const std::filesystem::path& dossier,
                          const std::string& nom_fichier, const BundleLog& journal = {},
                          const BundleProgress& progression = {},
                          const std::atomic<bool>* cancel = nullptr);

// Both steps on the caller's thread.
BundleResult ecrire_bundle(const Project& projet, const std::filesystem::path& dossier,
                           const std::string& nom_fichier, const BundleLog& journal = {},
                           const BundleProgress& progression = {},
                           const std::atomic<bool>* cancel = nullptr);

// GUI thread, at opening: each relative media path that names an existing regular file
// beside the show file (as stored, else with backslashes as slashes; "../" allowed)
// becomes that file's absolute path. Absolute paths, network addresses and paths to
// missing files stay as stored.
void resoudre_chemins_relatifs(Project& projet, const std::filesystem::path& chemin_projet);

// The absolute path of the regular file a relative media path names beside the show
// file in `show_folder`, by the rule above; none for an absolute path, a network
// address, a path holding a NUL, or when no such file exists.
std::optional<std::string> resolve_relative_media(const std::string& path, const std::filesystem::path& show_folder);

// A media path as a show file in `show_folder` names it: an absolute path inside that
// folder becomes relative to it ("/" between names); any other path (outside it, already
// relative, a network address, none) stays as it is. Lexical only; nothing is read.
std::string stored_media_path(const std::string& path, const std::filesystem::path& show_folder);

// Every "file_path" text of `record`, at any depth, rewritten by stored_media_path.
void store_media_paths(Json& record, const std::filesystem::path& show_folder);

}  // namespace tvx
