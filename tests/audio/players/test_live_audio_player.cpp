// Live sources to the outputs, as voices of the engine's device mixes on the offline
// back-end: voices made at the first block with the mix recorded before it, made
// again when the source's rate or width changes, a source at another rate than the
// device's heard at its pitch, the bounded queue that drops its oldest blocks, an
// output lost or missing (one warning, the player stops there), and stop.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "audio/players/live_audio_player.h"
#include "support/audio_player_fixture.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::shared_ptr<InAudioCue> live_cue() {
  auto cue = std::make_shared<InAudioCue>();
  cue->id = "live-1";
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  return cue;
}

TEST(LiveAudioPlayer, VoicesFollowTheFirstBlockTheRecordedMixAndRateOrWidthChanges) {
  testing::OfflineEngine offline(testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  offline.warm_up();
  auto device = testing::device_stream(*offline.backend, std::nullopt);
  ASSERT_TRUE(device);
  auto cue = live_cue();
  LiveAudioPlayer player(cue, offline.engine->services());
  // Before the first block: recorded, and what the voices start with.
  player.update_mix(-6.0, {{"1", 0.0}});
  EXPECT_TRUE(player.streams().empty());
  EXPECT_FALSE(player.started());
  std::vector<float> block(512 * 2, 0.5f);
  player.push(block.data(), 512, 2, 48000);
  ASSERT_EQ(player.streams().size(), 1u);
  auto first = player.streams()[0];
  EXPECT_EQ(first->output_rate(), 48000);  // the output was open: the voice joined at once
  std::vector<float> out;
  ASSERT_TRUE(device->pump(out, 256));
  const float master = static_cast<float>(std::pow(10.0, -6.0 / 20.0));
  EXPECT_FLOAT_EQ(out[0], 0.5f * master);
  EXPECT_EQ(out[1], 0.0f);            // fader 2 was not in the recorded mix
  EXPECT_EQ(cue->faders.size(), 2u);  // the cue itself is not changed

  // The source changes rate: a new voice converts from the new rate, the old one ends.
  player.push(block.data(), 441, 2, 44100);
  ASSERT_EQ(player.streams().size(), 1u);
  auto second = player.streams()[0];
  EXPECT_EQ(second->samplerate(), 44100);
  EXPECT_EQ(second->output_rate(), 48000);
  ASSERT_TRUE(device->pump(out, 256));
  EXPECT_TRUE(testing::wait_until([&] { return first->ended(); }));
  EXPECT_EQ(first->end(), VoiceEnd::STOPPED);

  // And width: mono now.
  std::vector<float> mono(256, 0.25f);
  player.push(mono.data(), 256, 1, 44100);
  ASSERT_EQ(player.streams().size(), 1u);
  EXPECT_NE(player.streams()[0], second);
  ASSERT_TRUE(device->pump(out, 256));
  EXPECT_TRUE(testing::wait_until([&] { return second->ended(); }));

  player.stop();
  player.stop();
  EXPECT_TRUE(player.stopped());
  player.push(block.data(), 512, 2, 48000);
  EXPECT_TRUE(player.streams().empty());
  ASSERT_TRUE(device->pump(out, 256));
  EXPECT_TRUE(testing::wait_until([&] { return offline.engine->devices().voice_count() == 0; }));
  EXPECT_EQ(offline.backend->open_streams().size(), 1u);  // no stream of its own, ever
}

// A 1 kHz tone at 44.1 kHz on a 48 kHz output: converted on the source's side, it is
// heard at 1 kHz (played unconverted, it would be 1088 Hz), at its level.
TEST(LiveAudioPlayer, ASourceAtAnotherRateIsHeardAtItsPitch) {
  testing::OfflineEngine offline(testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  offline.warm_up();
  auto device = testing::device_stream(*offline.backend, std::nullopt);
  ASSERT_TRUE(device);
  LiveAudioPlayer player(live_cue(), offline.engine->services());
  constexpr double TONE = 1000.0;
  constexpr std::size_t IN_BLOCK = 441, OUT_BLOCK = 480;  // 10 ms each side
  std::vector<float> in(IN_BLOCK * 2);
  std::vector<float> left, out;
  std::size_t n = 0;
  for (int b = 0; b < 104; ++b) {  // four blocks ahead (a converter may give out its frames in bursts), then one second
    for (std::size_t i = 0; i < IN_BLOCK; ++i, ++n) {
      const float v = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * TONE * static_cast<double>(n) / 44100.0));
      in[2 * i] = in[2 * i + 1] = v;
    }
    player.push(in.data(), IN_BLOCK, 2, 44100);
    if (b < 4) continue;
    ASSERT_TRUE(device->pump(out, OUT_BLOCK));
    const auto channel = testing::channel_of(out, 2, 0);
    left.insert(left.end(), channel.begin(), channel.end());
  }
  ASSERT_EQ(player.streams().size(), 1u);
  EXPECT_EQ(player.streams()[0]->output_rate(), 48000);
  // The last half second: well past the converter's delay.
  const std::vector<float> tail(left.end() - 24000, left.end());
  std::vector<double> ups;  // upward zero crossings, interpolated
  float peak = 0.0f;
  for (std::size_t i = 1; i < tail.size(); ++i) {
    peak = std::max(peak, std::abs(tail[i]));
    if (tail[i - 1] < 0.0f && tail[i] >= 0.0f) ups.push_back(static_cast<double>(i - 1) + tail[i - 1] / (tail[i - 1] - tail[i]));
  }
  ASSERT_GE(ups.size(), 400u);
  const double heard = 48000.0 * static_cast<double>(ups.size() - 1) / (ups.back() - ups.front());
  EXPECT_NEAR(heard, TONE, 2.0);
  EXPECT_NEAR(peak, 0.5f, 0.02f);
}

