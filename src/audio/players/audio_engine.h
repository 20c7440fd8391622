// The audio engine: the audio member of the playback engine's family. It keeps one
// AudioPlayer per playing cue (by cue id) and forwards transport commands and live
// mix changes to it; beside the players it holds the decoded-audio cache, the output
// devices (one stream per configured output, mixing every playing cue, opened and
// watched by the engine's device thread) and a pool of threads for the players'
// decodes and set-ups; it fronts the process-wide output console state (GLOBAL).
//
// Threads: every operation may be called from any thread (GUI, GO workers, fade
// threads) and returns at once, without waiting on the sound-device layer; the player
// map is guarded by a mutex that is never held while a player's operation runs.
// shutdown (also run by the destructor) ends every run and joins the pool and the
// device thread within a bound.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/backends/backend.h"
#include "audio/decoding/cache.h"
#include "audio/console/console.h"
#include "audio/backends/output_devices.h"
#include "core/owned_thread.h"
#include "contract/engine_contract.h"

namespace tvx {

class AudioPlayer;
struct AudioServices;

class AudioEngine final : public AudioEngineContract {
 public:
  struct Options {
    OutputDevices::SettingsProvider settings;  // empty: the published machine settings
    DecodedAudioCache::Reader reader;          // empty: _read_audio_data
    bool audio_available = AUDIO_AVAILABLE;
    std::size_t cache_max_bytes = 0;  // 0: the machine setting (audio_cache_mb)
    double head_seconds = HEAD_SECONDS;  // of each long file kept decoded from each cue's start
    double join_bound = 2.0;  // seconds shutdown waits for the players' ends and the pool
    double silence_max = 0.75;  // seconds without a device block: the output is lost
    double reopen_every = 0.5;  // seconds between two attempts to reopen a lost output
  };

  // Threads of the set-up pool started with the engine.
  static constexpr std::size_t POOL_WARM_THREADS = 2;

  // Opens no device yet; starts the device thread and the set-up pool.
  AudioEngine(std::shared_ptr<AudioBackend> backend, Options options);
  explicit AudioEngine(std::shared_ptr<AudioBackend> backend);
  ~AudioEngine() override;  // shutdown()
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // --- The output console (GLOBAL): one state for the process, outliving engines.
  static ConsoleState& GLOBAL() { return console_state(); }
  static void set_global_master(double gain) { console_state().set_global_master(gain); }
  static void set_channel_gain(int channel, double gain) { console_state().set_channel_gain(channel, gain); }
  static void set_console_forward(ConsoleForward fn) { console_state().set_console_forward(std::move(fn)); }

  // --- Engine contract.
  // Stops the cue's previous player at once and starts a new player on the snapshot;
  // on_finish(cue) is called once when that player's run has ended, whatever ended
  // it, off the caller's thread. on_duration is not used.
  // Its voices start at their outputs' next block, whatever other voice is ending there.
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration = {}) override;
  // Its voices start on the frame where the voice ending on their output ends (chained).
  void play_following(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
                      DurationCallback on_duration = {}) override;
  void stop(const std::string& cue_id, double fade) override;
  void stop_all(double fade) override;
  std::vector<std::string> player_ids() const override;
  // stop_all, closes every output, stops the page decoders and joins the pool
  // (bounded). The decoded cache is kept.
  void shutdown() override;
  void pause(const std::string& cue_id) override;
  void resume(const std::string& cue_id) override;
  void seek(const std::string& cue_id, double t_seconds) override;
  // New levels; the player keeps its effect and its rate.
  void update_faders(const std::string& cue_id, double master_db, const OrderedMap<double>& faders) override;
  void update_rate(const std::string& cue_id, double rate) override;
  void update_effect(const std::string& cue_id, const EffectChoice& effect) override;
  std::optional<MixLevels> levels(const std::string& cue_id) const override;
  bool player_ready(const std::string& cue_id) const override;
  void preload(const std::string& file_path) override;
  std::vector<OutputAlert> output_alerts() const override { return devices_->alerts(); }

  // --- Cache and outputs.
  DecodedAudioPtr _get_cached(const std::string& file_path, int rate = 0) { return cache_->_get_cached(file_path, rate); }
  void evict(const std::string& file_path) { cache_->evict(file_path); }
  DecodedAudioCache& cache() { return *cache_; }
  // Returns at once: the device thread opens every configured output.
  void open_persistent_streams() override { devices_->open_configured(); }
  // Returns at once: the device thread opens the outputs of the cue's route (a snapshot).
  void warm_up_for_cue(const CueSnapshot& cue);
  OutputDevices& devices() { return *devices_; }

  // --- Players.
  // The cue's player, or null (the `_players` look-up).
  std::shared_ptr<AudioPlayer> player(const std::string& cue_id) const;
  // What a soundtrack player of the video engine uses: this engine's devices, pool,
  // settings and counters.
  const std::shared_ptr<const AudioServices>& services() const { return services_; }
  // Device blocks that found too little sound ready before the end of their material.
  std::uint64_t underruns() const;

 private:
  // Stopped players whose end has not been reported yet; drops those that ended.
  void retire(std::vector<std::shared_ptr<AudioPlayer>> players);
  void reap();
  void start_player(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DeviceMixer::Start start);

  std::shared_ptr<AudioBackend> backend_;
  Options options_;
  std::shared_ptr<DecodedAudioCache> cache_;
  std::shared_ptr<ThreadGroup> pool_;
  std::shared_ptr<OutputDevices> devices_;
  std::shared_ptr<const AudioServices> services_;

  mutable std::mutex mutex_;  // players_ and retired_; never held across a player's operation
  std::vector<std::pair<std::string, std::shared_ptr<AudioPlayer>>> players_;
  std::vector<std::shared_ptr<AudioPlayer>> retired_;
};

}  // namespace tvx
