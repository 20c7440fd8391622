// Where a video's soundtrack stands at its output device, published once per device
// block so that the picture can follow the sound's own clock: the media time of the
// block's first frame, the steady-clock time at which that frame is heard, and whether
// the sound plays, holds (paused, seeking, underrun) or is gone.
//
// Threads: one writer, the device's audio thread of the soundtrack's first output,
// publishes without a lock, an allocation or a wait; any thread reads (a reader that
// overlaps a publication reads again). `set_gone` may be called from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace tvx {

struct PlayedPosition {
  enum class State : std::uint32_t {
    PLAYING,  // the block sounds from `media_s` on
    HELD,     // silent, and will sound from `media_s` on (paused, seeking, underrun)
    ENDED,    // nothing more will sound
  };
  State state = State::HELD;
  double media_s = 0.0;        // media time (the picture's timeline) of the block's first frame
  std::int64_t heard_ns = 0;   // steady-clock time (since its epoch) at which that frame is heard
  double speed = 1.0;          // media seconds per second of the device
  double block_s = 0.0;        // the block's length, in seconds of the device
};

class SoundtrackPosition {
  static_assert(std::is_trivially_copyable_v<PlayedPosition>);
  static constexpr std::size_t WORDS = (sizeof(PlayedPosition) + 7) / 8;

 public:
  // Audio thread (the one writer).
  void publish(const PlayedPosition& position) noexcept {
    std::array<std::uint64_t, WORDS> words{};
    std::memcpy(words.data(), &position, sizeof(PlayedPosition));
    const std::uint64_t seq = seq_.load(std::memory_order_relaxed);
    seq_.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 0; i < WORDS; ++i) words_[i].store(words[i], std::memory_order_relaxed);
    seq_.store(seq + 2, std::memory_order_release);
  }

  // Any thread: the last publication; none before the first (the sound is not in its
  // mix yet), or in the rare call where publications kept overlapping the copy.
  std::optional<PlayedPosition> read() const noexcept {
    for (int attempt = 0; attempt < 64; ++attempt) {
      const std::uint64_t before = seq_.load(std::memory_order_acquire);
      if (before == 0) return std::nullopt;
      if (before & 1u) continue;
      std::array<std::uint64_t, WORDS> words;
      for (std::size_t i = 0; i < WORDS; ++i) words[i] = words_[i].load(std::memory_order_relaxed);
      std::atomic_thread_fence(std::memory_order_acquire);
      if (seq_.load(std::memory_order_relaxed) != before) continue;
      PlayedPosition out;
      std::memcpy(static_cast<void*>(&out), words.data(), sizeof(PlayedPosition));
      return out;
    }
    return std::nullopt;
  }

  // Any thread: no position will come any more (the sound could not start, its first
  // output ended, or it plays from a voice that publishes none).
  void set_gone() noexcept { gone_.store(true, std::memory_order_release); }
  bool gone() const noexcept { return gone_.load(std::memory_order_acquire); }

 private:
  std::atomic<std::uint64_t> seq_{0};
  std::array<std::atomic<std::uint64_t>, WORDS> words_{};
  std::atomic<bool> gone_{false};
};

}  // namespace tvx
