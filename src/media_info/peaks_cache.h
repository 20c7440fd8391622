// The one process-wide cache of waveform peaks, by path exactly as given: the
// waveform widgets, the collaboration host and the client share it. A local entry is
// stale once its file's size or modification time changed (a file replaced under the
// same name is decoded again); an entry received from a host has no local file and is
// used as stored. Failures are never kept.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "media_info/file_stamp.h"
#include "media_info/peaks.h"

namespace tvx::media_info {

class PeaksCache {
 public:
  // The process's cache.
  static PeaksCache& shared();

  // The entry for `path` unless it is a local one whose file changed since.
  std::optional<Peaks> find(const std::string& path) const;
  // A computed result, with the stamp its file had before decoding.
  void store_computed(const std::string& path, Peaks peaks, FileStamp stamp);
  // Peaks received from a collaboration host; false (nothing stored) when malformed.
  bool store_received(const std::string& path, std::vector<float> values, double duration);

  std::size_t size() const;

 private:
  struct Entry {
    Peaks peaks;
    std::optional<FileStamp> stamp;  // none for received peaks
  };
  mutable std::mutex mutex_;  // held for one lookup or store, never while decoding
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace tvx::media_info
