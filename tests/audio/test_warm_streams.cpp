// Warm streams on the offline back-end: the master callback, liveness, hand-over and
// the engine's map (openings, lookups, replacement of dead streams).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "audio/backend_offline.h"
#include "audio/rt_log.h"
#include "audio/warm_streams.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using OfflineStream = OfflineAudioBackend::Stream;

// Counts overlapping matches, because each search resumes one character after the last hit: "aa"
// is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The comparison is exact, with no tolerance: the levels used here, 0.0 and 0.5, are represented
// exactly as floats. An empty block also gives true.
bool all_equal(const std::vector<float>& block, float value) {
  return std::all_of(block.begin(), block.end(), [value](float v) { return v == value; });
}

// Lets a test hold a thread at a point and release it.
class Gate {
 public:
  // The arrival is counted and announced under the mutex before blocking, so wait_entered cannot
  // miss it. Once the gate is open the predicate already holds, and later callers pass straight
  // through.
  void enter() {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  // n is compared with the total of arrivals since the gate was built, not with the threads held
  // at present, so a thread that came earlier still counts. There is no timeout: if no thread
  // arrives, the test hangs here.
  void wait_entered(int n = 1) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_ >= n; });
  }
  // Opening is permanent, as nothing sets open_ back to false; a test that needs a second hold
  // needs a second Gate.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

class WarmStreamTest : public ::testing::Test {
 protected:
  std::shared_ptr<OfflineAudioBackend> backend = std::make_shared<OfflineAudioBackend>();
  std::vector<float> block;

  // Call it just after building a WarmStream, when the newest device stream is that one's. back()
  // requires that at least one stream has been opened.
  std::shared_ptr<OfflineStream> last_stream() { return backend->streams().back(); }
};

TEST_F(WarmStreamTest, IdleStreamWritesExactSilenceOnceCalled) {
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = last_stream();
  EXPECT_EQ(device->config().block_frames, 256);
  EXPECT_EQ(device->config().latency, StreamLatency::Low);
  // Building the stream opens the device but runs no callback, so all three states stay false
  // until the first pump.
  EXPECT_FALSE(warm.has_run());
  EXPECT_FALSE(warm.is_ready());
  EXPECT_FALSE(warm.vivant());
  // 512 samples are 256 frames of 2 channels. Filling them with 7 first proves that the zeros seen
  // afterwards were written by the callback and were not already there.
  block.assign(512, 7.0f);
  ASSERT_TRUE(device->pump(block));
  EXPECT_TRUE(all_equal(block, 0.0f));
  EXPECT_TRUE(warm.is_ready());
}

TEST_F(WarmStreamTest, ACueThatEndsGetsASilentLastBlockAndItsHookOnce) {
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = last_stream();
  int calls = 0;
  int hooks = 0;
  const auto link = warm.assign(
      [&](AudioBlock& b) {
        ++calls;
        std::fill_n(b.data, b.frames * 2, 0.5f);
        // The first block returns Continue and is heard at 0.5; the second returns Complete after
        // writing the same level, which lets the test tell a dropped last block from one the cue
        // left empty.
        return calls == 2 ? CallbackResult::Complete : CallbackResult::Continue;
      },
      [&] { ++hooks; });
  EXPECT_TRUE(warm.carries(link));
  ASSERT_TRUE(device->pump(block));
  EXPECT_TRUE(all_equal(block, 0.5f));
  ASSERT_TRUE(device->pump(block));
  EXPECT_TRUE(all_equal(block, 0.0f));  // what the cue wrote into its last block is dropped
  EXPECT_EQ(hooks, 1);
  // A third block after the end: calls staying at 2 shows that the finished cue is no longer
  // invoked, and the stream goes on playing silence.
  ASSERT_TRUE(device->pump(block));
  EXPECT_TRUE(all_equal(block, 0.0f));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(warm.carries_cue());
  EXPECT_FALSE(warm.release(link));  // already detached by its end
  EXPECT_TRUE(warm.is_ready());
}

TEST_F(WarmStreamTest, AFailingCueIsLoggedOnceAndEndsLikeACompletion) {
  LogCapture log;
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = last_stream();
  int hooks = 0;
  warm.assign([](AudioBlock&) -> CallbackResult { throw std::runtime_error("tampon perdu"); }, [&] { ++hooks; });
  block.assign(512, 7.0f);
  ASSERT_TRUE(device->pump(block));
  // The second block would throw again if the failed cue were still attached, giving two log lines
  // and two hook calls instead of one.
  ASSERT_TRUE(device->pump(block));
  EXPECT_TRUE(all_equal(block, 0.0f));
  EXPECT_EQ(hooks, 1);
  // Errors raised on the audio thread go through a queue, so it has to be drained before the
  // captured text is read.
  rt_log_drain();
  EXPECT_EQ(count(log.text(), "[AudioEngine] Callback de cue en erreur : tampon perdu"), 1u);
  EXPECT_TRUE(warm.is_ready());
}

