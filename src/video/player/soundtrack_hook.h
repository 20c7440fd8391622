// The sound of a video player: the soundtrack the video engine gives each player that
// plays for the show (previews have none). The picture and the sound share only the
// two flags; seeks and fades are explicit calls.
//
// Threads: start runs on the GUI thread at set-up; seek and fade_stop are called on
// the GUI thread; the flags are changed from any thread (see PlayerFlags).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "core/models/cue.h"

namespace tvx {

class SoundtrackPosition;

// The picture's stop and pause, shared by a player and its soundtrack for as long as
// either lives. A change reaches the sound within the call that makes it, on the
// caller's thread, through the listener the sound has given: nothing polls them.
//
// Threads: any. The listener runs on the changing thread with the flags' lock held,
// so that the sound sees the changes in their order: it only sets flags of its own.
class PlayerFlags {
 public:
  // The sound's side: the picture is paused; the sound ends now.
  using Listener = std::function<void(bool pause, bool stop)>;

  bool stopped() const { return stop_.load(); }
  bool paused() const { return pause_.load(); }
  void set_stop(bool stop);
  void set_pause(bool pause);
  // The sound follows the flags: told them as they are now, then at every change.
  void follow(Listener listener);

 private:
  void set(std::atomic<bool>& flag, bool value);

  std::mutex mutex_;  // the changes and the listener
  std::atomic<bool> stop_{false};
  std::atomic<bool> pause_{false};
  Listener listener_;
};

class SoundtrackHook {
 public:
  virtual ~SoundtrackHook();
  // Starts the sound of `saved` at `from_seconds` of the file, where the picture
  // starts (0 for a stream, which plays from where it is), following `flags` from then
  // on: a pause or a stop given before holds. A sound that cannot start is logged by
  // the hook and the picture plays without it. Never throws.
  virtual void start(const CuePtr& cue, const CueSnapshot& saved, std::shared_ptr<PlayerFlags> flags,
                     double from_seconds) = 0;
  // Moves the sound to `t_seconds` of the file (a loop pass starting again).
  virtual void seek(double t_seconds) = 0;
  // Fades the sound out over `seconds`, then ends it; the stop flag stays for a cut.
  // The player lets go of its hook at its finish: what fades keeps itself alive.
  virtual void fade_stop(double seconds) = 0;
  // Where the sound stands at its device, for the picture to follow, from before its
  // start on (the picture waits there for it); null: the picture keeps its own clock.
  virtual std::shared_ptr<const SoundtrackPosition> position() const { return nullptr; }
  // Set before start: called once, on the audio side's thread, when an output the sound
  // plays on is lost (its sound server gone); the sound has ended in error.
  virtual void set_on_lost(std::function<void()> on_lost) { (void)on_lost; }
};

}  // namespace tvx
