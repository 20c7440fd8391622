// The decoded-audio cache of one audio engine: files decoded ahead of GO on
// background threads and kept in memory in least-recently-used order, within a
// budget of sample bytes (a single larger file stays alone). An entry is one file at
// one rate: its own (rate 0) or a device's it was converted to. A long file (read by
// libsndfile, longer than twice the head) is not decoded whole: its entry is a
// FilePager that keeps the heads decoded and streams the rest to the voices through
// the cache's page decoders; its bytes are the pages it holds now. One pager serves a
// file at a rate for every cue while any of them holds it, in the cache or not. A long
// ".aac", ".m4a" or ".wma" file has no entry at all: its cues stream it while they
// play (its frames are found by time, not by index, so it is not paged).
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
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/decoding/decode.h"
#include "audio/decoding/file_pager.h"
#include "audio/backends/setup.h"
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
    double head_seconds = HEAD_SECONDS;
    // Long files are paged; off by default with a reader of one's own (it gives whole
    // decodes only).
    std::optional<bool> page_files{};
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

  // The whole decode at `rate` (> 0), decoded on the caller's thread when absent and
  // kept in the cache; a decode of it already under way is waited for, never doubled.
  // Throws what the reader throws (`cancel` set: stopped).
  DecodedAudioPtr load_now(const std::string& file_path, int rate, const std::atomic<bool>* cancel);
  // The pager of a long file at `rate` (> 0), made the most recently used; null when
  // none is open (never reads the file).
  FilePagerPtr find_pager(const std::string& file_path, int rate);
  // The same, opening the file's header when none is open, with the head from
  // `head_from` seconds kept; null for a file decoded whole (short, or not paged).
  // Throws AudioDecodeError when the header is unreadable.
  FilePagerPtr open_pager(const std::string& file_path, int rate, double head_from = 0.0);
  // Frames of head a paged file keeps from each cue's start, at `rate`.
  std::size_t head_frames(int rate) const;
  // The announced length in seconds of a long file FFmpeg reads for its sound alone
  // (longer than twice the head, as a paged file): a GO streams it while it plays and
  // it is never decoded whole nor cached. None for any other file, or when files are
  // not paged. Any thread but the GUI's: it reads the file's header.
  std::optional<double> streamed_length(const std::string& file_path) const;
  // Stops the page decoders within `bound_s` seconds (the engine closes).
  void close_decoders(double bound_s) { decoders_.close(bound_s); }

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
    DecodedAudioPtr audio;  // or
    FilePagerPtr pager;
    // A pager counts its heads before they are decoded: the budget holds once they are.
    std::size_t bytes() const {
      return audio ? audio->byte_size() : std::max(pager->resident_bytes(), pager->pinned_bytes());
    }
  };

  // With cache_mutex_ held: the entry that answers (path, rate), or end.
  std::list<Entry>::iterator find_locked(const std::string& file_path, int rate);
  void _load(const Key& key);
  // With cache_mutex_ held: removes the least recently used entries while over
  // budget, always keeping the newest.
  void _evict_lru_locked();
  std::size_t bytes_locked() const;
  // With cache_mutex_ held: the live pager of (path, rate), made the most recent.
  FilePagerPtr find_pager_locked(const std::string& file_path, int rate);
  bool paged(const std::string& file_path) const { return page_files_ && FilePager::pageable(file_path); }
  // Stores a whole decode (replacing one of the same key).
  void store(const Key& key, DecodedAudioPtr audio);
  // A pool thread: decodes queued files until none is left.
  void run_loader();

  const bool audio_available_;
  const std::size_t max_bytes_;
  const double head_seconds_;
  const bool page_files_;  // before reader_, which takes the reader given
  Reader reader_;

  mutable std::mutex cache_mutex_;  // `_cache_lock`
  std::list<Entry> cache_;          // least recently used first
  std::size_t cache_bytes_ = 0;     // of the whole decodes
  std::map<Key, std::weak_ptr<FilePager>> pagers_;  // every pager alive, by (path, its rate)

  mutable std::mutex loading_mutex_;  // `_loading_lock`; guards the three below
  std::set<Key> loading_;             // queued or decoding
  std::deque<Key> queue_;             // waiting for a pool thread
  int loaders_running_ = 0;
  const int max_loaders_;

  std::mutex idle_mutex_;
  std::condition_variable idle_;
  std::atomic<bool> cancel_{false};
  PageDecoders decoders_;
  ThreadGroup loaders_{std::string(AUDIO_LOG_PREFIX), 0, "tvx-decode"};  // last: joined first, while the rest still stands
};

}  // namespace tvx
