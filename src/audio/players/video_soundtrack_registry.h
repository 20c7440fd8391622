// The process-wide registry of the video soundtrack players whose playback runs, so
// that the video engine's stop-all (and its shut-down) stops every soundtrack still
// alive, even one that no video player holds any more.
//
// Threads: a soundtrack player registers and unregisters itself on its own playback
// thread; stop_all_video_streams runs on the thread of the video engine's stop-all.
// One lock, held only to insert, remove or copy.
#pragma once

#include <cstddef>
#include <memory>

namespace tvx {

// What the registry needs of a streamed soundtrack player.
class VideoSoundtrack {
 public:
  virtual ~VideoSoundtrack() = default;
  // Sets the player's stop event (shared with the other streams of its run).
  virtual void stop_soundtrack() = 0;
};

// Stores the player under its identity; registering it again replaces the entry. The
// registry keeps no player alive: it holds weak references.
void _register_video_stream(const std::shared_ptr<VideoSoundtrack>& sp);
// Removes the player's entry; a player not registered changes nothing.
void _unregister_video_stream(const VideoSoundtrack* sp);
// Sets the stop event of every registered player, in registration order, outside the
// lock; a player that fails is skipped. Removes nothing and waits for nothing.
void stop_all_video_streams() noexcept;

std::size_t registered_video_stream_count();

}  // namespace tvx
