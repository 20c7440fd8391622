#include "playback/fades.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "playback/cue_kinds.h"
#include "playback/engine_core.h"
#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"

namespace tvx {
namespace {

// Start values of a picture, as numbers to interpolate.
struct PictureDepart {
  double opacity = 1.0, scale_x = 100.0, scale_y = 100.0, pos_x = 0.0, pos_y = 0.0;
  double rot_x = 0.0, rot_y = 0.0, rot_z = 0.0, fx_amount = 100.0;
};

double montant(const OrderedMap<double>& params) {
  const double* amount = params.find("amount");
  return amount ? *amount : 100.0;
}

PictureDepart depuis_fenetre(const PictureFields& f) {
  return {f.opacity, f.scale_x, f.scale_y, static_cast<double>(f.pos_x), static_cast<double>(f.pos_y),
          f.rot_x,   f.rot_y,   f.rot_z,   montant(f.fx_params)};
}

PictureDepart depuis_cue(const Cue& cue) {
  PictureDepart d;
  if (const auto* p = dynamic_cast<const PlacementFields*>(&cue)) {
    d = {p->opacity, p->scale_x, p->scale_y, static_cast<double>(p->pos_x), static_cast<double>(p->pos_y),
         p->rot_x,   p->rot_y,   p->rot_z,   100.0};
  }
  if (const auto* fx = dynamic_cast<const PictureEffectFields*>(&cue)) d.fx_amount = montant(fx->fx_params);
  return d;
}

double lerp(double debut, double fin, double t) { return debut + (fin - debut) * t; }

double vitesse_cue(const Cue& cue) {
  const auto* media = dynamic_cast<const MediaFileFields*>(&cue);
  return media && media->playback_rate != 0.0 ? media->playback_rate : 1.0;
}

// Everything one fade run decided before its first step. Read on the GUI thread by
// the steps; never changed after the snapshot.
struct PlanFondu {
  std::shared_ptr<const FadeCue> fade;  // the fade's saved fields at its GO
  CuePtr cible;                         // the live target: runtime fields only
  CueSnapshot cible_figee;              // its saved fields when the fade began
  std::string cible_id;
  FadeAdapter adapter;  // what the target's kind lets a fade move
  RunToken jeton;
  bool son = false;      // levels are faded
  bool vitesse = false;  // the rate is faded
  bool image = false;    // the picture is faded
  std::shared_ptr<MediaEngine> image_engine;
  std::shared_ptr<LiveInputEngineContract> live_engine;  // levels of a live input
  double sv_master = 0.0;
  OrderedMap<double> sv_faders;
  double sv_rate = 1.0;
  PictureDepart sv;
};

}  // namespace

void FadeRunner::take(const std::string& cible_id, const RunToken& jeton) {
  std::lock_guard verrou(mutex_);
  _fade_holders[cible_id] = jeton;
}

bool FadeRunner::tient(const std::string& cible_id, const RunToken& jeton) const {
  std::lock_guard verrou(mutex_);
  auto it = _fade_holders.find(cible_id);
  return it != _fade_holders.end() && it->second == jeton;
}

void FadeRunner::_exec_fade(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  auto fige = std::dynamic_pointer_cast<const FadeCue>(saved);
  if (!fige) return core_.executors().en_erreur(cue, ctx);  // its row checked its target
  if (!core_.toucher(ctx, [&] { cue->status = CueStatus::PLAYING; })) return;
  core_._notify();
  const double retard = std::max(0.0, cue->_retard_depart.load());
  // Stopping the fade cue cancels its ramp and its hold.
  RunCtx ctx_fondu = core_.runs.contexte_annulable(fige->id, ctx);
  auto fini = std::make_shared<Evenement>();
  const bool lance = core_.threads.lancer("fondu", [core = core_.shared_from_this(), fade = cue, fige, retard,
                                                     ctx_fondu, fini](std::stop_token arret) mutable {
    ctx_fondu.stop = arret;
    const std::string id = fige->id.empty() ? "?" : fige->id;
    try {
      core->fades()._exec_fade_body(fade, fige, retard, ctx_fondu);
    } catch (const std::exception& e) {
      spdlog::error("[Fade] _exec_fade_body a échoué (cue '{}') : {}", id, e.what());
      if (core->toucher(ctx_fondu, [&] { fade->status = CueStatus::ERROR; })) core->_notify();
    } catch (...) {
      spdlog::error("[Fade] _exec_fade_body a échoué (cue '{}')", id);
      if (core->toucher(ctx_fondu, [&] { fade->status = CueStatus::ERROR; })) core->_notify();
    }
    fini->poser();
  });
  if (!lance) fini->poser();
  if (!fige->auto_continue) core_.runs.attendre_evenement(*fini, ctx);
}

void FadeRunner::_exec_fade_body(const CuePtr& fade, const std::shared_ptr<const FadeCue>& saved, double retard,
                                 const RunCtx& ctx) {
  const double dur = std::max(saved->fade_duration, 0.016);
  const int steps = std::max(static_cast<int>(dur * 20.0), 1);
  const double dt = dur / steps;
  const int premier_pas = etape_depart_fondu(retard, dur, steps);

  auto plan = std::make_shared<PlanFondu>();
  plan->fade = saved;
  plan->jeton = RunToken::make();
  if (!core_.executer_sur_gui(
          [&] {
            plan->cible = core_._find_cue_anywhere(saved->target_cue_id);
            if (plan->cible) plan->cible_figee = plan->cible->snapshot();
          },
          ctx)) {
    return;
  }
  const CuePtr& cible = plan->cible;
  const CueSnapshot& figee = plan->cible_figee;
  if (cible) {
    plan->adapter = cue_kind(figee->cue_type).fade;
    plan->cible_id = figee->id;
    take(plan->cible_id, plan->jeton);
  }
  auto tient = [this, plan] { return !plan->cible || this->tient(plan->cible_id, plan->jeton); };

  const FadeAdapter& adapter = plan->adapter;
  const bool a_du_son = saved->target_master.has_value() || !saved->target_faders.empty();
  plan->son = cible && a_du_son && adapter.sound != FadeSound::NONE;
  plan->vitesse = cible && saved->fade_rate && adapter.rate != FadeRate::NONE;
  plan->image = cible && adapter.picture != FadePicture::NONE;
  const bool is_image = adapter.picture == FadePicture::STILL;
  if (cible) {
    // A target that no media engine plays (a wait, a group...) has no engine to move.
    const CueKind& kind = cue_kind(figee->cue_type);
    const std::shared_ptr<MediaEngine> moteur = kind.media ? kind.media(core_.engines) : nullptr;
    if (plan->image) plan->image_engine = moteur;
    if (adapter.sound == FadeSound::LIVE)
      plan->live_engine = std::dynamic_pointer_cast<LiveInputEngineContract>(moteur);
  }

  // Start values of the sound.
  std::optional<MixLevels> niveaux_audio;
  if (plan->son) {
    if (adapter.sound == FadeSound::AUDIO) {
      if (core_.engines.audio) niveaux_audio = core_.engines.audio->levels(plan->cible_id);
      if (niveaux_audio) {
        plan->sv_master = niveaux_audio->master_db;
        plan->sv_faders = niveaux_audio->faders;
      }
    } else if (adapter.sound == FadeSound::VIDEO) {
      if (core_.engines.video) {
        // Waits for the video's sound only while it is coming: a media without sound
        // has none to wait for.
        for (int essai = 0; essai < core_.timing.essais_son_video; ++essai) {
          if (core_.engines.video->soundtrack(plan->cible_id) != Soundtrack::STARTING) break;
          if (!core_.runs.dormir(core_.timing.pas_son_video, ctx)) return;
        }
        const MixLevels snap = core_.engines.video->get_audio_snapshot(plan->cible_id);
        plan->sv_master = snap.master_db;
        plan->sv_faders = snap.faders;
      }
    } else if (const auto* mix = dynamic_cast<const MixerFields*>(figee.get())) {
      plan->sv_master = mix->volume;
      plan->sv_faders = mix->faders;
    }
  }
  // Start value of the rate.
  if (plan->vitesse) {
    if (adapter.rate == FadeRate::AUDIO) {
      if (!niveaux_audio && core_.engines.audio) niveaux_audio = core_.engines.audio->levels(plan->cible_id);
      plan->sv_rate = niveaux_audio ? niveaux_audio->rate : vitesse_cue(*figee);
    } else {
      plan->sv_rate = vitesse_cue(*figee);
      core_.executer_sur_gui(
          [&] {
            if (auto fenetre = core_.engines.video ? core_.engines.video->picture_target(plan->cible_id) : nullptr) {
              const double r = fenetre->media_rate();
              plan->sv_rate = r != 0.0 ? r : 1.0;
            }
          },
          ctx);
    }
  }
  // Start values of the picture, read on the GUI thread where the window lives.
  if (plan->image) {
    plan->sv = depuis_cue(*figee);
    core_.executer_sur_gui(
        [&] {
          auto fenetre = plan->image_engine ? plan->image_engine->picture_target(plan->cible_id) : nullptr;
          if (!fenetre) return;
          const PictureFields f = fenetre->picture();
          plan->sv = depuis_fenetre(f);
          if (is_image && f.fullscreen) {
            plan->sv.scale_x = plan->sv.scale_y = 100.0;
            plan->sv.pos_x = plan->sv.pos_y = 0.0;
          }
        },
        ctx);
  }

  // Sends levels and rate to the engine of the target's kind; changes its window.
  const EngineSet& moteurs = core_.engines;
  auto envoyer_son = [&moteurs, plan](double master, const OrderedMap<double>& canaux) {
    const std::string& id = plan->cible_id;
    switch (plan->adapter.sound) {
      case FadeSound::AUDIO:
        if (moteurs.audio) moteurs.audio->update_faders(id, master, canaux);
        break;
      case FadeSound::VIDEO:
        if (moteurs.video) moteurs.video->update_video_faders(id, master, canaux);
        break;
      case FadeSound::LIVE:
        if (plan->live_engine) plan->live_engine->update_audio_mix(id, master, canaux);
        break;
      case FadeSound::NONE: break;
    }
  };
  auto envoyer_vitesse = [&moteurs, plan](double rate) {
    const std::string& id = plan->cible_id;
    if (plan->adapter.rate == FadeRate::AUDIO && moteurs.audio) moteurs.audio->update_rate(id, rate);
    if (plan->adapter.rate == FadeRate::VIDEO && moteurs.video) moteurs.video->update_playback_rate(id, rate);
  };
  auto modifier_image = [plan](const std::function<void(PictureFields&)>& changer, double amount, bool fx) {
    auto fenetre = plan->image_engine ? plan->image_engine->picture_target(plan->cible_id) : nullptr;
    if (!fenetre) return;
    PictureFields f = fenetre->picture();
    if (plan->fade->fade_scale || plan->fade->fade_pos) f.fullscreen = false;
    changer(f);
    const bool effet = fx && f.fx_enabled && f.fx_type != "none";
    if (effet) f.fx_params.set("amount", amount);
    fenetre->set_picture(f);
    if (effet) fenetre->refresh_fx();
  };

  // One step at fraction t of the ramp (GUI thread).
  auto appliquer = [plan, envoyer_son, envoyer_vitesse, modifier_image](double t) {
    const FadeCue& fd = *plan->fade;
    if (plan->son) {
      const double master = fd.target_master ? lerp(plan->sv_master, *fd.target_master, t) : plan->sv_master;
      OrderedMap<double> canaux = plan->sv_faders;
      for (const auto& [canal, fin] : fd.target_faders) {
        const double* debut = plan->sv_faders.find(canal);
        canaux.set(canal, lerp(debut ? *debut : -90.0, fin, t));
      }
      envoyer_son(master, canaux);
    }
    if (plan->vitesse) envoyer_vitesse(lerp(plan->sv_rate, fd.target_playback_rate, t));
    if (plan->image) {
      const PictureDepart& sv = plan->sv;
      modifier_image(
          [&](PictureFields& f) {
            if (fd.fade_opacity) f.opacity = std::clamp(lerp(sv.opacity, fd.target_opacity, t), 0.0, 1.0);
            if (fd.fade_scale) {
              f.scale_x = lerp(sv.scale_x, fd.target_scale_x, t);
              f.scale_y = lerp(sv.scale_y, fd.target_scale_y, t);
            }
            if (fd.fade_pos) {
              f.pos_x = static_cast<int>(std::trunc(lerp(sv.pos_x, fd.target_pos_x, t)));
              f.pos_y = static_cast<int>(std::trunc(lerp(sv.pos_y, fd.target_pos_y, t)));
            }
            if (fd.fade_rot) {
              f.rot_x = lerp(sv.rot_x, fd.target_rot_x, t);
              f.rot_y = lerp(sv.rot_y, fd.target_rot_y, t);
              f.rot_z = lerp(sv.rot_z, fd.target_rot_z, t);
            }
          },
          lerp(sv.fx_amount, fd.target_fx_amount, t), fd.fade_fx);
    }
  };
  // One refresh of the final state (GUI thread). What the fade does not move keeps
  // the value it had when the fade began.
  auto tenir = [plan, envoyer_son, envoyer_vitesse, modifier_image] {
    const FadeCue& fd = *plan->fade;
    if (plan->son) {
      OrderedMap<double> canaux = plan->sv_faders;
      for (const auto& [canal, fin] : fd.target_faders) canaux.set(canal, fin);
      envoyer_son(fd.target_master.value_or(plan->sv_master), canaux);
    }
    if (plan->vitesse) envoyer_vitesse(fd.target_playback_rate);
    if (plan->image) {
      const PictureDepart& sv = plan->sv;
      modifier_image(
          [&](PictureFields& f) {
            f.opacity = std::clamp(fd.fade_opacity ? fd.target_opacity : sv.opacity, 0.0, 1.0);
            f.scale_x = fd.fade_scale ? fd.target_scale_x : sv.scale_x;
            f.scale_y = fd.fade_scale ? fd.target_scale_y : sv.scale_y;
            f.pos_x = fd.fade_pos ? fd.target_pos_x : static_cast<int>(std::trunc(sv.pos_x));
            f.pos_y = fd.fade_pos ? fd.target_pos_y : static_cast<int>(std::trunc(sv.pos_y));
            f.rot_x = fd.fade_rot ? fd.target_rot_x : sv.rot_x;
            f.rot_y = fd.fade_rot ? fd.target_rot_y : sv.rot_y;
            f.rot_z = fd.fade_rot ? fd.target_rot_z : sv.rot_z;
          },
          fd.fade_fx ? fd.target_fx_amount : sv.fx_amount, true);
    }
  };
  // Posts one GUI step and waits for it (bounded). A step queued before the run
  // ended, or before a newer fade took the target, is dropped.
  auto etape = [&](std::function<void()> corps, const char* quoi) {
    auto ev = std::make_shared<Evenement>();
    core_.dispatcher.call_in_main([core = core_.shared_from_this(), corps = std::move(corps), ev, ctx, tient, quoi] {
      try {
        if (!core->ferme() && core->vivant(ctx) && tient()) corps();
      } catch (const std::exception& e) {
        spdlog::info("[Fade] {} error: {}", quoi, e.what());
      } catch (...) {
        spdlog::info("[Fade] {} error", quoi);
      }
      ev->poser();
    });
    core_.runs.attendre_evenement(*ev, ctx, core_.timing.attente_etape);
  };

  const auto rythme = core_._nouvelle_horloge();
  auto pause = [&](double secondes) {
    return rythme->attendre(rythme->temps() + secondes, [&] { return !core_.vivant(ctx); });
  };
  for (int step = premier_pas; step < steps; ++step) {
    if (!core_.vivant(ctx) || !tient()) break;
    const double t = static_cast<double>(step + 1) / steps;
    core_.toucher(ctx, [&] { fade->_play_progress = t; });
    etape([appliquer, t] { appliquer(t); }, "step");
    if (!pause(dt)) break;
  }

  if (core_.vivant(ctx) && tient() && cible) {
    if (saved->stop_target_when_done) {
      core_.executer_sur_gui([&] { core_.transport().stop_cue(plan->cible_id, 0.0, ""); }, ctx);
    } else {
      auto continuer = [&] {
        if (!core_.vivant(ctx) || !tient() || fade->status.load() != CueStatus::PLAYING) return false;
        const CueStatus s = cible->status.load();
        return s == CueStatus::PLAYING || s == CueStatus::PAUSED || s == CueStatus::LOADING;
      };
      while (continuer()) {
        etape(tenir, "hold");
        if (!pause(core_.timing.pas_attente)) break;
      }
    }
  }
  if (core_.toucher(ctx, [&] { fade->status = CueStatus::IDLE; })) core_._notify();
}

}  // namespace tvx
