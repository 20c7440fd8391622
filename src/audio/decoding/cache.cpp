/*
 * Whole decodes arrive by two routes: preload queues a key for the run_loader threads, which hand
 * it to _load, while load_now decodes on the calling thread. Both first claim the key in
 * `loading_`, so one key is decoded by one thread at a time, and both signal `idle_` after giving
 * the claim back. Long files get a pager from open_pager instead. Entries move to the end of
 * `cache_` when used and eviction takes them from the front; `pagers_` holds weak references, so a
 * pager evicted while a voice plays it can be found again.
 */
#include "audio/decoding/cache.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "core/credential_mask.h"
#include "core/logging.h"

namespace tvx {
namespace {

int pool_size(int asked) {
  if (asked > 0) return asked;
  const unsigned hardware = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound: 0 gives 1
  // thread, 16 gives 4.
  return static_cast<int>(std::clamp(hardware, 1u, 4u));
}

}  // namespace

DecodedAudioCache::DecodedAudioCache() : DecodedAudioCache(Options{}) {}

// A head length that is NaN, infinite, zero or negative falls back to HEAD_SECONDS, since the
// long-file tests compare against twice the head. `max_decodes` sizes the loaders and the page
// decoders separately.
DecodedAudioCache::DecodedAudioCache(Options options)
    : audio_available_(options.audio_available),
      max_bytes_(options.max_bytes),
      head_seconds_(std::isfinite(options.head_seconds) && options.head_seconds > 0.0 ? options.head_seconds
                                                                                      : HEAD_SECONDS),
      page_files_(options.page_files.value_or(!options.reader)),
      reader_(options.reader ? std::move(options.reader) : Reader(_read_audio_data)),
      max_loaders_(pool_size(options.max_decodes)),
      decoders_(pool_size(options.max_decodes)) {}

DecodedAudioCache::~DecodedAudioCache() {
  // Set before the join: it is the flag given to the reader, and run_loader takes no further key
  // once it is set.
  cancel_.store(true);
  decoders_.close(0.5);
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
    // Skipped at rate 0: pagers are filed under their real rate, unknown until the file is opened.
    // open_pager then finds an existing one.
    if (rate > 0 && find_pager_locked(file_path, rate)) return;
  }
  Key key{file_path, rate};
  bool start = false;
  {
    std::lock_guard lock(loading_mutex_);
    // The insertion is the claim: a key already queued or decoding stops here.
    if (!loading_.insert(key).second) return;
    queue_.push_back(std::move(key));
    // Counted under the lock, before the thread starts, so that concurrent calls cannot exceed the
    // limit. With 4 loaders and 10 keys, 6 wait in the queue for a loader to come free.
    if (loaders_running_ < max_loaders_) {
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
        // Lowered under the same lock as the empty test: a preload queuing a key just afterwards
        // sees the lower count and starts a thread, so the key is not left waiting for this one.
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
    if (FilePagerPtr pager = paged(file_path) ? open_pager(file_path, rate) : nullptr) {
      // A long file: its head only, decoded by the page decoders.
      pager->pin(0, head_frames(pager->sample_rate()));
      // open_pager does not add an already open pager again, so the decoders are woken for the
      // head pinned just above.
      decoders_.wake();
    } else if (streamed_length(file_path)) {
      // Streamed by each GO: nothing to hold ahead.
    } else {
      DecodedAudioPtr audio = reader_(file_path, &cancel_, rate);
      if (!audio) throw AudioDecodeError("aucune donnée décodée");
      if (!cancel_.load()) store(key, std::move(audio));
    }
  } catch (const std::exception& e) {
    // After a cancel, an error is the expected way for a decode to stop and is not logged.
    if (!cancel_.load()) spdlog::info("{}Preload error {}: {}", AUDIO_LOG_PREFIX, address_for_log(file_path), e.what());
  } catch (...) {
    if (!cancel_.load()) {
      spdlog::info("{}Preload error {}: erreur inconnue", AUDIO_LOG_PREFIX, address_for_log(file_path));
    }
  }
  {
    // Reached after success and failure alike, and after store(): a waiter in load_now that sees
    // the claim gone can find the audio in the cache.
    std::lock_guard lock(loading_mutex_);
    loading_.erase(key);
  }
  // Taken only once the loading lock is released, because waiters lock `idle_mutex_` first and
  // `loading_mutex_` inside it. Holding it here keeps the signal from falling between a waiter's
  // test and its sleep.
  std::lock_guard lock(idle_mutex_);
  idle_.notify_all();
}

void DecodedAudioCache::store(const Key& key, DecodedAudioPtr audio) {
  std::lock_guard lock(cache_mutex_);
  auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.key == key && e.audio; });
  if (it != cache_.end()) {
    cache_bytes_ -= it->audio->byte_size();
    cache_.erase(it);
  }
  // Must come before the move on the next line, which empties `audio`.
  cache_bytes_ += audio->byte_size();
  cache_.push_back({key, std::move(audio), nullptr});
  _evict_lru_locked();
}

