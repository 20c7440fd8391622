// Long files played without being held whole in memory: a FilePager is one file at
// one rate cut into fixed pages of decoded frames. The heads it is asked to keep (the
// first seconds of each cue's span) stay decoded while it lives; every other page is
// decoded only ahead of the voices reading it and freed once they have passed it. A
// few decoder threads (PageDecoders) serve every pager of an engine, the most urgent
// page first, so a file shared by several cues is decoded once and memory stays
// bounded by the heads and each voice's window ahead.
//
// Threads: control threads open pagers, pin heads and attach cursors; a voice's audio
// thread reads pages through its cursor without waiting, allocating, locking or
// freeing (a page it is reading is never freed: its cursor names it while it copies);
// decoder threads decode and free pages.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tvx {

// Where one voice reads a pager: the span it plays and the frame it reads next.
struct PageCursor {
  std::size_t first = 0;  // the span's first frame
  std::size_t end = 0;    // one past its last
  bool loop = false;      // a pass ends by returning to `first`
  std::atomic<std::size_t> pos{0};               // audio thread: the next frame read
  std::atomic<std::ptrdiff_t> reading{-1};       // audio thread: the page being copied, or -1
};

class FilePager {
 public:
  static constexpr std::size_t PAGE_FRAMES = 8192;

  // Opens the file's header (libsndfile formats only): throws AudioDecodeError when
  // it cannot be read. `rate` 0 keeps the file's own; `ahead` is the window, in
  // frames, each cursor keeps decoded in front of it.
  FilePager(std::string path, int rate, std::size_t ahead);
  ~FilePager();
  FilePager(const FilePager&) = delete;
  FilePager& operator=(const FilePager&) = delete;

  // Whether libsndfile reads the file (the formats a pager decodes).
  static bool pageable(const std::string& path);

  const std::string& path() const { return path_; }
  std::size_t frames() const { return frames_; }
  int channels() const { return channels_; }
  int sample_rate() const { return rate_; }
  // Bytes of the pages decoded now.
  std::size_t resident_bytes() const { return resident_.load() * page_bytes(); }
  // Bytes of the pinned pages, decoded or not.
  std::size_t pinned_bytes() const;
  // A decode failed (file damaged, truncated, unreadable): nothing more is decoded.
  bool failed() const noexcept { return failed_.load(); }

  // Control threads: frames [first, first + frames) stay decoded while the pager lives.
  void pin(std::size_t first, std::size_t frames);
  // Every pinned page is decoded (or the pager failed).
  bool pins_ready() const;
  // The page holding `frame` is decoded.
  bool has(std::size_t frame) const noexcept;
  // Waits at most `seconds` until the page holding `frame` is decoded or the pager
  // failed; true when decoded.
  bool wait_for_page(std::size_t frame, double seconds);
  void attach(PageCursor* cursor);
  void detach(PageCursor* cursor);

  // Audio thread: copies frames [from, from + count) into `out` (count × channels);
  // frames not decoded are written as silence. True when every frame was decoded.
  bool gather(PageCursor& cursor, std::size_t from, std::size_t count, float* out) const noexcept;

  // Decoder threads: decodes the most urgent missing page (and a few after it) and
  // frees the pages nobody needs. Returns the slack of the most urgent need in frames
  // (0: a page is missing right at a cursor; SIZE_MAX: nothing to do). Never blocks
  // on another decoder: a pager busy elsewhere returns SIZE_MAX.
  std::size_t work(const std::atomic<bool>& cancel);
  // Frees what no cursor or pin needs (the pager is about to be forgotten).
  void trim();
  // Decoders: a cursor reads it, a pin is not decoded yet, or a cursor left pages behind.
  bool active() const;
  // Called (on any thread) when a pin or a cursor comes, so that a decoder looks at once.
  void on_demand(std::function<void()> wake);

 private:
  struct Need {
    std::size_t page = 0;
    std::size_t slack = 0;  // frames before a cursor reaches it
  };
  struct Source;  // the open file and the decoder's position

  std::size_t page_bytes() const { return PAGE_FRAMES * static_cast<std::size_t>(channels_) * sizeof(float); }
  std::size_t page_count() const { return (frames_ + PAGE_FRAMES - 1) / PAGE_FRAMES; }
  // With mutex_ held: whether each page is wanted, and the most urgent missing one.
  void wants_locked(std::vector<char>& wanted, Need& need, bool& any) const;
  void free_unwanted(const std::vector<char>& wanted);
  // Decoder, decode_mutex_ held: frees the pages nobody wants and finds the most
  // urgent missing one; false when nothing is left to decode.
  bool sweep(std::vector<char>& wanted, Need& need);
  // Decoder, decode_mutex_ held: decodes `page`; false on a read error (logged).
  bool decode_page(std::size_t page);
  void fail(const std::string& why);

  const std::string path_;
  std::size_t frames_ = 0;
  int channels_ = 0;
  int rate_ = 0;
  const std::size_t ahead_;
  std::unique_ptr<std::atomic<float*>[]> pages_;
  std::atomic<std::size_t> resident_{0};
  std::atomic<bool> failed_{false};
  std::once_flag fail_logged_;

  mutable std::mutex mutex_;  // pins_ and cursors_
  std::vector<std::pair<std::size_t, std::size_t>> pins_;  // page ranges [a, b)
  std::vector<PageCursor*> cursors_;
  bool left_behind_ = false;  // a cursor went: its window is freed at the next turn
  std::function<void()> wake_;
  mutable std::condition_variable decoded_;

  std::mutex decode_mutex_;  // the source, and pages_ writes and frees
  std::unique_ptr<Source> source_;
  std::vector<std::pair<std::size_t, float*>> retired_;  // pages taken out while a cursor copied them
};

using FilePagerPtr = std::shared_ptr<FilePager>;

// The bounded pool of decoder threads serving the pagers of one engine. Threads are
// started on the first pager and wait while no page is wanted; close() stops them
// within a bound (a thread stuck in a slow read is left to end on its own: it holds
// what it uses).
class PageDecoders {
 public:
  explicit PageDecoders(int threads);
  ~PageDecoders();  // close(0.5)
  PageDecoders(const PageDecoders&) = delete;
  PageDecoders& operator=(const PageDecoders&) = delete;

  // Any thread: the pager is served until it is no longer held elsewhere.
  void add(const FilePagerPtr& pager);
  // Any thread: something new is wanted (a pin, a cursor, a seek).
  void wake();
  void close(double bound_s);

 private:
  struct Shared;
  // Thread 0 looks at the voices every few milliseconds while any reads; the others
  // help when it finds work.
  static void run(std::shared_ptr<Shared> shared, int index);
  const std::shared_ptr<Shared> shared_;
};

}  // namespace tvx
