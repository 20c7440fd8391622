/*
 * Turns a mask of changed parts into calls on the playback engine. Each requested part is matched
 * with the field groups the cue's class carries, or with its kind, and skipped when it has none.
 * Picture values take a longer path: they are merged into the target registered under the cue's
 * id, and for some kinds into its preview's too.
 */
#include "session/live_values.h"

#include <memory>
#include <string>

#include "contract/engine_contract.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "playback/playback_engine.h"

namespace tvx {

namespace {

// The engine that draws the cue's picture; null for a kind without one.
MediaEngine* picture_engine(PlaybackEngine& engine, CueType kind) {
  switch (kind) {
    case CueType::VIDEO:
    case CueType::STREAM:
      return engine.video().get();
    case CueType::IMAGE:
      return engine.image().get();
    case CueType::IN_VIDEO:
      return engine.invideo().get();
    default:
      return nullptr;
  }
}

// Through the picture's own target, as fades reach it; a preview is never full screen.
void push_picture(MediaEngine& pictures, const Cue& cue, const std::string& key, bool preview) {
  const std::shared_ptr<PictureTarget> target = pictures.picture_target(key);
  if (!target) return;
  // Starts from what the target holds, so fields the cue's class lacks keep their values when the
  // whole set is written back.
  PictureFields fields = target->picture();
  if (const auto* place = dynamic_cast<const PlacementFields*>(&cue)) {
    fields.fullscreen = preview ? false : place->fullscreen;
    fields.opacity = place->opacity;
    fields.scale_x = place->scale_x;
    fields.scale_y = place->scale_y;
    fields.pos_x = place->pos_x;
    fields.pos_y = place->pos_y;
    fields.rot_x = place->rot_x;
    fields.rot_y = place->rot_y;
    fields.rot_z = place->rot_z;
  }
  bool fx_changed = false;
  if (const auto* fx = dynamic_cast<const PictureEffectFields*>(&cue)) {
    // Compared before the copy below, which would make both sides equal; a change of pos_x alone
    // leaves this false and skips refresh_fx().
    fx_changed = fields.fx_enabled != fx->fx_enabled || fields.fx_type != fx->fx_type ||
                 !(fields.fx_params == fx->fx_params);
    fields.fx_enabled = fx->fx_enabled;
    fields.fx_type = fx->fx_type;
    fields.fx_params = fx->fx_params;
  }
  target->set_picture(fields);
  // A still picture computes its effect once; a video picks the new one up by itself.
  if (fx_changed) target->refresh_fx();
}

}  // namespace

void push_live_values(PlaybackEngine& engine, const CuePtr& cue, LiveParts parts) {
  if (!cue) return;
  const Cue& c = *cue;
  // With parts 17 (LIVE_MIX 1 + LIVE_RATE 16), only the mix and rate branches can run.
  if (parts & LIVE_MIX) {
    if (const auto* mix = dynamic_cast<const MixerFields*>(&c)) engine.update_mix(c, mix->volume, mix->faders);
  }
  if (parts & LIVE_EFFECT) {
    if (const auto* fx = dynamic_cast<const AudioEffectFields*>(&c)) {
      engine.update_effect(c, EffectChoice{fx->afx_enabled, fx->afx_type, fx->afx_params});
    }
  }
  if (parts & LIVE_RATE) {
    if (const auto* media = dynamic_cast<const MediaFileFields*>(&c)) engine.update_rate(c, media->playback_rate);
  }
  if (parts & LIVE_PICTURE) {
    if (MediaEngine* pictures = picture_engine(engine, c.cue_type)) {
      push_picture(*pictures, c, c.id, false);
      if (c.cue_type == CueType::VIDEO || c.cue_type == CueType::STREAM) {
        // For id "7" this looks up "7_preview"; an image gets only the push under its own id.
        push_picture(*pictures, c, c.id + PREVIEW_SUFFIX, true);
      }
    }
  }
  if ((parts & LIVE_GEOMETRY) && picture_engine(engine, c.cue_type)) engine.update_geometry(cue);
  if ((parts & LIVE_TEXT) && c.cue_type == CueType::TEXT && c.status.load() == CueStatus::PLAYING) {
    engine.refresh(cue);
  }
}

}  // namespace tvx