// A pair replaced or released while its callback ran its last block is left alone:
// the old hook does not run.
TEST_F(WarmStreamTest, APairReplacedDuringItsLastBlockStays) {
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = last_stream();
  int old_hooks = 0;
  int new_calls = 0;
  warm.assign(
      [&](AudioBlock&) {
        // This assign runs on the thread that is inside the block, so it must not wait for that
        // block to end, or the test would hang. The Complete returned afterwards belongs to the
        // old pair and must not detach the new one.
        warm.assign([&](AudioBlock&) {
          ++new_calls;
          return CallbackResult::Continue;
        });
        return CallbackResult::Complete;
      },
      [&] { ++old_hooks; });
  ASSERT_TRUE(device->pump(block));
  // The first pump ran the old cue and swapped it; this one reaches the replacement, hence
  // new_calls of 1 and old_hooks of 0.
  ASSERT_TRUE(device->pump(block));
  EXPECT_EQ(old_hooks, 0);
  EXPECT_EQ(new_calls, 1);
  EXPECT_TRUE(warm.carries_cue());

  // Same situation with a release in place of a replacement: the cue detaches itself, then returns
  // Complete, and its hook must still stay silent.
  warm.assign(
      [&](AudioBlock&) {
        warm.release();
        return CallbackResult::Complete;
      },
      [&] { ++old_hooks; });
  ASSERT_TRUE(device->pump(block));
  EXPECT_EQ(old_hooks, 0);
  EXPECT_FALSE(warm.carries_cue());
}

// A cue let go while the device runs one of its blocks (released by its link, by a
// plain release, or replaced by another cue) is freed, with what its callback holds
// (a player, its decoded audio), once that block has ended: not at a later call.
TEST_F(WarmStreamTest, ACueLetGoDuringItsBlockIsFreedOnceTheBlockEnds) {
  enum class LetGo { ByLink, Release, Replaced };
  for (const LetGo how : {LetGo::ByLink, LetGo::Release, LetGo::Replaced}) {
    SCOPED_TRACE(static_cast<int>(how));
    WarmStream warm(backend, std::nullopt, 2, 48000);
    auto device = last_stream();
    ASSERT_TRUE(device->pump(block));
    auto held = std::make_shared<int>(0);  // what a player's callback holds
    const std::weak_ptr<int> watch = held;
    std::atomic<bool> in_block{false};
    std::optional<WarmStream::LinkId> link;  // read by the device thread, started once it is set
    // held is captured by copy while the rest is captured by reference. After held.reset() below,
    // the callback owns the only reference, so watch expires exactly when the callback is
    // destroyed.
    link = warm.try_assign([&, held](AudioBlock&) {
      in_block = true;
      // Still inside the block after the stream has let the cue go.
      while (warm.carries(*link)) std::this_thread::yield();
      // Keeps the block running for 20 ms after the cue was let go. A release or assign that
      // returned without waiting for the block would find the callback's data still alive.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return CallbackResult::Continue;
    });
    ASSERT_TRUE(link);
    held.reset();
    std::jthread device_thread([&] { device->pump(block); });
    while (!in_block) std::this_thread::yield();
    switch (how) {
      case LetGo::ByLink: EXPECT_TRUE(warm.release(*link)); break;
      case LetGo::Release: warm.release(); break;
      case LetGo::Replaced: warm.assign([](AudioBlock&) { return CallbackResult::Continue; }); break;
    }
    // Checked before the join on purpose: the data must be gone by the time the call that let the
    // cue go returns, not merely once the device thread has finished.
    EXPECT_TRUE(watch.expired());
    device_thread.join();
  }
}

