// Runs and cancellations of the playback engine. Internal to the engine.
//
// Every worker, group runner, fade and positioning thread carries the run
// (generation) it was started in. Stop All, play from cursor and shutdown begin a new
// one; a thread of an older run never waits on, chains or touches cues again: its
// writes to cues go through `touch`, which checks the run under the lock that the
// change of run takes.
#pragma once

#include <atomic>
#include <condition_variable>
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
struct Cancellation {
  explicit Cancellation(std::shared_ptr<Cancellation> parent_ = nullptr) : parent(std::move(parent_)) {}
  std::atomic<bool> flag{false};
  const std::shared_ptr<Cancellation> parent;
  bool cancelled() const { return flag.load() || (parent && parent->cancelled()); }
};

// Where a chain goes on: the list whose GO started it (its playhead then moves), or
// the list of the cue that ended, by position, when the cue was started by id.
struct Origin {
  CueListPtr list;
  bool by_go = false;
};

// What a thread of the engine carries.
struct RunCtx {
  std::uint64_t generation = 0;
  std::stop_token stop;
  std::shared_ptr<Cancellation> cancellation;  // enclosing group run or fade ramp; null at top level
  Origin origin;
  // The surtitle run of a group: its token, and whether the playhead was moved past it.
  RunToken surtitle_token;
  std::shared_ptr<std::atomic<bool>> surtitles_advanced;
  // A command cue its GO already sent: the worker runs what follows the send.
  bool sent_at_go = false;
  // The run's media joins the end of the sound whose end started it (see ChaineTemps).
  bool follows_media_end = false;
};

// What the cues of the current run are waiting on. Reached only under the run lock
// (RunControl::touch and RunControl::with_waits).
struct WaitRegistry {
  std::set<std::string> _cancelled_cues;
  std::map<std::string, CuePtr> _cues_en_prewait;
  std::map<std::string, CuePtr> post_waits;
  std::map<std::string, std::uint64_t> launches;  // cue id -> run of its latest launch
  std::set<std::string> paused_media;  // paused in post-wait while their media played
  // Every cue a run started (by object, with the run of its latest start), kept until it
  // is found at rest once a later run began: what may be playing or loading, so that
  // whether anything plays is asked of these and never of the whole show. Held weakly:
  // a cue the show dropped and nothing plays goes.
  std::map<const Cue*, std::pair<std::weak_ptr<Cue>, std::uint64_t>> started;
};

// The generation counter, the launch gate, the wait registries and the cancellations.
class RunControl {
 public:
  explicit RunControl(const PlaybackTiming& timing);

  // Any thread: the current run.
  std::uint64_t generation() const { return generation_.load(); }
  // Any thread: a context in the current run.
  RunCtx current_ctx(Origin origin) const;
  // Any thread: whether the context's run is still live (reads atomics only).
  bool alive(const RunCtx& ctx) const;
  // Any thread: applies `f` (`f()` or `f(WaitRegistry&)`) under the run lock when
  // the run is still live; the registry belongs to this object.
  template <class F>
  bool touch(const RunCtx& ctx, F&& f) {
    std::lock_guard lock(m_);
    if (!alive(ctx)) return false;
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
    std::lock_guard lock(m_);
    return f(static_cast<const WaitRegistry&>(waits_));
  }
  template <class F>
  auto with_waits(F&& f) {
    std::lock_guard lock(m_);
    return f(waits_);
  }
  // GUI thread: begins a new run. With `reset_waits`, the wait fields of the cues the old
  // run was waiting for are reset as their workers would have (statuses of cues in
  // pre-wait become idle). Returns the new run.
  std::uint64_t new_generation(bool reset_waits);
  // Any thread: held shared while a cue is handed to its engine, so that no cue is
  // handed over by a run that has just ended (the change of run holds it alone).
  std::shared_lock<std::shared_mutex> launch_gate() { return std::shared_lock(launch_gate_); }

  // Any thread: the cues a run started that may still play or load; those of an
  // earlier run found at rest are let go.
  CueVector started_cues();
  // Any thread.
  bool is_cancelled(const std::string& cue_id) const;
  // Worker thread: the context of a cue that runs others or a ramp (a group, a fade):
  // its own cancellation under the run's, registered for the cue so that stopping it
  // stops all under it; no surtitle token passes into it.
  RunCtx cancellable_ctx(const std::string& cue_id, const RunCtx& ctx);
  // GUI thread: cancels the group runs and ramps registered for the cue.
  void cancel_runs(const std::string& cue_id);
  // Any thread: the run of the cue's latest launch (0: none).
  std::uint64_t latest_launch(const std::string& cue_id) const;
  // Engine thread: waits for the flag, at most `bound_s` real seconds; false when the run ends first.
  bool wait_event(Event& ev, const RunCtx& ctx, double bound_s = -1.0) const;
  // Engine thread: sleeps `seconds` of the time source; false when the run ends first.
  // A stop, a new run or a cancellation wakes it at once.
  bool sleep(double seconds, const RunCtx& ctx) const;

 private:
  std::uint64_t begin_generation(bool reset_waits);
  // Any thread, once a run ended or was cancelled: wakes the sleepers to look.
  void wake_sleepers() const;

  const PlaybackTiming& timing_;
  std::atomic<std::uint64_t> generation_{1};
  std::shared_mutex launch_gate_;
  mutable std::mutex m_;
  WaitRegistry waits_;                                                     // guarded by m_
  std::multimap<std::string, std::weak_ptr<Cancellation>> cancellations_;  // guarded by m_
  mutable std::mutex sleep_mutex_;  // taken after m_, never before
  mutable std::condition_variable sleepers_;
};

}  // namespace tvx
