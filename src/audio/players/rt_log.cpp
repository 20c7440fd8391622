#include "audio/players/rt_log.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "core/logging.h"

namespace tvx {
namespace {

constexpr std::size_t SLOTS = 64;
constexpr std::size_t LINE = 256;

// Slot turns: 2r free for round r, 2r + 1 holding the line of round r. All zero at
// start, so the queue needs no constructor and works from the first callback on.
struct Slot {
  std::atomic<std::size_t> turn{0};
  char text[LINE];
};

struct Queue {
  std::array<Slot, SLOTS> slots;
  std::atomic<std::size_t> head{0};  // next position to write (producers)
  std::size_t tail = 0;              // next position to read (drain, under drain_mutex)
  std::atomic<std::size_t> lost{0};
  std::mutex drain_mutex;
};

Queue queue;

void copy_line(char* out, const char* prefix, const char* text) noexcept {
  std::size_t n = 0;
  for (const char* part : {prefix, text}) {
    if (!part) continue;
    for (; *part && n + 1 < LINE; ++part) out[n++] = *part;
  }
  out[n] = '\0';
}

}  // namespace

void rt_log_post(const char* prefix, const char* text) noexcept {
  std::size_t pos = queue.head.load(std::memory_order_relaxed);
  for (;;) {
    Slot& slot = queue.slots[pos % SLOTS];
    const std::size_t free_turn = 2 * (pos / SLOTS);
    const std::size_t turn = slot.turn.load(std::memory_order_acquire);
    if (turn == free_turn) {
      if (queue.head.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
        copy_line(slot.text, prefix, text);
        slot.turn.store(free_turn + 1, std::memory_order_release);
        return;
      }
    } else if (turn < free_turn) {  // the drain has not freed this slot yet: full
      queue.lost.fetch_add(1, std::memory_order_relaxed);
      return;
    } else {
      pos = queue.head.load(std::memory_order_relaxed);
    }
  }
}

std::size_t rt_log_drain() {
  std::lock_guard lock(queue.drain_mutex);
  std::size_t written = 0;
  for (;;) {
    Slot& slot = queue.slots[queue.tail % SLOTS];
    const std::size_t full_turn = 2 * (queue.tail / SLOTS) + 1;
    if (slot.turn.load(std::memory_order_acquire) != full_turn) break;
    spdlog::info("{}", slot.text);
    slot.turn.store(full_turn + 1, std::memory_order_release);
    ++queue.tail;
    ++written;
  }
  if (const std::size_t lost = queue.lost.exchange(0)) {
    spdlog::info("{}{} ligne(s) de journal perdue(s) par les rappels audio", "[AudioEngine] ", lost);
  }
  return written;
}

}  // namespace tvx
