// The "Audio" tab of a real client's remote routing window, joined to a real host over
// wss on the loopback in one process, the host's audio engine on the JACK server: a box
// ticked in the client's patch grid sends the host's tone to that output's JACK port,
// a box unticked takes it away, and the host's settings file keeps the new patch.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "jack/jack_link.h"
#include "session/show_session.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/jack_recorder.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_audio_tab.h"
#include "ui/remote_routing/routing_dialog.h"

#include "routing_collaborator.h"

namespace tvx::ui {
namespace {

constexpr double RATE = 48000.0;
constexpr double AMPLITUDE = 0.5;
constexpr int PLAYBACK_PORTS = 10;  // more than any stream of the test is wide

using Routes = std::set<std::pair<std::string, int>>;

// The (output id, channel) pairs of one patch channel's list, in a patch as the wire
// or the settings file writes it.
Routes routes_of(const Json& patch, const std::string& key) {
  Routes routes;
  if (!patch.is_object() || !patch.contains(key) || !patch[key].is_array()) return routes;
  for (const Json& entry : patch[key]) {
    if (entry.is_object()) routes.emplace(entry.value("output_id", ""), entry.value("ch", 0));
  }
  return routes;
}

double rms(const std::vector<float>& v) {
  if (v.empty()) return 0.0;
  double sum = 0.0;
  for (float x : v) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(v.size()));
}

// The first port of `client`'s stream that is `width` channels wide: a stream's port k
// feeds playback port k, so its width is the number of playback ports it feeds in a row.
std::string first_port_of(const testing::JackRecorder& recorder, const std::string& client, int width) {
  for (const std::string& first : recorder.feeding_playback(1)) {
    if (first.rfind(client + ":", 0) != 0 || first.size() < 2 || first.compare(first.size() - 2, 2, "_1") != 0) {
      continue;
    }
    const std::string stem = first.substr(0, first.size() - 1);
    int fed = 1;
    while (fed < PLAYBACK_PORTS) {
      const std::vector<std::string> next = recorder.feeding_playback(fed + 1);
      if (std::find(next.begin(), next.end(), stem + std::to_string(fed + 1)) == next.end()) break;
      ++fed;
    }
    if (fed == width) return first;
  }
  return {};
}

using Collaborator = testing::RoutingCollaborator;

class JackRemoteRoutingAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    saved_outputs_ = s.audio_outputs;
    saved_patch_ = s.audio_patch;

