// Which files a host may read for a collaborator's preview: only the media that a cue
// of the show refers to, each resolved the way the show resolves its relative paths,
// and only when that is a regular local file. Network addresses and stream cues never
// take part: a preview is never fetched from the network for a peer.
//
// GUI thread: the whitelist reads the show on the thread that edits it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "media_info/file_stamp.h"

namespace tvx {

class Project;

// POSIX lexical normalisation, QDir::cleanPath's rules: "/" the only separator,
// repeated separators, "." segments and a trailing separator dropped, ".." removing
// the segment before it, kept at the start of a relative path. A ".." at the root is
// dropped, as the system resolves it (cleanPath keeps it). No case folding; a relative
// path stays relative; nothing touches the disk.
std::string normalised_media_path(std::string_view path);

// Normalised path → the path exactly as a cue writes it; of two cues whose paths
// normalise alike, the later one in the show's walk wins.
using MediaWhitelist = std::unordered_map<std::string, std::string>;

// Every file cue's media of every list (group children at any depth), stream cues,
// network addresses and paths holding a NUL left out.
MediaWhitelist media_whitelist(const Project& project);

// A media the host serves: the text the show writes (the asset's "path"), the local
// file it names and that file's stamp when it was checked.
struct ServedMedia {
  std::string project_path;
  std::string local_path;
  media_info::FileStamp stamp;
};

// What a request for `requested` resolves to.
enum class MediaVerdict {
  Served,      // a media of the show, a regular local file
  NotInShow,   // no cue refers to it: the visible refusal
  NotOnDisk,   // a cue refers to it, but no regular file is there (missing, a folder, a FIFO...)
};

struct MediaLookup {
  MediaVerdict verdict = MediaVerdict::NotInShow;
  ServedMedia media;  // set when Served
};

// The request checked against `whitelist`: a relative media path resolves beside the
// show file in `show_folder` only (empty: no show file, and a relative path is not
// served). A relative request also names the cue whose absolute path is that file
// beside the show (the form snapshots send); the asset then bears the request's form.
// Only the whitelist's own text is ever resolved and stat'ed; nothing is opened.
MediaLookup look_up_media(const MediaWhitelist& whitelist, std::string_view requested,
                          const std::filesystem::path& show_folder);

// The same answer in one walk of the show, without building the whitelist: what a
// request costs on the GUI thread of a show of thousands of cues.
MediaLookup look_up_media(const Project& project, std::string_view requested,
                          const std::filesystem::path& show_folder);

}  // namespace tvx
