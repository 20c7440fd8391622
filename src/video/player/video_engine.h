// The engine of video and stream cues: one VideoPlayer per playing cue (by cue id),
// the players prepared ahead of GO, the inspector's previews, and the live changes
// (mix, rate, geometry, position) carried to the right player's picture and sound.
// Each player owns its output window; the engine gives each its soundtrack, played
// through the audio services it is built with.
//
// Threads: every operation may be called from any thread and returns without waiting
// for the GUI thread: window and media-player work is handed over through the
// CallInMain the engine is given, and the finish wrappers run there. The two player
// maps take one lock for each single look-up, insert or removal, never held while a
// player or the dispatcher is called.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contract/engine_contract.h"
#include "core/subscription.h"
#include "video/player/cue_player.h"
#include "video/player/player_window.h"
#include "video/player/previewed_engine.h"

namespace tvx {

class EngineNotices;
class VideoPlayer;
class VideoSoundtrackHook;
class VideoCue;
struct AudioServices;

class VideoEngine final : public VideoEngineContract, public PreviewedEngine {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenWindow open_window;
    // The renderer the window factory would choose now (true: GPU) and what a made
    // window is; either empty: a preloaded window is reused whatever its renderer.
    std::function<bool(const Cue& saved, bool preview_only)> wants_gl;
    std::function<bool(const PlayerWindow& window)> is_gl;
    // GUI thread: the window as fades and Stop All see it; empty: the window itself
    // when it implements PictureTarget.
    std::function<std::shared_ptr<PictureTarget>(const std::shared_ptr<PlayerWindow>&)> picture_of;
    // Where the players tell the operator of a video that cannot play (null: the log only).
    std::shared_ptr<EngineNotices> notices;
    // The audio engine's, through which every soundtrack plays; null: pictures play alone.
    std::shared_ptr<const AudioServices> audio;
    // GUI thread: how the engine hears that the settings were published again (empty: it
    // does not). Once the changes settle, a prepared window made from a surface or a
    // renderer that has changed since is made again; a GO before that plays cold.
    std::function<Subscription(std::function<void()>)> watch_settings;
  };

  // How long the settings must stay unchanged before the preparations are looked at
  // again: a drag in the surface editor publishes them at every move.
  static constexpr int SETTLE_MS = 150;

  explicit VideoEngine(Services services);
  ~VideoEngine() override;
  VideoEngine(const VideoEngine&) = delete;
  VideoEngine& operator=(const VideoEngine&) = delete;

  // --- Engine contract.
  // Stops the cue's running player (logged; its last picture stays until the new run's
  // first is out), then starts the preloaded player when its window still fits, else a
  // new one. on_finish(cue) runs once on the GUI thread.
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration) override;
  void preload_video(const CuePtr& cue, const CueSnapshot& saved) override;
  // fade > 0: the sound fades out with the audio engine's fade; the picture ends at once.
  void stop(const std::string& cue_id, double fade) override;
  // Every player, previews included, and every streamed soundtrack; the preloaded stay.
  void stop_all(double fade) override;
  void fade_out_sound(const std::string& cue_id, double seconds) override;
  std::vector<std::string> player_ids() const override;
  // GUI thread.
  std::shared_ptr<PictureTarget> picture_target(const std::string& cue_id) override;
  // stop_all, then every preloaded player stopped and forgotten.
  void shutdown() override;
  void pause(const std::string& cue_id) override;
  void resume(const std::string& cue_id) override;
  // The sound at once on the calling thread, the picture when the GUI thread runs it.
  void seek(const std::string& cue_id, double t_seconds) override;
  void update_video_faders(const std::string& cue_id, double master_db, const OrderedMap<double>& faders) override;
  void update_playback_rate(const std::string& cue_id, double rate) override;
  void update_video_effect(const std::string& cue_id, const EffectChoice& effect) override;
  MixLevels get_audio_snapshot(const std::string& cue_id) const override;
  Soundtrack soundtrack(const std::string& cue_id) const override;

  // GUI thread: plays a copy of the cue under "<id>_preview", not full screen; its
  // position and progress go to the cue itself.
  void preview(const CuePtr& cue) override;
  void stop_preview(const std::string& cue_id) override;
  // GUI thread: the cue's picture geometry and effect on its running player and its preview.
  void update_geometry(const CuePtr& cue) override;

  // --- The preview monitor.
  PreviewedEngine* previewed() override { return this; }
  // Players started from now on open off-screen while the monitor shows a source.
  void set_preview_monitor(std::shared_ptr<PreviewMonitor> monitor) override;
  bool _is_preview_only() const;
  // Inspector previews included (under "<id>_preview"), in the order they were
  // registered; a window that is no output window is left out too.
  std::vector<ListedWindow> player_windows() const override;

  // Tests: the ids of the players prepared ahead of GO; the sound of a running player.
  std::vector<std::string> preloaded_ids() const;
  std::shared_ptr<VideoSoundtrackHook> soundtrack_hook(const std::string& cue_id) const;

  struct Entry;
  struct Registry;

 private:
  std::shared_ptr<Entry> make_entry(const std::shared_ptr<VideoCue>& cue, const CueSnapshot& saved,
                                    FinishCallback on_finish, DurationCallback on_duration, bool preview_mode,
                                    std::shared_ptr<VideoCue> progress_cue, bool preview_only, bool with_sound);
  std::shared_ptr<VideoSoundtrackHook> make_soundtrack() const;
  std::shared_ptr<Entry> find(const std::string& key) const;
  std::shared_ptr<Entry> take(const std::string& key);
  std::shared_ptr<EnginePreviewMonitor> monitor() const;

  const Services services_;
  const std::shared_ptr<Registry> registry_;
  void hold_preparation(const std::shared_ptr<VideoPlayer>& player);
  mutable std::mutex monitor_mutex_;  // monitor_
  std::shared_ptr<EnginePreviewMonitor> monitor_;
  Subscription settings_watch_;  // released first
};

}  // namespace tvx
