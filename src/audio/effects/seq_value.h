// A small value replaced whole by control threads and copied by one render thread
// without a lock. Standard library only, so that every audio module can use it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace tvx {

// A small trivially copyable value that control threads replace whole and one render
// thread copies without a lock (a sequence counter tells a copy that overlapped a
// replacement, which is then read again).
template <class T>
class SeqValue {
  static_assert(std::is_trivially_copyable_v<T>);
  static constexpr std::size_t WORDS = (sizeof(T) + 7) / 8;

 public:
  explicit SeqValue(const T& initial = T{}) { publish(initial); }
  SeqValue(const SeqValue&) = delete;
  SeqValue& operator=(const SeqValue&) = delete;

  // Control threads (serialised here).
  void publish(const T& value) {
    std::array<std::uint64_t, WORDS> words{};
    std::memcpy(words.data(), &value, sizeof(T));
    std::lock_guard lock(mutex_);
    const std::uint64_t seq = seq_.load(std::memory_order_relaxed);
    seq_.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 0; i < WORDS; ++i) words_[i].store(words[i], std::memory_order_relaxed);
    seq_.store(seq + 2, std::memory_order_release);
  }
  // Control threads: the value last published.
  T get() const {
    std::lock_guard lock(mutex_);
    std::array<std::uint64_t, WORDS> words;
    for (std::size_t i = 0; i < WORDS; ++i) words[i] = words_[i].load(std::memory_order_relaxed);
    T value;
    std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
    return value;
  }
  // Render thread: false (and `out` untouched) in the rare block where a replacement
  // kept overlapping the copy.
  bool read(T& out) const noexcept {
    std::array<std::uint64_t, WORDS> words;
    for (int attempt = 0; attempt < 64; ++attempt) {
      const std::uint64_t before = seq_.load(std::memory_order_acquire);
      if (before & 1u) continue;
      for (std::size_t i = 0; i < WORDS; ++i) words[i] = words_[i].load(std::memory_order_relaxed);
      std::atomic_thread_fence(std::memory_order_acquire);
      if (seq_.load(std::memory_order_relaxed) != before) continue;
      std::memcpy(static_cast<void*>(&out), words.data(), sizeof(T));
      return true;
    }
    return false;
  }
  // Render thread: as read, but copies nothing while the value is still the one
  // `seen` names (start from UNREAD); `seen` follows each copy.
  static constexpr std::uint64_t UNREAD = 1;  // odd: never a whole value's sequence
  bool read_changed(T& out, std::uint64_t& seen) const noexcept {
    for (int attempt = 0; attempt < 64; ++attempt) {
      const std::uint64_t before = seq_.load(std::memory_order_acquire);
      if (before == seen) return true;
      if (before & 1u) continue;
      std::array<std::uint64_t, WORDS> words;
      for (std::size_t i = 0; i < WORDS; ++i) words[i] = words_[i].load(std::memory_order_relaxed);
      std::atomic_thread_fence(std::memory_order_acquire);
      if (seq_.load(std::memory_order_relaxed) != before) continue;
      std::memcpy(static_cast<void*>(&out), words.data(), sizeof(T));
      seen = before;
      return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;  // writers only
  std::atomic<std::uint64_t> seq_{0};
  std::array<std::atomic<std::uint64_t>, WORDS> words_{};
};

}  // namespace tvx
