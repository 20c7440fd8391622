// The official client drives a real show with all fifteen tools: the playback engine
// plays through the ten-channel patch on the JACK server, and what reaches its ports is
// recorded. Nothing sounds until the operator allows the assistant to drive playback.
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "jack/jack_link.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/jack_recorder.h"
#include "support/spawned_process.h"
#include "support/test_files.h"
#include "tool_show.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using test::TOKEN;
using test::ToolShow;

// One loudness block of 4800 frames is a tenth of a second at this rate, and the test tone's
// length and phase are both computed from it.
constexpr double RATE = 48000.0;

// Cuts the recording into back-to-back blocks of 4800 frames and returns the highest RMS among
// them, so a short sound is not averaged away by the silence around it. An incomplete last block
// is left out, and fewer than 4800 frames give 0.0. Both `frames` and the vector's size bound the
// loop, so a count larger than the buffer reads nothing past its end.
double loudest_block(const std::vector<float>& samples, std::size_t frames) {
  double loudest = 0.0;
  for (std::size_t from = 0; from + 4800 <= frames && from + 4800 <= samples.size(); from += 4800) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + 4800; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    loudest = std::max(loudest, std::sqrt(sum / 4800.0));
  }
  return loudest;
}

// Each test gets its own engine, show and tone file. SetUp may stop early on a skip, and
// googletest still calls TearDown then, so `show` and `audio` can be null there.
class JackAssistantTools : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(TVX_ASSISTANT_PEERS) / "node_modules/@modelcontextprotocol/sdk")) {
      TVX_MISSING(std::string("no official client (npm ci in ") + TVX_ASSISTANT_PEERS + ", which scripts/test.sh runs)");
    }
    SystemAudioBackend::Options backend_options;
    // The process id keeps the JACK client names of test programs running side by side apart.
    backend_options.jack_client_name = "tvx-assistant-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(backend_options);
    // Without a usable backend the device list stays empty; `none_of` is true on an empty list, so
    // that case takes the same skip as a list with no JACK device.
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; })) {
      GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    }
    audio_settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    // The lambda holds its own reference to the settings, and each call hands out that same object
    // as const.
    options.settings = [a = audio_settings] { return std::shared_ptr<const SettingsValues>(a); };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    // A fatal failure in SetUp keeps the test body from running, so no test plays into a stream
    // that never opened.
    ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0));
    // The show is given this fixture's engine rather than one of its own, so what the tools start
    // is what goes to the recorded ports.
    show = std::make_unique<ToolShow>([this] {
      EngineSet set;
      set.audio = audio;
      return set;
    });
    // Six seconds of mono sine: 288,000 frames at amplitude 0.5. A period is 48 frames, so a
    // loudness block holds exactly 100 periods and its RMS does not depend on where the block
    // begins.
    tone = testing::make_float_wav(media, "tone.wav", static_cast<std::size_t>(RATE * 6), 1, static_cast<int>(RATE),
                                   [](std::size_t i, int) {
                                     return static_cast<float>(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(i) / RATE));
                                   });
    // The tone is loaded and the cache idle before a test starts, which keeps loading time out of
    // the short sleeps the tests play by.
    audio->preload(tone.string());
    audio->cache().wait_idle();
  }
  void TearDown() override {
    // The show goes before the engine is shut down, since it was built around that engine.
    show.reset();
    if (audio) audio->shutdown();
  }

  // The official client's results for `calls`, run in one connection.
  Json run_client(const Json& calls) {
    ::setenv("MCP_URL", ("http://127.0.0.1:" + std::to_string(show->port) + "/mcp").c_str(), 1);
    ::setenv("MCP_TOKEN", TOKEN.c_str(), 1);
    ::setenv("MCP_CALLS", calls.dump().c_str(), 1);
    // The client takes its address, token and calls from the environment, so they are set before
    // it is created. The token is removed straight after; the other two stay until the next run
    // overwrites them.
    testing::SpawnedProcess client("/usr/bin/env",
                                   {"node", (std::filesystem::path(TVX_ASSISTANT_PEERS) / "tool_calls.mjs").string()});
    ::unsetenv("MCP_TOKEN");
    // Tool calls are served by this thread's events, so a plain blocking wait here would leave the
    // client without answers.
    EXPECT_TRUE(testing::pump_until([&] { return !client.running(); }, 90.0));
    EXPECT_EQ(client.exit_code(), 0) << client.output() << client.errors();
    // Parsing without exceptions: output that is no JSON fails the expectation below with the
    // client's own text, and the caller gets an empty object whose missing results fail its size
    // check.
    const Json out = Json::parse(client.output(), nullptr, false);
    EXPECT_TRUE(out.is_object() && out.contains("results")) << client.output() << client.errors();
    return out.is_object() ? out : Json::object();
  }
  static Json call(const std::string& name, Json arguments = Json::object()) {
    return Json{{"name", name}, {"arguments", std::move(arguments)}};
  }
  static Json value(const Json& result) { return ToolShow::value(result); }
  static std::string error(const Json& result) { return ToolShow::error_text(result); }

  // What the engine sends to the JACK server while `act` runs, on the left channel.
  template <typename Act>
  double loudest_while(Act act) {
    testing::JackRecorder recorder(2, 20.0);
    EXPECT_TRUE(recorder.ok());
    int connected = 0;
    // Ports may not be there at the first try, so the links made are added up over the polls until
    // both channels are connected. Recording starts after that; otherwise silence could just mean
    // that nothing was linked.
    EXPECT_TRUE(testing::wait_until(
        [&] {
          connected += recorder.connect_from(jack::Link::instance().client_name());
          return connected >= 2;
        },
        10.0));
    recorder.start();
    act();
    recorder.stop();
    return loudest_block(recorder.channel(0), recorder.frames());
  }

  // Members are destroyed in reverse order, so the folder holding the tone outlives the show, the
  // engine and the backend.
  testing::TempFolder media{"tvx-assistant-jack"};
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> audio_settings;
  std::shared_ptr<AudioEngine> audio;
  std::unique_ptr<ToolShow> show;
  std::filesystem::path tone;
};

