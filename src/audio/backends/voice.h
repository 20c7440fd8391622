// A voice: one source of sound mixed into one output device's stream (one output
// device of one playing cue, a video's soundtrack, a live input). The device mixer
// renders every voice it carries into each block, at the device's sample rate; the
// voice brings its own material at that rate, its routing, levels, fades and effect.
//
// Threads: render, frames_left and the start/end fields are read by the device's
// audio thread, which never allocates, locks, logs or throws in them; control
// threads (GUI, workers) talk to a voice only through atomics of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tvx {

// Why a voice left its device's mix; its owner learns it on the device thread of the
// engine (OutputDevices), never on the audio thread.
enum class VoiceEnd {
  FINISHED,  // its material has ended (or its fade-out, or a stop, has)
  STOPPED,   // its owner removed it
  FAILED,    // its device failed, closed or never opened: the cue ends in error
};

inline constexpr std::uint64_t UNKNOWN_FRAMES = std::numeric_limits<std::uint64_t>::max();

// One block as a voice sees it: `frames` × `channels` interleaved floats at the
// device's rate, into which the voice ADDS its sound (never overwrites).
struct VoiceBlock {
  float* out = nullptr;
  std::size_t frames = 0;
  int channels = 0;
  int samplerate = 0;
  // Steady-clock time (nanoseconds since its epoch) at which the block's first frame
  // is heard: the block's call plus the output's latency when the back-end knows it;
  // 0 when not known.
  std::int64_t heard_ns = 0;
};

class Voice {
 public:
  virtual ~Voice() = default;

  // Audio thread: adds the voice's next `block.frames` frames into the block. Returns
  // false once the voice has ended (nothing more will come; the frames it had left
  // were written).
  virtual bool render(const VoiceBlock& block) noexcept = 0;

  // Audio thread, after render: the frames the voice will still play when its end is
  // fixed now (not looping, not paused, no pending seek or stop), else UNKNOWN_FRAMES.
  // A voice that answered a number keeps to it: its end is announced ahead (see
  // DeviceMixer) and it no longer pauses or seeks.
  virtual std::uint64_t frames_left() const noexcept { return UNKNOWN_FRAMES; }

  // Control threads: the voice leaves the mix at its device's next block (its end is
  // STOPPED unless it had ended already).
  void remove() noexcept { removed_.store(true, std::memory_order_release); }
  bool removed() const noexcept { return removed_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> removed_{false};
};

}  // namespace tvx
