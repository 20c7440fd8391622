// What became of the decoded frames of one output window: where each was converted or
// uploaded (on the GUI thread or off it), how many were shown, how many were dropped
// (replaced before they were shown, or passed over late by the decoder).
//
// Threads: written where the work is done (the decoding thread, the GUI thread), read
// on the GUI thread; each count is an atomic of its own, and the set is shared by the
// window and its media player (whichever goes last frees it).
#pragma once

#include <atomic>
#include <cstdint>

namespace tvx {

struct FrameCounters {
  std::atomic<std::uint64_t> converted_on_gui{0};
  std::atomic<std::uint64_t> converted_off_gui{0};
  std::atomic<std::uint64_t> uploaded_on_gui{0};
  std::atomic<std::uint64_t> uploaded_off_gui{0};
  std::atomic<std::uint64_t> shown{0};
  std::atomic<std::uint64_t> dropped{0};

  // Any thread: one more of `count`.
  static void add(std::atomic<std::uint64_t>& count, std::uint64_t n = 1) {
    count.fetch_add(n, std::memory_order_relaxed);
  }
};

}  // namespace tvx
