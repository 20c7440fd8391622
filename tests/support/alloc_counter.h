// Heap allocations and releases of marked threads, for the real-time tests. A program
// that links tvx_alloc_counter has malloc, calloc, realloc, aligned_alloc and free
// wrapped at link time and every form of operator new and delete routed through them, so every allocation made by
// the program's own code (libraries linked statically included) is seen; shared
// libraries' own calls to malloc are not.
#pragma once

namespace tvx::testing {

// Marks or unmarks the calling thread; its allocations count while it is marked.
// Cheap and allocation-free: callable from the audio thread between blocks.
void count_allocations_of_this_thread(bool on) noexcept;

// The allocations and releases of every marked thread since it was made. By default
// it marks the thread that makes it for its own lifetime (restoring the mark after).
class AllocationCount {
 public:
  explicit AllocationCount(bool mark_this_thread = true) noexcept;
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  long allocations() const noexcept;
  long releases() const noexcept;
  // Unmarks the thread now (when it marked it), so that checking the counts is not counted.
  void stop() noexcept;

 private:
  long allocations_at_start_;
  long releases_at_start_;
  bool marked_;
  bool previous_mark_;
};

}  // namespace tvx::testing
