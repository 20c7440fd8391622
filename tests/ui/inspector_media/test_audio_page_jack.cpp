// The audio page over an engine on a real JACK server (dummy driver, 48 kHz): what an
// edit of a playing cue does is recorded at the server's playback ports. The server
// is the one scripts/test.sh starts.
#include <unistd.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "jack/jack_link.h"
#include "session/show_session.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/jack_recorder.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/audio_page.h"

namespace tvx::ui {
namespace {

// A 1 kHz tone is played through a real engine, and the sound is recorded back while the master
// fader and the rate are edited on the inspector page. The fixture hands one engine both to the
// test, which starts the cue on it, and to the session behind the panel, so that page edits act on
// the playing cue. Frame counts returned by record_for mark where each edit falls in the
// recording. The measuring functions turn short windows before those marks into a level and a
// pitch.
constexpr double RATE = 48000.0;
constexpr double TONE_HZ = 1000.0;
constexpr double AMPLITUDE = 0.5;

// Zeros mean nothing could be measured: the window ran past the recording, or, for the frequency,
// held fewer than two crossings.
struct Stretch {
  double rms = 0.0;
  double frequency = 0.0;
};

// RMS and frequency (upward zero crossings) of frames [from, from + n) of `v`.
Stretch measure_one(const std::vector<float>& v, std::size_t from, std::size_t n) {
  Stretch s;
  if (from + n > v.size()) return s;
  double sum = 0.0;
  std::size_t first = 0, last = 0, crossings = 0;
  for (std::size_t i = from; i < from + n; ++i) {
    sum += static_cast<double>(v[i]) * v[i];
    // Starting after `from` keeps the previous sample inside the window and avoids reading before
    // index 0.
    if (i > from && v[i - 1] < 0.0f && v[i] >= 0.0f) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  s.rms = std::sqrt(sum / static_cast<double>(n));
  // N crossings enclose N - 1 periods. At 1000 Hz a period is 48 frames: 20 crossings span 19 × 48
  // = 912 frames, and 48000 × 19 / 912 = 1000. A crossing off by one frame shifts this by about
  // 0.1 %, well inside the 0.5 % tolerance below.
  if (crossings > 1) s.frequency = RATE * static_cast<double>(crossings - 1) / static_cast<double>(last - first);
  return s;
}

// The same as the median over five stretches of n / 5: a server period lost by a
// loaded machine spoils two of them at most.
Stretch measure(const std::vector<float>& v, std::size_t from, std::size_t n) {
  std::vector<double> levels, frequencies;
  for (std::size_t k = 0; k < 5; ++k) {
    // For n = 4800 a stretch is 960 frames, 20 cycles of the 1 kHz tone.
    const Stretch one = measure_one(v, from + k * (n / 5), n / 5);
    levels.push_back(one.rms);
    frequencies.push_back(one.frequency);
  }
  // Level and frequency are sorted apart, so the two medians may come from different stretches.
  std::sort(levels.begin(), levels.end());
  std::sort(frequencies.begin(), frequencies.end());
  return {levels[2], frequencies[2]};
}

class JackAudioPage : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    SystemAudioBackend::Options backend_options;
    // The process id keeps the client names of test runs in parallel distinct on the server.
    backend_options.jack_client_name = "tvx-test-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(backend_options);
    settings = tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    options.settings = [s = settings] { return std::shared_ptr<const SettingsValues>(s); };
    engine = std::make_shared<AudioEngine>(backend, options);
    engine->open_persistent_streams();
    // Kept rather than asserted here, so that the test can skip first when there is no JACK
    // server.
    open = tvx::testing::wait_until([&] { return engine->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0);

    SessionServices services(show_prompts, Settings::get());
    services.make_engines = [this] {
      EngineSet set;
      set.audio = engine;
      return set;
    };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_media_pages();
  }
  void TearDown() override {
    // The panel holds a reference to the session and goes first. Deferred deletes are flushed
    // before the engine shuts down.
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine->shutdown();
    console_state().reset_for_tests();
  }

  // Frames the recorder holds once `frames` more have come.
  std::size_t record_for(const tvx::testing::JackRecorder& recorder, std::size_t frames) {
    // The target is returned, not the current count: the recorder may already hold more, but
    // frames below the target are certain to come before any edit made next.
    const std::size_t until = recorder.frames() + frames;
    EXPECT_TRUE(tvx::testing::wait_until([&] { return recorder.frames() >= until; }, 10.0));
    return until;
  }

  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  tvx::testing::TempFolder media{"tvx-jack-page"};
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<SettingsValues> settings;
  std::shared_ptr<AudioEngine> engine;
  bool open = false;
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
};

TEST_F(JackAudioPage, MasterMoveOfAPlayingCueReachesThePort) {
  // Without a JACK output the test is skipped; past this point a stream that did not open is a
  // failure.
  const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
  if (std::none_of(devices.begin(), devices.end(), [](const AudioDeviceInfo& d) {
        return d.host_api.find("JACK") != std::string::npos;
      })) {
    GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  }
  ASSERT_TRUE(open);
  // The three waits below ask for 60000 frames, 1.25 s, so eight seconds of tone leave ample room
  // even at 1.5 times the speed.
  const auto file = tvx::testing::make_float_wav(media, "tone.wav", static_cast<std::size_t>(RATE * 8), 1,
                                                 static_cast<int>(RATE), [](std::size_t i, int) {
                                                   return static_cast<float>(
                                                       AMPLITUDE * std::sin(2.0 * M_PI * TONE_HZ * static_cast<double>(i) / RATE));
                                                 });
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = file.string();
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  engine->preload(cue->file_path);
  // Waiting for the cache keeps file loading out of the recorded time.
  engine->cache().wait_idle();
  session->cuelist()->add_cue(cue);
  panel->load_cue(cue->id);
  auto* master = dynamic_cast<MixerSection*>(panel->page_widget("_audio_mixer"))->master_sl();
  auto* rate = dynamic_cast<QDoubleSpinBox*>(panel->page_widget("_audio_rate"));
  ASSERT_NE(rate, nullptr);

  tvx::testing::JackRecorder recorder(2, 6.0);
  ASSERT_TRUE(recorder.ok());
  // The engine's ports reach the server's playback ports once the server has made the
  // connections the engine asked for.
  int connected = 0;
  ASSERT_TRUE(tvx::testing::wait_until([&] {
    // Links may appear on different tries, so the results are added up until both channels are
    // connected.
    connected += recorder.connect_from(jack::Link::instance().client_name());
    return connected >= 2;
  }, 10.0));
  recorder.start();
  engine->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  // The cue is started on the engine directly, so its playing status is set by hand before the
  // page is used.
  cue->status.store(CueStatus::PLAYING);
  ASSERT_TRUE(tvx::testing::wait_until([&] { return engine->player_ready(cue->id); }, 10.0));
  const std::size_t before_move = record_for(recorder, 12000);

  master->setValue(-12);
  const std::size_t after_move = record_for(recorder, 24000);
  rate->setValue(1.5);
  record_for(recorder, 24000);
  recorder.stop();

  // A tenth of a second aside around each edit: what reaches the port within it is
  // the benchmark's question, not this one's.
  const auto left = recorder.channel(0);
  // A sine's RMS is its peak over √2: 0.5 / 1.414 = 0.354. At -12 dB it becomes about 0.089.
  const double unity_rms = AMPLITUDE / std::sqrt(2.0);
  const std::size_t n = 4800;
  // This window ends at the mark taken before the fader moved, so it holds only the unedited tone.
  const Stretch unity = measure(left, before_move - n, n);
  // Of the 24000 frames waited for after the move only the last 4800 are measured, which leaves
  // the change time to settle.
  const Stretch moved = measure(left, after_move - n, n);
  const Stretch faster = measure(left, left.size() - n, n);
  EXPECT_NEAR(unity.rms, unity_rms, unity_rms * 0.05);
  EXPECT_NEAR(20.0 * std::log10(moved.rms / unity_rms), -12.0, 0.3);
  EXPECT_NEAR(moved.frequency, TONE_HZ, TONE_HZ * 0.005);
  EXPECT_NEAR(faster.frequency, TONE_HZ * 1.5, TONE_HZ * 1.5 * 0.005);
  // The rate edit must raise the pitch to 1500 Hz and leave the fader's -12 dB in place.
  EXPECT_NEAR(20.0 * std::log10(faster.rms / unity_rms), -12.0, 0.3);
  engine->stop(cue->id, 0.0);
}

}  // namespace
}  // namespace tvx::ui
