/*
 * Starts, stops and updates live video input players, kept in a registry by cue id. Each operation
 * looks its player up and does nothing when there is none. Sound levels, live geometry and offsets
 * are then passed as closures to call_in_main, because the objects they change belong to the GUI
 * thread.
 */
#include "video/live_inputs/in_video_engine.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "audio/players/live_audio_player.h"
#include "core/gui_thread.h"
#include "core/models/cue_media.h"

namespace tvx {

InVideoEngine::InVideoEngine(Services services) : RegistryPreviewedEngine(_players), services_(std::move(services)) {}

InVideoEngine::~InVideoEngine() = default;

void InVideoEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  auto in_cue = std::dynamic_pointer_cast<InVideoCue>(cue);
  // Both the cue and its snapshot must be of the live video type, since the player reads its
  // settings from the snapshot; a mismatch ends the cue before anything is registered.
  if (!in_cue || !dynamic_cast<const InVideoCue*>(saved.get())) {
    end_foreign_cue(cue, IN_VIDEO_PREFIX, "pas une cue d'entrée vidéo", on_finish);
    return;
  }
  // Read once per play: the player keeps the answer for its whole life.
  const bool preview_only = _is_preview_only();
  _players.play(cue->id, std::move(on_finish), [&](FinishCallback wrapped) {
    return std::make_shared<InVideoPlayer>(in_cue, saved, services_.player, std::move(wrapped), preview_only);
  });
}

void InVideoEngine::stop(const std::string& cue_id, double) { _players.stop(cue_id); }

void InVideoEngine::stop_all(double) { _players.stop_all(); }

std::vector<std::string> InVideoEngine::player_ids() const { return _players.ids(); }

std::shared_ptr<PictureTarget> InVideoEngine::picture_target(const std::string& cue_id) {
  assert_gui_thread("InVideoEngine::picture_target");
  auto p = player(cue_id);
  // A player without a window yet gives a null target too, just like an unknown cue.
  return p ? std::shared_ptr<PictureTarget>(p->window()) : nullptr;
}

void InVideoEngine::update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) {
  auto p = player(cue_id);
  if (!p) return;
  // The player's sound output is GUI-thread state: made by its set-up, dropped by its end.
  services_.player.windows.call_in_main([p, volume_db, faders] {
    if (const auto& sound = p->_live_audio()) sound->update_mix(volume_db, faders);
  });
}

void InVideoEngine::apply_av_offset_for_input(const std::string& input_id, int offset_ms) {
  services_.player.windows.call_in_main([weak = weak_from_this(), input_id, offset_ms] {
    auto self = weak.lock();
    if (!self) return;
    for (const std::string& id : self->_players.ids()) {
      auto p = self->player(id);
      if (!p) continue;
      // The match uses the snapshot the player was started with, so editing the cue's input during
      // playback does not change which offset reaches it.
      const auto* fields = dynamic_cast<const InVideoCue*>(p->saved().get());
      if (fields && fields->input_id == input_id) p->apply_av_offset(offset_ms);
    }
  });
}

void InVideoEngine::update_geometry(const CuePtr& cue) {
  if (!cue) return;
  // The snapshot is taken here, on the caller's thread, so later edits of the cue do not alter
  // what the window receives.
  if (auto p = player(cue->id)) p->update_geometry(cue->snapshot());
}

void InVideoEngine::update_geometry_live(const std::string& cue_id, const LiveGeometry& values) {
  auto p = player(cue_id);
  if (!p) return;
  services_.player.windows.call_in_main([p, values] {
    if (const OutputWindowPtr& win = p->window()) apply_live_geometry(*win, values);
  });
}

std::map<std::string, double> InVideoEngine::get_geometry_snapshot(const std::string& cue_id) const {
  // The window's fields are GUI-thread state.
  assert_gui_thread("InVideoEngine::get_geometry_snapshot");
  auto p = player(cue_id);
  if (!p || !p->window()) return {};
  return geometry_snapshot(*p->window());
}

}  // namespace tvx
