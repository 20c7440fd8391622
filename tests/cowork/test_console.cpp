// A collaborator's fader commands applied on the host's console, and the console
// record the host sends, against the audio engine's own console state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "cowork/console_state.h"

namespace tvx {
namespace {

class CoworkConsole : public ::testing::Test {
 protected:
  void SetUp() override { AudioEngine::GLOBAL().reset_for_tests(); }
  void TearDown() override { AudioEngine::GLOBAL().reset_for_tests(); }
  ConsoleState& console = AudioEngine::GLOBAL();
};

TEST_F(CoworkConsole, CommandsWithoutAFiniteGainOrAValidChannelAreRefused) {
  // Away from full gain, so that a command read as full gain shows.
  console.set_global_master(0.3);
  for (int channel = 1; channel <= CONSOLE_CHANNELS; ++channel) console.set_channel_gain(channel, 0.3);
  struct Row {
    std::string cmd;  // the "cmd" of a console_cmd message, or a whole message text
    bool applied;
    float master, channel3;
  };
  const std::vector<Row> rows{
      {R"({"kind": "master"})", false, 0.3f, 0.3f},
      {R"({"kind": "master", "gain": "x"})", false, 0.3f, 0.3f},
      {R"({"kind": "master", "gain": null})", false, 0.3f, 0.3f},
      {R"({"kind": "master", "gain": 1.7})", true, 1.0f, 0.3f},
      {R"({"kind": "master", "gain": -0.5})", true, 0.0f, 0.3f},
      {R"({"kind": "channel", "channel": 3, "gain": 0.5})", true, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": 3})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": 3, "gain": "x"})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": 0, "gain": 0.2})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": 11, "gain": 0.2})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": "3", "gain": 0.2})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": 2.5, "gain": 0.2})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "gain": 0.2})", false, 0.0f, 0.5f},
      {R"({"kind": "channel", "channel": 3.0, "gain": 0.25})", true, 0.0f, 0.25f},
      {R"({"kind": "mute", "channel": 3, "gain": 0.0})", false, 0.0f, 0.25f},
      {R"({"gain": 0.9})", false, 0.0f, 0.25f},
      {R"("master")", false, 0.0f, 0.25f},
      // Texts that do not parse: the handler drops them before any setter.
      {R"({"type": "console_cmd", "cmd": {"kind": "master", "gain": 1e400}})", false, 0.0f, 0.25f},
      {R"({"type": "console_cmd", "cmd": {"kind": "channel", "channel": 3, "gain": NaN}})", false, 0.0f, 0.25f},
      {R"({"type": "console_cmd", "cmd": {"kind": "master", "gain": 0.6}})", true, 0.6f, 0.25f},
  };
  for (const Row& row : rows) {
    const std::string text = row.cmd.starts_with(R"({"type")") ? row.cmd : R"({"type": "console_cmd", "cmd": )" + row.cmd + "}";
    bool applied = !row.applied;
    EXPECT_NO_THROW(applied = apply_console_cmd_message(text)) << text;
    EXPECT_EQ(applied, row.applied) << text;
    EXPECT_EQ(console.master(), row.master) << text;
    EXPECT_EQ(console.channel_gain(3), row.channel3) << text;
    for (int channel : {0, 1, 2, 4, 10}) EXPECT_EQ(console.channel_gain(channel), channel ? 0.3f : 1.0f) << text;
  }
}

TEST_F(CoworkConsole, StateIsACopyThatLeavesTheHostsMetersAsTheyAre) {
  console.set_global_master(0.5);
  console.set_channel_gain(3, 0.25);
  console.raise_peak(0, 0.75);
  console.raise_peak(3, 0.5);
  const Json state = collect_console_state();
  EXPECT_EQ(state["master"], 0.5);
  ASSERT_EQ(state["channels"].size(), 10u);
  EXPECT_EQ(state["channels"]["3"], 0.25);
  EXPECT_EQ(state["channels"]["10"], 1.0);
  ASSERT_EQ(state["peaks"].size(), 11u);
  EXPECT_EQ(state["peaks"]["0"], 0.75);
  EXPECT_EQ(state["peaks"]["3"], 0.5);
  // The host's console window still reads the peaks the record copied.
  EXPECT_EQ(console.peak(3), 0.5f);
  const auto taken = console.take_peaks();
  EXPECT_EQ(taken[0], 0.75f);
  // A fader moved after the record leaves the record as it was.
  console.set_channel_gain(3, 0.9);
  EXPECT_EQ(state["channels"]["3"], 0.25);
}

}  // namespace
}  // namespace tvx
