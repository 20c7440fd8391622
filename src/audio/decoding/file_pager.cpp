#include "audio/decoding/file_pager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sndfile.h>

#include "audio/decoding/regular_file.h"

#include "audio/decoding/decode.h"
#include "audio/decoding/sndfile_read.h"
#include "audio/decoding/ffmpeg.h"
#include "audio/backends/setup.h"
#include "core/logging.h"
#include "core/owned_thread.h"

namespace tvx {
namespace {

constexpr const char* DAMAGED = "fichier tronqué ou endommagé";
// Source frames decoded before a jump's target in a converted file, so that the
// converter's filter has settled when the target frame comes out.
constexpr sf_count_t PREROLL = 512;
constexpr std::size_t SOURCE_CHUNK = 4096;

}  // namespace

struct FilePager::Source {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  bool converting = false;
  ffmpeg::Swr swr;
  std::size_t out_pos = 0;     // output frame the next produced frame is
  sf_count_t source_pos = 0;   // source frame the next read returns
  bool flushed = false;        // the converter's tail was taken
  std::vector<float> chunk;    // source frames read
  std::vector<float> pending;  // converted frames not yet taken
  std::size_t pending_at = 0;  // first frame of `pending` not taken
  std::vector<int> order;      // the file's columns in the patch's order (empty: as they are)

  ~Source() {
    if (file) sf_close(file);
  }

  void reset_converter(int out_rate) {
    swr = sndfile_converter(info, out_rate);
    pending.clear();
    pending_at = 0;
    flushed = false;
  }
};

bool FilePager::pageable(const std::string& path) { return !decodes_with_ffmpeg(path) && !is_video_file(path); }

FilePager::FilePager(std::string path, int rate, std::size_t ahead)
    : path_(std::move(path)), ahead_(std::max<std::size_t>(ahead, PAGE_FRAMES)) {
  auto source = std::make_unique<Source>();
  std::string error;
  source->file = open_sound_file(path_, source->info, error);
  if (!source->file) throw AudioDecodeError(error);
  const SF_INFO& info = source->info;
  if (info.channels < 1) throw AudioDecodeError("fichier son sans canal");
  if (info.samplerate < 1) throw AudioDecodeError("fréquence d'échantillonnage invalide");
  if (info.frames <= 0) throw AudioDecodeError("Flux audio vide");
  channels_ = info.channels;
  source->order = sndfile_patch_order(source->file, info);
  rate_ = rate > 0 ? rate : info.samplerate;
  source->converting = rate_ != info.samplerate;
  // A conversion's length is the whole decode's within a frame: length × target / source.
  const double frames = source->converting ? std::round(static_cast<double>(info.frames) * rate_ / info.samplerate)
                                           : static_cast<double>(info.frames);
  if (!(frames >= 1.0) || frames > static_cast<double>(std::numeric_limits<std::size_t>::max() / 2)) {
    throw AudioDecodeError("durée annoncée invalide");
  }
  frames_ = static_cast<std::size_t>(frames);
  if (source->converting) source->reset_converter(rate_);
  source->chunk.resize(SOURCE_CHUNK * static_cast<std::size_t>(channels_));
  source_ = std::move(source);
  pages_ = std::make_unique<std::atomic<float*>[]>(page_count());
  for (std::size_t p = 0; p < page_count(); ++p) pages_[p].store(nullptr);
}

FilePager::~FilePager() {
  // No cursor is left (each voice detaches before it goes): nothing reads the pages.
  for (std::size_t p = 0; p < page_count(); ++p) std::free(pages_[p].load());
  for (const auto& held : retired_) std::free(held.second);
}

void FilePager::pin(std::size_t first, std::size_t frames) {
  if (frames == 0 || first >= frames_) return;
  const std::size_t a = first / PAGE_FRAMES;
  const std::size_t b = (std::min(frames_, first + frames) - 1) / PAGE_FRAMES + 1;
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [pa, pb] : pins_) {
      if (pa <= a && b <= pb) return;
    }
    pins_.emplace_back(a, b);
    wake = wake_;
  }
  if (wake) wake();
}

bool FilePager::active() const {
  if (failed()) return false;
  {
    std::lock_guard lock(mutex_);
    if (!cursors_.empty() || left_behind_) return true;
  }
  return !pins_ready();
}

