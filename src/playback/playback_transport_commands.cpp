// Transport commands: stop, Stop All (immediate or fading), pause and resume, and
// shutdown. All of them run on the GUI thread and never wait for media.
#include <algorithm>
#include <cmath>

#include "playback/playback_core.h"
#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/settings.h"

namespace tvx {
// Depth first, each cue before its children. The children are looked up after the visit, so they
// reflect what visite did to the cue.
void pour_chaque(const CueVector& cues, const std::function<void(const CuePtr&)>& visite) {
  for (const CuePtr& cue : cues) {
    visite(cue);
    if (const CueVector* enfants = children_of(*cue)) pour_chaque(*enfants, visite);
  }
}

namespace {

bool en_cours(CueStatus s) { return s == CueStatus::PLAYING || s == CueStatus::PAUSED; }

}  // namespace

void PlaybackCore::_arreter_lecteurs(const std::string& id, double fade) {
  // Only sound takes the fade; the other engines are cut at once. The id is offered to each engine
  // present, whatever the type of the cue.
  if (engines.audio) engines.audio->stop(id, fade);
  if (engines.video) engines.video->stop(id, 0.0);
  if (engines.image) engines.image->stop(id, 0.0);
  if (engines.invideo) engines.invideo->stop(id, 0.0);
  if (engines.inaudio) engines.inaudio->stop(id, 0.0);
  if (engines.text) engines.text->stop(id, 0.0);
}

// Stops the cue in whatever stage it is: runs under it, media, pre-wait, then its children by
// recursion with the same fade.
void PlaybackCore::_arreter_une(const CuePtr& cue, double fade) {
  const std::string& id = cue->id;
  if (cue->cue_type == CueType::FADE) {
    const auto* fondu = dynamic_cast<const FadeCue*>(cue.get());
    // What a fade cue acts on belongs to another cue, so stopping the fade also stops the players
    // of its target. An empty or unknown target id is skipped.
    if (fondu && !fondu->target_cue_id.empty()) {
      if (CuePtr cible = _find_cue_anywhere(fondu->target_cue_id)) {
        _arreter_lecteurs(fondu->target_cue_id, fade);
        cible->status = CueStatus::IDLE;
      }
    }
  }
  // A group's runner and a fade's ramp end with the cue.
  annuler_runs(id);
  _arreter_lecteurs(id, fade);
  {
    std::lock_guard verrou(m);
    // A cue in pre-wait is held by its worker, which polls this set to give up the wait. The id
    // goes in only while such a wait exists, so that no mark is left behind for a later start of
    // the cue.
    if (_cues_en_prewait.contains(id)) _cancelled_cues.insert(id);
  }
  cue->status = CueStatus::IDLE;
  if (const CueVector* enfants = children_of(*cue)) {
    // The loop runs on a copy, so a change to the child list during the calls cannot invalidate
    // it.
    const CueVector copie = *enfants;
    for (const CuePtr& enfant : copie) _arreter_une(enfant, fade);
  }
}

void PlaybackCore::stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id) {
  if (_ferme) return;
  const CueListPtr liste = _resolve_cuelist(cuelist_id);
  // The given list is searched first, then the whole show, so a wrong or outdated list id still
  // finds the cue. An unknown cue id does nothing.
  CuePtr cue = liste ? liste->get_by_id(cue_id) : nullptr;
  if (!cue) cue = _find_cue_anywhere(cue_id);
  if (!cue) return;
  _arreter_une(cue, fade);
  _notify();
}

int PlaybackCore::_nb_cues_en_lecture() const {
  // The value -1 tells "no list" apart from a list where nothing plays. Children of groups are not
  // counted.
  if (!cuelist) return -1;
  return static_cast<int>(std::count_if(cuelist->cues.begin(), cuelist->cues.end(), [](const CuePtr& cue) {
    const CueStatus s = cue->status.load();
    return s == CueStatus::PLAYING || s == CueStatus::LOADING;
  }));
}

// Resets the wait display of the cue and of everything under it. A status other than LOADING is
// left as it is, so a playing cue in post-wait keeps PLAYING.
void PlaybackCore::_reset_waits(const CuePtr& cue) {
  if (cue->status.load() == CueStatus::LOADING) {
    cue->status = CueStatus::IDLE;
    cue->_play_progress = 0.0;
    cue->_pre_wait_active = false;
  }
  if (cue->_post_wait_active.load()) {
    cue->_post_wait_active = false;
    cue->_post_wait_progress = 0.0;
  }
  if (const CueVector* enfants = children_of(*cue)) {
    for (const CuePtr& enfant : *enfants) _reset_waits(enfant);
  }
}

