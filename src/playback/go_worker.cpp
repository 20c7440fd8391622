#include "playback/go_worker.h"

#include <algorithm>
#include <exception>

#include "core/logging.h"
#include "core/models/timeline.h"
#include "playback/cue_kinds.h"
#include "playback/engine_core.h"

namespace tvx {
namespace {

// A command to an outside device: a late one is skipped unless commands are replayed.
bool is_external_command(CueType type) {
  const Launch launch = cue_kind(type).launch;
  return launch == Launch::COMMAND || launch == Launch::NETWORK;
}

double clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }

}  // namespace

void MediaEnd::ended(double t) {
  std::function<void(double)> rest;
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = true;
    end_time_ = t;
    rest = std::move(rest_);
  }
  if (rest) rest(t);
}

bool MediaEnd::defer(std::function<void(double)> rest) {
  std::lock_guard lock(mutex_);
  if (ended_) return false;
  rest_ = std::move(rest);
  return true;
}

double MediaEnd::end_time() const {
  std::lock_guard lock(mutex_);
  return end_time_;
}

template <class F>
void GoWorker::guarded(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    spdlog::error("[Playback] _execute_cue a échoué (cue '{}') : {}", saved && !saved->id.empty() ? saved->id : "?",
                  e.what());
    if (cue && core_.touch(ctx, [&] { cue->status = CueStatus::ERROR; })) core_._notify();
  } catch (...) {
    spdlog::error("[Playback] _execute_cue a échoué (cue '{}') : exception inconnue",
                  saved && !saved->id.empty() ? saved->id : "?");
    if (cue && core_.touch(ctx, [&] { cue->status = CueStatus::ERROR; })) core_._notify();
  }
}

void GoWorker::_execute_cue(const CuePtr& cue, const CueSnapshot& saved, bool enfant,
                            const std::optional<ChaineTemps>& chaine, const RunCtx& ctx, RunEnd then) {
  bool deferred = false;
  guarded(cue, saved, ctx, [&] { deferred = _execute_cue_inner(cue, saved, enfant, chaine, ctx, then); });
  if (!deferred && then) then(core_);
}

