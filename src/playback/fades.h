// Fade cues: a ramp from the target's start values to the fade's final state, one step
// on the GUI thread at a time, then a stop of the target or a hold of that state.
// Internal to the playback engine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/models/cue.h"
#include "core/models/ordered_map.h"
#include "playback/run_token.h"

namespace tvx {

class FadeCue;
class HorlogeCue;
class PlaybackCore;
struct EngineSet;
struct FadePlan;
struct PictureFields;
struct RunCtx;

class FadeRunner {
 public:
  explicit FadeRunner(PlaybackCore& core) : core_(core) {}

  // Worker thread: starts the fade's ramp on a thread of its own and, unless the fade
  // continues at once, waits for it. Its saved fields are read from `saved`.
  void _exec_fade(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);

 private:
  // Fade thread: the steps below, in order. A false return means the run ended on the way.
  void _exec_fade_body(const CuePtr& fade, const std::shared_ptr<const FadeCue>& saved, double retard,
                       const RunCtx& ctx);
  // The target, found and snapshotted on the GUI thread; the fade takes it.
  bool find_target(FadePlan& plan, const RunCtx& ctx);
  // Any thread: true when the run has no target or is still the newest fade on it.
  bool _still_holds(const FadePlan& plan) const;
  // What the target's kind lets this fade move, and the engines that move it.
  void decide_what_fades(FadePlan& plan);
  // The start values: levels (a video's once its sound runs), rate, picture.
  bool snapshot_sound(FadePlan& plan, const RunCtx& ctx);
  void snapshot_rate(FadePlan& plan, const RunCtx& ctx);
  void snapshot_picture(FadePlan& plan, const RunCtx& ctx);
  // The steps of the ramp, each applied on the GUI thread and paced on the fade's clock.
  void run_ramp(const CuePtr& fade, const std::shared_ptr<const FadePlan>& plan, int premier_pas, int steps, double dt,
                HorlogeCue& pacer, const RunCtx& ctx);
  // After the ramp: stops the target, or holds the final state while it runs.
  void end_of_ramp(const CuePtr& fade, const std::shared_ptr<const FadePlan>& plan, HorlogeCue& pacer,
                   const RunCtx& ctx);
  // Posts body to the GUI thread and waits for it (bounded). A step queued before the
  // run ended, or before a newer fade took the target, is dropped.
  void gui_step(const std::shared_ptr<const FadePlan>& plan, std::function<void()> body, const char* what,
                const RunCtx& ctx);
  // False when the run ended during the pause.
  bool pause_for(HorlogeCue& pacer, double seconds, const RunCtx& ctx);

  // GUI thread: one step at fraction t of the ramp; one refresh of the final state
  // (what the fade does not move keeps the value it had when the fade began).
  static void _apply(const EngineSet& engines, const FadePlan& plan, double t);
  static void _hold(const EngineSet& engines, const FadePlan& plan);
  // GUI thread: levels and rate to the engine of the target's kind; a change of its window.
  static void send_levels(const EngineSet& engines, const FadePlan& plan, double master,
                          const OrderedMap<double>& channels);
  static void send_rate(const EngineSet& engines, const FadePlan& plan, double rate);
  static void change_picture(const FadePlan& plan, const std::function<void(PictureFields&)>& change, double amount,
                             bool fx);

  // Any thread: the newest fade takes the target; an older one stops moving it.
  void take(const std::string& target_id, const RunToken& token);
  bool holds(const std::string& target_id, const RunToken& token) const;

  PlaybackCore& core_;
  mutable std::mutex mutex_;
  std::map<std::string, RunToken> _fade_holders;  // target id -> the fade moving it; guarded by mutex_
};

}  // namespace tvx
