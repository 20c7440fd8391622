/*
 * Works out what lateness means for a cue: whether it is already over, which fade step it begins
 * on, and where in its media to seek. Playing from the cursor starts a new run, moves the playhead
 * and issues a GO on a clock that already reads the requested time. The seek comes later, once the
 * player is ready, and is dropped if its run has ended meanwhile.
 */
#include "playback/late_start.h"

#include <algorithm>
#include <cmath>

#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

bool deja_termine(const Cue& cue, double retard) {
  double fin = 0.0;
  switch (cue_kind(cue.cue_type).ending) {
    case Ending::MEDIA: {
      const auto* media = dynamic_cast<const MediaFileFields*>(&cue);
      if (media && media->loop) return false;  // a loop has no datable end
      fin = cue.duration();
      break;
    }
    case Ending::DURATION: fin = cue.duration(); break;
    case Ending::NONE: return false;
  }
  // A duration of 0 or less counts as unknown, so such a cue is not taken as over. With a duration
  // of 8, a delay of 8 is over and 7.9 is not.
  return fin > 0.0 && retard >= fin;
}

int etape_depart_fondu(double retard, double duree, int pas) {
  if (retard <= 0.0 || duree <= 0.0 || pas <= 1) return 0;
  const double gui_step = std::floor(retard / duree * pas);
  // A delay of 1 in a ramp of 4 with 20 steps gives step 5; a delay of 10 gives 50, held to 19 so
  // the last step still remains. The cap is applied before the cast, as a huge double does not fit
  // an int.
  return static_cast<int>(std::min(gui_step, static_cast<double>(pas - 1)));
}

bool LateStart::lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes) {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.closed() || !cuelist || !core_.on_gui()) return false;
  const int index = cuelist->get_index(cue_id);
  // NaN fails this test as well. The refusals all come before new_generation, so a rejected call
  // leaves the current run going.
  if (index < 0 || !(t >= 0.0)) return false;
  // The runs of the previous play end here: none of them waits, chains or touches a
  // cue again, so nothing needs to settle before the block starts.
  core_.runs.new_generation(true);
  core_.transport()._arret_net();
  cuelist->set_playhead_index(index);
  auto horloge =
      std::make_shared<HorlogeCue>(core_.timing.maintenant, t, rejouer_commandes, core_.timing.wait_slice);
  // The block is anchored at date 0 on a clock that already reads `t`, which is what makes it `t`
  // seconds late.
  core_.go().go_list(cuelist, false, ChaineTemps{horloge, 0.0});
  return true;
}

void LateStart::_positionner_apres_lancement(const CuePtr& cue, const CueSnapshot& saved, double retard,
                                             const RunCtx& ctx) {
  const auto* media = dynamic_cast<const MediaFileFields*>(saved.get());
  // The file's length is learnt by the player meanwhile: the live cue holds it.
  const auto* learnt = dynamic_cast<const MediaFileFields*>(cue.get());
  const double debut = media ? std::max(0.0, media->start_time) : 0.0;
  double fin = media ? media->end_time : -1.0;
  // An end_time of 0 or less falls back on the learnt length; if that is 0 too, the target has no
  // upper bound.
  if (fin <= 0.0) fin = learnt ? learnt->_file_duration.load() : 0.0;
  double target = debut + retard;
  // With start 5, end 20 and a delay of 30, the target drops from 35 to 20 - MARGE_FIN.
  if (fin > debut) target = std::min(target, fin - MARGE_FIN);

  const CueKind& kind = cue_kind(saved->cue_type);
  const PlaybackTiming& timing = core_.timing;
  const double t0 = timing.maintenant();
  // Running out of time is not a failure: the seek below is still tried if the run is alive.
  while (timing.maintenant() - t0 < timing.ready_timeout && core_.alive(ctx)) {
    if (kind.player_ready(*cue, core_.engines)) break;
    if (!core_.runs.sleep(timing.ready_step, ctx)) break;
  }
  if (!core_.alive(ctx)) return;
  // The cue may have been stopped or have ended during the wait, so the status is read again
  // before seeking.
  const CueStatus s = cue->status.load();
  if (s != CueStatus::PLAYING && s != CueStatus::LOADING) return;
  if (auto engine = kind.seeker(core_.engines)) engine->seek(saved->id, target);
  if (auto* video = dynamic_cast<VideoCue*>(cue.get())) {
    core_.touch(ctx, [&] {
      if (video->_play_position_sec.load() >= 0.0) video->_play_position_sec = target;
    });
  }
  core_._notify();
}

}  // namespace tvx
