// The audio thread allocates and frees nothing: heap allocations and releases are
// counted on a thread that plays the device while warm streams carry cues that read
// a ring, follow the console and end or fail.
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio_backend_offline.h"
#include "engine/audio_console.h"
#include "engine/audio_ring.h"
#include "engine/audio_rt_log.h"
#include "engine/warm_streams.h"

// The test program is linked with malloc, calloc, realloc and free wrapped (see
// CMakeLists.txt), so every heap allocation or release made by this program's code,
// operator new and delete included, passes here.
namespace {
thread_local bool counting = false;
std::atomic<long> allocations{0};
std::atomic<long> releases{0};
}  // namespace

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
void __real_free(void* p);

void* __wrap_malloc(std::size_t size) {
  if (counting) allocations.fetch_add(1);
  return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
  if (counting) allocations.fetch_add(1);
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size) {
  if (counting) allocations.fetch_add(1);
  return __real_realloc(p, size);
}
void __wrap_free(void* p) {
  if (counting && p) releases.fetch_add(1);
  __real_free(p);
}
}

// Operator new and delete through malloc and free. Weak: another test file of the
// program may replace them the same way, and its definitions then win.
__attribute__((weak)) void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tvx {
namespace {

TEST(AudioRealtime, RenderingAllocatesAndFreesNothingOnTheAudioThread) {
  auto backend = std::make_shared<OfflineAudioBackend>();
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = backend->streams().back();
  ConsoleState& console = console_state();
  RingBuffer ring(10240, 2);
  std::vector<float> source(10240 * 2, 0.25f);
  ring.write(source.data(), 10240);

  std::vector<float> out(256 * 2);
  std::atomic<int> ends{0};
  auto render_block = [&] {
    counting = true;
    device->pump(out.data(), 256);
    counting = false;
  };
  auto play = [&](int blocks) {
    std::thread audio([&] {
      for (int i = 0; i < blocks; ++i) render_block();
    });
    audio.join();
  };
  play(2);  // idle

  // A cue that reads the pre-mixed ring, follows the console, raises a meter and ends.
  warm.assign(
      [&](AudioBlock& block) {
        const std::size_t got = ring.read_into(block.data, block.frames);
        const float gain = console.master() * console.channel_gain(1);
        float peak = 0.0f;
        for (std::size_t i = 0; i < block.frames * 2; ++i) {
          block.data[i] = i < got * 2 ? block.data[i] * gain : 0.0f;
          peak = std::max(peak, std::abs(block.data[i]));
        }
        console.raise_peak(1, peak);
        return got < block.frames ? CallbackResult::Complete : CallbackResult::Continue;
      },
      [&] { ++ends; });
  std::thread gui([&] {
    for (int i = 0; i < 200; ++i) {
      console.set_channel_gain(1, 0.5 + 0.001 * i);
      console.take_peaks();
    }
  });
  play(45);
  gui.join();
  EXPECT_EQ(ends, 1);

  // A cue that fails with an exception made beforehand: logged through the queue.
  const std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("échec préparé"));
  warm.assign([&](AudioBlock&) -> CallbackResult { std::rethrow_exception(failure); }, [&] { ++ends; });
  play(3);
  EXPECT_EQ(ends, 2);
  rt_log_drain();

  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(releases.load(), 0);
  console.reset_for_tests();
}

}  // namespace
}  // namespace tvx
