// GO: on a list's playhead, on a cue by id, chained after a cue that ended, and the
// runs of surtitle groups. Internal to the playback engine.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/project.h"
#include "playback/horloge_cue.h"
#include "playback/run_control.h"
#include "playback/run_token.h"

namespace tvx {

class GroupCue;
class PlaybackCore;

class GoCommands {
 public:
  explicit GoCommands(PlaybackCore& core) : core_(core) {}

  // GUI thread: GO on the list's playhead. `manuel` applies the anti-bounce guard.
  void go_list(const CueListPtr& list, bool manuel, std::optional<ChaineTemps> chaine);
  // GUI thread: starts the cue in the current run, without the playhead.
  void go_cue(const CuePtr& cue);
  // GUI thread (posted by the worker of `finished`): the chained GO, while the run is current.
  void _go_chained(const RunCtx& ctx, const CuePtr& finished, std::optional<ChaineTemps> suite);
  // Worker thread: once a surtitle group's run is over, has the GUI thread move the
  // playhead past it (unless a newer run of it started).
  void _advance_past_surtitles(const CuePtr& group, const RunCtx& ctx);
  // GUI thread: snapshots the cue (it may be edited while it runs) and starts its
  // worker, having sent a command cue that is due at once itself; false once the
  // engine is shut down.
  bool start_worker(const CuePtr& cue, std::optional<ChaineTemps> chaine, RunCtx ctx);
  // A playlist group of text cues only, stepped by GO one text at a time.
  static bool is_surtitle_group(const Cue& cue);
  // GUI thread: the cue the list's playhead rests on made ready for its GO.
  void prepare_playhead(const CueListPtr& list) {
    if (list) prepare_cue(list->get_playhead_cue());
  }

 private:
  void start_surtitles(const std::shared_ptr<GroupCue>& group, Origin origin);
  void prepare_cue(const CuePtr& cue);
  // GUI thread: sends a command cue with nothing to wait for, when its engine can
  // without waiting (CommandEngine::send_now).
  bool send_now(const CuePtr& cue, const CueSnapshot& saved);

  PlaybackCore& core_;
  // GUI thread.
  std::optional<double> _last_go_time;
  std::map<std::string, RunToken> surtitle_runs_;  // group id -> newest run
};

}  // namespace tvx
