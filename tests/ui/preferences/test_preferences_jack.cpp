// The audio tab over the real audio engine on a JACK server (dummy driver, 48 kHz):
// the interfaces it lists, and a route ticked in the grid heard at the next cue.
#include <unistd.h>

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "preferences_fixture.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/jack_recorder.h"
#include "ui/preferences/audio_preferences_page.h"

namespace tvx::ui {
namespace {

// Fixture joining the audio tab to a real engine over one backend. A change made in the tab
// reaches the engine through settings.published(), with no direct call between the two. Every test
// is skipped where no JACK server can be used.
class JackAudioPrefs : public PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    if (!tvx::testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    SystemAudioBackend::Options backend_options;
    // The process id keeps client names apart when several test processes share one server.
    backend_options.jack_client_name = "tvx-prefs-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(backend_options);
    const auto listed = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    // A server that answers is not enough: the sound library must also list a JACK output, or the
    // engine would open something else.
    if (std::none_of(listed.begin(), listed.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; })) {
      GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    }
    // Published before the engine is created, so its first read already finds these settings.
    settings.publish();
    AudioEngine::Options options;
    // The engine reads what the tab publishes, as the program's engine does.
    options.settings = [this] { return settings.published(); };
    engine = std::make_shared<AudioEngine>(backend, options);
    engine->open_persistent_streams();
    // The streams are waited for, up to 10 seconds, because a cue played earlier could find no
    // open output.
    ASSERT_TRUE(tvx::testing::wait_until([&] { return engine->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0));
    pages.add(PreferencesTab::Audio, [this](PreferencesContext& c) {
      return std::make_unique<AudioPreferencesPage>(c, [this] { return backend->output_devices(); },
                                         InputListers{[] { return std::vector<std::pair<std::string, std::string>>{}; },
                                                      {}, [](double) { return std::vector<std::string>{}; }});
    });
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, when the engine was never created.
    if (engine) engine->shutdown();
    PreferencesTest::TearDown();
  }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> engine;
};

TEST_F(JackAudioPrefs, TickedGridRouteIsHeardAtTheNextCue) {
  open();
  auto& page = static_cast<AudioPreferencesPage&>(*dialog->page(PreferencesTab::Audio));
  // The interfaces as the sound library lists them, each with its channel count.
  int with_counts = 0;
  // Entry 0 is passed over, as the interfaces start at index 1.
  for (int i = 1; i < page._aout_device_combo->count(); ++i) {
    with_counts += page._aout_device_combo->itemText(i).endsWith(" ch]") ? 1 : 0;
  }
  EXPECT_GE(with_counts, 1);

  tvx::testing::TempFolder dir("tvx-prefs-tone");
  // A constant level of 0.5 lets a single sample tell which channel is playing. The file lasts
  // 4800 / 48000 = 0.1 second, which is why the cue loops.
  const auto file = tvx::testing::make_float_wav(dir, "flat.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.5f; });
  auto cue = tvx::testing::audio_cue(file.string(), OrderedMap<double>{{"1", 0.0}});
  cue->loop = true;
  engine->preload(cue->file_path);
  // Waits for the preload, so decoding does not delay the first sound.
  engine->cache().wait_idle();
  tvx::testing::JackRecorder recorder(2, 60.0);
  ASSERT_TRUE(recorder.ok());
  ASSERT_EQ(recorder.connect_from(jack::Link::instance().client_name()), 2);
  recorder.start();
  const auto last = [&](std::size_t k) {
    // Before anything is recorded the result is -1, which matches neither the tone nor silence, so
    // heard_on stays false.
    const auto samples = recorder.channel(k);
    return samples.empty() ? -1.0f : samples.back();
  };
  const auto heard_on = [&](std::size_t on, std::size_t silent) {
    return std::abs(last(on) - 0.5f) < 1e-4f && std::abs(last(silent)) < 1e-6f;
  };

  engine->play(cue, cue->snapshot(), {});
  ASSERT_TRUE(tvx::testing::pump_until([&] { return heard_on(0, 1); }, 20.0));

  // Patch channel 1 moves from output channel 1 to 2, before any Apply.
  page._subtabs->setCurrentIndex(1);
  QTableWidget* grid = page._patch_table;
  // Row 0 is patch channel 1 and the column number is the output channel. The new route is ticked
  // before the old one is cleared, so the channel is never without an output.
  grid->item(0, 2)->setCheckState(Qt::Checked);
  grid->item(0, 1)->setCheckState(Qt::Unchecked);
  engine->stop_all(0.0);
  // The old player must be gone before the cue starts again, since the route is taken up at the
  // next play.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return engine->player_ids().empty(); }, 20.0));
  engine->play(cue, cue->snapshot(), {});
  // Sound on the second channel and silence on the first show that the tick alone reached the
  // engine.
  EXPECT_TRUE(tvx::testing::pump_until([&] { return heard_on(1, 0); }, 20.0))
      << "last samples " << last(0) << " " << last(1);
  recorder.stop();
  engine->stop_all(0.0);
}

}  // namespace
}  // namespace tvx::ui