void FilePager::on_demand(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

std::size_t FilePager::pinned_bytes() const {
  std::lock_guard lock(mutex_);
  std::vector<char> pinned(page_count(), 0);
  for (const auto& [a, b] : pins_) std::fill(pinned.begin() + static_cast<std::ptrdiff_t>(a), pinned.begin() + static_cast<std::ptrdiff_t>(b), 1);
  return static_cast<std::size_t>(std::count(pinned.begin(), pinned.end(), 1)) * page_bytes();
}

bool FilePager::pins_ready() const {
  if (failed()) return true;
  std::lock_guard lock(mutex_);
  for (const auto& [a, b] : pins_) {
    for (std::size_t p = a; p < b; ++p) {
      if (!pages_[p].load()) return false;
    }
  }
  return true;
}

bool FilePager::has(std::size_t frame) const noexcept {
  return frame < frames_ && pages_[frame / PAGE_FRAMES].load() != nullptr;
}

bool FilePager::wait_for_page(std::size_t frame, double seconds) {
  std::unique_lock lock(mutex_);
  decoded_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return failed() || has(frame); });
  return !failed() && has(frame);
}

void FilePager::attach(PageCursor* cursor) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    cursors_.push_back(cursor);
    wake = wake_;
  }
  if (wake) wake();
}

void FilePager::detach(PageCursor* cursor) {
  {
    std::lock_guard lock(mutex_);
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
    left_behind_ = true;
  }
}

bool FilePager::gather(PageCursor& cursor, std::size_t from, std::size_t count, float* out) const noexcept {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  bool complete = !failed_.load(std::memory_order_relaxed);
  while (count > 0) {
    const std::size_t page = from / PAGE_FRAMES;
    const std::size_t at = from % PAGE_FRAMES;
    const std::size_t n = std::min(count, PAGE_FRAMES - at);
    const float* data = nullptr;
    if (page < page_count()) {
      // Named before it is loaded: a decoder that frees it after this load sees the name.
      cursor.reading.store(static_cast<std::ptrdiff_t>(page));
      data = pages_[page].load();
    }
    if (data) {
      std::memcpy(out, data + at * ch, n * ch * sizeof(float));
    } else {
      std::memset(out, 0, n * ch * sizeof(float));
      complete = false;
    }
    out += n * ch;
    from += n;
    count -= n;
  }
  cursor.reading.store(-1);
  return complete;
}

void FilePager::wants_locked(std::vector<char>& wanted, Need& need, bool& any) const {
  const std::size_t pages = page_count();
  wanted.assign(pages, 0);
  need = Need{0, std::numeric_limits<std::size_t>::max()};
  any = false;
  auto consider = [&](std::size_t page, std::size_t slack) {
    wanted[page] = 1;
    if (!pages_[page].load() && slack < need.slack) {
      need = Need{page, slack};
      any = true;
    }
  };
  // A head being kept comes after what the voices will read within their window: a
  // show's preloads never starve a cue that plays.
  for (const auto& [a, b] : pins_) {
    for (std::size_t p = a; p < b; ++p) consider(p, ahead_ + (p - a) * PAGE_FRAMES);
  }
  for (const PageCursor* c : cursors_) {
    const std::size_t end = std::min(c->end, frames_);
    if (c->first >= end) continue;
    const std::size_t pos = std::clamp(c->pos.load(), c->first, end - 1);
    // The page just behind stays: a block may still read across its end.
    if (pos / PAGE_FRAMES > 0) wanted[pos / PAGE_FRAMES - 1] = 1;
    const std::size_t last = std::min(end, pos + ahead_);
    for (std::size_t f = pos - pos % PAGE_FRAMES; f < last; f += PAGE_FRAMES) {
      consider(f / PAGE_FRAMES, f > pos ? f - pos : 0);
    }
    if (c->loop && pos + ahead_ > end) {
      // The next pass's start, read right after this pass's end.
      const std::size_t wrap = std::min(end, c->first + (pos + ahead_ - end));
      for (std::size_t f = c->first - c->first % PAGE_FRAMES; f < wrap; f += PAGE_FRAMES) {
        consider(f / PAGE_FRAMES, (end - pos) + (f > c->first ? f - c->first : 0));
      }
    }
  }
}

void FilePager::free_unwanted(const std::vector<char>& wanted) {
  std::lock_guard lock(mutex_);  // cursors_ stay while their `reading` is looked at
  auto copying = [&](std::size_t page) {
    for (const PageCursor* c : cursors_) {
      if (c->reading.load() == static_cast<std::ptrdiff_t>(page)) return true;
    }
    return false;
  };
  // A page taken out while a cursor copied it goes once that cursor has moved on: a
  // later read of its index loads the empty slot, never the old page.
  std::erase_if(retired_, [&](const std::pair<std::size_t, float*>& held) {
    if (copying(held.first)) return false;
    std::free(held.second);
    return true;
  });
  for (std::size_t p = 0; p < wanted.size(); ++p) {
    if (wanted[p] || !pages_[p].load()) continue;
    float* page = pages_[p].exchange(nullptr);
    resident_.fetch_sub(1);
    if (copying(p)) {
      retired_.emplace_back(p, page);
    } else {
      std::free(page);
    }
  }
  left_behind_ = !retired_.empty();
}

