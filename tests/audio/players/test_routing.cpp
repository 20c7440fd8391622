// Routing of a cue's patch onto the configured outputs.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "audio/players/routing.h"
#include "core/models/cue_media.h"
#include "core/settings.h"

namespace tvx {
namespace {

// Machine settings made of outputs (id, device, channels) and patch routes.
class RoutingTest : public ::testing::Test {
 protected:
  void output(const std::string& id, int device, int channels) {
    auto out = std::make_shared<AudioOutput>();
    out->id = id;
    out->device_index = device;
    out->num_channels = channels;
    settings.audio_outputs.push_back(out);
  }
  void route(int patch, const std::string& id, int ch) {
    settings.audio_patch[static_cast<std::size_t>(patch - 1)].push_back({id, ch});
  }
  std::vector<RoutingConfig> resolve(OrderedMap<double> faders, double volume = 0.0, int output_patch = 0) {
    return _resolve_routing(RoutingInput{volume, std::move(faders), output_patch}, settings);
  }

  SettingsValues settings;
};

TEST_F(RoutingTest, NewCueOnFreshSettingsFeedsTheDefaultStereoOutput) {
  output("lr", -1, 2);
  route(1, "lr", 1);
  route(2, "lr", 2);
  const auto configs = resolve({{"1", 0.0}, {"2", 0.0}});
  ASSERT_EQ(configs.size(), 1u);
  EXPECT_EQ(configs[0].device, std::nullopt);
  EXPECT_EQ(configs[0].total_ch, 2);
  EXPECT_EQ(configs[0].ch_vol, (ChannelMap<double>{{1, 1.0}, {2, 1.0}}));
  EXPECT_EQ(configs[0].patch_map, (ChannelMap<int>{{1, 1}, {2, 2}}));
  EXPECT_TRUE(configs[0].has_patch_map);
}

TEST_F(RoutingTest, GainsOfOneChannelAddUpToUnityAndTheLaterPatchChannelWins) {
  output("lr", -1, 2);
  route(1, "lr", 1);
  route(2, "lr", 1);
  auto configs = resolve({{"2", -6.0}, {"1", -6.0}});
  EXPECT_DOUBLE_EQ(*configs[0].ch_vol.find(1), 1.0);
  EXPECT_EQ(*configs[0].patch_map.find(1), 1);
  configs = resolve({{"1", -12.0}, {"2", -12.0}});
  EXPECT_NEAR(*configs[0].ch_vol.find(1), 2 * std::pow(10.0, -12.0 / 20.0), 1e-12);
  EXPECT_EQ(*configs[0].patch_map.find(1), 2);
}

TEST_F(RoutingTest, SilentFadersStillRouteAndLoudOnesStopAtUnity) {
  output("lr", -1, 2);
  route(1, "lr", 1);
  route(2, "lr", 2);
  const auto configs = resolve({{"1", -120.0}, {"2", 9.0}});
  EXPECT_EQ(configs[0].ch_vol, (ChannelMap<double>{{1, 0.0}, {2, 1.0}}));
  EXPECT_EQ(configs[0].patch_map, (ChannelMap<int>{{1, 1}, {2, 2}}));
}

TEST_F(RoutingTest, DevicesWidenOnlyToRoutedChannelsAndKeepTheirFirstOrder) {
  output("a", 3, 2);
  output("b", 3, 8);
  output("c", 5, 2);
  output("d", -1, 2);
  output("e", -5, 2);
  route(1, "c", 6);  // past the output's channels: the stream widens
  route(2, "a", 1);
  route(3, "b", 4);
  route(4, "d", 1);
  route(5, "e", 2);
  route(6, "fantome", 1);  // no such output: skipped
  const auto configs = resolve({{"1", 0.0}, {"2", 0.0}, {"3", 0.0}, {"4", 0.0}, {"5", 0.0}, {"6", 0.0}});
  ASSERT_EQ(configs.size(), 3u);
  EXPECT_EQ(configs[0].device, 5);
  EXPECT_EQ(configs[0].total_ch, 6);
  EXPECT_EQ(configs[1].device, 3);
  EXPECT_EQ(configs[1].total_ch, 4);  // not 8: the second output's width does not count
  EXPECT_EQ(configs[1].patch_map, (ChannelMap<int>{{1, 2}, {4, 3}}));
  EXPECT_EQ(configs[2].device, std::nullopt);  // -1 and -5 share the default device
  EXPECT_EQ(configs[2].ch_vol, (ChannelMap<double>{{1, 1.0}, {2, 1.0}}));
}

TEST_F(RoutingTest, UnroutedCueOpensEveryDeviceSilently) {
  output("a", 2, 4);
  output("b", 2, 8);
  output("c", -1, 0);
  for (const auto& configs : {resolve({}), resolve({{"7", 0.0}})}) {
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].device, 2);
    EXPECT_EQ(configs[0].total_ch, 4);
    EXPECT_TRUE(configs[0].ch_vol.empty());
    EXPECT_TRUE(configs[0].patch_map.empty());
    EXPECT_EQ(configs[1].total_ch, 1);  // a 0-channel output still opens one channel
  }
}

