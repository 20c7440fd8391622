// The worker that carries one cue from its GO to its end: pre-wait, lateness,
// dispatch to its executor, wait for its real end, post-wait and chained GO.
#include <algorithm>
#include <exception>

#include "playback/playback_core.h"
#include "core/logging.h"
#include "core/models/timeline.h"

namespace tvx {
namespace {

bool est_commande_externe(CueType type) {
  return std::find(COMMANDES_EXTERNES.begin(), COMMANDES_EXTERNES.end(), type) != COMMANDES_EXTERNES.end();
}

double borne01(double x) { return std::min(1.0, std::max(0.0, x)); }

}  // namespace

// Outer guard of a worker: whatever the cue throws ends here as an ERROR status and a log line.
// The status is written through toucher, so a failure in an ended run does not mark a cue that a
// newer run may be playing.
void PlaybackCore::_execute_cue(const CuePtr& cue, bool enfant, const std::optional<ChaineTemps>& chaine,
                                const RunCtx& ctx) {
  try {
    _execute_cue_inner(cue, enfant, chaine, ctx);
  } catch (const std::exception& e) {
    spdlog::error("[Playback] _execute_cue a échoué (cue '{}') : {}", cue && !cue->id.empty() ? cue->id : "?",
                  e.what());
    if (cue && toucher(ctx, [&] { cue->status = CueStatus::ERROR; })) _notify();
  } catch (...) {
    spdlog::error("[Playback] _execute_cue a échoué (cue '{}') : exception inconnue",
                  cue && !cue->id.empty() ? cue->id : "?");
    if (cue && toucher(ctx, [&] { cue->status = CueStatus::ERROR; })) _notify();
  }
}

// Carries the cue through its stages on one timeline. t_decl is the nominal start on the upstream
// clock, and each stage dates itself from it rather than from the moment the thread woke.
void PlaybackCore::_execute_cue_inner(const CuePtr& cue, bool enfant, const std::optional<ChaineTemps>& chaine,
                                      const RunCtx& ctx) {
  if (!cue || !vivant(ctx)) return;
  const std::string id = cue->id;
  std::shared_ptr<HorlogeCue> h_amont = chaine ? chaine->horloge : nullptr;
  double t_decl = chaine ? chaine->t : 0.0;

  // Pre-wait: a deadline on the upstream clock, or on a clock of its own.
  const double pre_wait = cue->pre_wait;
  if (pre_wait > 0.0) {
    // With an upstream time of 10 and a pre-wait of 2, the deadline is 12 on that clock, and at
    // 11.5 the progress is 0.75. Without an upstream clock the wait counts from 0 on a new one.
    const double echeance = t_decl + pre_wait;
    const auto horloge_pre = h_amont ? h_amont : _nouvelle_horloge();
    const bool entre = toucher(ctx, [&] {
      cue->status = CueStatus::LOADING;
      // A cancellation left from an earlier start would end this wait at once.
      _cancelled_cues.erase(id);
      _cues_en_prewait[id] = cue;
      cue->_pre_wait_active = true;
      cue->_pre_wait_horloge = horloge_pre;
    });
    if (!entre) return;
    _notify();
    // Runs on every way out of the wait, exceptions included. The entry is erased only if it still
    // holds this very cue object, since another object with the same id may have taken its place.
    auto fin_prewait = [&] {
      toucher(ctx, [&] {
        if (auto it = _cues_en_prewait.find(id); it != _cues_en_prewait.end() && it->second == cue) {
          _cues_en_prewait.erase(it);
        }
        _cancelled_cues.erase(id);
        cue->_pre_wait_active = false;
        cue->_pre_wait_horloge.store(nullptr);
        cue->_play_progress = 0.0;
      });
    };
    bool atteinte = false;
    try {
      atteinte = horloge_pre->attendre(
          echeance, [&] { return !vivant(ctx) || est_annulee(id); },
          [&](double t) {
            if (toucher(ctx, [&] { cue->_play_progress = borne01((t - t_decl) / pre_wait); })) _notify();
          });
    } catch (...) {
      fin_prewait();
      throw;
    }
    fin_prewait();
    // The wait was given up because the run ended or the cue was cancelled. Only in the second
    // case does toucher still write, and nothing is chained.
    if (!atteinte) {
      if (toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) _notify();
      return;
    }
    // The deadline itself, not the time of waking, becomes the start, so wake-up delays do not
    // build up along the chain.
    t_decl = echeance;
  }

  // Lateness: only time the upstream clock skipped counts. A hand-over delay shorter
  // than RETARD_MIN is not lateness either, but the cue's clock keeps it, so that the
  // chain is dated from the nominal start and such delays never add up along it.
  double retard = 0.0;
  double ecoule = 0.0;
  // Read together: the new clock is dated from this reading, whatever its making costs.
  const double lecture = timing.maintenant();
  if (h_amont) {
    // With the clock at 15, a start due at 12 and an avance of 2, passe is 3 and retard is 2
    // unless RETARD_MIN exceeds it. The remaining 1 goes into ecoule only if it is below
    // RETARD_MIN, and is otherwise dropped.
    const double passe = std::max(0.0, h_amont->temps() - t_decl);
    retard = std::max(0.0, std::min(passe, h_amont->avance()));
    if (retard < RETARD_MIN) retard = 0.0;
    if (passe - retard < RETARD_MIN) ecoule = passe - retard;
  }
  Execution ex;
  ex.horloge = _nouvelle_horloge(retard, h_amont, ecoule, lecture);

  bool saute = false;
  // A late cue takes one of three ways: skipped when it would already be over, skipped when it is
  // an external command the clock does not replay, or started with the lateness stored for its
  // executor.
  if (retard > 0.0 && cue->armed) {
    if (deja_termine(*cue, retard)) {
      saute = true;
    } else if (est_commande_externe(cue->cue_type) && !ex.horloge->rejouer_commandes) {
      saute = true;
    } else {
      toucher(ctx, [&] { cue->_retard_depart = retard; });
    }
  }

  std::optional<ChaineTemps> ancre;
  ex.lancement = ex.horloge->temps();
  // A skipped or disarmed cue plays nothing but still goes on to the chaining below, so the cues
  // after it are not cut off.
  if (saute || !cue->armed) {
    if (toucher(ctx, [&] { cue->status = CueStatus::IDLE; })) _notify();
  } else {
    // Recorded before the dispatch, so a fading Stop All can already tell that this launch belongs
    // to a newer run.
    toucher(ctx, [&] { _lancements[id] = ctx.generation; });
    std::optional<ChaineTemps> base;
    if (cue->cue_type == CueType::WAIT) {
      // A wait cue counts from its nominal start on the upstream clock when there is one, so the
      // delay in reaching this line does not lengthen it.
      base = h_amont ? ChaineTemps{h_amont, t_decl} : ChaineTemps{ex.horloge, 0.0};
    }
    _dispatcher(cue, ex, ctx, ancre, base);
  }
  if (!vivant(ctx)) return;
  // Clears what an executor did not consume, so that the lateness cannot apply to the next start
  // of the cue.
  toucher(ctx, [&] { cue->_retard_depart = 0.0; });
  if (ctx.jeton_surtitres) _avancer_apres_surtitres(cue, ctx);

  if (!cue->auto_continue && !cue->auto_follow) return;

  if (enfant) {
    // A child waits out its post-wait on its own clock; its group runner chains.
    const double post_wait = cue->post_wait;
    if (post_wait > 0.0 && vivant(ctx)) {
      const double t0 = ex.horloge->temps();
      ex.horloge->attendre(t0 + post_wait, [&] { return !vivant(ctx); });
    }
    return;
  }

  // A wait cue has already supplied its own anchor. For the others it is a point on the cue's
  // clock: 0 for auto-continue, so the next cue counts from this one's start.
  if (!ancre) {
    double fin = 0.0;
    if (cue->auto_continue) {
      fin = 0.0;
    } else if (retard > 0.0) {
      // A late cue played only its remainder, so its measured length would be too short; the
      // nominal length is used.
      fin = occupied_duration(*cue);
    } else {
      // The real end, dated from the nominal start: the length the cue really played.
      fin = std::max(0.0, ex.fin_reelle.value_or(ex.horloge->temps()) - ex.lancement);
    }
    ancre = ChaineTemps{ex.horloge, fin};
  }
  _handle_auto(cue, *ancre, ctx);
}

void PlaybackCore::_dispatcher(const CuePtr& cue, Execution& ex, const RunCtx& ctx, std::optional<ChaineTemps>& ancre,
                               const std::optional<ChaineTemps>& base) {
  // Most executors return once the cue is done, and what they measured comes back through ex. Only
  // a wait cue fills ancre, and it alone uses base.
  switch (cue->cue_type) {
    case CueType::AUDIO: _exec_audio(cue, ex, ctx); break;
    case CueType::VIDEO:
    case CueType::STREAM: _exec_video(cue, ex, ctx); break;
    case CueType::IMAGE: _exec_image(cue, ex, ctx); break;
    case CueType::IN_VIDEO: _exec_invideo(cue, ex, ctx); break;
    case CueType::IN_AUDIO: _exec_inaudio(cue, ex, ctx); break;
    case CueType::TEXT: _exec_text(cue, ex, ctx); break;
    case CueType::MIDI: _exec_commande(cue, engines.midi, "MIDI", ctx); break;
    case CueType::OSC: _exec_commande(cue, engines.osc, "OSC", ctx); break;
    case CueType::PJLINK: _exec_reseau(cue, engines.pjlink, "PJLink", false, ctx); break;
    case CueType::HTTP: _exec_reseau(cue, engines.http, "HTTP", true, ctx); break;
    case CueType::VISCA: _exec_reseau(cue, engines.visca, "VISCA", false, ctx); break;
    case CueType::ONVIF: _exec_reseau(cue, engines.onvif, "ONVIF", false, ctx); break;
    case CueType::TCP_UDP: _exec_reseau(cue, engines.tcp_udp, "TCP/UDP", true, ctx); break;
    case CueType::MQTT: _exec_reseau(cue, engines.mqtt, "MQTT", true, ctx); break;
    case CueType::FADE: _exec_fade(cue, ctx); break;
    case CueType::STOP: _exec_stop(cue, ctx); break;
    case CueType::WAIT: ancre = _exec_wait(cue, base, ctx); break;
    case CueType::GO_TO: _exec_goto(cue, ctx); break;
    case CueType::GROUP: _exec_group(cue, ctx); break;
    case CueType::PLAY: _exec_play(cue, ctx); break;
    case CueType::PAUSE: _exec_pause_cue(cue, ctx); break;
    case CueType::SEPARATOR: break;
  }
}

// Waits out the post-wait from the anchor, then posts the chained GO with the point in time it is
// due, which becomes t_decl for the next cue.
void PlaybackCore::_handle_auto(const CuePtr& cue, const ChaineTemps& chaine, const RunCtx& ctx) {
  if (!vivant(ctx)) return;
  const std::string id = cue->id;
  std::optional<ChaineTemps> suite = chaine;
  const double post_wait = cue->post_wait;
  if (post_wait > 0.0) {
    const auto h = chaine.horloge ? chaine.horloge : _nouvelle_horloge();
    const double t0 = chaine.horloge ? chaine.t : 0.0;
    const bool entre = toucher(ctx, [&] {
      cue->_post_wait_active = true;
      cue->_post_wait_progress = 0.0;
      cue->_post_wait_horloge = h;
      _post_waits[id] = cue;
    });
    if (!entre) return;
    auto fin_postwait = [&] {
      toucher(ctx, [&] {
        if (auto it = _post_waits.find(id); it != _post_waits.end() && it->second == cue) _post_waits.erase(it);
        // The record of paused media has meaning only during the post-wait; left in place, it
        // would mislead a later resume.
        _media_en_pause.erase(id);
        cue->_post_wait_active = false;
        cue->_post_wait_progress = 0.0;
        cue->_post_wait_horloge.store(nullptr);
      });
    };
    bool atteinte = false;
    try {
      atteinte = h->attendre(
          t0 + post_wait, [&] { return !vivant(ctx) || est_annulee(id); },
          [&](double t) {
            if (toucher(ctx, [&] { cue->_post_wait_progress = borne01((t - t0) / post_wait); })) _notify();
          });
    } catch (...) {
      fin_postwait();
      throw;
    }
    fin_postwait();
    if (!atteinte) {
      // Consumes the cancellation so that it does not reach a later start. The chain stops here.
      toucher(ctx, [&] { _cancelled_cues.erase(id); });
      return;
    }
    // An end at 5 and a post-wait of 3 hand over 8, even if this thread woke slightly later.
    suite = ChaineTemps{h, t0 + post_wait};
  }
  if (!vivant(ctx)) return;
  // The chained GO runs on the GUI thread, behind anything queued before it, and only
  // while this run is current.
  poster([core = shared_from_this(), ctx, cue, suite] { core->_go_chaine(ctx, cue, suite); });
}

void PlaybackCore::_lancer_et_attendre(const CuePtr& cue, Execution& ex, const RunCtx& ctx,
                                       const std::function<void(CueCallback)>& lancer) {
  // Held by shared pointer because the engine may call on_finish long after this method has
  // returned, as it does for an auto-continue cue.
  struct FinLancement {
    Evenement evenement;
    std::shared_ptr<HorlogeCue> horloge;
    std::atomic<double> fin{0.0};
  };
  auto etat = std::make_shared<FinLancement>();
  etat->horloge = ex.horloge;
  // Weak, so that a callback kept by an engine does not keep the core alive.
  std::weak_ptr<PlaybackCore> faible = weak_from_this();
  CueCallback on_finish = [etat, faible](const CuePtr&) {
    // The time is stored before the event is set, so the waiting worker reads the real end and not
    // the initial 0.
    etat->fin = etat->horloge->temps();
    etat->evenement.poser();
    if (auto core = faible.lock()) core->_notify();
  };
  {
    // The run check and the hand-over form one step under the shared gate: a thread that takes the
    // gate alone comes before both or after both.
    std::shared_lock porte(porte_lancement);
    if (!vivant(ctx)) return;
    ex.lancement = ex.horloge->temps();  // the media's length counts from here
    lancer(std::move(on_finish));
  }
  _notify();
  const double retard = cue->_retard_depart.load();
  if (retard > 0.0) {
    toucher(ctx, [&] { cue->_retard_depart = 0.0; });
    // Positioning gets its own thread so that this worker can go straight on to wait for the end,
    // or to chain. The lateness was cleared just above and travels by value, so it is applied
    // once.
    threads.lancer("positionnement", [core = shared_from_this(), cue, retard, ctx = ctx](std::stop_token arret) mutable {
      ctx.stop = arret;
      core->_positionner_apres_lancement(cue, retard, ctx);
    });
  }
  // An auto-continue cue chains from its start, so its end is not awaited and fin_reelle stays
  // empty. It also stays empty when the run ends first.
  if (cue->auto_continue) return;
  if (attendre_evenement(etat->evenement, ctx)) ex.fin_reelle = etat->fin.load();
}

}  // namespace tvx