    SystemAudioBackend::Options backend_options;
    backend_options.jack_client_name = "tvx-routing-host-" + std::to_string(getpid());
    auto backend = std::make_shared<SystemAudioBackend>(backend_options);
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    const auto jack_device = std::find_if(devices.begin(), devices.end(), [](const AudioDeviceInfo& d) {
      return d.host_api.find("JACK") != std::string::npos;
    });
    if (jack_device == devices.end()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    if (jack_device->max_output_channels < 4) GTEST_SKIP() << "le serveur JACK a moins de 4 ports de sortie";

    // The engine plays each device's physical channels once, whatever outputs name
    // them: the two outputs are the system's default device and the JACK device named,
    // which are two streams on the one server, with ports of their own.
    front = std::make_shared<AudioOutput>();
    front->name = "Façade";
    front->device_index = -1;
    front->num_channels = 2;
    wedges = std::make_shared<AudioOutput>();
    wedges->name = "Retours";
    wedges->device_index = jack_device->index;
    wedges->num_channels = 4;
    s.audio_outputs = {front, wedges};
    for (auto& destinations : s.audio_patch) destinations.clear();
    s.audio_patch[0] = {{front->id, 1}};
    s.publish();

    // The engine reads the published machine settings, as the program's does.
    audio = std::make_shared<AudioEngine>(backend, AudioEngine::Options{});
    audio->open_persistent_streams();
    ASSERT_TRUE(testing::wait_until(
        [&] {
          return audio->devices().is_open(OutputKey{std::nullopt, 2}) &&
                 audio->devices().is_open(OutputKey{wedges->device_index, 4});
        },
        10.0));

    SessionServices services(show_prompts, s);
    services.make_engines = [this] {
      EngineSet set;
      set.audio = audio;
      return set;
    };
    services.assets = assets.path();
    host_session = std::make_unique<ShowSession>(std::move(services));
    host = std::make_unique<CoworkController>(*host_session, host_window, testing::quiet_cowork_services(authorisation));
    port = test::free_port();
    ASSERT_TRUE(testing::serve_on_loopback(*host, port));
  }
  void TearDown() override {
    if (audio && sound) audio->stop(sound->id, 0.0);
    testing::leave(client);
    host.reset();
    host_session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (audio) audio->shutdown();
    Settings& s = Settings::get();
    s.audio_outputs = saved_outputs_;
    s.audio_patch = saved_patch_;
    s.publish();
  }

  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }

  // The collaborator admitted at "edit", its routing window open on the tab "Audio",
  // clicked as a hand does.
  RoutingAudioTab& join_on_audio_tab() {
    client = testing::join_host(show_prompts, *authorisation, *host, port, QStringLiteral("edit"), "audio_outputs",
                                testing::quiet_cowork_services(nullptr));
    testing::click_routing_tab(dialog(), 1);
    return *dialog().audio_tab();
  }
  CoworkRoutingDialog& dialog() { return *client->controller->routing_dialog(); }

  std::shared_ptr<AudioCue> add_tone(double seconds) {
    const auto file = testing::make_float_wav(
        media, "tone.wav", static_cast<std::size_t>(RATE * seconds), 1, static_cast<int>(RATE), [](std::size_t i, int) {
          return static_cast<float>(AMPLITUDE * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i) / RATE));
        });
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = file.string();
    cue->faders = {{"1", 0.0}};  // patch channel 1 only
    audio->preload(cue->file_path);
    audio->cache().wait_idle();
    host_session->cuelist()->add_cue(cue);
    return cue;
  }
  // The cue's GO, from its start: a player takes the host's patch as it starts.
  void go() {
    audio->stop(sound->id, 0.0);
    ASSERT_TRUE(wait([&] {
      const auto ids = audio->player_ids();
      return std::find(ids.begin(), ids.end(), sound->id) == ids.end();
    }));
    audio->play(sound, sound->snapshot(), [](const CuePtr&) {}, {});
    ASSERT_TRUE(wait([&] { return audio->player_ready(sound->id); }));
  }
  // The loudness of the last 0.1 s at the front's and the wedges' first ports, once
  // 0.3 s more has been heard.
  std::pair<double, double> heard() {
    const std::size_t until = recorder->frames() + static_cast<std::size_t>(RATE * 0.3);
    EXPECT_TRUE(wait([&] { return recorder->frames() >= until; }));
    const auto n = static_cast<std::size_t>(RATE * 0.1);
    return {rms(recorder->tail(0, n)), rms(recorder->tail(1, n))};
  }
  // Clicks the box of patch channel 1 under (output, channel 1) and waits for the host's
  // echo of `expected` in the client's window.
  void click_and_wait_echo(RoutingAudioTab& tab, const std::string& output, const Routes& expected) {
    QCheckBox* box = tab.patch_box(0, output, 1);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    ASSERT_TRUE(wait([&] { return routes_of(dialog().mirror()._audio_patch, "1") == expected && !tab.patch_pending(); }))
        << "the host never echoed the click";
    ASSERT_NE(tab.patch_box(0, output, 1), nullptr);
  }
  Routes host_routes() const {
    Routes routes;
    for (const auto& d : Settings::get().published()->audio_patch[0]) routes.emplace(d.output_id, d.ch);
    return routes;
  }
  static Routes saved_routes() {
    std::ifstream in(Settings::get().paths().settings_path);
    const Json file = Json::parse(in, nullptr, false);
    return file.is_object() && file.contains("audio_patch") ? routes_of(file["audio_patch"], "1") : Routes{};
  }

  test::ScriptedShowPrompts show_prompts;
  testing::TempFolder assets{"tvx-assets"};
  testing::TempFolder media{"tvx-routing-audio"};
  std::shared_ptr<AudioOutput> front;
  std::shared_ptr<AudioOutput> wedges;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<AudioCue> sound;
  std::unique_ptr<testing::JackRecorder> recorder;
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<CoworkController> host;
  int port = 0;
  std::unique_ptr<Collaborator> client;

 private:
  RecordList<AudioOutput> saved_outputs_;
  decltype(SettingsValues::audio_patch) saved_patch_;
};