std::size_t DecodedAudioCache::bytes_locked() const {
  // Only whole decodes have a running total; a pager's size changes as its pages come and go, so
  // it is asked each time.
  std::size_t bytes = cache_bytes_;
  for (const Entry& e : cache_) {
    if (e.pager) bytes += e.bytes();
  }
  return bytes;
}

void DecodedAudioCache::_evict_lru_locked() {
  std::size_t bytes = bytes_locked();
  // With a budget of 100 and entries of 60, 30 and 50, the total of 140 drops to 80 once the first
  // goes, and the loop ends.
  while (bytes > max_bytes_ && cache_.size() > 1) {
    const Entry& oldest = cache_.front();
    bytes -= oldest.bytes();
    if (oldest.audio) cache_bytes_ -= oldest.audio->byte_size();
    // A pager still played goes on for its voices, outside the budget; its heads go with it.
    cache_.pop_front();
  }
}

std::size_t DecodedAudioCache::head_frames(int rate) const {
  // Rounded up to a whole frame: 1.5 s at 11025 Hz is 16537.5, so 16538. A rate below 1 counts as
  // 1.
  return static_cast<std::size_t>(std::ceil(head_seconds_ * std::max(rate, 1)));
}

std::optional<double> DecodedAudioCache::streamed_length(const std::string& file_path) const {
  if (!page_files_ || !is_ffmpeg_audio_file(file_path)) return std::nullopt;
  double seconds = 0.0;
  try {
    seconds = announced_audio_seconds(file_path);
  } catch (const AudioDecodeError&) {
    return std::nullopt;  // the whole decode says why
  }
  // An unknown length is announced as 0 and so ends here, as a short file does. With a 2 s head, 4
  // s is decoded whole and 4.1 s is streamed.
  if (seconds <= 2.0 * head_seconds_) return std::nullopt;
  return seconds;
}

FilePagerPtr DecodedAudioCache::find_pager_locked(const std::string& file_path, int rate) {
  auto found = pagers_.find(Key{file_path, rate});
  if (found == pagers_.end()) return nullptr;
  FilePagerPtr pager = found->second.lock();
  // An expired or failed pager is forgotten, which lets open_pager build a new one.
  if (!pager || pager->failed()) {
    pagers_.erase(found);
    return nullptr;
  }
  auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.pager == pager; });
  if (it != cache_.end()) {
    cache_.splice(cache_.end(), cache_, it);
  } else {
    // Back in the cache: a voice kept it alive since it was evicted.
    cache_.push_back({Key{file_path, rate}, nullptr, pager});
    _evict_lru_locked();
  }
  return pager;
}

FilePagerPtr DecodedAudioCache::find_pager(const std::string& file_path, int rate) {
  if (rate <= 0 || !paged(file_path)) return nullptr;
  std::lock_guard lock(cache_mutex_);
  return find_pager_locked(file_path, rate);
}

FilePagerPtr DecodedAudioCache::open_pager(const std::string& file_path, int rate, double head_from) {
  if (!paged(file_path) || rate < 0) return nullptr;
  if (rate > 0) {
    if (FilePagerPtr pager = find_pager(file_path, rate)) return pager;
  }
  // The header is read outside the lock; a pager another thread opened meanwhile wins.
  auto pager = std::make_shared<FilePager>(file_path, rate, head_frames(rate > 0 ? rate : 48000));
  const std::size_t head = head_frames(pager->sample_rate());
  // Too short to page: null tells the caller to decode it whole.
  if (pager->frames() <= 2 * head) return nullptr;
  const double from = std::isfinite(head_from) && head_from > 0.0 ? std::trunc(head_from * pager->sample_rate()) : 0.0;
  // Bounded to the file's length while still a double, because converting an out-of-range double
  // to an integer is undefined.
  pager->pin(static_cast<std::size_t>(std::min(from, static_cast<double>(pager->frames()))), head);
  {
    std::lock_guard lock(cache_mutex_);
    if (FilePagerPtr other = find_pager_locked(file_path, pager->sample_rate())) return other;
    pagers_[Key{file_path, pager->sample_rate()}] = pager;
    cache_.push_back({Key{file_path, pager->sample_rate()}, nullptr, pager});
    _evict_lru_locked();
  }
  // Only the pager that was registered gets here; one that lost to another thread's was dropped
  // above without reaching the decoders.
  decoders_.add(pager);
  return pager;
}

