// A sound-card input's blocks from its capture thread to the rest of the program. The
// capture callback only copies into a ring made before the stream starts and wakes
// the feeder thread, which hands the blocks on (to a LiveAudioPlayer, whose first
// block opens the outputs and may allocate and lock, or to a delay queue).
//
// Threads: captured() on the stream's capture thread; deliver on the feeder thread;
// start and stop on the owner's (the GUI thread).
#pragma once

#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "audio/players/ring.h"
#include "audio/backends/sound_inputs.h"
#include "core/owned_thread.h"

namespace tvx {

class CaptureFeed final : public CaptureCallback {
 public:
  using Deliver = std::function<void(const float* block, std::size_t frames)>;
  // Called on the device layer's thread when the stream's server goes away; it must
  // only hand the news on (post it to its owner's thread).
  using Lost = std::function<void(const std::string& why)>;

  // Frames the ring holds: eight capture buffers.
  static constexpr std::size_t RING_BLOCKS = 8;

  CaptureFeed(int channels, std::size_t block_frames, Deliver deliver, Lost on_lost = {});
  ~CaptureFeed() override;  // stop()
  CaptureFeed(const CaptureFeed&) = delete;
  CaptureFeed& operator=(const CaptureFeed&) = delete;

  // Capture thread: a copy into the ring (a full ring drops the newest frames) and a
  // wake-up; nothing else.
  void captured(const float* block, std::size_t frames) noexcept override;
  // Device layer's thread: tells the owner, unless stopped.
  void lost(const std::string& why) noexcept override;

  // Starts the feeder thread.
  void start();
  // Nothing is delivered once it returns: the feeder is joined (it never waits on a
  // device, so the join is short). A second call does nothing.
  void stop() noexcept;

 private:
  void run(const std::stop_token& stop);

  const int channels_;
  const std::size_t block_frames_;
  const Deliver deliver_;
  const Lost on_lost_;
  RingBuffer ring_;
  std::vector<float> scratch_;  // feeder thread
  std::atomic<bool> stopped_{false};
  sem_t wake_;
  OwnedThread feeder_;  // "tvx-in-vid-snd"
};

}  // namespace tvx