TEST_F(JackRemoteRoutingAudio, TickedBoxRoutesTheHostsToneToThatPort) {
  sound = add_tone(60.0);
  RoutingAudioTab& tab = join_on_audio_tab();
  ASSERT_TRUE(wait([&] { return tab.patch_box(0, wedges->id, 1) != nullptr; })) << "the grid never showed the wedges";
  ASSERT_TRUE(tab.patch_box(0, front->id, 1)->isChecked());
  ASSERT_FALSE(tab.patch_box(0, wedges->id, 1)->isChecked());

  // Input 0 hears the front's channel 1, input 1 the wedges' channel 1: both feed the
  // server's first playback port, so each is recorded from its own port (the wedges'
  // stream is the wider one).
  recorder = std::make_unique<testing::JackRecorder>(2, 60.0);
  ASSERT_TRUE(recorder->ok());
  const std::string client_name = jack::Link::instance().client_name();
  std::string front_port, wedges_port;
  ASSERT_TRUE(testing::wait_until(
      [&] {
        front_port = first_port_of(*recorder, client_name, 2);
        wedges_port = first_port_of(*recorder, client_name, 4);
        return !front_port.empty() && !wedges_port.empty();
      },
      10.0))
      << "the outputs' ports were never connected";
  ASSERT_TRUE(recorder->connect_port(front_port, 0));
  ASSERT_TRUE(recorder->connect_port(wedges_port, 1));
  recorder->start();

  go();
  const auto [front_before, wedges_before] = heard();
  ASSERT_GT(front_before, 0.1) << "the tone never reached the front";
  EXPECT_LT(wedges_before, 0.001);

  // Ticked: the host's patch holds both, and the tone plays at both ports.
  click_and_wait_echo(tab, wedges->id, Routes{{front->id, 1}, {wedges->id, 1}});
  EXPECT_TRUE(tab.patch_box(0, wedges->id, 1)->isChecked());
  ASSERT_TRUE(wait([&] { return host_routes() == Routes{{front->id, 1}, {wedges->id, 1}}; }));
  go();
  const auto [front_both, wedges_both] = heard();
  EXPECT_GT(front_both, 0.1);
  EXPECT_NEAR(wedges_both, front_both, 0.02) << "the wedges do not play the tone as the front does";

  // Unticked: the front falls silent, the wedges keep the tone.
  click_and_wait_echo(tab, front->id, Routes{{wedges->id, 1}});
  EXPECT_FALSE(tab.patch_box(0, front->id, 1)->isChecked());
  EXPECT_TRUE(tab.patch_box(0, wedges->id, 1)->isChecked());
  ASSERT_TRUE(wait([&] { return host_routes() == Routes{{wedges->id, 1}}; }));
  go();
  const auto [front_after, wedges_after] = heard();
  EXPECT_LT(front_after, 0.001) << "the front still plays the tone";
  EXPECT_NEAR(wedges_after, front_before, 0.02);
  recorder->stop();

  EXPECT_TRUE(wait([&] { return saved_routes() == Routes{{wedges->id, 1}}; }))
      << "the host's settings file never held the new patch";
}

}  // namespace
}  // namespace tvx::ui
