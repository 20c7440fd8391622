// Control cues: group, play, pause, stop, wait and go-to. What they do to the lists
// (look-ups, playhead, transport) runs on the GUI thread; their waits run on the
// worker's. Internal to the playback engine.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/project.h"
#include "playback/horloge_cue.h"

namespace tvx {

class Event;
class GroupCue;
class PlaybackCore;
struct RunCtx;

class ControlCues {
 public:
  explicit ControlCues(PlaybackCore& core) : core_(core) {}

  // GUI thread: puts the list's playhead on that top-level cue.
  void go_to_cue(const CueListPtr& list, const std::string& cue_id);

  // Worker thread, each: the live cue for its runtime fields, its snapshot for the saved ones.
  void _exec_group(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);
  void _exec_play(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);
  void _exec_pause_cue(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);
  void _exec_stop(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);
  // Returns the point the wait's chain counts from.
  ChaineTemps _exec_wait(const CuePtr& cue, const CueSnapshot& saved, std::optional<ChaineTemps> base,
                         const RunCtx& ctx);
  void _exec_goto(const CuePtr& cue, const CueSnapshot& saved, const RunCtx& ctx);

 private:
  // Playlist runner thread.
  void _run_playlist(const std::shared_ptr<GroupCue>& group, const CueVector& children, const RunCtx& ctx,
                     Event& done);

  PlaybackCore& core_;
};

}  // namespace tvx
