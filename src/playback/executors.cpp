#include "playback/executors.h"

#include "core/logging.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

void ExecutorTable::_dispatcher(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                                std::optional<ChaineTemps>& ancre, const std::optional<ChaineTemps>& base) {
  const CueKind& kind = cue_kind(saved->cue_type);
  if (kind.can_start && !kind.can_start(*saved)) return en_erreur(cue, ctx);
  switch (kind.launch) {
    case Launch::MEDIA: _exec_media(cue, saved, ex, ctx, kind); break;
    case Launch::COMMAND: _exec_commande(cue, saved, kind, ctx); break;
    case Launch::NETWORK: _exec_reseau(cue, saved, kind, ctx); break;
    case Launch::CONTROL: kind.control(core_, cue, saved, ex, ctx, ancre, base); break;
    case Launch::NONE: break;
  }
}

void ExecutorTable::en_erreur(const CuePtr& cue, const RunCtx& ctx) {
  if (core_.toucher(ctx, [&] { cue->status = CueStatus::ERROR; })) core_._notify();
}

void ExecutorTable::moteur_absent(const CuePtr& cue, const CueSnapshot& saved, const char* famille,
                                  const RunCtx& ctx) {
  spdlog::warn("[Playback] pas de moteur {} : la cue {} ne peut pas partir", famille, _libelle_cue(*saved));
  en_erreur(cue, ctx);
}

void ExecutorTable::_exec_media(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                                const CueKind& kind) {
  const std::shared_ptr<MediaEngine> moteur = kind.media(core_.engines);
  if (!moteur) return moteur_absent(cue, saved, kind.famille, ctx);
  DurationCallback on_duration;
  if (kind.reports_duration) {
    on_duration = [faible = core_.weak_from_this()](const CuePtr&) {
      if (auto core = faible.lock()) core->_notify();
    };
  }
  core_.worker()._lancer_et_attendre(cue, saved, ex, ctx, [&](FinishCallback on_finish) {
    moteur->play(cue, saved, std::move(on_finish), on_duration);
  });
}

void ExecutorTable::_exec_commande(const CuePtr& cue, const CueSnapshot& saved, const CueKind& kind,
                                   const RunCtx& ctx) {
  const std::shared_ptr<CommandEngine> moteur = kind.command(core_.engines);
  if (!moteur) return moteur_absent(cue, saved, kind.famille, ctx);
  // Sent on this thread: a send can block, so no lock of the engine is held across it.
  if (!core_.vivant(ctx)) return;
  moteur->send(cue, saved);
  core_._notify();
}

void ExecutorTable::_exec_reseau(const CuePtr& cue, const CueSnapshot& saved, const CueKind& kind,
                                 const RunCtx& ctx) {
  const std::shared_ptr<NetworkEngine> moteur = kind.network(core_.engines);
  if (!moteur) return moteur_absent(cue, saved, kind.famille, ctx);
  DoneCallback on_done;
  if (kind.calls_back) {
    on_done = [faible = core_.weak_from_this()](const CuePtr&) {
      if (auto core = faible.lock()) core->_notify();
    };
  }
  {
    auto porte = core_.runs.porte_lancement();
    if (!core_.vivant(ctx)) return;
    moteur->send(cue, saved, std::move(on_done));
  }
  core_._notify();
}

}  // namespace tvx
