/*
 * Decodes files on a small pool of short-lived threads and keeps the results in a list ordered by
 * use. preload() records a key as loading, queues it and starts a loader if the pool has room;
 * each loader drains the queue, stores what it decodes, evicts from the front while over budget,
 * then clears the key. Lookups move the entry they find to the back. Cache and loading state have
 * separate locks, never held together.
 */
#include "audio/cache.h"

#include <algorithm>
#include <thread>

#include "core/logging.h"

namespace tvx {
namespace {

int pool_size(int asked) {
  if (asked > 0) return asked;
  const unsigned hardware = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when unknown, which becomes 1; 16 becomes 4.
  return static_cast<int>(std::clamp(hardware, 1u, 4u));
}

}  // namespace

DecodedAudioCache::DecodedAudioCache() : DecodedAudioCache(Options{}) {}

DecodedAudioCache::DecodedAudioCache(Options options)
    : audio_available_(options.audio_available),
      max_bytes_(options.max_bytes),
      reader_(options.reader ? std::move(options.reader) : Reader(_read_audio_data)),
      max_loaders_(pool_size(options.max_decodes)) {}

DecodedAudioCache::~DecodedAudioCache() {
  // Set before the queue is cleared and the threads joined: running decodes are handed this flag,
  // and loaders check it before taking another key.
  cancel_.store(true);
  {
    std::lock_guard lock(loading_mutex_);
    queue_.clear();
  }
  loaders_.join_all();
}

void DecodedAudioCache::preload(const std::string& file_path, int rate) {
  if (file_path.empty() || rate < 0 || !audio_available_) return;
  if (is_video_file(file_path)) return;
  {
    std::lock_guard lock(cache_mutex_);
    if (find_locked(file_path, rate) != cache_.end()) return;
  }
  Key key{file_path, rate};
  bool start = false;
  {
    std::lock_guard lock(loading_mutex_);
    // A key already queued or decoding is refused here, so one key is never decoded twice at once.
    if (!loading_.insert(key).second) return;
    queue_.push_back(std::move(key));
    if (loaders_running_ < max_loaders_) {
      // Counted under the lock, before the thread exists, so that concurrent preloads cannot
      // exceed the limit.
      ++loaders_running_;
      start = true;
    }
  }
  // The destructor joins every loader before the cache goes, so `this` outlives them.
  if (start && !loaders_.start("preload", [this](std::stop_token) { run_loader(); })) {
    std::lock_guard lock(loading_mutex_);
    --loaders_running_;
  }
}

// A pool thread; owns nothing but the key it took from the queue.
void DecodedAudioCache::run_loader() {
  for (;;) {
    Key key;
    {
      std::lock_guard lock(loading_mutex_);
      if (queue_.empty() || cancel_.load()) {
        // Lowered under the same lock as the empty check: a key queued just before is seen by this
        // loader, and one queued just after finds room to start another.
        --loaders_running_;
        return;
      }
      key = std::move(queue_.front());
      queue_.pop_front();
    }
    _load(key);
  }
}

void DecodedAudioCache::_load(const Key& key) {
  const auto& [file_path, rate] = key;
  try {
    DecodedAudioPtr audio = reader_(file_path, &cancel_, rate);
    if (!audio) throw AudioDecodeError("aucune donnée décodée");
    if (!cancel_.load()) {
      std::lock_guard lock(cache_mutex_);
      // The same key may already be stored, as preload() checks the cache and marks the key
      // loading under separate locks. Its bytes are subtracted before the new ones are added.
      auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.key == key; });
      if (it != cache_.end()) {
        cache_bytes_ -= it->audio->byte_size();
        cache_.erase(it);
      }
      cache_bytes_ += audio->byte_size();
      cache_.push_back({key, std::move(audio)});
      _evict_lru_locked();
    }
  } catch (const std::exception& e) {
    if (!cancel_.load()) spdlog::info("{}Preload error {}: {}", AUDIO_LOG_PREFIX, file_path, e.what());
  } catch (...) {
    if (!cancel_.load()) spdlog::info("{}Preload error {}: erreur inconnue", AUDIO_LOG_PREFIX, file_path);
  }
  {
    std::lock_guard lock(loading_mutex_);
    // Comes after the store, so once a successful load stops being reported as loading, its result
    // has already entered the cache.
    loading_.erase(key);
  }
  // Taking the lock before notifying prevents a wake-up from slipping between wait_idle()'s check
  // and its sleep.
  std::lock_guard lock(idle_mutex_);
  idle_.notify_all();
}

void DecodedAudioCache::_evict_lru_locked() {
  // With a 500 MiB budget, a new 600 MiB entry pushes out all the others and stays.
  while (cache_bytes_ > max_bytes_ && cache_.size() > 1) {
    cache_bytes_ -= cache_.front().audio->byte_size();
    cache_.pop_front();
  }
}

std::list<DecodedAudioCache::Entry>::iterator DecodedAudioCache::find_locked(const std::string& file_path, int rate) {
  // The exact entry first; a file decoded at its own rate also answers for that rate.
  auto it = std::find_if(cache_.begin(), cache_.end(),
                         [&](const Entry& e) { return e.key.first == file_path && e.key.second == rate; });
  if (it != cache_.end() || rate == 0) return it;
  // A file stored under rate 0 whose samples are at 48000 Hz answers a request for 48000, but not
  // one for 44100.
  return std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) {
    return e.key.first == file_path && e.key.second == 0 && e.audio->sample_rate() == rate;
  });
}

DecodedAudioPtr DecodedAudioCache::_get_cached(const std::string& file_path, int rate) {
  std::lock_guard lock(cache_mutex_);
  auto it = find_locked(file_path, rate);
  if (it == cache_.end()) return nullptr;
  // splice relinks the node without copying it, so back() is the entry just found.
  cache_.splice(cache_.end(), cache_, it);
  return cache_.back().audio;
}

void DecodedAudioCache::evict(const std::string& file_path) {
  std::lock_guard lock(cache_mutex_);
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->key.first == file_path) {
      cache_bytes_ -= it->audio->byte_size();
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t DecodedAudioCache::cache_bytes() const {
  std::lock_guard lock(cache_mutex_);
  return cache_bytes_;
}

std::vector<std::string> DecodedAudioCache::paths() const {
  std::lock_guard lock(cache_mutex_);
  std::vector<std::string> out;
  for (const auto& entry : cache_) out.push_back(entry.key.first);
  return out;
}

bool DecodedAudioCache::is_loading(const std::string& file_path, int rate) const {
  std::lock_guard lock(loading_mutex_);
  return loading_.count(Key{file_path, rate}) > 0;
}

void DecodedAudioCache::wait_idle() {
  std::unique_lock lock(idle_mutex_);
  // Takes the loading lock inside the idle lock; _load() releases the first before taking the
  // second, so the two cannot deadlock.
  idle_.wait(lock, [&] {
    std::lock_guard loading(loading_mutex_);
    return loading_.empty();
  });
}

}  // namespace tvx
