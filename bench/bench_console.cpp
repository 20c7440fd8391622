// The output console:
// - BM_ConsoleRefresh: one meter refresh of the console window on the GUI thread (the
//   peaks taken from the console state, eleven meters fed) and the repaint of the
//   meters it asks for; p50 and p99 over 2,000 refreshes, target at most 0.2 ms;
// - BM_ConsoleFaderToPort: on JACK (scripts/bench.sh --google starts a server), a
//   fader moved on the console until its new gain is heard at the engine's port, in
//   server periods; target within two periods.
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <QApplication>
#include <QSlider>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "audio/console/console.h"
#include "bench_app.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "jack/jack_link.h"
#include "midi/midi_input_hub.h"
#include "port_probe.h"
#include "support/test_files.h"
#include "ui/console/fader.h"
#include "ui/console/mixer_console.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

// The value at index floor(p × n) of the sorted samples, with no interpolation: for 2,000 samples,
// p = 0.50 reads index 1000. The clamp keeps p = 1 on the last one. `v` is a copy, so the caller's
// order stays, and it must hold at least one sample.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// A console window over settings of its own (closing it would store the gains).
struct ConsoleRig {
  ConsoleRig() : settings(SettingsPaths::for_data_dir(folder.path())) {
    ensure_app();
    set_theme("dark");
    // The console state outlives the rig, so it is reset here and again in the destructor: what
    // one benchmark leaves there does not reach the next.
    console_state().reset_for_tests();
    window = std::make_unique<MixerConsoleWindow>(settings, hub);
    // Left running, this timer could fire inside a timed processEvents() and add a second refresh
    // to the sample.
    window->_vu_timer->stop();  // refreshed by hand
    window->show();
    QApplication::processEvents();
  }
  ~ConsoleRig() {
    // The window goes first, while the settings and the hub it was given still exist; events left
    // by its closing are handled before the state is reset.
    window.reset();
    QApplication::processEvents();
    console_state().reset_for_tests();
  }

  // Declared before `settings`, which is built from its path; members are destroyed in reverse, so
  // the folder also outlasts the settings and the window.
  tvx::testing::TempFolder folder{"tvx-bench-console"};
  Settings settings;
  HubMidi hub;
  std::unique_ptr<MixerConsoleWindow> window;
};

