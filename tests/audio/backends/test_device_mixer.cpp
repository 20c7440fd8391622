// The mix of one device: voices summed into each block, where added voices start,
// chained starts on an announced end, refusals, closing, and the events that reach
// the device thread (each once).
#include <atomic>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "audio/backends/backend_offline.h"
#include "audio/backends/device_mixer.h"
#include "support/test_voice.h"

namespace tvx {
namespace {

using testing::RampVoice;
using Kind = DeviceMixer::Event::Kind;

constexpr std::size_t FRAMES = 64;
constexpr int CHANNELS = 2;

struct DeviceMixerTest : ::testing::Test {
  OfflineAudioBackend clock;
  DeviceMixer mixer{CHANNELS, 48000, &clock};
  std::vector<float> out;
  std::vector<DeviceMixer::Event> events;
  bool silent = false;  // the last block said it holds only silence

  // One block as the device runs it; the frame values of channel 0.
  std::vector<float> block(std::size_t frames = FRAMES) {
    out.assign(frames * CHANNELS, -1.0f);  // the mixer starts from silence
    AudioBlock b;
    b.data = out.data();
    b.frames = frames;
    b.channels = CHANNELS;
    EXPECT_EQ(mixer.process(b), CallbackResult::Continue);
    silent = b.silent;
    std::vector<float> left;
    for (std::size_t f = 0; f < frames; ++f) {
      left.push_back(out[f * CHANNELS]);
      EXPECT_EQ(out[f * CHANNELS], out[f * CHANNELS + 1]);
    }
    return left;
  }
  // Drains the events and calls each ENDING's on_end, as the device thread does.
  std::vector<DeviceMixer::Event> drain() {
    std::vector<DeviceMixer::Event> got;
    mixer.drain(got);
    for (auto& e : got) {
      if (e.kind == Kind::ENDING) (*e.on_end)(e.end);
    }
    return got;
  }
};

TEST_F(DeviceMixerTest, SumsEveryVoiceAndAVoiceAddedDuringABlockStartsAtTheNextBlock) {
  // A voice that adds another one while its block is being mixed.
  struct Adder final : Voice {
    DeviceMixer* mixer;
    std::shared_ptr<Voice> later;
    bool render(const VoiceBlock& block) noexcept override {
      if (later) mixer->add(std::move(later), [](VoiceEnd) {});
      return block.frames > 0;
    }
  };
  auto adder = std::make_shared<Adder>();
  adder->mixer = &mixer;
  adder->later = std::make_shared<RampVoice>(0.5f, UNKNOWN_FRAMES);
  ASSERT_TRUE(mixer.add(std::make_shared<RampVoice>(1000.0f, UNKNOWN_FRAMES), [](VoiceEnd) {}));
  ASSERT_TRUE(mixer.add(std::make_shared<RampVoice>(2000.0f, UNKNOWN_FRAMES), [](VoiceEnd) {}));
  ASSERT_TRUE(mixer.add(adder, [](VoiceEnd) {}));

  auto first = block();
  for (std::size_t f = 0; f < FRAMES; ++f) ASSERT_FLOAT_EQ(first[f], 3000.0f + 2.0f * static_cast<float>(f)) << f;
  EXPECT_EQ(mixer.voice_count(), 3u);

  auto second = block();
  for (std::size_t f = 0; f < FRAMES; ++f) {
    // The voice added during the first block plays its frame 0 at the second's frame 0.
    const float k = static_cast<float>(FRAMES + f);
    ASSERT_FLOAT_EQ(second[f], 3000.0f + 2.0f * k + 0.5f + static_cast<float>(f)) << f;
  }
  EXPECT_EQ(mixer.voice_count(), 4u);
  EXPECT_EQ(mixer.frames_played(), 2 * FRAMES);
  EXPECT_TRUE(mixer.has_run());
  EXPECT_EQ(mixer.last_call(), clock.now());
}

// A block is marked silent (the device then writes zeros without copying it) only
// when no voice rendered into it: a voice's last frames are not lost.
TEST_F(DeviceMixerTest, OnlyABlockNoVoiceRenderedIntoIsMarkedSilent) {
  block();
  EXPECT_TRUE(silent);
  ASSERT_TRUE(mixer.add(std::make_shared<RampVoice>(1.0f, FRAMES / 2), [](VoiceEnd) {}));
  const auto last = block();
  EXPECT_FALSE(silent);
  EXPECT_EQ(last[FRAMES / 2 - 1], static_cast<float>(FRAMES / 2));
  drain();
  block();
  EXPECT_TRUE(silent);
}

TEST_F(DeviceMixerTest, AChainedVoiceStartsOnTheAnnouncedEndFrame) {
  // Lengths of the announced voice: ending inside the next block, two blocks later,
  // and on a block's boundary.
  for (const std::uint64_t length : {100u, 200u, 128u}) {
    SCOPED_TRACE(length);
    DeviceMixer chain(CHANNELS, 48000, &clock);
    std::vector<float> played;
    auto run = [&] {
      std::vector<float> buf(FRAMES * CHANNELS);
      AudioBlock b{buf.data(), FRAMES, CHANNELS};
      chain.process(b);
      for (std::size_t f = 0; f < FRAMES; ++f) played.push_back(buf[f * CHANNELS]);
    };
    std::vector<VoiceEnd> ends;
    ASSERT_TRUE(chain.add(std::make_shared<RampVoice>(1000.0f, length), [&](VoiceEnd e) { ends.push_back(e); }));
    run();
    std::vector<DeviceMixer::Event> got;
    chain.drain(got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::ENDING);
    EXPECT_EQ(got[0].frame, length);  // announced ahead, at its very frame
    (*got[0].on_end)(got[0].end);
    // The next cue of the chain, added after the announcement.
    ASSERT_TRUE(chain.add(std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), [](VoiceEnd) {}));
    while (played.size() < length + 2 * FRAMES) run();
    for (std::size_t f = 0; f < played.size(); ++f) {
      const float want = f < length ? 1000.0f + static_cast<float>(f) : static_cast<float>(f - length);
      ASSERT_FLOAT_EQ(played[f], want) << "frame " << f;
    }
    got.clear();
    chain.drain(got);
    ASSERT_EQ(got.size(), 1u);  // the first voice's RELEASED; no second ENDING
    EXPECT_EQ(got[0].kind, Kind::RELEASED);
    EXPECT_EQ(ends, std::vector<VoiceEnd>{VoiceEnd::FINISHED});
  }
}

TEST_F(DeviceMixerTest, AVoiceAddedToStartAtTheNextBlockIgnoresAnAnnouncedEnd) {
  ASSERT_TRUE(mixer.add(std::make_shared<RampVoice>(1000.0f, 100), [](VoiceEnd) {}));
  block();
  ASSERT_TRUE(mixer.add(std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), [](VoiceEnd) {},
                        DeviceMixer::Start::NEXT_BLOCK));
  auto second = block();
  EXPECT_FLOAT_EQ(second[0], 1000.0f + FRAMES + 0.0f);
  EXPECT_FLOAT_EQ(second[40], 40.0f);  // the first voice has ended at frame 100 (36 here)
}