// Four client runs: one adds a cue, one edits and is refused transport, one plays with consent,
// one removes the cue. Together they call fifteen different tools.
TEST_F(JackAssistantTools, OfficialClientUsesAllFifteenToolsAndGoNeedsConsent) {
  ShowSession& s = *show->session;
  CuePtr wait = create_cue(CueType::WAIT);
  wait->name = "Avant";
  s.cuelist()->add_cue(wait);
  auto group = std::make_shared<GroupCue>();
  group->name = "Acte";
  group->children.push_back(create_cue(CueType::WAIT));
  s.cuelist()->add_cue(group);

  // Made and set up by the assistant, with transport not allowed.
  Json first = run_client(Json::array({call("add_cue", {{"cue_type", "audio"}, {"name", "Ton"}})}));
  // A missing id becomes an empty text, which the next line turns into a failure showing the whole
  // answer.
  const std::string id = value(first["results"][0]).value("id", "");
  ASSERT_FALSE(id.empty()) << first.dump();
  EXPECT_EQ(first["tools"].size(), 15u);
  // The new order names the group's child as well as the top-level cues, and puts the audio cue
  // first, where index 0 and GO find it later.
  const Json order = Json::array({{{"id", id}}, {{"id", wait->id}}, {{"id", group->id}, {"children", Json::array({{{"id", group->children[0]->id}}})}}});
  Json second;
  // The sleep at the end of the batch keeps the recorder running 600 ms more, so a sound wrongly
  // started by the refused calls would be heard.
  const double while_refused = loudest_while([&] {
    second = run_client(Json::array({
        call("update_cue", {{"cue_id", id}, {"fields", {{"file_path", tone.string()}, {"volume", -6}, {"name", "Ton 1 kHz"}}}}),
        call("list_cues"),
        call("get_cue", {{"cue_id", id}}),
        call("reorder_cues", {{"order", order}}),
        call("set_playhead", {{"index", 0}}),
        call("go"),
        call("go_cue", {{"cue_id", id}}),
        Json{{"sleep", 600}},
    }));
  });
  const Json& r = second["results"];
  // Eight entries were sent, but a sleep gives no result, which leaves seven.
  ASSERT_EQ(r.size(), 7u) << second.dump();
  EXPECT_EQ(value(r[0])["name"], "Ton 1 kHz");
  EXPECT_EQ(value(r[0])["volume"], -6.0);
  const Json listed = value(r[1]);
  // The two waiting cues made above count differently: one is at the top level, the other is
  // nested in the group, so the list has three entries.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1]["children"].size(), 1u);
  EXPECT_EQ(value(r[2])["file_path"], tone.string());
  EXPECT_EQ(value(r[3]), true);
  EXPECT_EQ(s.cuelist()->cues[0]->id, id);
  EXPECT_EQ(s.cuelist()->playhead_index(), 0);
  // The playhead chooses what the next GO starts: a transport command too.
  for (int i : {4, 5, 6}) EXPECT_EQ(error(r[i]), assistant::TRANSPORT_REFUSED_TEXT) << i;
  EXPECT_LT(while_refused, 1e-3) << "nothing may sound without the operator's consent";
  EXPECT_EQ(s.cuelist()->get_by_id(id)->status.load(), CueStatus::IDLE);

  // Allowed: GO plays the tone through the patch; pause, resume, stop follow.
  Settings::get().mcp_allow_transport = true;
  Json third;
  const double while_allowed = loudest_while([&] {
    third = run_client(Json::array({
        call("set_playhead", {{"index", 0}}),
        call("go"),
        Json{{"sleep", 1200}},
        call("pause_all"),
        call("resume_all"),
        Json{{"sleep", 600}},
        call("pause_cue", {{"cue_id", id}}),
        call("resume_cue", {{"cue_id", id}}),
        call("stop_cue", {{"cue_id", id}}),
        call("go_cue", {{"cue_id", id}}),
        Json{{"sleep", 400}},
        call("stop_all"),
    }));
  });
  const Json& t = third["results"];
  // Twelve entries less three sleeps.
  ASSERT_EQ(t.size(), 9u) << third.dump();
  for (const Json& result : t) EXPECT_EQ(value(result), true) << result.dump();
  // -6 dB of a 0.5 sine: about 0.18 RMS.
  EXPECT_GT(while_allowed, 0.1);
  // The single `go` moved the index from 0 to 1; `go_cue`, later in the same batch, did not move
  // it again.
  EXPECT_EQ(s.cuelist()->playhead_index(), 1) << "GO moved the playhead on";

  Json last = run_client(Json::array({call("remove_cues", {{"cue_ids", Json::array({id})}})}));
  EXPECT_EQ(value(last["results"][0]), true);
  EXPECT_EQ(s.cuelist()->get_by_id(id), nullptr);
}

}  // namespace
}  // namespace tvx
