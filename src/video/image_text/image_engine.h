// The engine of still-image cues: one ImagePlayer per cue shown (by cue id), each
// with its output window holding the decoded picture for the cue's hold time or until
// it is stopped, replayed or its window closed. The windows draw the picture through
// the surface and the cue's visual settings, as they draw video.
//
// Threads: every engine operation may be called from any thread and returns without
// waiting for the GUI thread; window work is handed over through the CallInMain the
// engine is given, and the finish callbacks run there.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/engine_contract.h"
#include "video/player/cue_player.h"
#include "video/player/live_geometry.h"

namespace tvx {

class ImageCue;

inline constexpr const char* IMAGE_LOG_PREFIX = "[ImageEngine]";

// One shown image cue.
class ImagePlayer final : public CuePlayer {
 public:
  ImagePlayer(std::shared_ptr<ImageCue> cue, CueSnapshot saved, Services services, FinishCallback on_finish = {},
              bool preview_only = false);

  // Any thread: the cue's geometry (`fields`, the edited cue's copy) on the window, if any.
  void update_geometry(CueSnapshot fields);

 private:
  void setup_steps() override;
};

class ImageEngine final : public MediaEngine {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenCueWindow open_window;
  };

  explicit ImageEngine(Services services);

  // --- Engine contract. play needs an image cue; anything else ends at once in "error".
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration) override;
  // `fade` is ignored: a picture leaves at once.
  void stop(const std::string& cue_id, double fade = 0.0) override;
  void stop_all(double fade = 0.0) override;
  std::vector<std::string> player_ids() const override;
  // GUI thread.
  std::shared_ptr<PictureTarget> picture_target(const std::string& cue_id) override;

  // --- The inspector and the collaboration side.
  void update_geometry(const CuePtr& cue);
  // The given values on the cue's window, on the GUI thread, without touching the cue.
  void update_geometry_live(const std::string& cue_id, const LiveGeometry& values);
  // GUI thread: the window's values under "opacity", "scale_x", "scale_y", "pos_x",
  // "pos_y", "rot_x", "rot_y", "rot_z"; empty without player or window.
  std::map<std::string, double> get_geometry_snapshot(const std::string& cue_id) const;

  // --- The main window: the preview monitor while it is open (null: closed).
  void set_preview_monitor(std::shared_ptr<const PreviewMonitorView> monitor) { _preview_monitor.set(std::move(monitor)); }
  bool _is_preview_only() const { return _preview_monitor.is_preview_only(); }

  // The preview monitor and the playback engine walk the players (GUI thread for their windows).
  std::shared_ptr<ImagePlayer> player(const std::string& cue_id) const {
    return _players.find_as<ImagePlayer>(cue_id);
  }
  std::size_t player_count() const { return _players.size(); }

 private:
  const Services services_;
  CuePlayerRegistry _players{IMAGE_LOG_PREFIX};
  PreviewMonitorSlot _preview_monitor;
};

}  // namespace tvx
