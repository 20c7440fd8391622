/*
 * Hands a cue to the engine named by its kind's row, once the row's start condition is met. Media
 * go through the worker's launch-and-wait, commands are sent on the calling thread, network
 * exchanges start under the launch gate, and control cues run the row's own step. A missing engine
 * is logged and ends the cue in error.
 */
#include "playback/executors.h"

#include "core/logging.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {

void ExecutorTable::_dispatcher(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                                std::optional<ChaineTemps>& ancre, const std::optional<ChaineTemps>& base) {
  const CueKind& kind = cue_kind(saved->cue_type);
  // Tested before any engine is looked up, so an incomplete cue ends in error without the
  // missing-engine warning.
  if (kind.can_start && !kind.can_start(*saved)) return set_error(cue, ctx);
  switch (kind.launch) {
    case Launch::MEDIA: _exec_media(cue, saved, ex, ctx, kind); break;
    case Launch::COMMAND: _exec_command(cue, saved, kind, ctx); break;
    case Launch::NETWORK: _exec_network(cue, saved, kind, ctx); break;
    case Launch::CONTROL: kind.control(core_, cue, saved, ex, ctx, ancre, base); break;
    case Launch::NONE: break;
  }
}

void ExecutorTable::set_error(const CuePtr& cue, const RunCtx& ctx) {
  // Observers are told only if the status was really written; an ended run changes nothing.
  if (core_.touch(ctx, [&] { cue->status = CueStatus::ERROR; })) core_._notify();
}

void ExecutorTable::missing_engine(const CuePtr& cue, const CueSnapshot& saved, const char* family,
                                   const RunCtx& ctx) {
  spdlog::warn("[Playback] pas de moteur {} : la cue {} ne peut pas partir", family, _libelle_cue(*saved));
  set_error(cue, ctx);
}

void ExecutorTable::_exec_media(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                                const CueKind& kind) {
  const std::shared_ptr<MediaEngine> engine = kind.media(core_.engines);
  if (!engine) return missing_engine(cue, saved, kind.family, ctx);
  DurationCallback on_duration;
  if (kind.reports_duration) {
    // Holds the core weakly: a callback kept by the engine does not prolong the core's life, and
    // does nothing once the core is gone.
    on_duration = [weak = core_.weak_from_this()](const CuePtr&) {
      if (auto core = weak.lock()) core->_notify();
    };
  }
  core_.worker()._lancer_et_attendre(cue, saved, ex, ctx, [&](FinishCallback on_finish) {
    if (ex.follows_media_end) {
      engine->play_following(cue, saved, std::move(on_finish), on_duration);
    } else {
      engine->play(cue, saved, std::move(on_finish), on_duration);
    }
  });
}

void ExecutorTable::_exec_command(const CuePtr& cue, const CueSnapshot& saved, const CueKind& kind,
                                  const RunCtx& ctx) {
  const std::shared_ptr<CommandEngine> engine = kind.command(core_.engines);
  if (!engine) return missing_engine(cue, saved, kind.family, ctx);
  // Sent on this thread: a send can block, so no lock of the engine is held across it.
  if (!core_.alive(ctx)) return;
  // With sent_at_go set nothing is sent here, which avoids a second send, yet observers are still
  // told.
  if (!ctx.sent_at_go) engine->send(cue, saved);
  core_._notify();
}

void ExecutorTable::_exec_network(const CuePtr& cue, const CueSnapshot& saved, const CueKind& kind,
                                  const RunCtx& ctx) {
  const std::shared_ptr<NetworkEngine> engine = kind.network(core_.engines);
  if (!engine) return missing_engine(cue, saved, kind.family, ctx);
  DoneCallback on_done;
  if (kind.calls_back) {
    on_done = [weak = core_.weak_from_this()](const CuePtr&) {
      if (auto core = weak.lock()) core->_notify();
    };
  }
  {
    // The gate covers both the liveness check and the send, so the two form one step for whoever
    // else takes it. The inner scope releases it before observers run.
    auto gate = core_.runs.launch_gate();
    if (!core_.alive(ctx)) return;
    engine->send(cue, saved, std::move(on_done));
  }
  core_._notify();
}

}  // namespace tvx
