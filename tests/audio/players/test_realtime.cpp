// The audio thread allocates and frees nothing: heap allocations and releases are
// counted on a thread that plays the devices while their mixes carry the players'
// voices (which follow the console, pause, resume, seek, fade out, stop and end) and
// a live source plays.
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "audio/backends/backend_offline.h"
#include "audio/console/console.h"
#include "audio/players/live_audio_player.h"
#include "audio/backends/device_mixer.h"
#include "audio/decoding/file_pager.h"
#include "audio/players/rt_log.h"
#include "audio/players/stream_player.h"
#include "audio/players/video_soundtrack_player.h"
#include "support/alloc_counter.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"

namespace tvx {
namespace {

// The players' render paths in a device's mix: an in-memory voice (ten routed
// channels, envelope, trim fades, effect, a rate other than 1.0, loops, then a stop
// fade to its end), the same from a long file's pages (sought past what is decoded),
// a streamed soundtrack and a live source.
TEST(AudioRealtime, PlayersRenderWithoutAllocatingOnTheirAudioThreads) {
  const testing::AllocationCount counted(false);  // the audio thread marks itself
  auto backend = std::make_shared<OfflineAudioBackend>();
  auto mixer = std::make_shared<DeviceMixer>(10, 48000, backend.get());
  auto stream = backend->open_output_stream(OutputStreamConfig{.device = std::nullopt, .channels = 10}, mixer);
  auto device = backend->streams().back();
  std::vector<float> out(256 * 10);
  device->pump(out.data(), 256);
  ThreadGroup pool;

  auto cue = std::make_shared<AudioCue>();
  cue->volume_env.set({{0.0, -20.0}, {0.5, 0.0}, {1.0, -10.0}});
  RoutingConfig config;
  config.total_ch = 10;
  for (int ch = 1; ch <= 10; ++ch) {
    config.ch_vol.set(ch, 0.5);
    config.patch_map.set(ch, ch);
  }
  auto effect = std::make_shared<audio_effects::EffectControl>(audio_effects::EffectSettings::of(true, "reverb"));
  std::atomic<int> ended{0};
  StreamPlayer::Params params;
  params.span = *select_span(testing::make_audio(24000, 2, 48000, [](std::size_t i, int) { return std::sin(0.01f * i); }),
                             0.0, -1.0, 0.1, 0.1);
  params.config = config;
  params.rate = 1.5;
  params.loop = true;
  params.run = std::make_shared<RunFlags>();
  params.effect = effect;
  params.env = [cue] { return cue->volume_env.get(); };
  params.progress_cue = cue;
  params.current = std::make_shared<std::atomic<bool>>(true);
  auto player = std::make_shared<StreamPlayer>(params);
  ASSERT_TRUE(mixer->add(player, [&](VoiceEnd) { ++ended; }));

  // A streamed soundtrack and a live source in the same mix.
  testing::TempFolder dir("tvx-rt");
  StreamPlayerStreaming::Params sp;
  sp.file_path = testing::make_float_wav(dir, "s.wav", 96000, 2, 48000, [](std::size_t i, int) { return std::sin(0.02f * i); }).string();
  sp.config = config;
  sp.rate = 0.8;
  sp.fade_in = 0.2;
  sp.run = std::make_shared<RunFlags>();
  sp.effect = effect;
  sp.env = params.env;
  std::atomic<bool> ready{false};
  sp.on_ready = [&] { ready = true; };
  auto soundtrack = std::make_shared<StreamPlayerStreaming>(sp);
  ASSERT_TRUE(soundtrack->start(pool));
  ASSERT_TRUE(testing::wait_until([&] { return ready.load(); }, 30.0));
  ASSERT_TRUE(mixer->add(soundtrack, [&](VoiceEnd) { ++ended; }));
  // A long file read from its pages while a decoder makes and frees them.
  PageDecoders decoders(1);
  auto pager = std::make_shared<FilePager>(
      testing::make_float_wav(dir, "long.wav", 96000, 2, 48000, [](std::size_t i, int) { return std::sin(0.03f * i); })
          .string(),
      48000, 4096);
  decoders.add(pager);
  pager->pin(0, 4096);
  StreamPlayer::Params pp = params;
  pp.span = *select_span(pager, 0.0, -1.0, 0.1, 0.1);
  pp.counters = std::make_shared<AudioCounters>();
  pp.run = std::make_shared<RunFlags>();
  pp.progress_cue = nullptr;  // the in-memory voice's progress is looked at below
  auto paged = std::make_shared<StreamPlayer>(pp);
  ASSERT_TRUE(pager->wait_for_page(0, 30.0));
  ASSERT_TRUE(mixer->add(paged, [&](VoiceEnd) { ++ended; }));
  StreamPlayerLive::Params lp;
  lp.channels = 2;
  lp.config = config;
  lp.samplerate = 44100;  // converted on the source's side
  lp.output_rate = 48000;
  lp.stop = std::make_shared<std::atomic<bool>>(false);
  auto live = std::make_shared<StreamPlayerLive>(lp);
  ASSERT_TRUE(mixer->add(live, [&](VoiceEnd) { ++ended; }));
  std::vector<float> pushed(512 * 2, 0.25f);
  std::vector<float> big(1024 * 10);
  ConsoleState& console = console_state();

  std::thread audio([&] {
    testing::count_allocations_of_this_thread(true);
    for (int i = 0; i < 200; ++i) {
      device->pump(i % 2 ? out.data() : big.data(), i % 2 ? 256 : 1024);
      testing::count_allocations_of_this_thread(false);
      live->push(pushed.data(), 512, 2);  // the source's thread, not the device's
      console.set_channel_gain(1, 0.5 + 0.001 * i);
      console.take_peaks();
      if (i == 100) effect->publish(audio_effects::EffectSettings::of(true, "delay"));
      // Pause, resume and seek ramp out and in on the audio thread, as a hard stop does.
      if (i == 40 || i == 50) params.run->pause = sp.run->pause = (i == 40);
      if (i == 60) {
        player->seek(0.1);
        soundtrack->seek(0.5);
      }
      if (i == 150) player->fade_out(0.05);
      if (i == 170) sp.run->stop = true;
      testing::count_allocations_of_this_thread(true);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    testing::count_allocations_of_this_thread(false);
  });
  audio.join();
  // Taken before the players end: a thread's own exit frees its state.
  const long allocated = counted.allocations(), released = counted.releases();
  EXPECT_EQ(ended.load(), 0);  // the mix has not told anyone yet: nobody drained it
  EXPECT_TRUE(player->eof());   // the fade ended the in-memory voice
  EXPECT_GT(cue->_play_progress.load(), 0.0);
  sp.run->stop = true;
  lp.stop->store(true);
  soundtrack->end_decoding();
  stream->close();
  std::vector<DeviceMixer::Event> events;
  mixer->close(VoiceEnd::STOPPED, events);
  for (auto& event : events) {
    if (event.kind == DeviceMixer::Event::Kind::ENDING && event.on_end && *event.on_end) (*event.on_end)(event.end);
  }
  EXPECT_EQ(ended.load(), 4);
  pool.join_all();
  decoders.close(5.0);
  EXPECT_EQ(allocated, 0);
  EXPECT_EQ(released, 0);
  console_state().reset_for_tests();
}

}  // namespace
}  // namespace tvx
