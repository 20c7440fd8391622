/*
 * Serves peaks from a map guarded by one mutex, where the presence of a stamp in an entry decides
 * whether a lookup also checks the disk.
 */
#include "media_info/peaks_cache.h"

namespace tvx::media_info {

PeaksCache& PeaksCache::shared() {
  static PeaksCache cache;
  return cache;
}

std::optional<Peaks> PeaksCache::find(const std::string& path) const {
  std::optional<FileStamp> stamp;
  {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    if (!it->second.stamp) return it->second.peaks;
    stamp = it->second.stamp;
  }
  // A local entry: the file's stamp is read outside the lock.
  const std::optional<FileStamp> now = regular_file_stamp(path);
  // A file that can't be stamped now, for instance a deleted one, still gets its stored peaks;
  // only a differing stamp is a miss.
  if (now && *now != *stamp) return std::nullopt;
  std::lock_guard lock(mutex_);
  // Searched afresh because a store made while unlocked may have rehashed the map.
  const auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return it->second.peaks;
}

void PeaksCache::store_computed(const std::string& path, Peaks peaks, FileStamp stamp) {
  std::lock_guard lock(mutex_);
  entries_[path] = Entry{std::move(peaks), stamp};
}

bool PeaksCache::store_received(const std::string& path, std::vector<float> values, double duration) {
  if (!well_formed(values, duration)) return false;
  // Built before locking, so the allocation doesn't hold up other threads.
  Entry entry{Peaks{std::make_shared<const std::vector<float>>(std::move(values)), duration}, std::nullopt};
  std::lock_guard lock(mutex_);
  entries_[path] = std::move(entry);
  return true;
}

std::size_t PeaksCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace tvx::media_info