// An output that cannot open, then one lost while it plays: each ends its voice
// FAILED with one warning naming the output and the cue; the player no longer plays
// there, even for a source that changes rate, stops once no output is left, and
// leaves nothing to wait for.
TEST(LiveAudioPlayer, MissingAndLostOutputsEndItWithoutHanging) {
  LogCapture log;
  auto settings = testing::make_settings({{-1, 2}, {7, 2}}, {{1, 0, 1}, {1, 1, 1}});
  auto backend = std::make_shared<OfflineAudioBackend>();
  testing::OfflineEngine offline(settings, backend);
  offline.warm_up();
  auto device = testing::device_stream(*backend, std::nullopt);
  ASSERT_TRUE(device);
  auto player = std::make_unique<LiveAudioPlayer>(live_cue(), offline.engine->services());
  std::vector<float> block(256 * 2, 0.5f);
  player->push(block.data(), 256, 2, 48000);
  auto streams = player->streams();
  ASSERT_EQ(streams.size(), 2u);
  auto on_7 = streams[0]->device() == 7 ? streams[0] : streams[1];
  auto on_default = streams[0]->device() == 7 ? streams[1] : streams[0];
  ASSERT_TRUE(testing::wait_until([&] { return on_7->ended(); }));
  EXPECT_EQ(on_7->end(), VoiceEnd::FAILED);
  std::vector<float> out;
  ASSERT_TRUE(device->pump(out, 256));
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FALSE(player->stopped());

  // A new rate: a voice for the output still there only.
  player->push(block.data(), 256, 2, 44100);
  ASSERT_EQ(player->streams().size(), 1u);
  on_default = player->streams()[0];
  EXPECT_EQ(on_default->device(), std::nullopt);
  ASSERT_TRUE(device->pump(out, 256));

  // The device stops calling: the output is lost.
  backend->advance(1.0);
  ASSERT_TRUE(testing::wait_until([&] { return on_default->ended(); }));
  EXPECT_EQ(on_default->end(), VoiceEnd::FAILED);
  EXPECT_TRUE(player->stopped());
  player->push(block.data(), 256, 2, 48000);  // changes nothing
  const std::string text = log.text();
  EXPECT_EQ(count(text, "l'entrée live de la cue live-1"), 2u) << text;
  EXPECT_EQ(count(text, "Sortie « Sortie Audio » [périphérique 7, 2 canaux] perdue ou indisponible : l'entrée live"), 1u)
      << text;
  player.reset();  // nothing to join
  EXPECT_EQ(offline.engine->devices().voice_count(), 0u);
}

TEST(LiveAudioPlayer, QueueDropsItsOldestBlocksButKeepsTheNewest) {
  StreamPlayerLive::Params params;
  params.channels = 1;
  params.output_rate = 48000;
  params.config.total_ch = 1;
  params.config.ch_vol = {{1, 1.0}};
  params.stop = std::make_shared<std::atomic<bool>>(false);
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
  // Before the device's rate is known, nothing is queued.
  params.output_rate = 0;
  StreamPlayerLive waiting(params);
  waiting.push(block.data(), 100, 1);
  EXPECT_EQ(waiting.queued_frames(), 0u);
}

}  // namespace
}  // namespace tvx
