// The worker that carries one cue from its GO to its end: pre-wait, lateness,
// dispatch to its executor, wait for its real end, post-wait and chained GO.
// Internal to the playback engine.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "playback/horloge_cue.h"
#include "playback/run_control.h"

namespace tvx {

class PlaybackCore;

// One cue's run by the worker: its own clock, and where its launch and its real end
// fall on that clock.
struct Execution {
  std::shared_ptr<HorlogeCue> horloge;
  double launched_at = 0.0;
  std::optional<double> real_end;
};

class GoWorker {
 public:
  explicit GoWorker(PlaybackCore& core) : core_(core) {}

  // Worker or group runner thread: runs the cue to its end; `enfant` for a group's
  // child. Saved fields are read from `saved` (taken on the GUI thread), runtime ones
  // written to the live `cue`.
  void _execute_cue(const CuePtr& cue, const CueSnapshot& saved, bool enfant,
                    const std::optional<ChaineTemps>& chaine, const RunCtx& ctx);
  // Worker thread: hands the cue to its engine through `lancer` under the launch gate,
  // then waits for its real end (not for a cue in auto-continue).
  void _lancer_et_attendre(const CuePtr& cue, const CueSnapshot& saved, Execution& ex, const RunCtx& ctx,
                           const std::function<void(FinishCallback)>& lancer);

 private:
  void _execute_cue_inner(const CuePtr& cue, const CueSnapshot& saved, bool enfant,
                          const std::optional<ChaineTemps>& chaine, const RunCtx& ctx);
  void _handle_auto(const CuePtr& cue, const CueSnapshot& saved, const ChaineTemps& chaine, const RunCtx& ctx);

  PlaybackCore& core_;
};

}  // namespace tvx