void FilePager::fail(const std::string& why) {
  // The line is written before anyone can see the failure: a cue ended in error has
  // its reason in the log already. A second failer waits for the first one's line.
  std::call_once(fail_logged_, [&] { spdlog::warn("{}Read error {}: {}", AUDIO_LOG_PREFIX, path_, why); });
  failed_.store(true);
  std::lock_guard lock(mutex_);
  decoded_.notify_all();
}

bool FilePager::decode_page(std::size_t page) {
  Source& s = *source_;
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const std::size_t start = page * PAGE_FRAMES;
  const std::size_t count = std::min(PAGE_FRAMES, frames_ - start);
  try {
    std::size_t skip = 0;
    if (s.out_pos != start) {
      sf_count_t at = static_cast<sf_count_t>(start);
      if (s.converting) {
        const double src = std::floor(static_cast<double>(start) * s.info.samplerate / rate_);
        at = std::max<sf_count_t>(0, static_cast<sf_count_t>(src) - PREROLL);
        s.reset_converter(rate_);
        s.out_pos = static_cast<std::size_t>(std::llround(static_cast<double>(at) * rate_ / s.info.samplerate));
        skip = start > s.out_pos ? start - s.out_pos : 0;
      } else {
        s.out_pos = start;
      }
      if (sf_seek(s.file, at, SEEK_SET) != at) throw AudioDecodeError(DAMAGED);
      s.source_pos = at;
    }
    float* data = static_cast<float*>(std::calloc(PAGE_FRAMES * ch, sizeof(float)));
    if (!data) throw AudioDecodeError("mémoire insuffisante pour le son décodé");
    std::unique_ptr<float, void (*)(void*)> guard(data, std::free);
    std::size_t made = 0;
    if (!s.converting) {
      const sf_count_t got = sf_readf_float(s.file, data, static_cast<sf_count_t>(count));
      if (got != static_cast<sf_count_t>(count)) throw AudioDecodeError(sf_error(s.file) ? sf_strerror(s.file) : DAMAGED);
      s.source_pos += got;
      made = count;
    } else {
      while (made < count) {
        if (s.pending_at < s.pending.size() / ch) {
          const std::size_t avail = s.pending.size() / ch - s.pending_at;
          const std::size_t dropped = std::min(skip, avail);
          s.pending_at += dropped;
          skip -= dropped;
          const std::size_t n = std::min(count - made, avail - dropped);
          std::memcpy(data + made * ch, s.pending.data() + s.pending_at * ch, n * ch * sizeof(float));
          s.pending_at += n;
          made += n;
          s.out_pos += dropped;
          continue;
        }
        s.pending.clear();
        s.pending_at = 0;
        if (s.flushed) break;  // the sound is over: the last frames stay silent
        const sf_count_t got = sf_readf_float(s.file, s.chunk.data(), static_cast<sf_count_t>(SOURCE_CHUNK));
        if (got < 0) throw AudioDecodeError(sf_strerror(s.file));
        if (got == 0 && s.source_pos < s.info.frames) {
          throw AudioDecodeError(sf_error(s.file) ? sf_strerror(s.file) : DAMAGED);
        }
        s.source_pos += got;
        const int room = swr_get_out_samples(s.swr.get(), static_cast<int>(got));
        if (room < 0) throw AudioDecodeError(ffmpeg::error_text(room));
        s.pending.resize(static_cast<std::size_t>(std::max(room, 1)) * ch);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(s.pending.data())};
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(s.chunk.data())};
        const int conv = swr_convert(s.swr.get(), out, std::max(room, 1), got > 0 ? in : nullptr, static_cast<int>(got));
        if (conv < 0) throw AudioDecodeError(ffmpeg::error_text(conv));
        s.pending.resize(static_cast<std::size_t>(conv) * ch);
        if (got == 0 && conv == 0) s.flushed = true;
      }
    }
    s.out_pos += count;  // the page's frames, whether the sound's tail filled them or not
    reorder_frames(data, made, s.order);
    float* expected = nullptr;
    if (pages_[page].compare_exchange_strong(expected, data)) {
      guard.release();
      resident_.fetch_add(1);
    }
  } catch (const std::exception& e) {
    s.out_pos = std::numeric_limits<std::size_t>::max();  // the next page seeks
    fail(e.what());
    return false;
  }
  std::lock_guard lock(mutex_);
  decoded_.notify_all();
  return true;
}