bool GoWorker::_execute_cue_inner(const CuePtr& cue, const CueSnapshot& saved, bool enfant,
                                  const std::optional<ChaineTemps>& chaine, const RunCtx& ctx, const RunEnd& then) {
  if (!cue || !saved || !core_.alive(ctx)) return false;
  // Registered before any status of this start is written.
  core_.touch(ctx, [&](WaitRegistry& w) { w.started[cue.get()] = {cue, ctx.generation}; });
  const std::string id = saved->id;
  std::shared_ptr<HorlogeCue> h_amont = chaine ? chaine->horloge : nullptr;
  double t_decl = chaine ? chaine->t : 0.0;

  // Pre-wait: a deadline on the upstream clock, or on a clock of its own.
  const double pre_wait = saved->pre_wait;
  if (pre_wait > 0.0) {
    const double echeance = t_decl + pre_wait;
    const auto pre_wait_clock = h_amont ? h_amont : core_._nouvelle_horloge();
    const bool entered = core_.touch(ctx, [&](WaitRegistry& w) {
      cue->status = CueStatus::LOADING;
      w._cancelled_cues.erase(id);
      w._cues_en_prewait[id] = cue;
      cue->_pre_wait_active = true;
      cue->_pre_wait_horloge = pre_wait_clock;
    });
    if (!entered) return false;
    core_._notify();
    auto end_prewait = [&] {
      core_.touch(ctx, [&](WaitRegistry& w) {
        if (auto it = w._cues_en_prewait.find(id); it != w._cues_en_prewait.end() && it->second == cue) {
          w._cues_en_prewait.erase(it);
        }
        w._cancelled_cues.erase(id);
        cue->_pre_wait_active = false;
        cue->_pre_wait_horloge.store(nullptr);
        cue->_play_progress = 0.0;
      });
    };
    bool atteinte = false;
    try {
      atteinte = pre_wait_clock->attendre(
          echeance, [&] { return !core_.alive(ctx) || core_.runs.is_cancelled(id); },
          [&](double t) {
            if (core_.touch(ctx, [&] { cue->_play_progress = clamp01((t - t_decl) / pre_wait); })) core_._notify();
          });
    } catch (...) {
      end_prewait();
      throw;
    }
    end_prewait();
    if (!atteinte) {
      if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
      return false;
    }
    t_decl = echeance;
  }

  // Lateness: only time the upstream clock skipped counts. A hand-over delay shorter
  // than RETARD_MIN is not lateness either, but the cue's clock keeps it, so that the
  // chain is dated from the nominal start and such delays never add up along it.
  double retard = 0.0;
  double ecoule = 0.0;
  // Read together: the new clock is dated from this reading, whatever its making costs.
  const double reading = core_.timing.maintenant();
  if (h_amont) {
    const double past = std::max(0.0, h_amont->temps() - t_decl);
    retard = std::max(0.0, std::min(past, h_amont->avance()));
    if (retard < RETARD_MIN) retard = 0.0;
    if (past - retard < RETARD_MIN) ecoule = past - retard;
  }
  Execution ex;
  ex.horloge = core_._nouvelle_horloge(retard, h_amont, ecoule, reading);

  // A group's length reads its children, which are live cues: it is read on the GUI thread.
  auto with_duration = [&](const std::function<void()>& read) {
    if (saved->cue_type == CueType::GROUP) return core_.run_on_gui(read, ctx);
    read();
    return true;
  };
  bool saute = false;
  if (retard > 0.0 && saved->armed) {
    bool over = false;
    if (!with_duration([&] { over = deja_termine(*saved, retard); })) return false;
    if (over) {
      saute = true;
    } else if (is_external_command(saved->cue_type) && !ex.horloge->rejouer_commandes) {
      saute = true;
    } else {
      core_.touch(ctx, [&] { cue->_retard_depart = retard; });
    }
  }

  std::optional<ChaineTemps> ancre;
  ex.launched_at = ex.horloge->temps();
  // Only a chain that its predecessor's media end triggered, taken at once, joins that
  // end; a group passes it on to the children that start with it.
  ex.follows_media_end =
      ((chaine && chaine->at_media_end) || ctx.follows_media_end) && pre_wait <= 0.0 && retard <= 0.0;
  RunCtx launch_ctx = ctx;
  launch_ctx.follows_media_end = ex.follows_media_end;
  if (saute || !saved->armed) {
    if (core_.touch(ctx, [&] { cue->status = CueStatus::IDLE; })) core_._notify();
  } else {
    core_.touch(ctx, [&](WaitRegistry& w) { w.launches[id] = ctx.generation; });
    std::optional<ChaineTemps> base;
    if (saved->cue_type == CueType::WAIT) {
      base = h_amont ? ChaineTemps{h_amont, t_decl} : ChaineTemps{ex.horloge, 0.0};
    }
    core_.executors()._dispatcher(cue, saved, ex, launch_ctx, ancre, base);
  }
  if (const std::shared_ptr<MediaEnd> end = std::move(ex.media_end)) {
    // The media plays on without this thread: its end resumes the run.
    Rest rest{cue, saved, enfant, ctx, ex, ancre, retard};
    const bool deferred = end->defer([weak = core_.weak_from_this(), rest, then](double t) mutable {
      auto core = weak.lock();
      if (!core) return;
      rest.ex.real_end = t;
      core->worker()._resume_after_end(std::move(rest), std::move(then));
    });
    if (deferred) return true;
    ex.real_end = end->end_time();
  }
  _after_dispatch(Rest{cue, saved, enfant, ctx, std::move(ex), std::move(ancre), retard});
  return false;
}

void GoWorker::_resume_after_end(Rest rest, RunEnd then) {
  // Without a post-wait nothing is left that waits (the chained GO and the group's
  // step are posted): the rest runs here at once, so that a chained cue reaches its
  // output before its predecessor's announced end. A post-wait takes a thread.
  if (!core_.alive(rest.ctx) || !(rest.saved->post_wait > 0.0)) {
    guarded(rest.cue, rest.saved, rest.ctx, [&] { _after_dispatch(rest); });
    if (then) then(core_);
    return;
  }
  RunEnd on_refusal = then;
  const bool started = core_.threads.start(
      "suite", [core = core_.shared_from_this(), rest = std::move(rest), then = std::move(then)](std::stop_token stop) mutable {
        rest.ctx.stop = stop;
        GoWorker& worker = core->worker();
        worker.guarded(rest.cue, rest.saved, rest.ctx, [&] { worker._after_dispatch(rest); });
        if (then) then(*core);
      });
  // Refused once the engine shuts down: its runs are over.
  if (!started && on_refusal) on_refusal(core_);
}

