// The player of one run of one cue: resolves the cue's patch into one stream per
// output device, obtains the material (the cached decode, a decode of its own, or a
// video's sound streamed while it plays), starts the streams together, follows them
// and reports the end of the run once. While the run plays, its owner stops it (at
// once or with a fade), pauses, resumes, seeks and changes its mix and speed.
//
// The player reads the cue's saved fields from the snapshot it is given (taken on the
// GUI thread at GO), never from the live cue, which it uses for its runtime fields and
// its volume envelope (an immutable snapshot swapped whole) only. Edits made while it
// plays arrive through update_mix, update_rate and update_effect.
//
// Owners: the audio engine for audio cues; the video engine for a video's soundtrack.
// Threads: every public operation runs on its caller's thread (GUI, GO workers, fade
// threads) and returns at once. The player owns its set-up thread (which also copies
// the progress into the cue) and its fade-out threads, and through its streams their
// run, worker and decoder threads; join_for joins them within a bound.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/backend.h"
#include "audio/cache.h"
#include "audio/mix.h"
#include "audio/warm_streams.h"
#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "core/models/ordered_map.h"
#include "core/owned_thread.h"

namespace tvx {

// What the players of one engine share: the device layer, the warm streams, the
// machine settings and the readers. Immutable once made; shared by every player.
struct AudioServices {
  std::shared_ptr<AudioBackend> backend;
  std::shared_ptr<WarmStreams> warm;          // null: every stream opens its own device stream
  WarmStreams::SettingsProvider settings;     // empty: the published machine settings
  DecodedAudioCache::Reader reader;           // empty: _read_audio_data
  std::function<int(const std::string&)> video_samplerate;  // empty: _get_video_samplerate
  bool audio_available = AUDIO_AVAILABLE;
  std::shared_ptr<AudioCounters> counters = std::make_shared<AudioCounters>();

  // Sound output can be used (the libraries are there and the device layer started).
  bool sound_available() const { return audio_available && backend && backend->available(); }
  // The cue's stream configurations with these settings (never empty).
  std::vector<RoutingConfig> resolve(const RoutingInput& input) const;
};

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
 public:
  struct Options {
    FinishCallback on_finish;           // called once per run with the live cue, on the set-up thread
    std::shared_ptr<RunFlags> run;      // stop and pause shared with the owner; null: the player's own
    DecodedAudioPtr preloaded;          // the cache's decode of the cue's file, or null
    // The soundtrack of a video: the cue's status, progress and duration belong to the
    // video engine and are not written here.
    bool soundtrack = false;
  };

  // `cue` is the live cue (runtime fields, envelope); `saved` its snapshot (every saved field).
  AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services, Options options);
  AudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioServices> services);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Clears the run's flags and starts the set-up thread. Called once.
  void start();
  // fade <= 0: the run ends at once; else the master of every stream falls 60 dB over
  // `fade` seconds on a thread of its own, then the run ends.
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
  // The streams exist (a seek can land).
  bool streams_ready() const;
  // The run is over and its end reported.
  bool finished() const { return finished_.load(); }
  // Waits at most `seconds` for the player's threads (set-up, fades, streams) and joins them.
  bool join_for(double seconds);

  const CuePtr& cue() const { return cue_; }
  const CueSnapshot& saved() const { return saved_; }
  const std::shared_ptr<RunFlags>& run() const { return run_; }
  std::vector<std::shared_ptr<CueStream>> streams() const;

  static bool _is_video_file(std::string_view file_path);

 private:
  struct Material;

  void _setup();
  void _fade_out(double duration);
  bool run_setup(std::vector<std::shared_ptr<CueStream>>& started);
  void apply_mix_locked(double master_db, const OrderedMap<double>& faders, const EffectChoice& effect, double rate);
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

  mutable std::mutex mutex_;  // the levels below and the stream list
  double current_volume_ = 0.0;
  OrderedMap<double> current_faders_;
  double current_rate_ = 1.0;
  EffectChoice current_effect_;
  std::vector<std::shared_ptr<CueStream>> streams_;
  std::vector<std::optional<int>> unserved_devices_;  // logged once each

  std::mutex done_mutex_;
  std::condition_variable done_cond_;
  int pending_ = 0;

  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  std::mutex threads_mutex_;
  OwnedThread setup_thread_;
  std::vector<OwnedThread> fade_threads_;
};

}  // namespace tvx