std::size_t FilePager::work(const std::atomic<bool>& cancel) {
  std::unique_lock busy(decode_mutex_, std::try_to_lock);
  if (!busy.owns_lock() || failed()) return std::numeric_limits<std::size_t>::max();
  std::vector<char> wanted;
  Need need;
  const bool any = sweep(wanted, need);
  if (!any) return std::numeric_limits<std::size_t>::max();
  // A few pages in a row: reading on is cheaper than seeking back here later.
  for (std::size_t p = need.page, n = 0; p < wanted.size() && n < 4 && wanted[p] && !cancel.load(); ++p, ++n) {
    if (pages_[p].load()) break;
    if (!decode_page(p)) break;
  }
  return need.slack;
}

bool FilePager::sweep(std::vector<char>& wanted, Need& need) {
  bool any = false;
  {
    std::lock_guard lock(mutex_);
    wants_locked(wanted, need, any);
  }
  free_unwanted(wanted);
  return any;
}

void FilePager::trim() {
  std::unique_lock busy(decode_mutex_);
  std::vector<char> wanted;
  Need need;
  sweep(wanted, need);
}

// ------------------------------------------------------------------ PageDecoders

struct PageDecoders::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::weak_ptr<FilePager>> pagers;
  std::atomic<bool> cancel{false};
  bool woken = false;
  int threads = 1;
  bool started = false;
  ThreadGroup group{std::string(AUDIO_LOG_PREFIX), 0, "tvx-page-decode"};
};

PageDecoders::PageDecoders(int threads) : shared_(std::make_shared<Shared>()) {
  shared_->threads = std::max(1, threads);
}

PageDecoders::~PageDecoders() { close(0.5); }

void PageDecoders::add(const FilePagerPtr& pager) {
  bool start = false;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->cancel.load()) return;
    std::weak_ptr<Shared> weak = shared_;
    pager->on_demand([weak] {
      if (auto shared = weak.lock()) {
        {
          std::lock_guard guard(shared->mutex);
          shared->woken = true;
        }
        shared->wake.notify_all();
      }
    });
    shared_->pagers.push_back(pager);
    shared_->woken = true;
    start = !shared_->started;
    shared_->started = true;
  }
  shared_->wake.notify_all();
  if (start) {
    // Each thread holds the shared state, so the pool may go before them.
    for (int i = 0; i < shared_->threads; ++i) {
      shared_->group.start("page-decoder", [shared = shared_, i](std::stop_token) { run(shared, i); });
    }
  }
}

void PageDecoders::wake() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->woken = true;
  }
  shared_->wake.notify_all();
}

void PageDecoders::close(double bound_s) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->cancel.store(true);
    shared_->pagers.clear();
  }
  shared_->wake.notify_all();
  shared_->group.stop_and_join(bound_s);
}

void PageDecoders::run(std::shared_ptr<Shared> shared, int index) {
  using namespace std::chrono_literals;
  std::size_t next = static_cast<std::size_t>(index);
  while (!shared->cancel.load()) {
    std::vector<FilePagerPtr> pagers;
    {
      std::lock_guard lock(shared->mutex);
      std::erase_if(shared->pagers, [](const std::weak_ptr<FilePager>& w) { return w.expired(); });
      for (const auto& w : shared->pagers) {
        if (auto p = w.lock()) pagers.push_back(std::move(p));
      }
      shared->woken = false;
    }
    // The most urgent page of every pager in turn, from a different pager each time so
    // that none waits behind another; pagers nobody reads are left alone.
    std::size_t slack = std::numeric_limits<std::size_t>::max();
    bool active = false;
    for (std::size_t k = 0; k < pagers.size() && !shared->cancel.load(); ++k) {
      FilePager& pager = *pagers[(next + k) % pagers.size()];
      if (!pager.active()) continue;
      active = true;
      slack = std::min(slack, pager.work(shared->cancel));
    }
    ++next;
    const bool busy = slack != std::numeric_limits<std::size_t>::max();
    pagers.clear();  // a pager nobody else holds goes here, never on an audio thread
    std::unique_lock lock(shared->mutex);
    if (busy) {
      // More to do: the other decoders help.
      shared->woken = true;
      lock.unlock();
      shared->wake.notify_all();
      continue;
    }
    // Voices move on between wakes: one decoder looks again every few milliseconds
    // while any voice reads (a page is 170 ms of sound, a window 2 s), the others less
    // often, in case that one is held up by a slow file.
    if (active) {
      shared->wake.wait_for(lock, index == 0 ? 20ms : 100ms, [&] { return shared->woken || shared->cancel.load(); });
    } else {
      shared->wake.wait(lock, [&] { return shared->woken || shared->cancel.load(); });
    }
  }
}

}  // namespace tvx
