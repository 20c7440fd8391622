#include "audio/cache.h"

#include <algorithm>

#include "core/logging.h"

namespace tvx {

DecodedAudioCache::DecodedAudioCache() : DecodedAudioCache(Options{}) {}

DecodedAudioCache::DecodedAudioCache(Options options)
    : audio_available_(options.audio_available),
      max_bytes_(options.max_bytes),
      reader_(options.reader ? std::move(options.reader) : Reader(_read_audio_data)) {}

DecodedAudioCache::~DecodedAudioCache() {
  cancel_.store(true);
  loaders_.join_all();
}

void DecodedAudioCache::preload(const std::string& file_path) {
  if (file_path.empty() || !audio_available_) return;
  if (is_video_file(file_path)) return;
  {
    std::lock_guard lock(cache_mutex_);
    if (std::any_of(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.path == file_path; })) return;
  }
  {
    std::lock_guard lock(loading_mutex_);
    if (!loading_.insert(file_path).second) return;
  }
  start_loader(file_path);
}

void DecodedAudioCache::start_loader(const std::string& file_path) {
  // The destructor joins every loader before the cache goes, so `this` outlives them.
  loaders_.start("preload", [this, file_path](std::stop_token) { _load(file_path); });
}

void DecodedAudioCache::_load(const std::string& file_path) {
  try {
    DecodedAudioPtr audio = reader_(file_path, &cancel_);
    if (!audio) throw AudioDecodeError("aucune donnée décodée");
    if (!cancel_.load()) {
      std::lock_guard lock(cache_mutex_);
      auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.path == file_path; });
      if (it != cache_.end()) {
        cache_bytes_ -= it->audio->byte_size();
        cache_.erase(it);
      }
      cache_bytes_ += audio->byte_size();
      cache_.push_back({file_path, std::move(audio)});
      _evict_lru_locked();
    }
  } catch (const std::exception& e) {
    if (!cancel_.load()) spdlog::info("{}Preload error {}: {}", AUDIO_LOG_PREFIX, file_path, e.what());
  } catch (...) {
    if (!cancel_.load()) spdlog::info("{}Preload error {}: erreur inconnue", AUDIO_LOG_PREFIX, file_path);
  }
  {
    std::lock_guard lock(loading_mutex_);
    loading_.erase(file_path);
  }
  std::lock_guard lock(idle_mutex_);
  idle_.notify_all();
}

void DecodedAudioCache::_evict_lru_locked() {
  while (cache_bytes_ > max_bytes_ && cache_.size() > 1) {
    cache_bytes_ -= cache_.front().audio->byte_size();
    cache_.pop_front();
  }
}

DecodedAudioPtr DecodedAudioCache::_get_cached(const std::string& file_path) {
  std::lock_guard lock(cache_mutex_);
  auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.path == file_path; });
  if (it == cache_.end()) return nullptr;
  cache_.splice(cache_.end(), cache_, it);
  return cache_.back().audio;
}

void DecodedAudioCache::evict(const std::string& file_path) {
  std::lock_guard lock(cache_mutex_);
  auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.path == file_path; });
  if (it == cache_.end()) return;
  cache_bytes_ -= it->audio->byte_size();
  cache_.erase(it);
}

std::size_t DecodedAudioCache::cache_bytes() const {
  std::lock_guard lock(cache_mutex_);
  return cache_bytes_;
}

std::vector<std::string> DecodedAudioCache::paths() const {
  std::lock_guard lock(cache_mutex_);
  std::vector<std::string> out;
  for (const auto& entry : cache_) out.push_back(entry.path);
  return out;
}

bool DecodedAudioCache::is_loading(const std::string& file_path) const {
  std::lock_guard lock(loading_mutex_);
  return loading_.count(file_path) > 0;
}

void DecodedAudioCache::wait_idle() {
  std::unique_lock lock(idle_mutex_);
  idle_.wait(lock, [&] {
    std::lock_guard loading(loading_mutex_);
    return loading_.empty();
  });
}

}  // namespace tvx