void GoWorker::_after_dispatch(const Rest& rest) {
  const CuePtr& cue = rest.cue;
  const CueSnapshot& saved = rest.saved;
  const RunCtx& ctx = rest.ctx;
  const Execution& ex = rest.ex;
  const double retard = rest.retard;
  std::optional<ChaineTemps> ancre = rest.ancre;
  if (!core_.alive(ctx)) return;
  core_.touch(ctx, [&] { cue->_retard_depart = 0.0; });
  if (ctx.surtitle_token) core_.go()._advance_past_surtitles(cue, ctx);

  if (!saved->auto_continue && !saved->auto_follow) return;

  if (rest.enfant) {
    // A child waits out its post-wait on its own clock; its group runner chains.
    const double post_wait = saved->post_wait;
    if (post_wait > 0.0 && core_.alive(ctx)) {
      const double t0 = ex.horloge->temps();
      ex.horloge->attendre(t0 + post_wait, [&] { return !core_.alive(ctx); });
    }
    return;
  }

  if (!ancre) {
    auto with_duration = [&](const std::function<void()>& read) {
      if (saved->cue_type == CueType::GROUP) return core_.run_on_gui(read, ctx);
      read();
      return true;
    };
    double fin = 0.0;
    bool media_end = false;
    if (saved->auto_continue) {
      fin = 0.0;
    } else if (retard > 0.0) {
      if (!with_duration([&] { fin = occupied_duration(*saved); })) return;
    } else {
      // The real end, dated from the nominal start: the length the cue really played.
      fin = std::max(0.0, ex.real_end.value_or(ex.horloge->temps()) - ex.launched_at);
      media_end = ex.real_end.has_value();
    }
    ancre = ChaineTemps{ex.horloge, fin, media_end};
  }
  _handle_auto(cue, saved, *ancre, ctx);
}

void GoWorker::_handle_auto(const CuePtr& cue, const CueSnapshot& saved, const ChaineTemps& chaine,
                            const RunCtx& ctx) {
  if (!core_.alive(ctx)) return;
  const std::string id = saved->id;
  std::optional<ChaineTemps> suite = chaine;
  const double post_wait = saved->post_wait;
  if (post_wait > 0.0) {
    const auto h = chaine.horloge ? chaine.horloge : core_._nouvelle_horloge();
    const double t0 = chaine.horloge ? chaine.t : 0.0;
    const bool entered = core_.touch(ctx, [&](WaitRegistry& w) {
      cue->_post_wait_active = true;
      cue->_post_wait_progress = 0.0;
      cue->_post_wait_horloge = h;
      w.post_waits[id] = cue;
    });
    if (!entered) return;
    auto end_postwait = [&] {
      core_.touch(ctx, [&](WaitRegistry& w) {
        if (auto it = w.post_waits.find(id); it != w.post_waits.end() && it->second == cue) w.post_waits.erase(it);
        w.paused_media.erase(id);
        cue->_post_wait_active = false;
        cue->_post_wait_progress = 0.0;
        cue->_post_wait_horloge.store(nullptr);
      });
    };
    bool atteinte = false;
    try {
      atteinte = h->attendre(
          t0 + post_wait, [&] { return !core_.alive(ctx) || core_.runs.is_cancelled(id); },
          [&](double t) {
            if (core_.touch(ctx, [&] { cue->_post_wait_progress = clamp01((t - t0) / post_wait); })) core_._notify();
          });
    } catch (...) {
      end_postwait();
      throw;
    }
    end_postwait();
    if (!atteinte) {
      core_.touch(ctx, [&](WaitRegistry& w) { w._cancelled_cues.erase(id); });
      return;
    }
    suite = ChaineTemps{h, t0 + post_wait};
  }
  if (!core_.alive(ctx)) return;
  // The chained GO runs on the GUI thread, behind anything queued before it, and only
  // while this run is current.
  core_.post([core = core_.shared_from_this(), ctx, cue, suite] { core->go()._go_chained(ctx, cue, suite); });
}

void GoWorker::_lancer_et_attendre(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                                   const std::function<void(FinishCallback)>& lancer) {
  auto end = saved->auto_continue ? nullptr : std::make_shared<MediaEnd>();
  std::weak_ptr<PlaybackCore> weak = core_.weak_from_this();
  FinishCallback on_finish = [end, horloge = ex.horloge, weak](const CuePtr&) {
    if (end) end->ended(horloge->temps());
    if (auto core = weak.lock()) core->_notify();
  };
  {
    auto gate = core_.runs.launch_gate();
    if (!core_.alive(ctx)) return;
    ex.launched_at = ex.horloge->temps();  // the media's length counts from here
    lancer(std::move(on_finish));
  }
  ex.media_end = std::move(end);
  core_._notify();
  const double retard = cue->_retard_depart.load();
  if (retard > 0.0) {
    core_.touch(ctx, [&] { cue->_retard_depart = 0.0; });
    core_.threads.start("positionnement", [core = core_.shared_from_this(), cue, saved, retard,
                                           ctx = ctx](std::stop_token stop) mutable {
      ctx.stop = stop;
      core->late_start()._positionner_apres_lancement(cue, saved, retard, ctx);
    });
  }
}

}  // namespace tvx
