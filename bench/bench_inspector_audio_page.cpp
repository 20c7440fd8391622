// The audio page of a playing cue in the main window, the audio engine on the offline
// device with a thread pulling its blocks as a running device does:
// - BM_AudioPageFaderStep: one step of the master fader, from the slider's change to
//   the return of the engine call, on the GUI thread (the page writes the cue, the
//   window records the edit, the engine takes the new levels); target at most 0.3 ms.
// On a JACK server (scripts/bench.sh --google --benchmark_filter=BM_JackAudioPage):
// - BM_JackAudioPageMasterMove: master moves of a playing cue between 0 and -12 dB,
//   until the port carries the new level, in server periods; target within two;
// - BM_JackAudioPageDrag: a drag of the master at 120 steps a second for 10 s; the
//   outputs' underruns meanwhile, target none.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_media.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "support/audio_player_fixture.h"
#include "support/jack_recorder.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/palette.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include <sndfile.h>

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_AudioPageFaderStep(benchmark::State& state) {
  ensure_app();
  set_theme("dark");
  register_media_pages();
  tvx::testing::OfflineEngine offline(tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  offline.add_file("/show/tone.wav", tvx::testing::make_audio(48000 * 60, 2, 48000, [](std::size_t k, int) {
                     return 0.1f * static_cast<float>((k % 100) / 100.0);
                   }));
  offline.warm_up();
  tvx::testing::DevicePump device(offline.backend);

  test::ScriptedPrompts prompts;
  auto open_show = std::make_unique<OpenShow>(prompts, quiet_window_settings());
  MainWindowServices services{open_show->prompts(), quiet_window_settings()};
  services.close_midi_inputs = [] {};
  open_show->session_services.make_engines = [&offline] {
    EngineSet set;
    set.audio = offline.engine;
    return set;
  };
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  auto* window = open_show->open(std::move(services));
  window->resize(1600, 900);
  window->show();
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = "/show/tone.wav";
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  window->session().cuelist()->cues.push_back(cue);
  window->session().cuelist()->_renumber();
  QApplication::processEvents();
  auto* panel = dynamic_cast<InspectorPanel*>(window->layout()._inspector.get());
  panel->load_cue(cue->id);
  QApplication::processEvents();
  offline.engine->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  offline.streams(cue->id);
  cue->status.store(CueStatus::PLAYING);
  auto* master = dynamic_cast<MixerSection*>(panel->page_widget("_audio_mixer"))->master_sl();

  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const int value = -1 - (step++ % 40);
    const auto t0 = Clock::now();
    master->setValue(value);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // The window's listeners that wait for the event loop run between two steps, as
    // between two mouse moves.
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["heard_master_db"] = offline.engine->levels(cue->id)->master_db;
  offline.engine->stop_all(0.0);
  window->_shutdown_cleanup();
  delete window;
  QApplication::processEvents();
}
BENCHMARK(BM_AudioPageFaderStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

constexpr int JACK_PERIOD = 256;  // frames, as scripts/bench.sh starts the server
constexpr float DC_LEVEL = 0.5f;  // the played file: constant, so each sample tells the gain

// The audio page of a cue playing a constant level through an engine on the JACK
// server, its left port recorded.
struct JackPage {
  JackPage() {
    ensure_app();
    register_media_pages();
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-bench-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    auto settings = tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
    engine = std::make_shared<AudioEngine>(backend, options);
    engine->open_persistent_streams();
    ok = tvx::testing::wait_until([&] { return engine->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0);
    if (!ok) {
      failure = "no JACK server answers, or the engine's output did not open";
      return;
    }

    path = std::filesystem::temp_directory_path() / ("tvx-bench-page-" + std::to_string(getpid()) + ".wav");
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    const std::vector<float> samples(48000 * 30, DC_LEVEL);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);

    SessionServices services(show_prompts, quiet_window_settings());
    services.make_engines = [this] {
      EngineSet set;
      set.audio = engine;
      return set;
    };
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    cue = std::make_shared<AudioCue>();
    cue->file_path = path.string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    engine->preload(cue->file_path);
    engine->cache().wait_idle();
    session->cuelist()->add_cue(cue);
    panel->load_cue(cue->id);
    master = dynamic_cast<MixerSection*>(panel->page_widget("_audio_mixer"))->master_sl();
    recorder = std::make_unique<tvx::testing::JackRecorder>(1, 40.0);
    // The engine's port reaches the server's playback port once the server has
    // made the connection it asked for.
    int connected = 0;
    ok = recorder->ok() && tvx::testing::wait_until([&] {
      connected += recorder->connect_from(jack::Link::instance().client_name());
      return connected >= 1;
    }, 10.0);
    if (!ok) {
      failure = "the recorder could not listen to the engine's port";
      return;
    }
    recorder->start();
    engine->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
    cue->status.store(CueStatus::PLAYING);
    ok = tvx::testing::wait_until([&] { return engine->player_ready(cue->id); }, 10.0);
    const std::size_t from = recorder->frames();
    ok = ok && tvx::testing::wait_until([&] { return recorder->frames() > from + 4800; }, 10.0);
    if (!ok) failure = "the cue did not start playing";
  }
  ~JackPage() {
    if (engine) engine->stop_all(0.0);
    recorder.reset();
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (engine) engine->shutdown();
    console_state().reset_for_tests();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }

  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> engine;
  std::filesystem::path path;
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
  std::shared_ptr<AudioCue> cue;
  FocusWheelSlider* master = nullptr;
  std::unique_ptr<tvx::testing::JackRecorder> recorder;
  bool ok = false;
  const char* failure = "";
};

void BM_JackAudioPageMasterMove(benchmark::State& state) {
  JackPage page;
  if (!page.ok) {
    state.SkipWithError(page.failure);
    return;
  }
  std::vector<double> periods;
  int target_db = -12;
  for (auto _ : state) {
    const float expected = DC_LEVEL * static_cast<float>(std::pow(10.0, target_db / 20.0));
    const std::size_t at = page.recorder->frames();
    page.master->setValue(target_db);
    const std::size_t until = at + 48000 / 4;
    tvx::testing::wait_until([&] { return page.recorder->frames() > until; }, 5.0);
    const std::vector<float> heard = page.recorder->channel(0);
    std::size_t reached = heard.size();
    for (std::size_t i = at; i < heard.size(); ++i) {
      // Within 0.1 dB of the new level: its ramp has ended.
      if (std::abs(20.0 * std::log10(std::max(1e-9f, heard[i]) / expected)) < 0.1) {
        reached = i;
        break;
      }
    }
    periods.push_back(static_cast<double>(reached - at) / JACK_PERIOD);
    target_db = target_db == 0 ? -12 : 0;
  }
  state.counters["median_periods"] = percentile(periods, 0.5);
  state.counters["max_periods"] = *std::max_element(periods.begin(), periods.end());
}
BENCHMARK(BM_JackAudioPageMasterMove)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_JackAudioPageDrag(benchmark::State& state) {
  JackPage page;
  if (!page.ok) {
    state.SkipWithError(page.failure);
    return;
  }
  const std::uint64_t underruns_before = page.engine->underruns();
  const auto start = Clock::now();
  int steps = 0;
  for (auto _ : state) {
    // 120 steps a second for 10 s, each followed by the event loop until the next is due.
    for (int k = 0; k < 1200; ++k) {
      page.master->setValue(-(k % 60));
      ++steps;
      const auto due = start + std::chrono::microseconds(1000000LL * (k + 1) / 120);
      while (Clock::now() < due) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    }
  }
  state.counters["steps"] = steps;
  state.counters["underruns"] = static_cast<double>(page.engine->underruns() - underruns_before);
  state.counters["heard_master_db"] = page.engine->levels(page.cue->id)->master_db;
}
BENCHMARK(BM_JackAudioPageDrag)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tvx::ui
