// The player of one run of one cue: resolves the cue's patch into one voice per
// output device, obtains the material at each device's rate (the cached decode, a
// decode of its own, or a video's sound streamed while it plays), hands each voice to
// its device's mix, and reports the end of the run once, when every voice has ended.
// While the run plays, its owner stops it (at once or with a fade), pauses, resumes,
// seeks and changes its mix and speed.
//
// The player reads the cue's saved fields from the snapshot it is given (taken on the
// GUI thread at GO), never from the live cue, which it uses for its runtime fields and
// its volume envelope (an immutable snapshot swapped whole) only. Edits made while it
// plays arrive through update_mix, update_rate and update_effect.
//
// Owners: the audio engine for audio cues; the video engine for a video's soundtrack.
// Threads: every public operation runs on its caller's thread (GUI, GO workers, fade
// threads), creates no thread and waits on nothing. A voice whose output is open and
// whose decode is cached at its rate joins the mix in start(); the others are made by
// a job on the engine's pool (decoding, waiting for the output to open). Voice ends
// arrive on the engine's device thread, which also reports the run's end.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "audio/backends/backend.h"
#include "audio/decoding/cache.h"
#include "audio/decoding/file_pager.h"
#include "audio/players/mix.h"
#include "audio/backends/output_devices.h"
#include "audio/players/soundtrack_position.h"
#include "audio/players/stream_player.h"
#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "core/models/ordered_map.h"
#include "core/owned_thread.h"

namespace tvx {

// What the players of one engine share: the output devices, the pool their set-up
// jobs run on, the cache, the machine settings and the readers. Immutable once made;
// shared by every player.
struct AudioServices {
  std::shared_ptr<AudioBackend> backend;        // the one the output devices are opened on
  std::shared_ptr<OutputDevices> devices;       // null: no sound output (cues end in error)
  std::shared_ptr<ThreadGroup> pool;            // set-up and decoder jobs; null: none can run
  std::shared_ptr<DecodedAudioCache> cache;     // may be null
  OutputDevices::SettingsProvider settings;     // empty: the published machine settings
  DecodedAudioCache::Reader reader;             // empty: _read_audio_data
  bool audio_available = AUDIO_AVAILABLE;
  std::shared_ptr<AudioCounters> counters = std::make_shared<AudioCounters>();

  // Sound output can be used. Never asks the device layer (GO never waits on it).
  bool sound_available() const { return audio_available && devices; }
  // The cue's stream configurations with these settings (never empty).
  std::vector<RoutingConfig> resolve(const RoutingInput& input) const;
  // The one place where a decode meets an output's rate: the cached decode made for
  // `rate`, or null; a fresh decode for `rate`, kept in the cache unless a reader of
  // one's own is given (throws what the reader throws).
  DecodedAudioPtr cached(const std::string& path, int rate) const;
  DecodedAudioPtr decode(const std::string& path, int rate, const std::atomic<bool>* cancel) const;
};

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
 public:
  struct Options {
    FinishCallback on_finish;           // called once per run with the live cue, off the audio thread
    std::shared_ptr<RunFlags> run;      // stop and pause shared with the owner; null: the player's own
    DecodedAudioPtr preloaded;          // the cache's decode of the cue's file, or null
    // The soundtrack of a video: the cue's status, progress and duration belong to the
    // video engine and are not written here.
    bool soundtrack = false;
    // How its voices join a mix where another voice's end is announced.
    DeviceMixer::Start start = DeviceMixer::Start::NEXT_BLOCK;
    // A soundtrack: where its first output's sound stands, published by that output's
    // streamed voice; set gone when that output ends or plays from memory (null: none).
    std::shared_ptr<SoundtrackPosition> position;
    // Called once, on the thread that learnt it (the device's), when an output of the
    // run was lost or unavailable while it played, before the run's end is reported: a
    // soundtrack's owner ends its picture in error with it.
    std::function<void()> on_output_lost;
  };

