// Late starts: play from a timeline cursor, and the seek into a media that has just
// started late. Internal to the playback engine.
#pragma once

#include <string>

#include "core/models/cue.h"

namespace tvx {

class PlaybackCore;
struct RunCtx;

class LateStart {
 public:
  explicit LateStart(PlaybackCore& core) : core_(core) {}

  // GUI thread: plays the block headed by `cue_id` as if `t` seconds had passed since its GO.
  bool lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes);
  // Positioning thread: once the late media's player is ready, seeks it `retard`
  // seconds in (never closer than MARGE_FIN to its end).
  void _positionner_apres_lancement(const CuePtr& cue, const CueSnapshot& saved, double retard, const RunCtx& ctx);

 private:
  PlaybackCore& core_;
};

}  // namespace tvx
