// What the operation bus needs of the playback engine: the transport commands.
//
// Threads: every method is called on the GUI thread; each may throw, and the bus
// turns an exception into a failed record.
#pragma once

#include <string>
#include <string_view>

#include "core/models/cue.h"
#include "core/project.h"

namespace tvx {

// The cue with that id in the shown list (at any depth), else in the first other list
// of `all` (may be null) that has it; null for an empty id. GUI thread.
CuePtr find_cue_anywhere(const CueListPtr& shown, const CueListMap* all, std::string_view cue_id);

class PlaybackTransport {
 public:
  virtual ~PlaybackTransport();

  // A manual GO on the playhead cue of the current list (the anti-bounce guard applies).
  virtual void go() = 0;
  // Stops everything, with the stop-all fade the settings ask for.
  virtual void stop_all() = 0;
  virtual void pause_all() = 0;
  virtual void resume_all() = 0;
  virtual void toggle_pause_all() = 0;
  // Starts that cue without moving the playhead.
  virtual void go_cue(const CuePtr& cue) = 0;
  // The engine finds the cue by id in the current list, then in every list.
  virtual void stop_cue(const std::string& cue_id) = 0;
  virtual void pause_cue(const std::string& cue_id) = 0;
  virtual void resume_cue(const std::string& cue_id) = 0;
};

}  // namespace tvx