TEST_F(RoutingTest, TwoOutputsWithOneIdRouteToTheFirst) {
  output("x", 1, 2);
  output("x", 2, 2);
  route(1, "x", 1);
  const auto configs = resolve({{"1", 0.0}});
  ASSERT_EQ(configs.size(), 1u);
  EXPECT_EQ(configs[0].device, 1);
}

// A physical channel below 1 is no channel of any stream: its route is dropped.
TEST_F(RoutingTest, RoutesBelowChannelOneAreDropped) {
  output("lr", -1, 2);
  route(1, "lr", 0);
  route(1, "lr", -3);
  route(2, "lr", 2);
  const auto configs = resolve({{"1", 0.0}, {"2", 0.0}});
  ASSERT_EQ(configs.size(), 1u);
  EXPECT_EQ(configs[0].ch_vol, (ChannelMap<double>{{2, 1.0}}));
  EXPECT_EQ(configs[0].patch_map, (ChannelMap<int>{{2, 2}}));
}

// Without outputs: one stereo stream on the cue's older output choice, whose
// channels carry unity, since every player applies the cue's master level itself.
TEST_F(RoutingTest, EmergencyConfigurationAppliesTheMasterOnce) {
  for (int output_patch : {0, -2, 4}) {
    SCOPED_TRACE(output_patch);
    const auto configs = resolve({{"1", -3.0}}, -6.0, output_patch);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].device, output_patch > 0 ? std::optional<int>(output_patch) : std::nullopt);
    EXPECT_EQ(configs[0].total_ch, 2);
    EXPECT_EQ(configs[0].ch_vol, (ChannelMap<double>{{1, 1.0}, {2, 1.0}}));
    EXPECT_FALSE(configs[0].has_patch_map);
  }
}

// The preferences edit the live records while cues start: a thread resolving routings
// reads only published copies, each of them one whole state of the edits.
TEST(PublishedRouting, ResolvingWhileTheGuiThreadEditsSeesWholeStates) {
  Settings live(SettingsPaths::for_data_dir(std::filesystem::temp_directory_path() / "tvx-routing-publish"));
  live.audio_outputs[0]->num_channels = 1;
  live.audio_patch[0] = {{live.audio_outputs[0]->id, 1}};
  live.publish();
  const RoutingInput cue{0.0, {{"1", 0.0}}, 0};

  std::atomic<bool> stop{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread engine([&] {
    while (!stop.load()) {
      // Each state routes patch channel 1 to the last channel of a stream that wide.
      for (const RoutingConfig& config : _resolve_routing(cue, *live.published())) {
        if (config.ch_vol.size() != 1 || config.ch_vol.begin()->first != config.total_ch) torn.fetch_add(1);
      }
      reads.fetch_add(1);
    }
  });
  for (int n = 1; n <= 200; ++n) {
    const int channels = 1 + n % 64;
    live.audio_outputs[0]->num_channels = channels;
    live.audio_patch[0] = {{live.audio_outputs[0]->id, channels}};
    live.audio_outputs[0]->name = "Sortie " + std::to_string(n);
    live.publish();
  }
  while (reads.load() < 20) std::this_thread::yield();
  stop = true;
  engine.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(live.published()->audio_outputs[0]->name, "Sortie 200");
}

TEST(RoutingInputs, CuesGiveTheirMixerAndOlderOutput) {
  AudioCue cue;
  cue.volume = -4.0;
  cue.faders = {{"3", -1.0}};
  cue.output_patch = 2;
  const RoutingInput input = routing_input(cue);
  EXPECT_EQ(input.volume, -4.0);
  EXPECT_EQ(input.faders, cue.faders);
  EXPECT_EQ(input.output_patch, 2);
  InAudioCue live;
  EXPECT_EQ(routing_input(live).output_patch, 0);
}

TEST(DbToLinear, SilenceBelowMinus90AndNeverAboveUnity) {
  EXPECT_EQ(db_to_linear(-90.0), 0.0);
  EXPECT_EQ(db_to_linear(-200.0), 0.0);
  EXPECT_NEAR(db_to_linear(-6.0), 0.501187, 1e-6);
  EXPECT_EQ(db_to_linear(0.0), 1.0);
  EXPECT_EQ(db_to_linear(6.0), 1.0);
}

}  // namespace
}  // namespace tvx
