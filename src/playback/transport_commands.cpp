#include "playback/transport_commands.h"

#include <algorithm>
#include <cmath>

#include "playback/engine_core.h"
#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/settings.h"

namespace tvx {
void pour_chaque(const CueVector& cues, const std::function<void(const CuePtr&)>& visite) {
  for (const CuePtr& cue : cues) {
    visite(cue);
    if (const CueVector* enfants = children_of(*cue)) pour_chaque(*enfants, visite);
  }
}

namespace {

bool en_cours(CueStatus s) { return s == CueStatus::PLAYING || s == CueStatus::PAUSED; }

}  // namespace

void TransportCommands::_arreter_lecteurs(const std::string& id, double fade) {
  for (const MediaSlot& slot : core_.engines.media()) slot.engine->stop(id, slot.fades_itself ? fade : 0.0);
}

void TransportCommands::_arreter_une(const CuePtr& cue, double fade) {
  const std::string& id = cue->id;
  if (cue->cue_type == CueType::FADE) {
    const auto* fondu = dynamic_cast<const FadeCue*>(cue.get());
    if (fondu && !fondu->target_cue_id.empty()) {
      if (CuePtr cible = core_._find_cue_anywhere(fondu->target_cue_id)) {
        _arreter_lecteurs(fondu->target_cue_id, fade);
        cible->status = CueStatus::IDLE;
      }
    }
  }
  // A group's runner and a fade's ramp end with the cue.
  core_.runs.annuler_runs(id);
  _arreter_lecteurs(id, fade);
  core_.runs.with_waits([&](WaitRegistry& w) {
    if (w._cues_en_prewait.contains(id)) w._cancelled_cues.insert(id);
  });
  cue->status = CueStatus::IDLE;
  if (const CueVector* enfants = children_of(*cue)) {
    const CueVector copie = *enfants;
    for (const CuePtr& enfant : copie) _arreter_une(enfant, fade);
  }
}

void TransportCommands::stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id) {
  if (core_.ferme()) return;
  const CueListPtr liste = core_._resolve_cuelist(cuelist_id);
  CuePtr cue = liste ? liste->get_by_id(cue_id) : nullptr;
  if (!cue) cue = core_._find_cue_anywhere(cue_id);
  if (!cue) return;
  _arreter_une(cue, fade);
  core_._notify();
}

int TransportCommands::_nb_cues_en_lecture() const {
  const CueListPtr& cuelist = core_.cuelist();
  if (!cuelist) return -1;
  return static_cast<int>(std::count_if(cuelist->cues.begin(), cuelist->cues.end(), [](const CuePtr& cue) {
    const CueStatus s = cue->status.load();
    return s == CueStatus::PLAYING || s == CueStatus::LOADING;
  }));
}

