// Fade cues: a ramp from the target's start values to the fade's final state, one step
// on the GUI thread at a time, then a stop of the target or a hold of that state.
// Internal to the playback engine.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/models/cue.h"
#include "playback/run_token.h"

namespace tvx {

class FadeCue;
class PlaybackCore;
struct RunCtx;

class FadeRunner {
 public:
  explicit FadeRunner(PlaybackCore& core) : core_(core) {}

  // Worker thread: starts the fade's ramp on a thread of its own and, unless the fade
  // continues at once, waits for it. Its saved fields are read from `saved`.
  void _exec_fade(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);

 private:
  // Fade thread.
  void _exec_fade_body(const CuePtr& fade, const std::shared_ptr<const FadeCue>& saved, double retard,
                       const RunCtx& ctx);
  // Any thread: the newest fade takes the target; an older one stops moving it.
  void take(const std::string& target_id, const RunToken& token);
  bool holds(const std::string& target_id, const RunToken& token) const;

  PlaybackCore& core_;
  mutable std::mutex mutex_;
  std::map<std::string, RunToken> _fade_holders;  // target id -> the fade moving it; guarded by mutex_
};

}  // namespace tvx
