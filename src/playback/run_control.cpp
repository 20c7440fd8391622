#include "playback/run_control.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "playback/playback_engine.h"

namespace tvx {

RunControl::RunControl(const PlaybackTiming& timing) : timing_(timing) {}

bool RunControl::vivant(const RunCtx& ctx) const {
  return !ctx.stop.stop_requested() && generation_.load() == ctx.generation &&
         !(ctx.annulation && ctx.annulation->annulee());
}

RunCtx RunControl::ctx_courant(Origine origine) const {
  RunCtx ctx;
  ctx.generation = generation_.load();
  ctx.origine = std::move(origine);
  return ctx;
}

std::uint64_t RunControl::nouvelle_generation(bool nettoyer) {
  std::unique_lock porte(porte_lancement_);
  std::lock_guard verrou(m_);
  const std::uint64_t nouvelle = generation_.load() + 1;
  generation_.store(nouvelle);
  if (nettoyer) {
    for (const auto& [id, cue] : waits_._cues_en_prewait) {
      const CueStatus status = cue->status.load();
      if (status == CueStatus::LOADING || status == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
      cue->_play_progress = 0.0;
      cue->_pre_wait_active = false;
      cue->_pre_wait_horloge.store(nullptr);
    }
    for (const auto& [id, cue] : waits_._post_waits) {
      if (cue->status.load() == CueStatus::PAUSED) cue->status = CueStatus::IDLE;
      cue->_post_wait_active = false;
      cue->_post_wait_progress = 0.0;
      cue->_post_wait_horloge.store(nullptr);
    }
  }
  waits_._cues_en_prewait.clear();
  waits_._post_waits.clear();
  waits_._cancelled_cues.clear();
  waits_._media_en_pause.clear();
  annulations_.clear();
  return nouvelle;
}

bool RunControl::est_annulee(const std::string& cue_id) const {
  std::lock_guard verrou(m_);
  return waits_._cancelled_cues.contains(cue_id);
}

RunCtx RunControl::contexte_annulable(const std::string& cue_id, const RunCtx& ctx) {
  RunCtx enfant = ctx;
  enfant.annulation = std::make_shared<Annulation>(ctx.annulation);
  enfant.jeton_surtitres = RunToken{};
  enfant.surtitres_avances = nullptr;
  std::lock_guard verrou(m_);
  auto [debut, fin] = annulations_.equal_range(cue_id);
  for (auto it = debut; it != fin;) it = it->second.expired() ? annulations_.erase(it) : std::next(it);
  annulations_.emplace(cue_id, enfant.annulation);
  return enfant;
}

void RunControl::annuler_runs(const std::string& cue_id) {
  std::lock_guard verrou(m_);
  auto [debut, fin] = annulations_.equal_range(cue_id);
  for (auto it = debut; it != fin; ++it) {
    if (auto annulation = it->second.lock()) annulation->drapeau = true;
  }
  annulations_.erase(cue_id);
}

std::uint64_t RunControl::dernier_lancement(const std::string& cue_id) const {
  std::lock_guard verrou(m_);
  auto it = waits_._lancements.find(cue_id);
  return it == waits_._lancements.end() ? 0 : it->second;
}

bool RunControl::attendre_evenement(Evenement& ev, const RunCtx& ctx, double borne_s) const {
  const auto debut = std::chrono::steady_clock::now();
  for (;;) {
    double pas = timing_.pas_attente;
    if (borne_s >= 0.0) {
      const double reste = borne_s - std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
      if (reste <= 0.0) return ev.est_pose();
      pas = std::min(pas, reste);
    }
    if (ev.attendre_pour(pas)) return true;
    if (!vivant(ctx)) return false;
  }
}

bool RunControl::dormir(double secondes, const RunCtx& ctx) const {
  const double fin = timing_.maintenant() + secondes;
  for (;;) {
    if (!vivant(ctx)) return false;
    const double reste = fin - timing_.maintenant();
    if (reste <= 0.0) return true;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(reste, timing_.pas_attente)));
  }
}

}  // namespace tvx