TEST_F(WarmStreamTest, LivenessNeedsRecentCallsFromAnActiveStream) {
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = last_stream();
  // The back-end's clock is set by hand, so the limit can be tested to the exact second without
  // sleeping: a call at 1000.0 is still recent at 1000.5.
  backend->set_now(1000.0);
  ASSERT_TRUE(device->pump(block));
  backend->set_now(1000.5);
  EXPECT_TRUE(warm.vivant());
  backend->set_now(1001.0);  // exactly SILENCE_MAX since the last call: dead
  EXPECT_FALSE(warm.vivant());
  EXPECT_FALSE(warm.is_ready());
  EXPECT_TRUE(warm.has_run());
  // One new call is enough to revive the stream at the same clock time; death by silence is a
  // computed state, not a lasting one.
  ASSERT_TRUE(device->pump(block));
  EXPECT_TRUE(warm.vivant());
  // From here the last call is recent, so only the device's activity decides. An activity that
  // cannot be determined counts as dead, just like an inactive stream.
  device->set_activity_unknown(true);
  EXPECT_FALSE(warm.vivant());
  device->set_activity_unknown(false);
  device->set_active(false);
  EXPECT_FALSE(warm.vivant());
}

TEST_F(WarmStreamTest, AssignReplacesTryAssignRefusesAndCloseIsFinal) {
  WarmStream warm(backend, std::nullopt, 2, 48000);
  auto device = last_stream();
  auto cue = [](AudioBlock&) { return CallbackResult::Continue; };
  EXPECT_FALSE(warm.try_assign(cue));  // not called yet: not ready
  ASSERT_TRUE(device->pump(block));
  int first_hooks = 0;
  const auto first = warm.try_assign(cue, [&] { ++first_hooks; });
  ASSERT_TRUE(first);
  EXPECT_FALSE(warm.try_assign(cue));  // carries another cue
  // Unlike try_assign, assign takes the place of the cue being carried. The first link then
  // becomes stale: it can no longer release anything, so a late release by the old player cannot
  // cut off the new cue.
  const auto second = warm.assign(cue);
  EXPECT_FALSE(warm.carries(*first));
  EXPECT_FALSE(warm.release(*first));
  EXPECT_TRUE(warm.release(second));
  // Releasing a stream that carries nothing is allowed. The hook count checked next shows that
  // neither replacement nor release runs a cue's hook; that is kept for a cue's own end.
  warm.release();
  EXPECT_EQ(first_hooks, 0);
  warm.close();
  // Closing twice is harmless, and a closed device refuses further pumps.
  warm.close();
  EXPECT_TRUE(device->closed());
  EXPECT_FALSE(device->pump(block));
  EXPECT_FALSE(warm.vivant());
}

// Nothing pumps the device, so the stream can never become ready and wait_ready has to use its
// whole timeout, measured in real time.
TEST_F(WarmStreamTest, WaitReadyGivesUpAfterItsTimeout) {
  WarmStream warm(backend, std::nullopt, 2, 48000);
  const auto start = std::chrono::steady_clock::now();
  warm.wait_ready(0.05);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_FALSE(warm.is_ready());
}

// ------------------------------------------------------------------ the map

class WarmMapTest : public WarmStreamTest {
 protected:
  // Adds an output and a patch entry for it. Each entry carries the same 1, so a cue with fader
  // "1" reaches all the outputs a test has added.
  void output(int device, int channels) {
    auto out = std::make_shared<AudioOutput>();
    out->device_index = device;
    out->num_channels = channels;
    settings->audio_outputs.push_back(out);
    settings->audio_patch[0].push_back({out->id, 1});
  }
  // The settings are shared, not copied: outputs added after make() are seen by the next load. The
  // lambda holds this, so the result must not outlive the fixture.
  WarmStreams make() {
    WarmStreams::Options options;
    options.settings = [this] { return std::shared_ptr<const SettingsValues>(settings); };
    return WarmStreams(backend, options);
  }
  // Searches only the streams still open, so after a reopening it finds the replacement and not
  // the closed one. Returns null when none matches.
  std::shared_ptr<OfflineStream> device_of(const WarmKey& key) {
    for (auto& stream : backend->open_streams()) {
      const auto& c = stream->config();
      if (c.device == key.device && c.channels == key.channels && c.sample_rate == key.samplerate) return stream;
    }
    return nullptr;
  }
  // Every stream ever opened is either held by the map or closed.
  void expect_no_leak(WarmStreams& warm) {
    // Call it once background openings are over. A device stream opened but dropped by the map
    // would make the open count larger than the held count.
    std::size_t held = 0;
    for (const auto& key : warm.keys()) held += warm.peek(key) ? 1 : 0;
    EXPECT_EQ(backend->open_streams().size(), held);
  }

  std::shared_ptr<SettingsValues> settings = std::make_shared<SettingsValues>();
  const WarmKey stereo48{std::nullopt, 2, 48000};
};

