// Warm streams: output streams opened ahead of GO, one per device, channel count and
// sample rate, running in silence until a cue's per-block callback is handed to
// them, so that a cue sounds from the next device block. A warm stream counts as
// alive only while its device keeps calling it; the engine replaces a dead one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/backend.h"
#include "core/models/cue.h"
#include "core/owned_thread.h"

namespace tvx {

class DecodedAudioCache;
struct SettingsValues;

class WarmStream {
 public:
  static constexpr double SILENCE_MAX = 1.0;  // seconds without a call: dead
  // Seconds a release waits for the device block in flight before freeing the link.
  static constexpr double BLOCK_WAIT_MAX = 0.25;

  // A cue's per-block callback: fills the block in place and returns Continue, or
  // Complete (or Abort) when the cue has ended; it may throw. It runs on the device
  // thread, so it should neither allocate nor lock nor log.
  using CueCallback = std::function<CallbackResult(AudioBlock& block)>;
  // The end hook of a cue: runs once on the device thread when its callback ends the
  // cue or fails. It must be short and never block (players set their stop flag).
  using CueEndHook = std::function<void()>;
  // Identity of one assignment.
  using LinkId = std::uint64_t;

  // Opens the device stream (OUT_BLOCKSIZE frames, OUT_LATENCY) and starts it.
  // Throws AudioBackendError when it cannot be opened or started.
  WarmStream(std::shared_ptr<AudioBackend> backend, std::optional<int> device, int channels, int samplerate);
  ~WarmStream();  // close()
  WarmStream(const WarmStream&) = delete;
  WarmStream& operator=(const WarmStream&) = delete;

  // Non-real-time threads, all of them.
  // Waits until the device has called the stream once, or until `timeout` seconds.
  void wait_ready(double timeout = 10.0) const;
  // Called once, and alive.
  bool is_ready() const;
  // Called at least once (whether or not still alive).
  bool has_run() const;
  // Called once, still active for its device, and called less than SILENCE_MAX ago.
  bool vivant() const;
  // Hands the stream to a cue, replacing any cue it carried (whose hook never runs).
  LinkId assign(CueCallback callback, CueEndHook fin_cue = {});
  // Hands the stream to a cue only when it is ready and carries no cue; the test and
  // the assignment are one step. None when it was not handed over.
  std::optional<LinkId> try_assign(CueCallback callback, CueEndHook fin_cue = {});
  // Detaches whatever cue the stream carries; it goes on in silence. The releases (and
  // an assignment that replaces a cue) free the cue's callback, and what it holds,
  // before they return, once the device block in flight has ended.
  void release();
  // Detaches the cue of that assignment only if the stream still carries it.
  bool release(LinkId link);
  bool carries_cue() const;
  bool carries(LinkId link) const;
  // Stops and closes the device stream; failures are ignored. Never reopened.
  void close();

  std::optional<int> device() const { return device_; }

 private:
  struct Link;
  class Master;

  // Non-real-time threads: frees the links the device no longer uses (a link left
  // during a block waits, within BLOCK_WAIT_MAX, for that block's end).
  void collect_links() const;
  // Under links_mutex_: moves the links no block can use into `freed`; returns the
  // call count a remaining link waits for (0: none remains).
  std::uint64_t sweep_links_locked(std::vector<std::unique_ptr<Link>>& freed) const;

  std::shared_ptr<AudioBackend> backend_;
  const std::optional<int> device_;
  std::shared_ptr<Master> master_;
  std::unique_ptr<OutputStream> stream_;
  mutable std::mutex links_mutex_;  // never taken by the device thread
  mutable std::vector<std::pair<std::unique_ptr<Link>, std::optional<std::uint64_t>>> links_;
  LinkId next_link_ = 1;
  bool closed_ = false;
};

// The warm streams of one audio engine, keyed by (device, channels, rate).
struct WarmKey {
  std::optional<int> device;  // none: the system's default output device
  int channels = 2;
  int samplerate = 48000;
  friend bool operator==(const WarmKey&, const WarmKey&) = default;
};

class WarmStreams {
 public:
  using SettingsProvider = std::function<std::shared_ptr<const SettingsValues>()>;

  struct Options {
    bool audio_available = AUDIO_AVAILABLE;
    SettingsProvider settings;                // empty: the published machine settings
    DecodedAudioCache* cache = nullptr;       // for the rate of a cue's cached file
  };

  WarmStreams(std::shared_ptr<AudioBackend> backend, Options options);
  explicit WarmStreams(std::shared_ptr<AudioBackend> backend);
  ~WarmStreams();  // close_all()
  WarmStreams(const WarmStreams&) = delete;
  WarmStreams& operator=(const WarmStreams&) = delete;

  // Return at once; a background thread opens the missing streams: every configured
  // output at 48000 and 44100 Hz (failures skipped silently), or what one cue's
  // route needs at its cached file's rate, else 48000 (failures logged). The cue is
  // a snapshot (Cue::snapshot): the background thread reads its saved fields.
  void open_persistent_streams();
  void warm_up_for_cue(CueSnapshot cue);

  // The set-up thread of a player: the key's warm stream when it is ready and carries
  // no cue, else none. A stream that has run but is no longer alive is logged,
  // removed, closed on this thread, and reopened in the background.
  std::shared_ptr<WarmStream> get_warm_stream(std::optional<int> device, int channels, int sr);

  // Closes every warm stream in the map's order and empties it for good (the end of
  // the engine): nothing opens afterwards. Waits for the background openings; a
  // stream that one of them finishes opening meanwhile is closed.
  void close_all();

  // Tests: the keys held, opened or still opening, in the map's order; a stream
  // without any liveness test; waiting for the background threads.
  std::vector<WarmKey> keys() const;
  std::shared_ptr<WarmStream> peek(const WarmKey& key) const;
  void wait_background();

 private:
  struct Slot {
    WarmKey key;
    std::shared_ptr<WarmStream> stream;  // null while opening
    std::uint64_t opening = 0;           // the opening's mark while opening
  };

  // Opens the key's stream unless the map holds the key (open or opening). Returns
  // false when skipped; throws the opening's failure.
  bool open_missing(const WarmKey& key);
  // Reopens a key whose dead stream a lookup replaced by the opening mark `mark`.
  void _rouvrir_warm(WarmKey key, std::uint64_t mark);
  void store_opened(const WarmKey& key, std::uint64_t mark, std::shared_ptr<WarmStream> stream);
  void drop_mark(const WarmKey& key, std::uint64_t mark);
  void start_background(std::function<void()> work);
  std::shared_ptr<const SettingsValues> settings() const;

  std::shared_ptr<AudioBackend> backend_;
  Options options_;

  mutable std::mutex map_mutex_;  // each lookup, insertion and removal; never an opening
  std::vector<Slot> map_;
  Slot* find_locked(const WarmKey& key);
  std::uint64_t next_mark_ = 1;
  bool closed_ = false;

  ThreadGroup background_{std::string(AUDIO_LOG_PREFIX)};  // last: the destructor waits for it while the rest still stands
};

}  // namespace tvx
