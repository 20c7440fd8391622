/*
 * Counts the heap allocations and releases of marked threads by standing between the program and
 * the C allocator. A new expression goes through operator new to malloc, which the linker turns
 * into __wrap_malloc, and that calls __real_malloc; only the wrappers count, so one new counts
 * once. The mark belongs to a thread while the totals are shared by the whole program.
 * AllocationCount notes the totals when it is made and reports the difference.
 */
#include "support/alloc_counter.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
// The totals only grow and are never reset, so several AllocationCount objects can overlap, each
// with its own starting point.
std::atomic<long> allocation_total{0};
std::atomic<long> release_total{0};

}  // namespace

// The linker sends every call of these functions here (--wrap, see tests/CMakeLists.txt).
extern "C" {
// The linker binds these names to the original functions. A wrapper must call them and not malloc
// or free, which would lead back into the wrapper without end.
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
void __real_free(void* p);

void* __wrap_malloc(std::size_t size) {
  // The request is counted before its outcome is known, so a failed one counts too. Relaxed order
  // is enough for a sum, but it does not make another thread's work visible to the reader.
  if (counting) allocation_total.fetch_add(1, std::memory_order_relaxed);
  return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
  if (counting) allocation_total.fetch_add(1, std::memory_order_relaxed);
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size) {
  // Counts as one allocation even when the block grows in place, and never as a release, so
  // allocations minus releases is not the number of live blocks.
  if (counting) allocation_total.fetch_add(1, std::memory_order_relaxed);
  return __real_realloc(p, size);
}
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) {
  if (counting) allocation_total.fetch_add(1, std::memory_order_relaxed);
  return __real_aligned_alloc(alignment, size);
}
void __wrap_free(void* p) {
  // Freeing null releases nothing and is not counted.
  if (counting && p) release_total.fetch_add(1, std::memory_order_relaxed);
  __real_free(p);
}
}

// The standard library's own operators call malloc from inside the shared library,
// out of the wrapper's reach; these replace them and go through it. Every form is
// replaced, nothrow and aligned ones included: a form left to the library would pair
// its allocation with these releases, which a sanitizer rightly reports as a mismatch.
void* operator new(std::size_t size) {
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
// Raises the alignment to at least a pointer's size and the size to at least 1, then rounds up:
// 100 bytes aligned to 64 give 163 / 64 * 64 = 128. Returns null on failure, which the throwing
// form turns into bad_alloc.
void* aligned(std::size_t size, std::align_val_t alignment) noexcept {
  const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}
}  // namespace

void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = aligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return aligned(size, alignment);
}
// Memory from aligned_alloc is released with plain free, so the alignment and size arguments are
// not needed.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace tvx::testing {

// Sets the mark outright and does not remember the earlier one, unlike AllocationCount.
void count_allocations_of_this_thread(bool on) noexcept { counting = on; }

// The earlier mark is read before the body changes it. With mark_this_thread false the thread's
// mark is left alone, and the object just observes the totals.
AllocationCount::AllocationCount(bool mark_this_thread) noexcept
    : allocations_at_start_(allocation_total.load()),
      releases_at_start_(release_total.load()),
      marked_(mark_this_thread),
      previous_mark_(counting) {
  if (marked_) counting = true;
}

AllocationCount::~AllocationCount() { stop(); }

void AllocationCount::stop() noexcept {
  if (!marked_) return;
  // Cleared first so that the destructor's call after an explicit stop() does nothing, instead of
  // putting back an outdated mark. Stop on the thread that made the object: the mark restored is
  // the calling thread's.
  marked_ = false;
  counting = previous_mark_;
}

// Includes what other marked threads did in the meantime, and can still rise after stop() if a
// marked thread goes on allocating.
long AllocationCount::allocations() const noexcept { return allocation_total.load() - allocations_at_start_; }
long AllocationCount::releases() const noexcept { return release_total.load() - releases_at_start_; }

}  // namespace tvx::testing
