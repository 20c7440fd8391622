// The sound of a video player: the soundtrack the video engine gives each player that
// plays for the show (previews have none). The picture and the sound share only the
// two flags; seeks and fades are explicit calls.
//
// Threads: start runs on the GUI thread at set-up; seek and fade_stop are called on
// the GUI thread; the flags are read by the soundtrack's own threads.
#pragma once

#include <atomic>
#include <memory>

#include "core/models/cue.h"

namespace tvx {

// Shared by a player and its soundtrack for as long as either lives.
struct PlayerFlags {
  std::atomic<bool> stop{false};   // set: the sound ends now
  std::atomic<bool> pause{false};  // set: the sound is silent and keeps its place
};

class SoundtrackHook {
 public:
  virtual ~SoundtrackHook();
  // Starts the sound of `saved` at `from_seconds` of the file, where the picture
  // starts (0 for a stream, which plays from where it is). A sound that cannot start is
  // logged by the hook and the picture plays without it. Never throws.
  virtual void start(const CuePtr& cue, const CueSnapshot& saved, std::shared_ptr<PlayerFlags> flags,
                     double from_seconds) = 0;
  // Moves the sound to `t_seconds` of the file (a loop pass starting again).
  virtual void seek(double t_seconds) = 0;
  // Fades the sound out over `seconds`, then ends it; the stop flag stays for a cut.
  // The player lets go of its hook at its finish: what fades keeps itself alive.
  virtual void fade_stop(double seconds) = 0;
};

}  // namespace tvx
