// The decoded-audio cache of one audio engine: files decoded ahead of GO on
// background threads and kept in memory in least-recently-used order, within a
// budget of sample bytes (a single larger file stays alone).
//
// Threads: preload on the GUI thread or a GO worker; _get_cached on GO workers,
// warm-up threads and the video engine; evict anywhere. Each decode runs on its own
// thread, outside any lock; the cache lock and the loading lock are each held for a
// few map operations and never together.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "audio/decode.h"
#include "audio/setup.h"
#include "core/owned_thread.h"

namespace tvx {

class DecodedAudioCache {
 public:
  using Reader = std::function<DecodedAudioPtr(const std::string& path, const std::atomic<bool>* cancel)>;

  struct Options {
    bool audio_available = AUDIO_AVAILABLE;
    std::size_t max_bytes = CACHE_MAX_BYTES;
    Reader reader;  // empty: _read_audio_data
  };

  DecodedAudioCache();
  explicit DecodedAudioCache(Options options);
  // Stops the decodes under way (their results are dropped) and waits for them.
  ~DecodedAudioCache();
  DecodedAudioCache(const DecodedAudioCache&) = delete;
  DecodedAudioCache& operator=(const DecodedAudioCache&) = delete;

  // Starts a background decode of the file into the cache and returns at once; does
  // nothing for an empty path, without sound output, for a video file or network
  // address, for a file already cached (its recency unchanged) or being decoded. A
  // failed decode logs "[AudioEngine] Preload error <path>: <error>" and stores nothing.
  void preload(const std::string& file_path);
  // The cached samples, made the most recently used; null when absent (a file still
  // decoding is absent: this never waits).
  DecodedAudioPtr _get_cached(const std::string& file_path);
  // Forgets the file's entry, if any.
  void evict(const std::string& file_path);

  std::size_t cache_bytes() const;
  std::size_t max_bytes() const { return max_bytes_; }
  // Cached paths, least recently used first.
  std::vector<std::string> paths() const;
  bool is_loading(const std::string& file_path) const;
  // Waits until no decode is under way.
  void wait_idle();

 private:
  struct Entry {
    std::string path;
    DecodedAudioPtr audio;
  };

  void _load(const std::string& file_path);
  // With cache_mutex_ held: removes the least recently used entries while over
  // budget, always keeping the newest.
  void _evict_lru_locked();
  void start_loader(const std::string& file_path);

  const bool audio_available_;
  const std::size_t max_bytes_;
  Reader reader_;

  mutable std::mutex cache_mutex_;  // `_cache_lock`
  std::list<Entry> cache_;          // least recently used first
  std::size_t cache_bytes_ = 0;

  mutable std::mutex loading_mutex_;  // `_loading_lock`
  std::set<std::string> loading_;

  std::mutex idle_mutex_;
  std::condition_variable idle_;
  std::atomic<bool> cancel_{false};
  ThreadGroup loaders_{std::string(AUDIO_LOG_PREFIX)};  // last: joined first, while the rest still stands
};

}  // namespace tvx