  // `cue` is the live cue (runtime fields, envelope); `saved` its snapshot (every saved field).
  AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services, Options options);
  AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Clears the run's flags, resolves the routing and starts the run (see above). Called once.
  void start();
  // fade <= 0: every voice ramps out over a few milliseconds from its device's next
  // block, then leaves its mix; else every voice falls 60 dB over `fade` seconds on its
  // audio thread, then ends.
  void stop(double fade = 0.0);
  void pause();
  void resume();
  // Every stream to `t_seconds` of source-file time.
  void seek(double t_seconds);
  // Records the levels and gives every stream its device's new gains, the effect
  // (the current one when not given) and the speed (the snapshot's playback_rate
  // when not given). Streams are paired with the new routing by device; a stream whose
  // device the routing no longer reaches gets silence; a device the routing newly
  // reaches has no stream in this run and is logged once.
  void update_mix(double master_db, const OrderedMap<double>& faders, std::optional<EffectChoice> effect = std::nullopt,
                  std::optional<double> rate = std::nullopt);
  // The speed alone: the levels last given stay.
  void update_rate(double rate);
  // The effect alone: levels and speed stay.
  void update_effect(const EffectChoice& effect);

  // What the player applies now (master and faders in dB, rate).
  MixLevels levels() const;
  // Every voice of the run is in its device's mix, or has ended (a seek can land).
  bool streams_ready() const;
  // The run is over and its end reported.
  bool finished() const { return finished_.load(); }
  // Waits at most `seconds` for the end of the run to be reported.
  bool join_for(double seconds);

  const CuePtr& cue() const { return cue_; }
  const CueSnapshot& saved() const { return saved_; }
  const std::shared_ptr<RunFlags>& run() const { return run_; }
  // The voices made so far, one per output device of the run.
  std::vector<std::shared_ptr<CueStream>> streams() const;

  static bool _is_video_file(std::string_view file_path);

 private:
  // One output device of the run.
  struct Output {
    RoutingConfig config;
    OutputKey key;
    std::shared_ptr<CueStream> voice;  // null until made
    bool handed = false;               // being given to its device's mix
    bool in_mix = false;               // its device's mix holds it (or has ended it)
    bool ended = false;
  };
  enum class Outcome { PLAYED, BROKEN, ERROR };

  void begin();
  // Pool job: makes the voices of the outputs not served in begin().
  void setup_job(std::vector<std::size_t> pending, std::stop_token stop);
  // Makes output `i`'s in-memory voice from `audio` (made for `rate`), or ends the output.
  void make_memory_voice(std::size_t i, const DecodedAudioPtr& audio, int rate);
  // The same from a long file's pager; with `only_if_ready`, false (nothing made) when
  // the head at the cue's start is not decoded yet.
  bool make_paged_voice(std::size_t i, const FilePagerPtr& pager, int rate, bool only_if_ready);
  // Set-up job: waits until output `i`'s first page is decoded (or the run stops, or
  // the file fails), so that the voice plays from its first frame.
  void wait_for_head(std::size_t i, const FilePagerPtr& pager, const std::stop_token& stop);
  void make_span_voice(std::size_t i, std::optional<MemorySpan> span, std::size_t file_frames, int rate);
  void make_streamed_voice(std::size_t i, int rate);
  // The cue's _file_duration, but for a video's soundtrack.
  void write_file_duration(double seconds);
  // Gives the output's voice to its device, unless the run was stopped meanwhile.
  void hand(std::size_t i);
  // Output `i` is over (its voice ended, or it never got one).
  void output_ended(std::size_t i, VoiceEnd why, Outcome outcome = Outcome::PLAYED);
  // Reports the run's end; once, after the last output.
  void finish();
  // Runs `work` off the caller's thread: on the device thread, else on the pool.
  void post(std::function<void()> work);
  void apply_mix_locked(double master_db, const OrderedMap<double>& faders, const EffectChoice& effect, double rate);
  void apply_to_voice_locked(CueStream& voice);
  CueStreamParams common_params_locked() const;
  EffectChoice effect_of_cue() const;
  double rate_of_cue() const;
  // Writes the cue's runtime fields only while this run is the cue's current one.
  template <class F>
  void write_cue(F&& write);

  const CuePtr cue_;        // runtime fields and the envelope only
  const CueSnapshot saved_;  // every saved field
  const std::shared_ptr<const AudioServices> services_;
  const Options options_;
  const std::shared_ptr<RunFlags> run_;
  std::shared_ptr<audio_effects::EffectControl> effect_;
  std::uint64_t generation_ = 0;  // this run's claim on the cue's runtime fields
  // This run is the cue's current one: its voices copy the progress into the cue.
  const std::shared_ptr<std::atomic<bool>> current_ = std::make_shared<std::atomic<bool>>(false);

  mutable std::mutex mutex_;  // the levels below, the outputs and the run's outcome
  double current_volume_ = 0.0;
  OrderedMap<double> current_faders_;
  double current_rate_ = 1.0;
  EffectChoice current_effect_;
  std::vector<RoutingConfig> current_configs_;  // the routing of the levels above
  bool routed_ = true;                          // current_configs_ could be resolved
  std::vector<Output> outputs_;
  std::vector<std::optional<int>> unserved_devices_;  // logged once each
  double stop_fade_ = 0.0;  // a stop with fade was asked (seconds)
  std::size_t left_ = 0;    // outputs not over yet
  bool playing_written_ = false;
  bool error_ = false;
  bool output_lost_told_ = false;
  bool broken_ = false;
  std::string file_path_;
  bool video_ = false;
  std::atomic<std::thread::id> begin_thread_{};  // the thread inside begin(), if any

  std::mutex done_mutex_;
  std::condition_variable done_cond_;
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace tvx