TEST_F(DeviceMixerTest, EachVoiceEndsOnceWithItsReason) {
  testing::Ends ends;
  auto finite = std::make_shared<RampVoice>(0.0f, 10, /*announce=*/false);
  auto announced = std::make_shared<RampVoice>(0.0f, 70);
  auto removed = std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES);
  auto removed_after_announce = std::make_shared<RampVoice>(0.0f, 150);
  mixer.add(finite, ends.callback(1));
  mixer.add(announced, ends.callback(2));
  mixer.add(removed, ends.callback(3));
  mixer.add(removed_after_announce, ends.callback(4));
  std::map<Voice*, int> released;
  for (int i = 0; i < 5; ++i) {
    block();
    if (i == 1) {
      removed->remove();
      removed_after_announce->remove();
    }
    for (auto& e : drain()) {
      if (e.kind == Kind::RELEASED) ++released[e.voice.get()];
    }
  }
  EXPECT_EQ(ends.list(), (std::vector<std::pair<int, VoiceEnd>>{{1, VoiceEnd::FINISHED},
                                                                {2, VoiceEnd::FINISHED},
                                                                {4, VoiceEnd::FINISHED},
                                                                {3, VoiceEnd::STOPPED}}));
  EXPECT_EQ(released.size(), 4u);
  for (auto& [voice, n] : released) EXPECT_EQ(n, 1);
  EXPECT_EQ(mixer.voice_count(), 0u);
}

