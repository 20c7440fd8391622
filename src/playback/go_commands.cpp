#include "playback/go_commands.h"

#include <algorithm>

#include "core/logging.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

bool GoCommands::est_groupe_surtitres(const Cue& cue) {
  if (cue.cue_type != CueType::GROUP || cue.auto_continue) return false;
  const auto* groupe = dynamic_cast<const GroupCue*>(&cue);
  if (!groupe || groupe->mode != GroupMode::PLAYLIST || groupe->children.empty()) return false;
  return std::all_of(groupe->children.begin(), groupe->children.end(),
                     [](const CuePtr& enfant) { return enfant && enfant->cue_type == CueType::TEXT; });
}

bool GoCommands::lancer_worker(const CuePtr& cue, std::optional<ChaineTemps> chaine, RunCtx ctx) {
  CueSnapshot saved = cue->snapshot();
  return core_.threads.lancer("cue", [core = core_.shared_from_this(), cue, saved = std::move(saved),
                                      chaine = std::move(chaine), ctx = std::move(ctx)](std::stop_token arret) mutable {
    ctx.stop = arret;
    core->worker()._execute_cue(cue, saved, false, chaine, ctx);
    if (ctx.jeton_surtitres) core->go()._avancer_apres_surtitres(cue, ctx);
  });
}

void GoCommands::preparer(const CuePtr& cue) {
  if (!cue) return;
  if (const CueKind& kind = cue_kind(cue->cue_type); kind.prepare) kind.prepare(cue, core_.engines);
}

void GoCommands::go_liste(const CueListPtr& liste, bool manuel, std::optional<ChaineTemps> chaine) {
  if (core_.ferme() || !liste) return;
  if (manuel) {
    const auto reglages = core_.settings();
    if (reglages->tremble_enabled) {
      const double maintenant = core_.timing.maintenant();
      if (_last_go_time && maintenant - *_last_go_time < reglages->tremble_time) return;
      _last_go_time = maintenant;
    }
  }
  CuePtr cue = liste->get_playhead_cue();
  if (!cue) return;
  while (cue->cue_type == CueType::SEPARATOR) {
    liste->advance_playhead();
    core_._notify();
    CuePtr suivante = liste->get_playhead_cue();
    if (!suivante || suivante == cue) return;
    cue = std::move(suivante);
  }
  if (est_groupe_surtitres(*cue)) {
    auto groupe = std::static_pointer_cast<GroupCue>(cue);
    if (groupe->status.load() == CueStatus::PLAYING) {
      // A step: the text shown goes, and the group's run shows the next one.
      for (const CuePtr& enfant : groupe->children) {
        const CueStatus s = enfant->status.load();
        if (s == CueStatus::PLAYING || s == CueStatus::PAUSED || s == CueStatus::LOADING) {
          core_.transport()._arreter_une(enfant, 0.0);
          core_._notify();
          return;
        }
      }
      return;
    }
    lancer_surtitres(groupe, Origine{liste, true});
    core_._notify();
    return;
  }
  liste->advance_playhead();
  core_._notify();
  preparer(liste->get_playhead_cue());
  lancer_worker(cue, std::move(chaine), core_.runs.ctx_courant(Origine{liste, true}));
}

void GoCommands::lancer_surtitres(const std::shared_ptr<GroupCue>& groupe, Origine origine) {
  RunCtx ctx = core_.runs.ctx_courant(std::move(origine));
  ctx.jeton_surtitres = RunToken::make();
  ctx.surtitres_avances = std::make_shared<std::atomic<bool>>(false);
  _surtitres_en_cours[groupe->id] = ctx.jeton_surtitres;
  lancer_worker(groupe, std::nullopt, std::move(ctx));
}

void GoCommands::_avancer_apres_surtitres(const CuePtr& groupe, const RunCtx& ctx) {
  if (!ctx.jeton_surtitres || !ctx.surtitres_avances || ctx.surtitres_avances->exchange(true)) return;
  if (!ctx.origine.par_go) return;
  // Also after a Stop All: the playhead leaves the group unless a newer run of it started.
  core_.poster([core = core_.shared_from_this(), groupe, ctx] {
    auto& en_cours = core->go()._surtitres_en_cours;
    auto it = en_cours.find(groupe->id);
    if (it == en_cours.end() || it->second != ctx.jeton_surtitres) return;
    en_cours.erase(it);
    const CueListPtr& liste = ctx.origine.liste;
    if (liste && liste->get_playhead_cue() == groupe) {
      liste->advance_playhead();
      core->_notify();
    }
  });
}

void GoCommands::go_cue(const CuePtr& cue) {
  if (core_.ferme() || !cue) return;
  spdlog::info("[Playback] go_cue {} (statut avant : {})", _libelle_cue(*cue), nom_statut(cue->status.load()));
  lancer_worker(cue, std::nullopt, core_.runs.ctx_courant(Origine{}));
}

namespace {

// The list holding the cue at its top level, and its position there: the shown list first.
std::pair<CueListPtr, int> liste_de(const CueListPtr& montree, const CueListMap* toutes, const std::string& cue_id) {
  if (montree) {
    if (int i = montree->get_index(cue_id); i >= 0) return {montree, i};
  }
  if (toutes) {
    for (const auto& [id, liste] : *toutes) {
      if (!liste || liste == montree) continue;
      if (int i = liste->get_index(cue_id); i >= 0) return {liste, i};
    }
  }
  return {nullptr, -1};
}

}  // namespace

void GoCommands::_go_chaine(const RunCtx& ctx, const CuePtr& fini, std::optional<ChaineTemps> suite) {
  if (core_.ferme() || core_.runs.generation() != ctx.generation) return;
  if (ctx.origine.par_go) {
    go_liste(ctx.origine.liste ? ctx.origine.liste : core_.cuelist(), false, std::move(suite));
    return;
  }
  // Started by id: the chain goes on after that cue in its own list, and no playhead moves.
  auto [liste, index] = liste_de(core_.cuelist(), core_.all_cuelists(), fini->id);
  if (!liste) return;
  int suivant = index + 1;
  if (fini->cue_type == CueType::GO_TO) {
    const auto* goto_cue = dynamic_cast<const GoToCue*>(fini.get());
    if (goto_cue) {
      if (int cible = liste->get_index(goto_cue->target_cue_id); cible >= 0) suivant = cible;
    }
  }
  const int n = static_cast<int>(liste->cues.size());
  while (suivant < n && CueList::_playhead_skips(*liste->cues[static_cast<std::size_t>(suivant)])) ++suivant;
  if (suivant >= n) return;
  const CuePtr cue = liste->cues[static_cast<std::size_t>(suivant)];
  if (est_groupe_surtitres(*cue)) {
    if (cue->status.load() != CueStatus::PLAYING) {
      lancer_surtitres(std::static_pointer_cast<GroupCue>(cue), Origine{liste, false});
      core_._notify();
    }
    return;
  }
  lancer_worker(cue, std::move(suite), core_.runs.ctx_courant(Origine{liste, false}));
}

}  // namespace tvx
