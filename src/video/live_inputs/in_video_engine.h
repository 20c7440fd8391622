// The engine of live video input cues: one InVideoPlayer per playing cue (by cue id),
// showing a capture device or a network video source on the cue's surface with its
// sound, held in step by the input's audio-video offset. Live changes reach the running
// players: geometry, sound levels, and the offset the preferences edit.
//
// Threads: every operation may be called from any thread and returns without waiting
// for the GUI thread, except where a line says GUI thread; window work, sound levels
// and offsets are handed over through the CallInMain the engine is given, and the
// finish callbacks run there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contract/engine_contract.h"
#include "video/live_inputs/in_video_player.h"
#include "video/player/cue_player.h"
#include "video/player/live_geometry.h"
#include "video/player/previewed_engine.h"

namespace tvx {

// Made with make_shared: the offset step reaches the engine through a weak reference.
class InVideoEngine final : public LiveInputEngineContract,
                            public RegistryPreviewedEngine,
                            public std::enable_shared_from_this<InVideoEngine> {
 public:
  struct Services {
    InVideoPlayer::Services player;
  };

  explicit InVideoEngine(Services services);
  ~InVideoEngine() override;

  // --- Engine contract. play needs a live video cue; anything else ends at once in "error".
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration = {}) override;
  // `fade` is ignored: a live input leaves at once.
  void stop(const std::string& cue_id, double fade = 0.0) override;
  void stop_all(double fade = 0.0) override;
  std::vector<std::string> player_ids() const override;
  void shutdown() override { stop_all(); }
  // GUI thread.
  std::shared_ptr<PictureTarget> picture_target(const std::string& cue_id) override;
  // The new levels reach the cue's sound on the GUI thread, where its sound output is
  // kept; ignored without a player, before its set-up and after its end.
  void update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) override;

  // --- The preferences: on the GUI thread, every running player of the input (by its
  // id, exactly) takes the new offset at once.
  void apply_av_offset_for_input(const std::string& input_id, int offset_ms) override;

  // --- The inspector and the collaboration side.
  // GUI thread: the running input's window takes the cue's placement, sphere and effect again.
  void update_geometry(const CuePtr& cue) override;
  void update_geometry_live(const std::string& cue_id, const LiveGeometry& values);
  // GUI thread: the window's values; empty without player or window.
  std::map<std::string, double> get_geometry_snapshot(const std::string& cue_id) const;

  // --- The preview monitor: the base keeps it and lists the players' windows.
  PreviewedEngine* previewed() override { return this; }

  std::shared_ptr<InVideoPlayer> player(const std::string& cue_id) const {
    return _players.find_as<InVideoPlayer>(cue_id);
  }
  std::size_t player_count() const { return _players.size(); }

 private:
  const Services services_;
  CuePlayerRegistry _players{IN_VIDEO_PREFIX};
};

}  // namespace tvx
