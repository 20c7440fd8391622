// Late starts: play from a timeline cursor, what a late cue skips, and the seek into
// a media that has just started late.
#include <algorithm>
#include <cmath>

#include "playback/playback_core.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"

namespace tvx {

bool deja_termine(const Cue& cue, double retard) {
  double fin = 0.0;
  switch (cue.cue_type) {
    case CueType::AUDIO:
    case CueType::VIDEO: {
      const auto* media = dynamic_cast<const MediaFileFields*>(&cue);
      if (media && media->loop) return false;  // a loop has no datable end
      fin = cue.duration();
      break;
    }
    case CueType::GROUP:
    case CueType::TEXT: fin = cue.duration(); break;
    default: return false;
  }
  return fin > 0.0 && retard >= fin;
}

int etape_depart_fondu(double retard, double duree, int pas) {
  if (retard <= 0.0 || duree <= 0.0 || pas <= 1) return 0;
  const double etape = std::floor(retard / duree * pas);
  return static_cast<int>(std::min(etape, static_cast<double>(pas - 1)));
}

bool PlaybackCore::lire_depuis(const std::string& cue_id, double t, bool rejouer_commandes) {
  if (_ferme || !cuelist || !sur_gui()) return false;
  const int index = cuelist->get_index(cue_id);
  if (index < 0 || !(t >= 0.0)) return false;
  // The runs of the previous play end here: none of them waits, chains or touches a
  // cue again, so nothing needs to settle before the block starts.
  nouvelle_generation(true);
  _arret_net();
  cuelist->set_playhead_index(index);
  auto horloge = std::make_shared<HorlogeCue>(timing.maintenant, t, rejouer_commandes, timing.pas_attente);
  go_liste(cuelist, false, ChaineTemps{horloge, 0.0});
  return true;
}

bool PlaybackCore::_lecteur_pret(const Cue& cue) const {
  if (cue.cue_type == CueType::VIDEO) {
    const auto* video = dynamic_cast<const VideoCue*>(&cue);
    return video && cue.status.load() == CueStatus::PLAYING && video->_play_position_sec.load() >= 0.0;
  }
  return engines.audio && engines.audio->player_ready(cue.id);
}

void PlaybackCore::_positionner_apres_lancement(const CuePtr& cue, double retard, const RunCtx& ctx) {
  const auto* media = dynamic_cast<const MediaFileFields*>(cue.get());
  const double debut = media ? std::max(0.0, media->start_time) : 0.0;
  double fin = media ? media->end_time : -1.0;
  if (fin <= 0.0) fin = media ? media->_file_duration.load() : 0.0;
  double cible = debut + retard;
  if (fin > debut) cible = std::min(cible, fin - MARGE_FIN);

  const double t0 = timing.maintenant();
  while (timing.maintenant() - t0 < timing.delai_pret && vivant(ctx)) {
    if (_lecteur_pret(*cue)) break;
    if (!dormir(timing.pas_pret, ctx)) break;
  }
  if (!vivant(ctx)) return;
  const CueStatus s = cue->status.load();
  if (s != CueStatus::PLAYING && s != CueStatus::LOADING) return;
  if (cue->cue_type == CueType::VIDEO) {
    if (engines.video) engines.video->seek(cue->id, cible);
  } else if (engines.audio) {
    engines.audio->seek(cue->id, cible);
  }
  if (auto* video = dynamic_cast<VideoCue*>(cue.get())) {
    toucher(ctx, [&] {
      if (video->_play_position_sec.load() >= 0.0) video->_play_position_sec = cible;
    });
  }
  _notify();
}

}  // namespace tvx
