// Runs and cancellations of the playback engine. Internal to the engine.
//
// Every worker, group runner, fade and positioning thread carries the run
// (generation) it was started in. Stop All, play from cursor and shutdown begin a new
// one; a thread of an older run never waits on, chains or touches cues again: its
// writes to cues go through `toucher`, which checks the run under the lock that the
// change of run takes.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <type_traits>

#include "core/models/cue.h"
#include "core/project.h"
#include "playback/horloge_cue.h"
#include "playback/run_token.h"
#include "playback/threads.h"

namespace tvx {

struct PlaybackTiming;

// Cancellation of one group run or fade ramp, and of everything under it.
struct Annulation {
  explicit Annulation(std::shared_ptr<Annulation> parent_ = nullptr) : parent(std::move(parent_)) {}
  std::atomic<bool> drapeau{false};
  const std::shared_ptr<Annulation> parent;
  bool annulee() const { return drapeau.load() || (parent && parent->annulee()); }
};

// Where a chain goes on: the list whose GO started it (its playhead then moves), or
// the list of the cue that ended, by position, when the cue was started by id.
struct Origine {
  CueListPtr liste;
  bool par_go = false;
};

// What a thread of the engine carries.
struct RunCtx {
  std::uint64_t generation = 0;
  std::stop_token stop;
  std::shared_ptr<Annulation> annulation;  // enclosing group run or fade ramp; null at top level
  Origine origine;
  // The surtitle run of a group: its token, and whether the playhead was moved past it.
  RunToken jeton_surtitres;
  std::shared_ptr<std::atomic<bool>> surtitres_avances;
};

// What the cues of the current run are waiting on. Reached only under the run lock
// (RunControl::toucher and RunControl::with_waits).
struct WaitRegistry {
  std::set<std::string> _cancelled_cues;
  std::map<std::string, CuePtr> _cues_en_prewait;
  std::map<std::string, CuePtr> _post_waits;
  std::map<std::string, std::uint64_t> _lancements;  // cue id -> run of its latest launch
  std::set<std::string> _media_en_pause;  // paused in post-wait while their media played
};

// The generation counter, the launch gate, the wait registries and the cancellations.
class RunControl {
 public:
  explicit RunControl(const PlaybackTiming& timing);

  // Any thread: the current run.
  std::uint64_t generation() const { return generation_.load(); }
  // Any thread: a context in the current run.
  RunCtx ctx_courant(Origine origine) const;
  // Any thread: whether the context's run is still live (reads atomics only).
  bool vivant(const RunCtx& ctx) const;
  // Any thread: applies `f` (`f()` or `f(WaitRegistry&)`) under the run lock when
  // the run is still live; the registry belongs to this object.
  template <class F>
  bool toucher(const RunCtx& ctx, F&& f) {
    std::lock_guard verrou(m_);
    if (!vivant(ctx)) return false;
    if constexpr (std::is_invocable_v<F&, WaitRegistry&>) {
      f(waits_);
    } else {
      f();
    }
    return true;
  }
  // Any thread: applies `f(WaitRegistry&)` under the run lock, whatever the run.
  template <class F>
  auto with_waits(F&& f) const {
    std::lock_guard verrou(m_);
    return f(static_cast<const WaitRegistry&>(waits_));
  }
  template <class F>
  auto with_waits(F&& f) {
    std::lock_guard verrou(m_);
    return f(waits_);
  }
  // GUI thread: begins a new run. With `nettoyer`, the wait fields of the cues the old
  // run was waiting for are reset as their workers would have (statuses of cues in
  // pre-wait become idle). Returns the new run.
  std::uint64_t nouvelle_generation(bool nettoyer);
  // Any thread: held shared while a cue is handed to its engine, so that no cue is
  // handed over by a run that has just ended (the change of run holds it alone).
  std::shared_lock<std::shared_mutex> porte_lancement() { return std::shared_lock(porte_lancement_); }

  // Any thread.
  bool est_annulee(const std::string& cue_id) const;
  // Worker thread: the context of a cue that runs others or a ramp (a group, a fade):
  // its own cancellation under the run's, registered for the cue so that stopping it
  // stops all under it; no surtitle token passes into it.
  RunCtx contexte_annulable(const std::string& cue_id, const RunCtx& ctx);
  // GUI thread: cancels the group runs and ramps registered for the cue.
  void annuler_runs(const std::string& cue_id);
  // Any thread: the run of the cue's latest launch (0: none).
  std::uint64_t dernier_lancement(const std::string& cue_id) const;
  // Engine thread: waits for the flag, at most `borne_s` real seconds; false when the run ends first.
  bool attendre_evenement(Evenement& ev, const RunCtx& ctx, double borne_s = -1.0) const;
  // Engine thread: sleeps `secondes` of the time source; false when the run ends first.
  bool dormir(double secondes, const RunCtx& ctx) const;

 private:
  const PlaybackTiming& timing_;
  std::atomic<std::uint64_t> generation_{1};
  std::shared_mutex porte_lancement_;
  mutable std::mutex m_;
  WaitRegistry waits_;                                                  // guarded by m_
  std::multimap<std::string, std::weak_ptr<Annulation>> annulations_;  // guarded by m_
};

}  // namespace tvx
