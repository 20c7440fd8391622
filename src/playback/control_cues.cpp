#include "playback/control_cues.h"

#include <algorithm>

#include "playback/engine_core.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"

namespace tvx {

void ControlCues::go_to_cue(const CueListPtr& liste, const std::string& cue_id) {
  if (core_.ferme() || !liste) return;
  liste->select_cue_id(cue_id);
  core_._notify();
}

void ControlCues::_exec_group(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  auto groupe = std::dynamic_pointer_cast<GroupCue>(cue);
  const auto* fige = dynamic_cast<const GroupCue*>(saved.get());
  if (!groupe || !fige) return;
  // The children the group held at its GO; each is snapshotted on the GUI thread
  // when it starts (all at once in a simultaneous group).
  const CueVector enfants = fige->children;
  if (enfants.empty()) {
    if (core_.toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
    return;
  }
  if (!core_.toucher(ctx, [&] { cue->status = CueStatus::PLAYING; })) return;
  core_._notify();

  // Stopping the group cancels this run and everything under it.
  RunCtx ctx_groupe = core_.runs.contexte_annulable(fige->id, ctx);
  auto fini = std::make_shared<Evenement>();

  if (fige->mode == GroupMode::PLAYLIST) {
    const bool lance = core_.threads.lancer("playlist", [core = core_.shared_from_this(), groupe, enfants, ctx_groupe,
                                                   fini](std::stop_token arret) mutable {
      ctx_groupe.stop = arret;
      core->control()._run_playlist(groupe, enfants, ctx_groupe, *fini);
    });
    if (!lance) fini->poser();
  } else {
    std::vector<CueSnapshot> figes;
    core_.executer_sur_gui(
        [&] {
          for (const CuePtr& enfant : enfants) figes.push_back(enfant->snapshot());
        },
        ctx);
    auto restants = std::make_shared<std::atomic<std::size_t>>(enfants.size());
    auto enfant_fini = [core = core_.shared_from_this(), groupe, restants, fini](const RunCtx& c) {
      if (restants->fetch_sub(1) != 1) return;
      if (core->toucher(c, [&] { groupe->status = CueStatus::IDLE; })) core->_notify();
      fini->poser();
    };
    for (std::size_t i = 0; i < enfants.size(); ++i) {
      if (i >= figes.size()) {  // the run ended before the snapshots were taken
        enfant_fini(ctx_groupe);
        continue;
      }
      const bool lance = core_.threads.lancer("enfant", [core = core_.shared_from_this(), enfant = enfants[i],
                                                         fige_enfant = figes[i], ctx_groupe,
                                                         enfant_fini](std::stop_token arret) mutable {
        ctx_groupe.stop = arret;
        core->worker()._execute_cue(enfant, fige_enfant, true, std::nullopt, ctx_groupe);
        enfant_fini(ctx_groupe);
      });
      if (!lance) enfant_fini(ctx_groupe);
    }
  }
  if (!saved->auto_continue) core_.runs.attendre_evenement(*fini, ctx);
}

void ControlCues::_run_playlist(const std::shared_ptr<GroupCue>& groupe, const CueVector& enfants, const RunCtx& ctx,
                                 Evenement& fini) {
  for (const CuePtr& enfant : enfants) {
    if (!core_.vivant(ctx)) break;
    // A child still running from an earlier start is waited for, never doubled.
    for (;;) {
      const CueStatus s = enfant->status.load();
      if (s != CueStatus::PLAYING && s != CueStatus::PAUSED && s != CueStatus::LOADING) break;
      if (!core_.runs.dormir(core_.timing.pas_attente, ctx)) break;
    }
    if (!core_.vivant(ctx)) break;
    CueSnapshot fige;
    if (!core_.executer_sur_gui([&] { fige = enfant->snapshot(); }, ctx)) break;
    core_.worker()._execute_cue(enfant, fige, true, std::nullopt, ctx);
  }
  if (core_.toucher(ctx, [&] { groupe->status = CueStatus::IDLE; })) core_._notify();
  fini.poser();
}

void ControlCues::_exec_play(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* play = dynamic_cast<const PlayCue*>(saved.get());
  if (play && !play->target_cue_id.empty()) {
    core_.executer_sur_gui(
        [&] {
          const CueListPtr liste = core_._resolve_cuelist(play->target_cuelist_id);
          if (CuePtr cible = liste ? liste->get_by_id(play->target_cue_id) : nullptr) core_.go().go_cue(cible);
        },
        ctx);
  }
  if (core_.toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

void ControlCues::_exec_pause_cue(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* pause = dynamic_cast<const PauseCue*>(saved.get());
  core_.executer_sur_gui(
      [&] {
        if (pause && !pause->target_cue_id.empty()) {
          core_.transport().pause_cue(pause->target_cue_id, pause->target_cuelist_id);
        } else if (const CueListPtr& liste = core_.cuelist()) {
          const CueVector cues = liste->cues;
          pour_chaque(cues, [&](const CuePtr& c) {
            if (c->status.load() == CueStatus::PLAYING) core_.transport().pause_cue(c->id, "");
          });
        }
      },
      ctx);
  if (core_.toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

void ControlCues::_exec_stop(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* stop = dynamic_cast<const StopCue*>(saved.get());
  core_.executer_sur_gui(
      [&] {
        if (stop && !stop->target_cue_id.empty()) {
          core_.transport().stop_cue(stop->target_cue_id, 0.0, stop->target_cuelist_id);
        } else {
          core_.transport().stop_all(0.0);
        }
      },
      ctx);
  // After a Stop All this run is over: the stop cue is left as Stop All left it.
  if (core_.toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

ChaineTemps ControlCues::_exec_wait(const CuePtr& cue, const CueSnapshot& saved, std::optional<ChaineTemps> base,
                                    const RunCtx& ctx) {
  const auto* wait = dynamic_cast<const WaitCue*>(saved.get());
  const double dur = wait ? wait->wait_duration : 0.0;
  if (!base || !base->horloge) base = ChaineTemps{core_._nouvelle_horloge(), 0.0};
  const ChaineTemps fin{base->horloge, base->t + std::max(dur, 0.0)};
  if (!core_.toucher(ctx, [&] { cue->status = CueStatus::PLAYING; })) return fin;
  core_._notify();
  if (dur > 0.0) {
    const double t_base = base->t;
    base->horloge->attendre(
        t_base + dur, [&] { return !core_.vivant(ctx); },
        [&](double t) {
          const double ecoule = std::min(std::max(t - t_base, 0.0), dur);
          if (ecoule < dur) {
            core_.toucher(ctx, [&] {
              cue->_play_progress = ecoule / dur;
              cue->_elapsed = ecoule;
            });
          }
        });
  }
  if (core_.toucher(ctx, [&] {
        cue->_play_progress = 0.0;
        cue->_elapsed = 0.0;
        cue->status = CueStatus::IDLE;
      })) {
    core_._notify();
  }
  return fin;
}

void ControlCues::_exec_goto(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx) {
  const auto* go_to = dynamic_cast<const GoToCue*>(saved.get());
  if (go_to && !go_to->target_cue_id.empty()) {
    // The list whose GO started this run; the shown list otherwise.
    core_.executer_sur_gui(
        [&] { go_to_cue(ctx.origine.liste ? ctx.origine.liste : core_.cuelist(), go_to->target_cue_id); }, ctx);
  }
  if (core_.toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
}

}  // namespace tvx
