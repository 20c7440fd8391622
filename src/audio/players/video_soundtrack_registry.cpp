/*
 * Keeps a mutex-guarded list pairing each player's address, used for lookup, with a weak
 * reference, used for access. Stop-all turns the live references into strong ones under the mutex,
 * then calls the players after releasing it.
 */
#include "audio/players/video_soundtrack_registry.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace tvx {
namespace {

struct Entry {
  // Only compared, never dereferenced, so an entry can be found after its player has expired.
  const VideoSoundtrack* identity;
  std::weak_ptr<VideoSoundtrack> player;
};

std::mutex _active_video_streams_lock;
std::vector<Entry> _active_video_streams;  // registration order

}  // namespace

void _register_video_stream(const std::shared_ptr<VideoSoundtrack>& sp) {
  if (!sp) return;
  std::lock_guard lock(_active_video_streams_lock);
  for (auto& entry : _active_video_streams) {
    if (entry.identity == sp.get()) {
      // Also revives an expired entry whose address a new player now occupies.
      entry.player = sp;
      return;
    }
  }
  _active_video_streams.push_back({sp.get(), sp});
}

void _unregister_video_stream(const VideoSoundtrack* sp) {
  std::lock_guard lock(_active_video_streams_lock);
  std::erase_if(_active_video_streams, [sp](const Entry& entry) { return entry.identity == sp; });
}

void stop_all_video_streams() noexcept {
  // Outlives the locked scope: a player whose last reference ends here can unregister in its
  // destructor without deadlocking.
  std::vector<std::shared_ptr<VideoSoundtrack>> streams;
  try {
    std::lock_guard lock(_active_video_streams_lock);
    streams.reserve(_active_video_streams.size());
    for (const auto& entry : _active_video_streams) {
      if (auto player = entry.player.lock()) streams.push_back(std::move(player));
    }
  } catch (...) {
    return;
  }
  for (const auto& player : streams) {
    try {
      player->stop_soundtrack();
    } catch (...) {
    }
  }
}

std::size_t registered_video_stream_count() {
  std::lock_guard lock(_active_video_streams_lock);
  // Includes expired entries not yet unregistered.
  return _active_video_streams.size();
}

}  // namespace tvx
