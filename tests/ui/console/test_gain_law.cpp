// The console fader's square law and readout, as plain functions, and the names of
// patch channels from this machine's settings and from a host's routing record.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui/console/gain_law.h"

namespace tvx::ui {
namespace {

// Each position p stands for the gain (p/100) squared, so 70 gives 0.49. The way back rounds down,
// as 0.5 shows: its root is 0.7071, position 70.71, and 70 is expected. Rounding down would lose a
// step wherever a root came out a hair under a whole number, which is why all 101 positions are
// tried.
TEST(ConsoleGainLaw, EverySliderPositionSurvivesARoundTrip) {
  for (int p = 0; p <= 100; ++p) EXPECT_EQ(_lin_to_slider(_slider_to_lin(p)), p) << "position " << p;
  EXPECT_DOUBLE_EQ(_slider_to_lin(50), 0.25);
  EXPECT_DOUBLE_EQ(_slider_to_lin(70), 0.49);
  EXPECT_EQ(_lin_to_slider(0.5), 70);
  // Gains outside the slider's range are clamped to its ends, and NaN counts as silence.
  EXPECT_EQ(_lin_to_slider(1.2), 100);
  EXPECT_EQ(_lin_to_slider(-0.3), 0);
  EXPECT_EQ(_lin_to_slider(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Zero and negative gains have no logarithm, so they give the floor of -120 dB.
TEST(ConsoleGainLaw, DecibelsAndReadout) {
  EXPECT_DOUBLE_EQ(_lin_to_db(0.0), -120.0);
  EXPECT_DOUBLE_EQ(_lin_to_db(-1.0), -120.0);
  EXPECT_DOUBLE_EQ(_lin_to_db(1.0), 0.0);
  // The readout turns to -∞ between position 4 and a gain of 0.001. Position 4 is 0.0016, or -55.9
  // dB, and still shows a number; 0.001 is -60 dB and does not. The sign survives rounding: 0.999
  // is -0.009 dB and reads "-0.0", while exactly 1.0 reads "+0.0".
  const struct {
    double lin;
    const char* text;
  } cases[] = {
      {0.0, "-∞"},    {-0.5, "-∞"},   {0.001, "-∞"},   {_slider_to_lin(3), "-∞"}, {_slider_to_lin(4), "-55.9"},
      {0.0016, "-55.9"}, {_slider_to_lin(10), "-40.0"}, {_slider_to_lin(30), "-20.9"}, {_slider_to_lin(50), "-12.0"},
      {_slider_to_lin(80), "-3.9"}, {_slider_to_lin(90), "-1.8"}, {_slider_to_lin(99), "-0.2"},
      {0.5, "-6.0"},  {0.999, "-0.0"}, {1.0, "+0.0"},  {1.2, "+1.6"},
  };
  for (const auto& c : cases) EXPECT_EQ(_fmt_db(c.lin), c.text) << c.lin;
}

// Builds settings with one output, "out-a", and puts the routes at patch index 0. The label is
// then asked for channel 1, because the settings' patch counts from zero.
SettingsValues routed(std::vector<PatchDestination> first_channel, std::map<int, std::string> names) {
  SettingsValues s;
  auto output = std::make_shared<AudioOutput>();
  output->id = "out-a";
  output->channel_names = std::move(names);
  s.audio_outputs = {output};
  s.audio_patch = {};
  s.audio_patch[0] = std::move(first_channel);
  return s;
}

TEST(ConsoleChannelLabel, FromThisMachinesSettings) {
  const struct {
    std::vector<PatchDestination> routes;
    std::map<int, std::string> names;
    const char* label;
  } cases[] = {
      {{{"out-a", 2}, {"out-a", 1}}, {{1, "Gauche"}, {2, "Face L"}}, "Face L"},  // the first route only
      {{{"out-a", 3}}, {{2, "Face L"}}, "Ch 1"},                               // a channel without a name
      {{{"out-a", 2}}, {{2, ""}}, "Ch 1"},                                     // an empty name
      {{{"elsewhere", 2}}, {{2, "Face L"}}, "Ch 1"},                           // no output with that id
      {{}, {{1, "Face L"}}, "Ch 1"},                                           // no route
  };
  for (const auto& c : cases) EXPECT_EQ(_channel_label_from_data(1, routed(c.routes, c.names)), c.label) << c.label;
  // Channel 7 has no route, so the fallback carries the number asked for.
  EXPECT_EQ(_channel_label_from_data(7, routed({}, {})), "Ch 7");
}

// Unlike the settings' patch, this record is keyed by the channel number itself, as text: channel
// 3 is "3".
TEST(ConsoleChannelLabel, FromAHostsRoutingRecord) {
  // "x" stands first so that a lookup by place instead of id would give "Retour". The second
  // "out-a" shows that the first match wins.
  const Json outputs = Json::parse(R"([{"id": "x", "channel_names": {"2": "Retour"}},
                                       {"id": "out-a", "name": "Façade", "channel_names": {"1": "Sub", "2": "Face L"}},
                                       {"id": "out-a", "channel_names": {"2": "second, never read"}},
                                       {"id": "bare"}])");
  const struct {
    const char* patch;
    const char* label;
  } cases[] = {
      {R"({"3": [{"output_id": "out-a", "ch": 2}, {"output_id": "x", "ch": 2}]})", "Face L"},
      {R"({"3": ["out-a"]})", "Sub"},                               // a bare id: its channel 1
      {R"({"3": [{"output_id": "out-a"}]})", "Sub"},                // "ch" missing: 1
      {R"({"3": [{"output_id": "out-a", "ch": 5}]})", "Ch 3"},      // no name there
      {R"({"3": [{"output_id": "bare", "ch": 1}]})", "Ch 3"},       // an output without names
      {R"({"3": [{"output_id": "nobody", "ch": 1}]})", "Ch 3"},
      {R"({"3": []})", "Ch 3"},
      {R"({"4": [{"output_id": "out-a", "ch": 2}]})", "Ch 3"},      // another channel's route
      {R"({"3": [{"output_id": 12, "ch": "two"}]})", "Ch 3"},       // damaged
      {R"({"3": "out-a"})", "Ch 3"},
      {R"([1, 2])", "Ch 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(_channel_label_from_data(3, Json::parse(c.patch), outputs), c.label) << c.patch;
  // The same patch gives "Sub" with a real list, so only the outputs value causes the fallback
  // here.
  EXPECT_EQ(_channel_label_from_data(3, Json::parse(R"({"3": ["out-a"]})"), Json("no list")), "Ch 3");
}

}  // namespace
}  // namespace tvx::ui