namespace {

std::size_t nb_lecteurs(const std::shared_ptr<MediaEngine>& moteur) {
  return moteur ? moteur->player_ids().size() : 0;
}

// What a fading Stop All found when it began: it fades and stops only that.
struct InstantaneArret {
  struct Image {
    std::shared_ptr<MediaEngine> moteur;
    std::string id;
    std::shared_ptr<PictureTarget> cible;
  };
  std::vector<Image> images;
  std::vector<std::pair<std::shared_ptr<MediaEngine>, std::string>> lecteurs;
  CueVector cues;  // playing or paused cues of the shown list, at any depth
};

}  // namespace

// Ends the current run, then either cuts everything at once or hands a snapshot of what plays to a
// thread that fades the pictures and stops the players at the end. The GUI thread never waits for
// the fade.
void PlaybackCore::stop_all(double fade) {
  if (_ferme) return;
  spdlog::info("[Playback] Stop All : registres video={} image={} texte={} entree video={} ; cues en lecture={}",
               nb_lecteurs(engines.video), nb_lecteurs(engines.image), nb_lecteurs(engines.text),
               nb_lecteurs(engines.invideo), _nb_cues_en_lecture());
  // Taken before anything is stopped, so that workers of the older run cannot chain a new cue
  // meanwhile. The number also serves below as the limit between what this stop covers and what
  // starts after it.
  const std::uint64_t gen = nouvelle_generation(true);
  if (cuelist) {
    for (const CuePtr& cue : cuelist->cues) _reset_waits(cue);
  }
  const Settings& reglages = Settings::get();
  // The setting applies only when the caller gives exactly zero; a caller's own fade wins. With
  // fade 0, mode "fade_out" and a set time of 2, the fade lasts 2 s.
  if (fade == 0.0 && reglages.stop_all_mode == "fade_out") fade = reglages.stop_all_fade_time;
  // Written as a negation so that NaN, like zero or a negative value, leads to the immediate stop.
  if (!(fade > 0.0)) {
    _arret_net();
    return;
  }

  auto instantane = std::make_shared<InstantaneArret>();
  for (const auto& moteur : {std::shared_ptr<MediaEngine>(engines.video), engines.image,
                             std::shared_ptr<MediaEngine>(engines.invideo)}) {
    if (!moteur) continue;
    for (const std::string& id : moteur->player_ids()) {
      // The picture target is taken now, so the fade acts on this very target even if the id gets
      // another player later. It can be null, which the fading step checks.
      instantane->images.push_back({moteur, id, moteur->picture_target(id)});
      instantane->lecteurs.emplace_back(moteur, id);
    }
  }
  for (const auto& moteur : {std::shared_ptr<MediaEngine>(engines.inaudio), engines.text}) {
    if (!moteur) continue;
    for (const std::string& id : moteur->player_ids()) instantane->lecteurs.emplace_back(moteur, id);
  }
  if (cuelist) {
    pour_chaque(cuelist->cues, [&](const CuePtr& cue) {
      if (en_cours(cue->status.load())) instantane->cues.push_back(cue);
    });
  }

  // Sound runs its own fade over the same duration, while live sound input and text are cut here.
  // Only the pictures need the stepped fade of the thread below.
  if (engines.audio) engines.audio->stop_all(fade);
  if (engines.inaudio) engines.inaudio->stop_all(0.0);
  if (engines.text) {
    for (const std::string& id : engines.text->player_ids()) engines.text->stop(id, 0.0);
  }

  RunCtx ctx = ctx_courant(Origine{});
  // Ties the fade to the run this stop began: any newer run, such as a second Stop All, makes
  // vivant false and ends the thread before its final stops.
  ctx.generation = gen;
  threads.lancer("fondu stop all", [core = shared_from_this(), fade, instantane, ctx](std::stop_token arret) mutable {
    ctx.stop = arret;
    // Twenty steps a second, at least one. A fade of 2 s gives 40 steps of 0.05 s, and step 10
    // sets opacity 0.75. A fade of 0.01 s gives a single step straight to 0.
    const int steps = std::max(1, static_cast<int>(fade * 20.0));
    const double dt = fade / steps;
    for (int k = 1; k <= steps; ++k) {
      if (!core->vivant(ctx)) return;
      const double opacite = std::max(0.0, 1.0 - static_cast<double>(k) / steps);
      // Shared with the posted call, because the wait below is bounded and may give up before the
      // GUI thread runs it.
      auto ev = std::make_shared<Evenement>();
      core->dispatcher.call_in_main([core, instantane, opacite, ev, ctx] {
        try {
          // Checked again here, since the run may have ended while the call was queued.
          if (!core->_ferme && core->vivant(ctx)) {
            for (const auto& image : instantane->images) {
              if (!image.cible) continue;
              // The current fields are read back and only the opacity is replaced, so changes made
              // to the picture during the fade are kept.
              PictureFields champs = image.cible->picture();
              champs.opacity = opacite;
              image.cible->set_picture(champs);
            }
          }
        } catch (...) {
        }
        // Reached after an exception or an ended run too; otherwise the fading thread would sit
        // out its whole bound.
        ev->poser();
      });
      // Waiting for each step keeps calls from piling up on a busy GUI thread. The result is
      // ignored: a late step does not end the fade.
      core->attendre_evenement(*ev, ctx, core->timing.attente_etape);
      if (!core->dormir(dt, ctx)) return;
    }
    core->executer_sur_gui(
        [&] {
          // A player started since the Stop All began is not the one it fades: it stays.
          for (const auto& [moteur, id] : instantane->lecteurs) {
            // With generation 8, a player launched in run 7 is stopped, while the same id
            // relaunched in run 8 is kept.
            if (core->dernier_lancement(id) < ctx.generation) moteur->stop(id, 0.0);
          }
          for (const CuePtr& cue : instantane->cues) {
            // The status is read again because a cue may have ended or been relaunched during the
            // fade.
            if (en_cours(cue->status.load()) && core->dernier_lancement(cue->id) < ctx.generation) {
              cue->status = CueStatus::IDLE;
            }
          }
          core->_notify();
        },
        ctx);
  });
}