void BM_ConsoleRefresh(benchmark::State& state) {
  ConsoleRig rig;
  ConsoleState& console = console_state();
  std::vector<double> ms;
  int tick = 0;
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < 2000; ++i, ++tick) {
      // What the audio callbacks would have raised since the last tick.
      for (int ch = 1; ch <= CONSOLE_CHANNELS; ++ch) {
        // Peaks swing between 0.05 and 0.95, shifted by channel, so the meters have new values at
        // each tick: tick 0, channel 1 gives 0.5 + 0.45 × sin(1) ≈ 0.88.
        console.raise_peak(ch, static_cast<float>(0.5 + 0.45 * std::sin(0.05 * tick + ch)));
      }
      // The clock starts after the peaks are raised, which belongs to the audio side and not to
      // the refresh.
      const auto t0 = Clock::now();
      rig.window->_refresh_vu();
      QApplication::processEvents();  // the meters' repaint
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  state.counters["p50_ms"] = percentile(ms, 0.50);
  state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_ConsoleRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

// ------------------------------------------------------------------ JACK

bool jack_answers() {
  jack_status_t status;
  // JackNoStartServer makes the open fail when no server runs, instead of launching one.
  jack_client_t* client = jack_client_open("tvx-bench-test", JackNoStartServer, &status);
  if (!client) return false;
  jack_client_close(client);
  return true;
}

// A mono 32-bit float WAV of one value, written by hand.
std::string flat_file(const std::filesystem::path& dir, float value, double seconds) {
  const std::string path = (dir / "flat.wav").string();
  const auto frames = static_cast<std::uint32_t>(seconds * 48000);
  FILE* f = std::fopen(path.c_str(), "wb");
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 8 for
  // the data header, then the samples. One second gives 36 + 192,000 = 192,036.
  u32(36 + frames * 4);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  // Format tag 3 is IEEE float; the 1 after it is the channel count.
  u16(3);
  u16(1);
  u32(48000);
  u32(48000 * 4);
  u16(4);
  u16(32);
  std::fwrite("data", 1, 4, f);
  u32(frames * 4);
  for (std::uint32_t i = 0; i < frames; ++i) std::fwrite(&value, 4, 1, f);
  std::fclose(f);
  return path;
}

void BM_ConsoleFaderToPort(benchmark::State& state) {
  if (!jack_answers()) {
    state.SkipWithError("aucun serveur JACK ne répond");
    return;
  }
  ConsoleRig rig;
  SystemAudioBackend::Options system;
  system.jack_client_name = "tvx-bench-" + std::to_string(getpid());
  auto backend = std::make_shared<SystemAudioBackend>(system);
  auto settings = std::make_shared<SettingsValues>();
  auto out = std::make_shared<AudioOutput>();
  out->num_channels = 2;
  settings->audio_outputs.push_back(out);
  for (auto& channel : settings->audio_patch) channel.clear();
  // With the other entries emptied above, this is the only route the cue's sound can take.
  settings->audio_patch[0].push_back({out->id, 1});
  AudioEngine::Options options;
  options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  auto audio = std::make_shared<AudioEngine>(backend, options);
  audio->open_persistent_streams();
  while (!audio->devices().is_open(OutputKey{std::nullopt, 2})) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  bench::PortProbe probe(1.0, 120.0);
  probe.follow(jack::Link::instance().client_name());
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = flat_file(rig.folder.path(), 0.5f, 1.0);
  cue->faders = {{"1", 0.0}};
  // The file lasts one second, while 200 moves with their 30 ms pauses take at least six.
  cue->loop = true;
  audio->preload(cue->file_path);
  audio->cache().wait_idle();
  audio->play(cue, cue->snapshot(), {});
  probe.start_record();
  // The first move must start from a settled level, so this waits until the newest recorded sample
  // is exactly the file's value at full gain.
  while (probe.recorded() == 0 || probe.record()[probe.recorded() - 1] != 0.5f) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  Fader& fader = *rig.window->_faders[1];
  const double period = jack_get_buffer_size(probe.client());
  std::vector<double> periods;
  int missed = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      const bool down = i % 2 == 0;
      // The moves alternate, so each one changes the level: 0.5 × 0.25 = 0.125 going down, 0.5
      // coming back up.
      const float heard = down ? 0.125f : 0.5f;  // slider 50 is the gain 0.25
      // Taken before the slider moves, so the GUI's own handling counts in the delay.
      const jack_nframes_t from = probe.frame_at(probe.now());
      fader._slider->setValue(down ? 50 : 100);
      const auto limit = Clock::now() + std::chrono::seconds(2);
      std::int64_t at = -1;
      while (at < 0 && Clock::now() < limit) {
        const std::size_t done = probe.recorded();
        // Frame counters are 32-bit and wrap; the unsigned difference stays right across the wrap:
        // from 10 with a start of 4,294,967,290 gives 16.
        const std::size_t start = static_cast<jack_nframes_t>(from - probe.record_start_frame());
        for (std::size_t k = start; k < done; ++k) {
          // A gradual gain change matches only once it reaches its final value, so the delay
          // includes any ramp.
          if (std::abs(probe.record()[k] - heard) < 1e-5f) {
            at = static_cast<std::int64_t>(k) - static_cast<std::int64_t>(start);
            break;
          }
        }
        // The polling interval does not blur the result, since the delay comes from the sample's
        // position in the record and not from the clock.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (at < 0) {
        ++missed;
      } else {
        // Frames to server periods: 384 frames at a buffer of 256 count as 1.5.
        periods.push_back(static_cast<double>(at) / period);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }
  audio->stop_all(0.0);
  audio->shutdown();
  // If every move timed out there is nothing to rank, and percentile() and max_element need at
  // least one value.
  if (periods.empty()) {
    state.SkipWithError("aucun changement entendu");
    return;
  }
  state.counters["p50_periods"] = percentile(periods, 0.50);
  state.counters["p99_periods"] = percentile(periods, 0.99);
  state.counters["max_periods"] = *std::max_element(periods.begin(), periods.end());
  state.counters["missed"] = missed;
  state.counters["xruns"] = probe.xruns.load();
}
// The argument is the number of fader moves, all made within the single iteration.
BENCHMARK(BM_ConsoleFaderToPort)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tvx::ui