DecodedAudioPtr DecodedAudioCache::load_now(const std::string& file_path, int rate, const std::atomic<bool>* cancel) {
  const Key key{file_path, rate};
  for (;;) {
    if (DecodedAudioPtr audio = _get_cached(file_path, rate)) return audio;
    {
      std::lock_guard lock(loading_mutex_);
      if (loading_.insert(key).second) break;
    }
    // Decoded by a preload or another GO: waited for, then taken from the cache.
    std::unique_lock lock(idle_mutex_);
    // The timeout lets `cancel` be checked every 20 ms even without a signal. If the other decode
    // failed, the next turn finds no audio and claims the key itself.
    idle_.wait_for(lock, std::chrono::milliseconds(20), [&] {
      std::lock_guard loading(loading_mutex_);
      return loading_.count(key) == 0;
    });
    if (cancel && cancel->load()) throw AudioDecodeError("lecture annulée");
  }
  // Gives the claim back on return and on exception alike; otherwise later calls for this key
  // would wait on it.
  struct Done {
    DecodedAudioCache& cache;
    const Key& key;
    ~Done() {
      {
        std::lock_guard lock(cache.loading_mutex_);
        cache.loading_.erase(key);
      }
      std::lock_guard lock(cache.idle_mutex_);
      cache.idle_.notify_all();
    }
  } done{*this, key};
  // A preload may have stored it and let its claim go between the look above and ours.
  if (DecodedAudioPtr audio = _get_cached(file_path, rate)) return audio;
  DecodedAudioPtr audio = reader_(file_path, cancel, rate);
  if (!audio) throw AudioDecodeError("aucune donnée décodée");
  store(key, audio);
  return audio;
}

std::list<DecodedAudioCache::Entry>::iterator DecodedAudioCache::find_locked(const std::string& file_path, int rate) {
  // The exact entry first; a file decoded at its own rate also answers for that rate.
  auto it = std::find_if(cache_.begin(), cache_.end(),
                         [&](const Entry& e) { return e.audio && e.key.first == file_path && e.key.second == rate; });
  // Rate 0 has no second choice. For a positive rate, a file stored under 0 whose own rate is
  // 48000 answers a request for 48000, not one for 44100.
  if (it != cache_.end() || rate == 0) return it;
  return std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) {
    return e.audio && e.key.first == file_path && e.key.second == 0 && e.audio->sample_rate() == rate;
  });
}

DecodedAudioPtr DecodedAudioCache::_get_cached(const std::string& file_path, int rate) {
  std::lock_guard lock(cache_mutex_);
  auto it = find_locked(file_path, rate);
  if (it == cache_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the entry is now the last one, read just
  // below.
  cache_.splice(cache_.end(), cache_, it);
  return cache_.back().audio;
}

void DecodedAudioCache::evict(const std::string& file_path) {
  std::lock_guard lock(cache_mutex_);
  // Covers pagers no longer in `cache_` too: left here, one still held by a voice would be handed
  // out again for this path.
  std::erase_if(pagers_, [&](const auto& entry) { return entry.first.first == file_path; });
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->key.first == file_path) {
      if (it->audio) cache_bytes_ -= it->audio->byte_size();
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t DecodedAudioCache::cache_bytes() const {
  std::lock_guard lock(cache_mutex_);
  return bytes_locked();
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
  // Called once the loading lock of the wait's test is released, so the cache and loading locks
  // are not held together.
  auto heads_ready = [&] {
    std::lock_guard lock(cache_mutex_);
    return std::all_of(cache_.begin(), cache_.end(), [](const Entry& e) { return !e.pager || e.pager->pins_ready(); });
  };
  std::unique_lock lock(idle_mutex_);
  // The page decoders do not signal here: their heads are looked at every few milliseconds.
  while (!idle_.wait_for(lock, std::chrono::milliseconds(5), [&] {
    std::lock_guard loading(loading_mutex_);
    return loading_.empty();
  }) || !heads_ready()) {
  }
}

}  // namespace tvx