// The immediate branch of stop_all: no thread and no snapshot, since nothing new can start between
// these calls and the snapshot has no fade to serve.
void PlaybackCore::_arret_net() {
  if (engines.audio) engines.audio->stop_all(0.0);
  if (engines.video) engines.video->stop_all(0.0);
  if (engines.image) engines.image->stop_all(0.0);
  if (engines.invideo) engines.invideo->stop_all(0.0);
  if (engines.inaudio) engines.inaudio->stop_all(0.0);
  if (engines.text) engines.text->stop_all(0.0);
  if (cuelist) cuelist->stop_all();
  _notify();
}

// Tries pre-wait, then post-wait, then plain playback, as each holds something different: a clock,
// a clock and perhaps media, or media alone. With seulement_en_lecture, a LOADING cue outside its
// waits is left alone.
void PlaybackCore::_mettre_en_pause(const CuePtr& cue, bool seulement_en_lecture) {
  const std::string& id = cue->id;
  bool en_prewait = false;
  {
    std::lock_guard verrou(m);
    en_prewait = _cues_en_prewait.contains(id);
  }
  if (en_prewait) {
    // The worker waits for a deadline on this clock, so pausing the clock holds the wait itself.
    // The pointer can still be null if the wait is just ending.
    if (auto h = cue->_pre_wait_horloge.load()) h->pause();
    cue->status = CueStatus::PAUSED;
  } else if (cue->_post_wait_active.load()) {
    // A cue in auto-continue plays on during its post-wait: its media pauses with it.
    if (auto h = cue->_post_wait_horloge.load()) h->pause();
    const CueStatus avant = cue->status.load();
    // A second pause must not read PAUSED as the earlier state, so the media and the record below
    // are handled on the first one only.
    if (avant != CueStatus::PAUSED) {
      if (engines.audio) engines.audio->pause(id);
      if (engines.video) engines.video->pause(id);
      std::lock_guard verrou(m);
      // Remembers that media was playing, which the status can no longer tell once it is PAUSED.
      // _reprendre reads it to choose between PLAYING and IDLE.
      if (avant == CueStatus::PLAYING) _media_en_pause.insert(id);
    }
    cue->status = CueStatus::PAUSED;
  } else {
    const CueStatus s = cue->status.load();
    if (s == CueStatus::PLAYING || (!seulement_en_lecture && s == CueStatus::LOADING)) {
      if (engines.audio) engines.audio->pause(id);
      if (engines.video) engines.video->pause(id);
      cue->status = CueStatus::PAUSED;
    }
  }
}

