// The console over the audio engine on a real JACK server (dummy driver, 48 kHz): a
// playing cue raises the meters and a fader move is heard at the port; and a fader
// learns a controller of a virtual JACK MIDI port read through the real hub, then
// follows it.
#include <unistd.h>

#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "midi/midi_input_hub.h"
#include "midi/rtmidi_ports.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "ui/console/fader.h"
#include "ui/console/gain_law.h"
#include "ui/console/mixer_console.h"
#include "ui/console/vu_meter.h"

namespace tvx::ui {
namespace {

// An engine whose one output, the default device with two channels, carries patch
// channel p on port p.
struct JackEngine {
  JackEngine() {
    SystemAudioBackend::Options backend_options;
    backend_options.jack_client_name = "tvx-console-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(backend_options);
    settings = tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
    engine = std::make_shared<AudioEngine>(backend, options);
    engine->open_persistent_streams();
    open = tvx::testing::wait_until([&] { return engine->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0);
  }
  ~JackEngine() { engine->shutdown(); }
  bool reached() const {
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    return std::any_of(devices.begin(), devices.end(),
                       [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; });
  }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> settings;
  std::shared_ptr<AudioEngine> engine;
  bool open = false;
};

class JackConsole : public ::testing::Test {
 protected:
  void SetUp() override { console_state().reset_for_tests(); }
  void TearDown() override {
    window.reset();
    console_state().reset_for_tests();
  }
  Fader& fader(int i) const { return *window->_faders.at(static_cast<std::size_t>(i)); }

  tvx::testing::TempFolder folder{"tvx-console-jack"};
  Settings settings{SettingsPaths::for_data_dir(folder.path())};
  double now = 1000.0;
  std::unique_ptr<HubMidi> hub;  // outlives the window, which listens to it
  std::unique_ptr<MixerConsoleWindow> window;
};

TEST_F(JackConsole, FaderMoveReachesThePort) {
  if (!tvx::testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  JackEngine jack;
  if (!jack.reached()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  ASSERT_TRUE(jack.open);
  hub = std::make_unique<HubMidi>();
  window = std::make_unique<MixerConsoleWindow>(settings, *hub);

  tvx::testing::TempFolder dir("tvx-console-tone");
  const auto file = tvx::testing::make_float_wav(dir, "flat.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.5f; });
  auto cue = tvx::testing::audio_cue(file.string(), OrderedMap<double>{{"1", 0.0}});
  cue->loop = true;
  jack.engine->preload(cue->file_path);
  jack.engine->cache().wait_idle();
  tvx::testing::JackRecorder recorder(1, 30.0);
  ASSERT_TRUE(recorder.ok());
  ASSERT_EQ(recorder.connect_from(jack::Link::instance().client_name()), 1);
  recorder.start();
  jack.engine->play(cue, cue->snapshot(), {});

  // The meters of channel 1 and of the master rise; channel 2 stays silent.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return fader(1)._vu->level() > 0.49; }, 20.0));
  EXPECT_NEAR(fader(1)._vu->level(), 0.5, 1e-3);
  EXPECT_NEAR(fader(0)._vu->level(), 0.5, 1e-3);
  EXPECT_EQ(fader(2)._vu->level(), 0.0);

  const auto last_heard = [&] {
    const auto samples = recorder.channel(0);
    return samples.empty() ? 0.0f : samples.back();
  };
  ASSERT_TRUE(tvx::testing::pump_until([&] { return std::abs(last_heard() - 0.5f) < 1e-4f; }, 20.0));
  fader(1)._slider->setValue(50);  // gain 0.25
  EXPECT_FLOAT_EQ(console_state().channel_gain(1), 0.25f);
  EXPECT_TRUE(tvx::testing::pump_until([&] { return std::abs(last_heard() - 0.125f) < 1e-4f; }, 20.0))
      << "last sample " << last_heard();
  EXPECT_TRUE(tvx::testing::pump_until([&] { return std::abs(fader(1)._vu->level() - 0.125) < 1e-3; }, 20.0));
  recorder.stop();
  jack.engine->stop_all(0.0);
}

TEST_F(JackConsole, MidiLearnFromAVirtualPort) {
  if (!tvx::testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  tvx::testing::JackMidiProbe probe("tvx-console-midi-" + std::to_string(getpid()));
  ASSERT_TRUE(probe.ok());
  ASSERT_TRUE(tvx::testing::wait_listed([] { return list_input_ports(MidiApi::JACK); }, probe.out_name()));
  hub = std::make_unique<HubMidi>(MidiApi::JACK);
  hub->ouvrir({probe.out_name()});
  ASSERT_EQ(hub->peripheriques_ouverts().size(), 1u);
  window = std::make_unique<MixerConsoleWindow>(settings, *hub, nullptr, [this] { return now; });
  // The main window's poll: every message read goes to the hub's listeners.
  std::vector<bool> consumed;
  const auto poll = [&] {
    for (const HubMessage& m : hub->lire()) consumed.push_back(hub->distribuer(m.data(), m.dev()));
  };

  fader(2)._midi_btn->click();
  probe.play({{0xB0, 21, 100}});
  ASSERT_TRUE(tvx::testing::pump_until([&] {
    poll();
    return fader(2).midi_cc() == 21;
  }, 20.0));
  EXPECT_EQ(consumed, std::vector<bool>{true});
  EXPECT_EQ(fader(2)._slider->value(), 100);

  now += 1.5;  // past the grace second
  ASSERT_TRUE(tvx::testing::pump_until([&] { return probe.played_all(); }));  // the probe's queue is free again
  probe.play({{0xB3, 21, 64}});
  ASSERT_TRUE(tvx::testing::pump_until([&] {
    poll();
    return fader(2)._slider->value() == 50;
  }, 20.0));
  EXPECT_FLOAT_EQ(console_state().channel_gain(2), 0.25f);
  EXPECT_EQ(consumed, (std::vector<bool>{true, false}));
  hub->fermer();
}

}  // namespace
}  // namespace tvx::ui