TEST_F(WarmMapTest, ProjectLoadOpensEveryOutputAtBothRatesOnce) {
  output(-1, 2);
  output(-3, 2);  // the same default device and width: the same streams
  output(3, 0);   // no channels: one
  auto warm = make();
  warm.open_persistent_streams();
  warm.wait_background();
  // Three outputs at two rates would make six streams, but the first two share their keys, leaving
  // four. The order is checked too: outputs as listed, 48000 before 44100.
  EXPECT_EQ(warm.keys(), (std::vector<WarmKey>{{std::nullopt, 2, 48000},
                                               {std::nullopt, 2, 44100},
                                               {3, 1, 48000},
                                               {3, 1, 44100}}));
  EXPECT_EQ(backend->streams().size(), 4u);

  // A second load opens only what is missing and leaves a dead stream in place.
  device_of(stereo48)->pump(block);
  // The stream was called once and then left silent for 2 s, so it is dead when the second load
  // runs. Only the new output's two rates are opened, taking the total from 4 to 6.
  backend->advance(2.0);
  output(4, 2);
  warm.open_persistent_streams();
  warm.wait_background();
  EXPECT_EQ(backend->streams().size(), 6u);
  EXPECT_FALSE(device_of(stereo48)->closed());
}

TEST_F(WarmMapTest, FailedOpeningsAtLoadAreSkippedSilently) {
  LogCapture log;
  output(-1, 2);
  output(5, 2);
  // Throwing from the hook makes the opening fail. Device 5 fails at both rates, so two of the
  // four keys remain.
  backend->set_open_hook([](const OutputStreamConfig& c) {
    if (c.device == 5) throw AudioBackendError("périphérique absent");
  });
  auto warm = make();
  warm.open_persistent_streams();
  warm.wait_background();
  EXPECT_EQ(warm.keys().size(), 2u);
  EXPECT_EQ(log.text().find("[AudioEngine]"), std::string::npos);
  EXPECT_EQ(warm.get_warm_stream(5, 2, 48000), nullptr);
}

TEST_F(WarmMapTest, LookupHandsOutOnlyReadyStreamsCarryingNoCue) {
  LogCapture log;
  output(-1, 2);
  auto warm = make();
  EXPECT_EQ(warm.get_warm_stream(std::nullopt, 2, 48000), nullptr);  // never opened
  warm.open_persistent_streams();
  warm.wait_background();
  EXPECT_EQ(warm.get_warm_stream(std::nullopt, 2, 48000), nullptr);  // not called yet
  // A stream that has never been called is not ready, but it is not treated as dead either: the
  // lookup leaves it in the map and logs nothing.
  EXPECT_TRUE(warm.peek(stereo48));
  device_of(stereo48)->pump(block);
  auto stream = warm.get_warm_stream(std::nullopt, 2, 48000);
  ASSERT_TRUE(stream);
  // Two cues on one key: the first carries the warm stream, the second gets none.
  ASSERT_TRUE(stream->try_assign([](AudioBlock&) { return CallbackResult::Continue; }));
  EXPECT_EQ(warm.get_warm_stream(std::nullopt, 2, 48000), nullptr);
  EXPECT_EQ(log.text().find("[AudioEngine]"), std::string::npos);
}

TEST_F(WarmMapTest, ADeadStreamIsLoggedClosedAndReopenedOnce) {
  LogCapture log;
  output(-1, 2);
  auto warm = make();
  warm.open_persistent_streams();
  warm.wait_background();
  // Holding this pointer lets the test inspect the old stream after the map drops it, and keeps
  // its address from being reused, so the later comparison with new_device is meaningful.
  auto old_device = device_of(stereo48);
  old_device->pump(block);
  backend->advance(1.0);

  EXPECT_EQ(warm.get_warm_stream(std::nullopt, 2, 48000), nullptr);
  EXPECT_EQ(warm.get_warm_stream(std::nullopt, 2, 48000), nullptr);  // no second line
  EXPECT_TRUE(old_device->closed());
  EXPECT_EQ(count(log.text(), "[AudioEngine] Sortie None muette depuis plus de 1 s : liaison rouverte"), 1u);
  // The reopening happens in the background, so the key can only be examined after this wait. The
  // new stream must then be pumped once before a lookup will hand it out.
  warm.wait_background();
  auto new_device = device_of(stereo48);
  ASSERT_TRUE(new_device);
  EXPECT_NE(new_device, old_device);
  new_device->pump(block);
  EXPECT_TRUE(warm.get_warm_stream(std::nullopt, 2, 48000));
  expect_no_leak(warm);
}

