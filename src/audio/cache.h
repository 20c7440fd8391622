// The decoded-audio cache of one audio engine: files decoded ahead of GO on
// background threads and kept in memory in least-recently-used order, within a
// budget of sample bytes (a single larger file stays alone). An entry is one file at
// one rate: its own (rate 0) or a device's it was converted to.
//
// Threads: preload on the GUI thread or a GO worker; _get_cached on GO workers,
// warm-up threads and the video engine; evict anywhere. Decodes run on a few pool
// threads (the rest wait in line), outside any lock; the cache lock and the loading
// lock are each held for a few map operations and never together.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/decode.h"
#include "audio/setup.h"
#include "core/owned_thread.h"

namespace tvx {

class DecodedAudioCache {
 public:
  // Decodes a file at `target_rate` (0: its own), as _read_audio_data does.
  using Reader =
      std::function<DecodedAudioPtr(const std::string& path, const std::atomic<bool>* cancel, int target_rate)>;

  struct Options {
    bool audio_available = AUDIO_AVAILABLE;
    std::size_t max_bytes = CACHE_MAX_BYTES;
    Reader reader;          // empty: _read_audio_data
    int max_decodes = 0;    // decodes at once; 0: min(4, hardware threads)
  };

  DecodedAudioCache();
  explicit DecodedAudioCache(Options options);
  // Stops the decodes under way (their results are dropped) and waits for them.
  ~DecodedAudioCache();
  DecodedAudioCache(const DecodedAudioCache&) = delete;
  DecodedAudioCache& operator=(const DecodedAudioCache&) = delete;

  // Queues a background decode of the file at `rate` (0: its own) into the cache and
  // returns at once; does nothing for an empty path, a negative rate, without sound
  // output, for a video file or network address, for a file already cached at that
  // rate (its recency unchanged) or being decoded at it. A failed decode logs
  // "[AudioEngine] Preload error <path>: <error>" and stores nothing.
  void preload(const std::string& file_path, int rate = 0);
  // The samples cached at `rate`, made the most recently used; null when absent (a
  // file still decoding is absent: this never waits). Rate 0 finds only the file
  // decoded at its own rate; a positive rate also finds it there when that rate is
  // the one asked.
  DecodedAudioPtr _get_cached(const std::string& file_path, int rate = 0);
  // Forgets the file's entries, at every rate.
  void evict(const std::string& file_path);

  std::size_t cache_bytes() const;
  std::size_t max_bytes() const { return max_bytes_; }
  // Cached paths (once per rate), least recently used first.
  std::vector<std::string> paths() const;
  bool is_loading(const std::string& file_path, int rate = 0) const;
  // Waits until no decode is under way or waiting.
  void wait_idle();

 private:
  using Key = std::pair<std::string, int>;  // path, rate asked (0: the file's own)

  struct Entry {
    Key key;
    DecodedAudioPtr audio;
  };

  // With cache_mutex_ held: the entry that answers (path, rate), or end.
  std::list<Entry>::iterator find_locked(const std::string& file_path, int rate);
  void _load(const Key& key);
  // With cache_mutex_ held: removes the least recently used entries while over
  // budget, always keeping the newest.
  void _evict_lru_locked();
  // A pool thread: decodes queued files until none is left.
  void run_loader();

  const bool audio_available_;
  const std::size_t max_bytes_;
  Reader reader_;

  mutable std::mutex cache_mutex_;  // `_cache_lock`
  std::list<Entry> cache_;          // least recently used first
  std::size_t cache_bytes_ = 0;

  mutable std::mutex loading_mutex_;  // `_loading_lock`; guards the three below
  std::set<Key> loading_;             // queued or decoding
  std::deque<Key> queue_;             // waiting for a pool thread
  int loaders_running_ = 0;
  const int max_loaders_;

  std::mutex idle_mutex_;
  std::condition_variable idle_;
  std::atomic<bool> cancel_{false};
  ThreadGroup loaders_{std::string(AUDIO_LOG_PREFIX), 0, "tvx-decode"};  // last: joined first, while the rest still stands
};

}  // namespace tvx
