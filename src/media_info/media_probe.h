// Media lengths read from file headers only, for the cue table and the timeline of a
// show that has not played yet. Only regular local files are opened, the way the audio
// decoder opens them; network addresses and empty paths give 0 at once. A length found
// is kept with the file's stamp and read again once the file changed; a failure or a
// zero length is never kept, so a file copied in later is seen at the next probe.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_fields.h"
#include "media_info/file_stamp.h"

struct AVFormatContext;

namespace tvx::media_info {

// Deepest group level examined by cues_needing_probe.
inline constexpr int PROFONDEUR_MAX = 16;

// What one reading of a file's header found: whether the program can play it, and
// its length when the header announces one.
struct HeaderReading {
  FileCheck check = FileCheck::UNCHECKED;  // UNCHECKED: no local file to read
  double seconds = 0.0;                    // 0: unknown
};

// The fault that keeps a local path from being read at all, without reading it:
// MISSING when nothing is there, UNREADABLE for what is no regular file (a folder, a
// FIFO, a device, never opened) or what this process may not open; none for a file
// that opens. May block on a stalled share: never on the GUI thread.
std::optional<FileCheck> file_fault(const std::string& path);

// Header lengths by path, exactly as given; one for the process, or one of a test's.
class DurationCache {
 public:
  static DurationCache& shared();

  // Seconds of the media at `path`, 0 when they cannot be had. Never throws. Any thread.
  double probe_duration(const std::string& path);
  // The same reading with its verdict: NOT_MEDIA when the file opens but neither
  // reader understands it. Never throws. Any thread.
  HeaderReading read_header(const std::string& path);

  std::size_t size() const;

 private:
  struct Entry {
    double seconds = 0.0;
    FileStamp stamp;
  };
  mutable std::mutex mutex_;  // never held while a file is read
  std::unordered_map<std::string, Entry> entries_;
};

// The process's cache: DurationCache::shared().probe_duration(path).
double probe_duration(const std::string& path);

// Seconds an opened container announces: its own duration, else the first stream's
// (in container order) whose duration and time base are both set; 0 when none is.
double header_seconds(const AVFormatContext& format);

// The two readers, lowest level; each throws on failure.
double _probe_with_ffmpeg(const std::string& path);
double _probe_with_sndfile(const std::string& path);

// The audio and video cues, groups' descendants down to PROFONDEUR_MAX included, in
// document order, with a local file and no length yet.
CueVector cues_needing_probe(const CueVector& cues, int depth = 0);

// GUI thread (reads the cues' paths): the audio, video and image cues, in the same
// order and depth, with a local file that is worth reading again: no length yet
// (audio and video), or no verdict on that very path that says it plays.
CueVector cues_needing_check(const CueVector& cues, int depth = 0);

}  // namespace tvx::media_info