void TransportCommands::_reset_waits(const CuePtr& cue) {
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

void TransportCommands::stop_all(double fade) {
  if (core_.ferme()) return;
  const EngineSet& engines = core_.engines;
  const CueListPtr& cuelist = core_.cuelist();
  spdlog::info("[Playback] Stop All : registres video={} image={} texte={} entree video={} ; cues en lecture={}",
               nb_lecteurs(engines.video), nb_lecteurs(engines.image), nb_lecteurs(engines.text),
               nb_lecteurs(engines.invideo), _nb_cues_en_lecture());
  const std::uint64_t gen = core_.runs.nouvelle_generation(true);
  if (cuelist) {
    for (const CuePtr& cue : cuelist->cues) _reset_waits(cue);
  }
  const auto reglages = core_.settings();
  if (fade == 0.0 && reglages->stop_all_mode == "fade_out") fade = reglages->stop_all_fade_time;
  if (!(fade > 0.0)) {
    _arret_net();
    return;
  }

  // What is playing now: the engines that do not fade by themselves are stopped at
  // the end of the fade, their windows faded out meanwhile.
  const std::vector<MediaSlot> families = engines.media();
  auto instantane = std::make_shared<InstantaneArret>();
  for (const MediaSlot& slot : families) {
    if (slot.fades_itself) continue;
    for (const std::string& id : slot.engine->player_ids()) {
      if (slot.has_pictures) instantane->images.push_back({slot.engine, id, slot.engine->picture_target(id)});
      instantane->lecteurs.emplace_back(slot.engine, id);
    }
  }
  if (cuelist) {
    pour_chaque(cuelist->cues, [&](const CuePtr& cue) {
      if (en_cours(cue->status.load())) instantane->cues.push_back(cue);
    });
  }

  for (const MediaSlot& slot : families) {
    if (slot.fades_itself) {
      slot.engine->stop_all(fade);
    } else if (slot.stops_each) {
      for (const std::string& id : slot.engine->player_ids()) slot.engine->stop(id, 0.0);
    } else if (!slot.has_pictures) {
      slot.engine->stop_all(0.0);
    }
  }

  RunCtx ctx = core_.runs.ctx_courant(Origine{});
  ctx.generation = gen;
  core_.threads.lancer("fondu stop all", [core = core_.shared_from_this(), fade, instantane,
                                          ctx](std::stop_token arret) mutable {
    ctx.stop = arret;
    const int steps = std::max(1, static_cast<int>(fade * 20.0));
    const double dt = fade / steps;
    for (int k = 1; k <= steps; ++k) {
      if (!core->vivant(ctx)) return;
      const double opacite = std::max(0.0, 1.0 - static_cast<double>(k) / steps);
      auto ev = std::make_shared<Evenement>();
      core->dispatcher.call_in_main([core, instantane, opacite, ev, ctx] {
        try {
          if (!core->ferme() && core->vivant(ctx)) {
            for (const auto& image : instantane->images) {
              if (!image.cible) continue;
              PictureFields champs = image.cible->picture();
              champs.opacity = opacite;
              image.cible->set_picture(champs);
            }
          }
        } catch (...) {
        }
        ev->poser();
      });
      core->runs.attendre_evenement(*ev, ctx, core->timing.attente_etape);
      if (!core->runs.dormir(dt, ctx)) return;
    }
    core->executer_sur_gui(
        [&] {
          // A player started since the Stop All began is not the one it fades: it stays.
          for (const auto& [moteur, id] : instantane->lecteurs) {
            if (core->runs.dernier_lancement(id) < ctx.generation) moteur->stop(id, 0.0);
          }
          for (const CuePtr& cue : instantane->cues) {
            if (en_cours(cue->status.load()) && core->runs.dernier_lancement(cue->id) < ctx.generation) {
              cue->status = CueStatus::IDLE;
            }
          }
          core->_notify();
        },
        ctx);
  });
}

void TransportCommands::_arret_net() {
  for (const MediaSlot& slot : core_.engines.media()) slot.engine->stop_all(0.0);
  if (const CueListPtr& cuelist = core_.cuelist()) cuelist->stop_all();
  core_._notify();
}

void TransportCommands::_mettre_en_pause(const CuePtr& cue, bool seulement_en_lecture) {
  const std::string& id = cue->id;
  const bool en_prewait = core_.runs.with_waits([&](const WaitRegistry& w) { return w._cues_en_prewait.contains(id); });
  if (en_prewait) {
    if (auto h = cue->_pre_wait_horloge.load()) h->pause();
    cue->status = CueStatus::PAUSED;
  } else if (cue->_post_wait_active.load()) {
    // A cue in auto-continue plays on during its post-wait: its media pauses with it.
    if (auto h = cue->_post_wait_horloge.load()) h->pause();
    const CueStatus avant = cue->status.load();
    if (avant != CueStatus::PAUSED) {
      for (const auto& moteur : core_.engines.pausable()) moteur->pause(id);
      if (avant == CueStatus::PLAYING) core_.runs.with_waits([&](WaitRegistry& w) { w._media_en_pause.insert(id); });
    }
    cue->status = CueStatus::PAUSED;
  } else {
    const CueStatus s = cue->status.load();
    if (s == CueStatus::PLAYING || (!seulement_en_lecture && s == CueStatus::LOADING)) {
      for (const auto& moteur : core_.engines.pausable()) moteur->pause(id);
      cue->status = CueStatus::PAUSED;
    }
  }
}

void TransportCommands::_reprendre(const CuePtr& cue) {
  const std::string& id = cue->id;
  if (cue->status.load() != CueStatus::PAUSED) return;
  const bool en_prewait = core_.runs.with_waits([&](const WaitRegistry& w) { return w._cues_en_prewait.contains(id); });
  if (en_prewait) {
    if (auto h = cue->_pre_wait_horloge.load()) h->reprendre();
    cue->status = CueStatus::LOADING;
  } else if (cue->_post_wait_active.load()) {
    if (auto h = cue->_post_wait_horloge.load()) h->reprendre();
    for (const auto& moteur : core_.engines.pausable()) moteur->resume(id);
    const bool jouait = core_.runs.with_waits([&](WaitRegistry& w) { return w._media_en_pause.erase(id) > 0; });
    cue->status = jouait ? CueStatus::PLAYING : CueStatus::IDLE;
  } else {
    for (const auto& moteur : core_.engines.pausable()) moteur->resume(id);
    cue->status = CueStatus::PLAYING;
  }
}

void TransportCommands::pause_all() {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.ferme() || !cuelist) return;
  pour_chaque(cuelist->cues, [&](const CuePtr& cue) { _mettre_en_pause(cue, true); });
  core_._notify();
}

