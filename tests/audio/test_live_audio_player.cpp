// Live sources to the outputs on the offline back-end: streams made at the first
// block with the mix recorded before it, made again when the source's rate changes,
// the bounded queue that drops its oldest blocks, gains paired by device, and stop.
#include <thread>

#include <gtest/gtest.h>

#include "audio/live_audio_player.h"
#include "support/audio_player_fixture.h"

namespace tvx {
namespace {

std::shared_ptr<AudioServices> services_for(std::shared_ptr<OfflineAudioBackend> backend,
                                            std::shared_ptr<SettingsValues> settings) {
  auto services = std::make_shared<AudioServices>();
  services->backend = std::move(backend);
  services->settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  return services;
}

TEST(LiveAudioPlayer, StreamsFollowTheFirstBlockTheRecordedMixAndRateChanges) {
  auto backend = std::make_shared<OfflineAudioBackend>();
  auto settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
  auto cue = std::make_shared<InAudioCue>();
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  LiveAudioPlayer player(cue, services_for(backend, settings));
  // Before the first block: recorded, and what the streams start with.
  player.update_mix(-6.0, {{"1", 0.0}});
  EXPECT_TRUE(player.streams().empty());
  std::vector<float> block(512 * 2, 0.5f);
  player.push(block.data(), 512, 2, 44100);
  ASSERT_EQ(player.streams().size(), 1u);
  auto first = player.streams()[0];
  EXPECT_EQ(first->samplerate(), 44100);
  std::shared_ptr<OfflineAudioBackend::Stream> device;
  ASSERT_TRUE(testing::wait_until([&] { return !backend->open_streams().empty(); }));
  device = backend->open_streams()[0];
  std::vector<float> out;
  device->pump(out, 512);
  const float master = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  EXPECT_FLOAT_EQ(out[0], 0.5f * master);
  EXPECT_EQ(out[1], 0.0f);  // fader 2 was not in the recorded mix
  EXPECT_EQ(cue->faders.size(), 2u);  // the cue itself is not changed

  // The source changes rate: new streams at the new rate, the old one ends.
  player.push(block.data(), 512, 2, 48000);
  ASSERT_EQ(player.streams().size(), 1u);
  EXPECT_EQ(player.streams()[0]->samplerate(), 48000);
  EXPECT_TRUE(first->wait_finished(1.0));

  player.stop();
  player.stop();
  player.push(block.data(), 512, 2, 48000);
  EXPECT_TRUE(player.streams().empty());
}

TEST(LiveAudioPlayer, QueueDropsItsOldestBlocksButKeepsTheNewest) {
  StreamPlayerLive::Params params;
  params.channels = 1;
  params.config.total_ch = 1;
  params.config.ch_vol = {{1, 1.0}};
  params.stop = std::make_shared<std::atomic<bool>>(false);
  params.audio_available = false;
  StreamPlayerLive stream(params);
  std::vector<float> block(6000, 0.1f);
  stream.push(block.data(), 2048, 1);
  stream.push(block.data(), 2048, 1);
  stream.push(block.data(), 2048, 1);
  EXPECT_EQ(stream.queued_frames(), 4096u);
  StreamPlayerLive alone(params);
  alone.push(block.data(), 6000, 1);
  EXPECT_EQ(alone.queued_frames(), 6000u);
  alone.push(block.data(), 100, 1);
  EXPECT_EQ(alone.queued_frames(), 100u);
}

}  // namespace
}  // namespace tvx