TEST_F(DeviceMixerTest, RefusesVoicesBeyondItsMaximum) {
  testing::Ends ends;
  const std::size_t extra = 3;
  for (std::size_t i = 0; i < DeviceMixer::MAX_VOICES + extra; ++i) {
    mixer.add(std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(static_cast<int>(i)));
  }
  block();
  EXPECT_EQ(mixer.voice_count(), DeviceMixer::MAX_VOICES);
  auto got = drain();
  EXPECT_EQ(got.size(), 2 * extra);  // ENDING and RELEASED of each refused voice
  ASSERT_EQ(ends.size(), extra);
  for (auto& [id, end] : ends.list()) {
    EXPECT_EQ(end, VoiceEnd::FAILED);
    EXPECT_GE(static_cast<std::size_t>(id), DeviceMixer::MAX_VOICES);  // the last ones added
  }
}

TEST_F(DeviceMixerTest, ClosingEndsHeldAndQueuedVoicesAndRefusesNewOnes) {
  testing::Ends ends;
  mixer.add(std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(1));
  mixer.add(std::make_shared<RampVoice>(0.0f, 100), ends.callback(2));
  block();  // the second announces its end
  auto announced = drain();
  ASSERT_EQ(ends.size(), 1u);
  mixer.add(std::make_shared<RampVoice>(0.0f, UNKNOWN_FRAMES), ends.callback(3));  // queued, never mixed

  std::vector<DeviceMixer::Event> got;
  mixer.close(VoiceEnd::FAILED, got);
  for (auto& e : got) {
    if (e.kind == Kind::ENDING) (*e.on_end)(e.end);
  }
  EXPECT_TRUE(mixer.closed());
  EXPECT_EQ(ends.list(), (std::vector<std::pair<int, VoiceEnd>>{
                             {2, VoiceEnd::FINISHED}, {1, VoiceEnd::FAILED}, {3, VoiceEnd::FAILED}}));
  EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& e) { return e.kind == Kind::RELEASED; }), 3);
  EXPECT_EQ(mixer.voice_count(), 0u);

  std::shared_ptr<Voice> voice = std::make_shared<RampVoice>(0.0f, 10);
  std::function<void(VoiceEnd)> on_end = ends.callback(4);
  EXPECT_FALSE(mixer.try_add(voice, on_end));
  EXPECT_TRUE(voice && on_end);  // left to the caller
}

// Many threads add while the device runs and the device thread drains: every voice
// ends exactly once (run under ThreadSanitizer too).
TEST_F(DeviceMixerTest, ConcurrentAddsAllEndOnce) {
  std::counting_semaphore<> wake{0};
  DeviceMixer shared(CHANNELS, 48000, &clock, &wake);
  constexpr int THREADS = 4, PER_THREAD = 200;
  std::atomic<int> ended{0};
  std::thread audio([&] {
    std::vector<float> buf(FRAMES * CHANNELS);
    while (ended.load() < THREADS * PER_THREAD) {
      AudioBlock b{buf.data(), FRAMES, CHANNELS};
      shared.process(b);
      std::this_thread::yield();
    }
  });
  std::thread device([&] {
    std::vector<DeviceMixer::Event> got;
    while (ended.load() < THREADS * PER_THREAD) {
      (void)wake.try_acquire_for(std::chrono::milliseconds(5));
      shared.drain(got);
      for (auto& e : got) {
        if (e.kind == Kind::ENDING) (*e.on_end)(e.end);
      }
      got.clear();
    }
  });
  std::vector<std::thread> adders;
  for (int t = 0; t < THREADS; ++t) {
    adders.emplace_back([&, t] {
      for (int i = 0; i < PER_THREAD; ++i) {
        shared.add(std::make_shared<RampVoice>(0.0f, 1 + static_cast<std::uint64_t>((i * 37 + t) % 300)),
                   [&](VoiceEnd) { ended.fetch_add(1); });
      }
    });
  }
  for (auto& a : adders) a.join();
  audio.join();
  device.join();
  EXPECT_EQ(ended.load(), THREADS * PER_THREAD);
}

}  // namespace
}  // namespace tvx