void TransportCommands::resume_all() {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.ferme() || !cuelist) return;
  pour_chaque(cuelist->cues, [&](const CuePtr& cue) { _reprendre(cue); });
  core_._notify();
}

void TransportCommands::toggle_pause_all() {
  const CueListPtr& cuelist = core_.cuelist();
  if (core_.ferme() || !cuelist) return;
  const bool une_en_pause = std::any_of(cuelist->cues.begin(), cuelist->cues.end(),
                                        [](const CuePtr& cue) { return cue->status.load() == CueStatus::PAUSED; });
  if (une_en_pause) {
    resume_all();
  } else {
    pause_all();
  }
}

void TransportCommands::pause_cue(const std::string& cue_id, const std::string& cuelist_id) {
  if (core_.ferme()) return;
  const CueListPtr liste = core_._resolve_cuelist(cuelist_id);
  CuePtr cue = liste ? liste->get_by_id(cue_id) : nullptr;
  if (!cue) cue = core_._find_cue_anywhere(cue_id);
  if (!cue) return;
  const bool en_prewait =
      core_.runs.with_waits([&](const WaitRegistry& w) { return w._cues_en_prewait.contains(cue_id); });
  const CueStatus s = cue->status.load();
  // Only a cue that runs (in a wait, playing or loading) pauses.
  if (!en_prewait && !cue->_post_wait_active.load() && s != CueStatus::PLAYING && s != CueStatus::LOADING) return;
  _mettre_en_pause(cue, false);
  core_._notify();
}

void TransportCommands::resume_cue(const std::string& cue_id) {
  if (core_.ferme()) return;
  const CuePtr cue = core_._find_cue_anywhere(cue_id);
  if (!cue || cue->status.load() != CueStatus::PAUSED) return;
  _reprendre(cue);
  core_._notify();
}

void TransportCommands::shutdown() {
  if (core_.ferme()) return;
  core_.fermer();
  core_.runs.nouvelle_generation(false);
  for (const MediaSlot& slot : core_.engines.media()) {
    if (slot.has_resources) {
      slot.engine->shutdown();
    } else {
      slot.engine->stop_all(0.0);
    }
  }
  for (const auto& moteur : core_.engines.commands()) moteur->close_all();
  const double borne = core_.timing.delai_arret;
  if (const std::size_t restants = core_.threads.arreter(borne)) {
    spdlog::warn("[Playback] arrêt : {} fil(s) encore occupé(s) après {} s, laissé(s) finir seul(s)", restants, borne);
  }
}

}  // namespace tvx
