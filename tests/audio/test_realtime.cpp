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

#include "audio/backend_offline.h"
#include "audio/console.h"
#include "audio/live_audio_player.h"
#include "audio/ring.h"
#include "audio/rt_log.h"
#include "audio/stream_player.h"
#include "audio/video_soundtrack_player.h"
#include "audio/warm_streams.h"
#include "support/alloc_counter.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"

namespace tvx {
namespace {

TEST(AudioRealtime, RenderingAllocatesAndFreesNothingOnTheAudioThread) {
  const testing::AllocationCount counted(false);  // the audio thread marks itself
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
    testing::count_allocations_of_this_thread(true);
    device->pump(out.data(), 256);
    testing::count_allocations_of_this_thread(false);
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

  EXPECT_EQ(counted.allocations(), 0);
  EXPECT_EQ(counted.releases(), 0);
  console.reset_for_tests();
}

// The players' render paths: the pre-mix worker of an in-memory stream (ten routed
// channels, envelope, trim fades, effect, a rate other than 1.0, loops) and the device
// callbacks of that stream, of a streamed soundtrack and of a live source.
TEST(AudioRealtime, PlayersRenderWithoutAllocatingOnTheirAudioThreads) {
  const testing::AllocationCount counted(false);  // the worker and the audio thread mark themselves
  auto backend = std::make_shared<OfflineAudioBackend>();
  auto warm = std::make_shared<WarmStream>(backend, std::nullopt, 10, 48000);
  auto device = backend->streams().back();
  std::vector<float> out(256 * 10);
  device->pump(out.data(), 256);

  auto cue = std::make_shared<AudioCue>();
  cue->volume_env.set({{0.0, -20.0}, {0.5, 0.0}, {1.0, -10.0}});
  RoutingConfig config;
  config.total_ch = 10;
  for (int ch = 1; ch <= 10; ++ch) {
    config.ch_vol.set(ch, 0.5);
    config.patch_map.set(ch, ch);
  }
  auto effect = std::make_shared<audio_effects::EffectControl>(audio_effects::EffectSettings::of(true, "reverb"));
  std::atomic<long> worker_renders{0};
  StreamPlayer::Params params;
  params.span = *select_span(testing::make_audio(24000, 2, 48000, [](std::size_t i, int) { return std::sin(0.01f * i); }),
                             0.0, -1.0, 0.1, 0.1);
  params.config = config;
  params.rate = 1.5;
  params.loop = true;
  params.run = std::make_shared<RunFlags>();
  params.warm_stream = warm;
  params.effect = effect;
  params.env = [cue] { return cue->volume_env.get(); };
  params.backend = backend;
  params.before_render = [&] {
    testing::count_allocations_of_this_thread(true);  // this worker's renders are counted from here on
    ++worker_renders;
  };
  auto player = std::make_shared<StreamPlayer>(params);
  player->start();
  ASSERT_TRUE(testing::wait_until([&] { return player->on_warm_stream(); }));

  // A streamed soundtrack and a live source on streams of their own.
  testing::TempFolder dir("tvx-rt");
  StreamPlayerStreaming::Params sp;
  sp.file_path = testing::make_float_wav(dir, "s.wav", 96000, 2, 48000, [](std::size_t i, int) { return std::sin(0.02f * i); }).string();
  sp.config = config;
  sp.rate = 0.8;
  sp.fade_in = 0.2;
  sp.run = std::make_shared<RunFlags>();
  sp.effect = effect;
  sp.env = params.env;
  sp.backend = backend;
  auto soundtrack = std::make_shared<StreamPlayerStreaming>(sp);
  soundtrack->start();
  StreamPlayerLive::Params lp;
  lp.channels = 2;
  lp.config = config;
  lp.stop = std::make_shared<std::atomic<bool>>(false);
  lp.backend = backend;
  auto live = std::make_shared<StreamPlayerLive>(lp);
  live->start();
  std::shared_ptr<OfflineAudioBackend::Stream> soundtrack_device, live_device;
  ASSERT_TRUE(testing::wait_until([&] {
    for (auto& s : backend->open_streams()) {
      if (s->config().block_frames == StreamPlayerStreaming::DEVICE_BLOCK) soundtrack_device = s;
      if (s->config().block_frames == StreamPlayerLive::DEVICE_BLOCK) live_device = s;
    }
    return soundtrack_device && live_device;
  }));
  std::vector<float> pushed(512 * 2, 0.25f);
  std::vector<float> big(1024 * 10);

  std::thread audio([&] {
    testing::count_allocations_of_this_thread(true);
    for (int i = 0; i < 200; ++i) {
      device->pump(out.data(), 256);
      soundtrack_device->pump(big.data(), 1024);
      live_device->pump(out.data(), 256);
      testing::count_allocations_of_this_thread(false);
      live->push(pushed.data(), 512, 2);  // the source's thread, not the device's
      if (i == 100) effect->publish(audio_effects::EffectSettings::of(true, "delay"));
      testing::count_allocations_of_this_thread(true);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    testing::count_allocations_of_this_thread(false);
  });
  audio.join();
  // Taken before the players end: a thread's own exit frees its state.
  const long allocated = counted.allocations(), released = counted.releases();
  params.run->stop = true;
  sp.run->stop = true;
  lp.stop->store(true);
  EXPECT_TRUE(player->wait_finished(2.0));
  EXPECT_TRUE(soundtrack->wait_finished(3.0));
  EXPECT_TRUE(live->wait_finished(2.0));
  EXPECT_GT(worker_renders.load(), 10);
  EXPECT_EQ(allocated, 0);
  EXPECT_EQ(released, 0);
  console_state().reset_for_tests();
}

}  // namespace
}  // namespace tvx