// Mirror of _mettre_en_pause, with the same order of cases. A cue that is not PAUSED is ignored,
// so resume_all can visit the whole tree.
void PlaybackCore::_reprendre(const CuePtr& cue) {
  const std::string& id = cue->id;
  if (cue->status.load() != CueStatus::PAUSED) return;
  bool en_prewait = false;
  {
    std::lock_guard verrou(m);
    en_prewait = _cues_en_prewait.contains(id);
  }
  if (en_prewait) {
    if (auto h = cue->_pre_wait_horloge.load()) h->reprendre();
    // Back to LOADING, the status a cue has during its pre-wait.
    cue->status = CueStatus::LOADING;
  } else if (cue->_post_wait_active.load()) {
    if (auto h = cue->_post_wait_horloge.load()) h->reprendre();
    if (engines.audio) engines.audio->resume(id);
    if (engines.video) engines.video->resume(id);
    bool jouait = false;
    {
      std::lock_guard verrou(m);
      // Erasing both reads and consumes the record. A cue paused while playing returns to PLAYING;
      // one whose media had already ended goes back to IDLE and only its post-wait runs on.
      jouait = _media_en_pause.erase(id) > 0;
    }
    cue->status = jouait ? CueStatus::PLAYING : CueStatus::IDLE;
  } else {
    if (engines.audio) engines.audio->resume(id);
    if (engines.video) engines.video->resume(id);
    cue->status = CueStatus::PLAYING;
  }
}

void PlaybackCore::pause_all() {
  if (_ferme || !cuelist) return;
  pour_chaque(cuelist->cues, [&](const CuePtr& cue) { _mettre_en_pause(cue, true); });
  _notify();
}

void PlaybackCore::resume_all() {
  if (_ferme || !cuelist) return;
  pour_chaque(cuelist->cues, [&](const CuePtr& cue) { _reprendre(cue); });
  _notify();
}

void PlaybackCore::toggle_pause_all() {
  if (_ferme || !cuelist) return;
  // One paused cue is enough to choose resume, so in a mixed state the first press resumes and the
  // next one pauses.
  const bool une_en_pause = std::any_of(cuelist->cues.begin(), cuelist->cues.end(),
                                        [](const CuePtr& cue) { return cue->status.load() == CueStatus::PAUSED; });
  if (une_en_pause) {
    resume_all();
  } else {
    pause_all();
  }
}

void PlaybackCore::pause_cue(const std::string& cue_id, const std::string& cuelist_id) {
  if (_ferme) return;
  const CueListPtr liste = _resolve_cuelist(cuelist_id);
  CuePtr cue = liste ? liste->get_by_id(cue_id) : nullptr;
  if (!cue) cue = _find_cue_anywhere(cue_id);
  if (!cue) return;
  bool en_prewait = false;
  {
    std::lock_guard verrou(m);
    en_prewait = _cues_en_prewait.contains(cue_id);
  }
  const CueStatus s = cue->status.load();
  // Only a cue that runs (in a wait, playing or loading) pauses.
  if (!en_prewait && !cue->_post_wait_active.load() && s != CueStatus::PLAYING && s != CueStatus::LOADING) return;
  _mettre_en_pause(cue, false);
  _notify();
}

void PlaybackCore::resume_cue(const std::string& cue_id) {
  if (_ferme) return;
  const CuePtr cue = _find_cue_anywhere(cue_id);
  if (!cue || cue->status.load() != CueStatus::PAUSED) return;
  _reprendre(cue);
  _notify();
}

void PlaybackCore::shutdown() {
  if (_ferme) return;
  // Set first, so that the commands above return at once from here on. A second shutdown also
  // stops at the test.
  _ferme = true;
  // Ends the run before the engines close, so workers see it as over and do not chain or relaunch
  // while players go away.
  nouvelle_generation(false);
  if (engines.audio) engines.audio->shutdown();
  if (engines.video) engines.video->shutdown();
  if (engines.image) engines.image->stop_all(0.0);
  if (engines.invideo) engines.invideo->stop_all(0.0);
  if (engines.inaudio) engines.inaudio->stop_all(0.0);
  if (engines.text) engines.text->stop_all(0.0);
  if (engines.midi) engines.midi->close_all();
  if (engines.osc) engines.osc->close_all();
  // Last, once threads have lost their run and their players and can leave by themselves. The wait
  // is bounded by delai_arret, so one stuck thread cannot hold up the exit.
  if (const std::size_t restants = threads.arreter(timing.delai_arret)) {
    spdlog::warn("[Playback] arrêt : {} fil(s) encore occupé(s) après {} s, laissé(s) finir seul(s)", restants,
                 timing.delai_arret);
  }
}

}  // namespace tvx