TEST_F(WarmMapTest, AFailedReopeningIsLoggedAndLeavesTheKeyEmpty) {
  LogCapture log;
  output(-1, 2);
  auto warm = make();
  warm.open_persistent_streams();
  warm.wait_background();
  device_of(stereo48)->pump(block);
  backend->advance(1.5);
  // Set after the load, so that the first openings succeed and only the reopening fails.
  backend->set_open_hook([](const OutputStreamConfig&) { throw AudioBackendError("serveur absent"); });
  EXPECT_EQ(warm.get_warm_stream(std::nullopt, 2, 48000), nullptr);
  warm.wait_background();
  EXPECT_EQ(count(log.text(), "[AudioEngine] Réouverture de la sortie None : serveur absent"), 1u);
  EXPECT_EQ(warm.peek(stereo48), nullptr);
  // Only the key that was looked up is replaced; its neighbour at 44100 is untouched.
  EXPECT_EQ(warm.keys(), (std::vector<WarmKey>{{std::nullopt, 2, 44100}}));
}

TEST_F(WarmMapTest, WarmingUpACueOpensItsRouteAtTheDefaultRate) {
  LogCapture log;
  output(-1, 2);
  output(7, 4);
  backend->set_open_hook([](const OutputStreamConfig& c) {
    if (c.device == 7) throw AudioBackendError("occupé");
  });
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = "/media/absent.wav";
  cue->faders = {{"1", 0.0}};
  auto warm = make();
  warm.warm_up_for_cue(cue);
  warm.wait_background();
  // Warming up opens one rate, 48000, where a project load opens two. A failure here is logged,
  // whereas the load skips it silently.
  EXPECT_EQ(warm.keys(), (std::vector<WarmKey>{stereo48}));
  EXPECT_EQ(count(log.text(), "[AudioEngine] warm_up device=7: occupé"), 1u);
}

// Two threads opening one key: the opening mark makes the second skip it, so no
// device stream is ever left open outside the map.
TEST_F(WarmMapTest, TwoOpenersOfOneKeyNeverLeakAStream) {
  output(-1, 2);
  Gate gate;
  std::atomic<int> openings{0};
  backend->set_open_hook([&](const OutputStreamConfig&) {
    // Only the first opening is held at the gate; later ones pass, so a duplicate opening of the
    // same key would complete and show up in the stream count.
    if (openings++ == 0) gate.enter();
  });
  auto warm = make();
  warm.open_persistent_streams();
  gate.wait_entered();
  warm.open_persistent_streams();
  // Joined before the gate opens, so warm_up_for_cue must return while the other opening is still
  // held; otherwise the test would hang.
  std::thread([&] {
    auto cue = std::make_shared<AudioCue>();
    cue->faders = {{"1", 0.0}};
    warm.warm_up_for_cue(cue);
  }).join();
  // Leaves the competing openers time to reach the key that is still being opened.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gate.open();
  warm.wait_background();
  EXPECT_EQ(backend->streams().size(), 2u);  // one per key
  expect_no_leak(warm);
}

TEST_F(WarmMapTest, AStreamOpenedAfterCloseAllIsClosed) {
  output(-1, 2);
  Gate gate;
  backend->set_open_hook([&](const OutputStreamConfig&) { gate.enter(); });
  auto warm = make();
  warm.open_persistent_streams();
  gate.wait_entered();
  // Runs on its own thread because close_all may have to wait for the held opening, and only this
  // thread can open the gate.
  std::thread closer([&] { warm.close_all(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gate.open();
  closer.join();
  EXPECT_TRUE(warm.keys().empty());
  EXPECT_TRUE(backend->open_streams().empty());
  // Proves that a stream really was opened, so the two empty results above are not due to nothing
  // having happened.
  EXPECT_FALSE(backend->streams().empty());
}

TEST_F(WarmMapTest, NothingOpensWithoutSoundOutput) {
  output(-1, 2);
  WarmStreams::Options options;
  options.audio_available = false;
  options.settings = [this] { return std::shared_ptr<const SettingsValues>(settings); };
  WarmStreams warm(backend, options);
  warm.open_persistent_streams();
  warm.warm_up_for_cue(std::make_shared<AudioCue>());
  warm.wait_background();
  EXPECT_TRUE(backend->streams().empty());
}

}  // namespace
}  // namespace tvx
