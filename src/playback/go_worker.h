// The worker that carries one cue from its GO to its end: pre-wait, lateness,
// dispatch to its executor, then, once its media has really ended, post-wait and
// chained GO. No thread waits for a playing media: its end starts the rest of the run
// on a thread of the engine. Internal to the playback engine.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "playback/horloge_cue.h"
#include "playback/run_control.h"

namespace tvx {

class PlaybackCore;

// The real end of a cue's media and what its run does after it (its end, post-wait
// and chained GO): that rest is kept until the media ends, so no thread waits for it.
class MediaEnd {
 public:
  // The finish callback, any thread, once: the media ended at `t` on the cue's clock.
  // Runs the rest kept, if any, on this thread.
  void ended(double t);
  // Worker thread, once: keeps `rest` for the end and returns true; returns false and
  // keeps nothing when the media has ended already (end_time() then says when).
  bool defer(std::function<void(double)> rest);
  double end_time() const;

 private:
  mutable std::mutex mutex_;
  bool ended_ = false;
  double end_time_ = 0.0;
  std::function<void(double)> rest_;
};

// One cue's run by the worker: its own clock, and where its launch and its real end
// fall on that clock.
struct Execution {
  std::shared_ptr<HorlogeCue> horloge;
  double launched_at = 0.0;
  std::optional<double> real_end;
  // Its sound joins the frame where its predecessor's ends (see ChaineTemps).
  bool follows_media_end = false;
  // Set by the launch of a media the run waits for; null otherwise.
  std::shared_ptr<MediaEnd> media_end;
};

// What follows the very end of a run (its post-wait and chained GO included), called
// once, on the thread that ends it.
using RunEnd = std::function<void(PlaybackCore&)>;

class GoWorker {
 public:
  explicit GoWorker(PlaybackCore& core) : core_(core) {}

  // Worker or group runner thread: runs the cue; `enfant` for a group's child. Saved
  // fields are read from `saved` (taken on the GUI thread), runtime ones written to
  // the live `cue`. Returns once the cue is handed over: a media the run waits for
  // ends on its engine's side, and the rest of the run, then `then`, go on from there
  // on a thread of the engine. Otherwise the run ends on this thread and `then` is
  // called before it returns.
  void _execute_cue(const CuePtr& cue, const CueSnapshot& saved, bool enfant,
                    const std::optional<ChaineTemps>& chaine, const RunCtx& ctx, RunEnd then = {});
  // Worker thread: hands the cue to its engine through `lancer` under the launch gate;
  // unless the cue is in auto-continue, `ex.media_end` then waits for its real end.
  void _lancer_et_attendre(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                           const std::function<void(FinishCallback)>& lancer);

 private:
  // What is left of a run once its media has ended.
  struct Rest {
    CuePtr cue;
    CueSnapshot saved;
    bool enfant = false;
    RunCtx ctx;
    Execution ex;
    std::optional<ChaineTemps> ancre;
    double retard = 0.0;
  };

  // Runs `body`; an exception out of it is logged and ends the cue in error.
  template <class F>
  void guarded(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx, F&& body);
  // True when the rest of the run was left to the end of its media.
  bool _execute_cue_inner(const CuePtr& cue, const CueSnapshot& saved, bool enfant,
                          const std::optional<ChaineTemps>& chaine, const RunCtx& ctx, const RunEnd& then);
  // The finish callback's thread, which it never makes wait: the rest of the run, then
  // `then`, here or on a thread of the engine.
  void _resume_after_end(Rest rest, RunEnd then);
  void _after_dispatch(const Rest& rest);
  void _handle_auto(const CuePtr& cue, const CueSnapshot& saved, const ChaineTemps& chaine, const RunCtx& ctx);

  PlaybackCore& core_;
};

}  // namespace tvx
