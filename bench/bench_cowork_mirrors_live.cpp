// A host and a client of a shared session in one process, on the loopback, as two
// machines' windows run them: each its own open show and its window's real
// collaboration controller; the host's show with the real playback and audio engines
// on the JACK server (the dummy driver of scripts/test.sh: jackd -r -d dummy -r 48000
// -p 256 -P 10 -C 2), the client's with none (cues never run there). Measured: a fader
// move of the client to the host's gain and back to the client's console display, a
// remote volume change to the level at the host's JACK port, and the client's progress
// against the host's over a 10 s cue.
//
// One process holds one output console (the audio engine's GLOBAL): the host's. The
// client's hook that forwards its console moves to the host is therefore taken off
// once installed, and the benchmark sends each move as that hook does
// (CoworkClient::send_console_cmd), so the host's own gain changes are not forwarded
// back to it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "audio/console/console.h"
#include "bench_app.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork_bench.h"
#include "jack/jack_link.h"
#include "platform/secret_store_linux.h"
#include "playback/playback_engine.h"
#include "session/show_prompts.h"
#include "session/show_session.h"
#include "session/show_edits.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_between;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;
using bench::stamp;

constexpr double TONE_LEVEL = 0.5;


// The client's console window as the collaboration sees it: open, noting when the
// host's master gain last reached it.
class ConsoleDisplay final : public SideWindowInterface {
 public:
  QWidget* widget() override { return &w; }
  void apply_remote_console(const Json& state) override {
    const auto gain = state.find("master");
    if (gain == state.end() || !gain->is_number()) return;
    shown_at = stamp();
    master = gain->get<double>();
  }
  QWidget w;
  std::atomic<double> master{-1.0};
  std::atomic<Clock::rep> shown_at{0};
};


// One machine's open show and its window's controller; with `audio`, the show's
// playback engine plays through it.
struct Machine {
  Machine(std::shared_ptr<ui::AuthorisationPrompt> prompt, std::shared_ptr<AudioEngine> audio) {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    SessionServices services(prompts, s);
    if (audio) {
      services.make_engines = [audio] {
        EngineSet engines;
        engines.audio = audio;
        return engines;
      };
    }
    session = std::make_unique<ShowSession>(std::move(services));
    controller =
        std::make_unique<ui::CoworkController>(*session, window, testing::quiet_cowork_services(std::move(prompt)));
  }
  ~Machine() {
    controller.reset();
    session.reset();
  }
  bench::SilentShowPrompts prompts;
  std::unique_ptr<ShowSession> session;
  testing::BareCoworkWindow window;
  std::unique_ptr<ui::CoworkController> controller;
};

// A JACK client whose two inputs follow what our process sends to the server's first
// two playback ports: it notes the time of the first block whose loudest sample
// crosses a level, once armed.
class LevelWatch {
 public:
  LevelWatch() {
    jack_status_t status;
    client_ = jack_client_open("tvx-bench-niveau", JackNoStartServer, &status);
    if (!client_) return;
    for (int k = 0; k < 2; ++k) {
      ports_[k] = jack_port_register(client_, ("in_" + std::to_string(k + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                     JackPortIsInput, 0);
    }
    jack_set_process_callback(client_, &LevelWatch::process, this);
    jack_activate(client_);
  }
  ~LevelWatch() {
    if (client_) jack_client_close(client_);
  }
  bool ok() const { return client_ != nullptr; }
  // Follows whatever of `source` feeds "system:playback_1" and "_2"; how many links.
  int connect_from(const std::string& source) {
    int made = 0;
    for (int k = 0; k < 2; ++k) {
      jack_port_t* playback = jack_port_by_name(client_, ("system:playback_" + std::to_string(k + 1)).c_str());
      if (!playback) continue;
      const char** feeding = jack_port_get_all_connections(client_, playback);
      for (const char** name = feeding; name && *name; ++name) {
        if (std::string(*name).rfind(source + ":", 0) != 0) continue;
        const int rc = jack_connect(client_, *name, jack_port_name(ports_[k]));
        made += rc == 0 || rc == EEXIST;
      }
      if (feeding) jack_free(feeding);
    }
    return made;
  }
  // The loudest sample of the latest block.
  float level() const { return level_.load(); }
  // From now, the first block whose loudest sample is below `level` (or above it, with
  // `rising`); its time on jack_get_time()'s clock.
  void arm(float level, bool rising) {
    crossed_at_.store(0);
    threshold_.store(level);
    rising_.store(rising);
    armed_.store(true);
  }
  jack_time_t crossed_at() const { return crossed_at_.load(); }
  jack_time_t now() const { return jack_get_time(); }

 private:
  static int process(jack_nframes_t n, void* arg) {
    auto* self = static_cast<LevelWatch*>(arg);
    float peak = 0.0f;
    for (jack_port_t* port : self->ports_) {
      const auto* in = static_cast<const float*>(jack_port_get_buffer(port, n));
      for (jack_nframes_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(in[i]));
    }
    self->level_.store(peak);
    if (self->armed_.load()) {
      const float threshold = self->threshold_.load();
      if (self->rising_.load() ? peak > threshold : peak < threshold) {
        // The block's end: its cycle may have begun before the change was made, and
        // the whole block is at the port by then (a period later than its start).
        self->crossed_at_.store(jack_frames_to_time(self->client_, jack_last_frame_time(self->client_) + n));
        self->armed_.store(false);
      }
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  std::array<jack_port_t*, 2> ports_{};
  std::atomic<float> level_{0.0f};
  std::atomic<float> threshold_{0.0f};
  std::atomic<bool> rising_{false};
  std::atomic<bool> armed_{false};
  std::atomic<jack_time_t> crossed_at_{0};
};

bool jack_answers() {
  jack_status_t status;
  jack_client_t* client = jack_client_open("tvx-bench-test", JackNoStartServer, &status);
  if (!client) return false;
  jack_client_close(client);
  return true;
}

// A float WAV of one constant value on two channels, written once per run.
std::string constant_file(const std::string& name, float value, double seconds) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  const auto frames = static_cast<std::uint32_t>(seconds * 48000);
  FILE* f = std::fopen(path.c_str(), "wb");
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + frames * 8);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(3);
  u16(2);
  u32(48000);
  u32(48000 * 8);
  u16(8);
  u16(32);
  std::fwrite("data", 1, 4, f);
  u32(frames * 8);
  std::vector<float> block(4800 * 2, value);
  for (std::uint32_t done = 0; done < frames; done += 4800) std::fwrite(block.data(), 4, block.size(), f);
  std::fclose(f);
  return path;
}

// The two machines joined: the host's show holds `cues` audio cues of `seconds` each on
// channels 1 and 2, the host's operator grants "edit", and the client has taken the
// host's show.
struct Pair {
  explicit Pair(double seconds, int cues = 1) {
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-bench-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    auto settings = std::make_shared<SettingsValues>();
    auto out = std::make_shared<AudioOutput>();
    out->num_channels = 2;
    settings->audio_outputs.push_back(out);
    for (auto& channel : settings->audio_patch) channel.clear();
    settings->audio_patch[0].push_back({out->id, 1});
    settings->audio_patch[1].push_back({out->id, 2});
    AudioEngine::Options options;
    options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    for (auto until = Clock::now() + std::chrono::seconds(10);
         !audio->devices().is_open(OutputKey{std::nullopt, 2}) && Clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
    host = std::make_unique<Machine>(prompt, audio);
    client = std::make_unique<Machine>(std::make_shared<test::ScriptedAuthorisationPrompt>(), nullptr);
    client->window.console = &display;

    const std::string file = constant_file("tvx-bench-mirrors.wav", static_cast<float>(TONE_LEVEL), seconds);
    for (int i = 0; i < cues; ++i) {
      auto cue = std::make_shared<AudioCue>();
      cue->name = "Ton " + std::to_string(i + 1);
      cue->file_path = file;
      cue->faders = {{"1", 0.0}, {"2", 0.0}};
      host->session->cuelist()->add_cue(cue);
    }
    audio->preload(file);
    audio->cache().wait_idle();

    port = test::free_port();
    prompt->immediate.push_back(QStringLiteral("edit"));
    host->controller->start_cowork_host(port, QStringLiteral("Salle bench"), QStringLiteral("127.0.0.1"));
    if (!run_until([&] { return host->controller->server() && host->controller->server()->running(); })) {
      why = "the host never listened";
      return;
    }
    client->controller->start_cowork_client(QStringLiteral("127.0.0.1"), port, host->controller->session_code());
    if (!run_until([&] { return client->session->cuelist()->cues.size() == static_cast<std::size_t>(cues); }, 30.0)) {
      why = "the client never took the host's show";
      return;
    }
    AudioEngine::set_console_forward({});  // see the top of the file
  }
  ~Pair() {
    client.reset();
    host.reset();
    audio->shutdown();
    console_state().reset_for_tests();
  }

  // Before any widget member.
  struct AppFirst {
    AppFirst() { ensure_app(); }
  } app_first;

  CuePtr host_cue(std::size_t i = 0) const { return host->session->cuelist()->cues.at(i); }
  CuePtr client_cue(std::size_t i = 0) const { return client->session->cuelist()->cues.at(i); }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt;
  ConsoleDisplay display;
  std::unique_ptr<Machine> host;
  std::unique_ptr<Machine> client;
  int port = 0;
  std::string why;
};

// The host's cue playing, and the watch following it at the host's JACK ports: the
// loudest sample at 0 dB, or 0 when it never sounded.
float play_and_listen(Pair& pair, LevelWatch& watch, std::size_t cue = 0) {
  pair.host->session->engine()->go_cue(pair.host_cue(cue));
  run_until([&] { return watch.connect_from(jack::Link::instance().client_name()) >= 2 && watch.level() > 0.1f; },
            10.0);
  run_until([] { return false; }, 0.3);  // past the cue's start
  return watch.level() > 0.1f ? watch.level() : 0.0f;
}

// A fader move on the client (as its console's hook sends it) to the host's master
// gain, and back to the client's console display; 500 moves between two gains. Then
// 500 more with the host's console state handed over at once when the gain changed
// rather than at its next publishing tick: the road without the tick's wait.
void BM_CoworkMirrorFaderRoundTrip(benchmark::State& state) {
  if (!jack_answers()) return state.SkipWithError("no JACK server");
  QuietLog quiet;
  Pair pair(60.0);
  if (!pair.why.empty()) return state.SkipWithError(pair.why.c_str());
  ui::CoworkHostSide* host_side = pair.host->controller->host_side();
  if (!host_side) return state.SkipWithError("no host side");
  std::atomic<Clock::rep> host_at{0};
  bool publish_at_once = false;
  // Called inside the host's gain change, on the GUI thread.
  Subscription heard = console_state().add_master_callback([&](double) {
    host_at = stamp();
    if (publish_at_once) QTimer::singleShot(0, [host_side] { host_side->_cowork_publish_console(); });
  });
  std::vector<double> to_host_ms, round_trip_ms, at_once_ms;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      publish_at_once = i >= 500;
      const double gain = i % 2 == 0 ? 0.5 : 0.25;
      host_at = 0;
      const Clock::rep t0 = stamp();
      pair.client->controller->client()->send_console_cmd(Json{{"kind", "master"}, {"gain", gain}});
      if (!run_until([&] { return host_at != 0 && pair.display.master.load() == gain; }, 5.0)) {
        return state.SkipWithError("the move never came back to the client's console");
      }
      to_host_ms.push_back(ms_between(t0, host_at));
      (publish_at_once ? at_once_ms : round_trip_ms).push_back(ms_between(t0, pair.display.shown_at));
    }
  }
  state.counters["to_host_p50_ms"] = percentile(to_host_ms, 0.50);
  state.counters["to_host_p99_ms"] = percentile(to_host_ms, 0.99);
  state.counters["round_trip_p50_ms"] = percentile(round_trip_ms, 0.50);
  state.counters["round_trip_p99_ms"] = percentile(round_trip_ms, 0.99);
  state.counters["round_trip_max_ms"] = percentile(round_trip_ms, 1.0);
  state.counters["no_tick_p50_ms"] = percentile(at_once_ms, 0.50);
  state.counters["no_tick_p99_ms"] = percentile(at_once_ms, 0.99);
}
BENCHMARK(BM_CoworkMirrorFaderRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's operator changes the playing cue's volume (0 dB and -20 dB in turn), as
// its inspector does: the cue written, one edit of the show. To the first block at the
// host's JACK ports past the middle of the two levels.
void BM_CoworkMirrorRemoteVolumeToPort(benchmark::State& state) {
  if (!jack_answers()) return state.SkipWithError("no JACK server");
  QuietLog quiet;
  Pair pair(120.0);
  if (!pair.why.empty()) return state.SkipWithError(pair.why.c_str());
  LevelWatch watch;
  if (!watch.ok()) return state.SkipWithError("no JACK client for the watch");
  const float loud = play_and_listen(pair, watch);
  if (loud == 0.0f) return state.SkipWithError("the host's cue never sounded at its ports");
  if (!run_until([&] { return pair.client_cue()->status == CueStatus::PLAYING; }, 5.0)) {
    return state.SkipWithError("the client never saw the cue playing");
  }
  auto cue = std::dynamic_pointer_cast<AudioCue>(pair.client_cue());
  std::vector<double> down_ms, up_ms;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      const bool down = i % 2 == 0;
      // -20 dB is a tenth of the level: the middle of the two, in either direction.
      watch.arm(loud * 0.55f, !down);
      const jack_time_t t0 = watch.now();
      pair.client->session->edits().change_cue(cue->id, [down](Cue& edited) {
        static_cast<AudioCue&>(edited).volume = down ? -20.0 : 0.0;
      });
      if (!run_until([&] { return watch.crossed_at() != 0; }, 5.0)) {
        return state.SkipWithError("the host's level never followed");
      }
      const auto took_us = static_cast<std::int64_t>(watch.crossed_at()) - static_cast<std::int64_t>(t0);
      (down ? down_ms : up_ms).push_back(static_cast<double>(took_us) / 1000.0);
      run_until([] { return false; }, 0.1);  // the ramp ends
    }
  }
  std::vector<double> all = down_ms;
  all.insert(all.end(), up_ms.begin(), up_ms.end());
  state.counters["down_p50_ms"] = percentile(down_ms, 0.50);
  state.counters["up_p50_ms"] = percentile(up_ms, 0.50);
  state.counters["p50_ms"] = percentile(all, 0.50);
  state.counters["p99_ms"] = percentile(all, 0.99);
  state.counters["max_ms"] = percentile(all, 1.0);
}
BENCHMARK(BM_CoworkMirrorRemoteVolumeToPort)->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's progress of a playing 10 s cue against the host's, read at the same
// moment every 100 ms from its start to its end, in seconds of the cue.
void BM_CoworkMirrorProgressAgainstHost(benchmark::State& state) {
  if (!jack_answers()) return state.SkipWithError("no JACK server");
  QuietLog quiet;
  constexpr double SECONDS = 10.0;
  Pair pair(SECONDS, 3);
  if (!pair.why.empty()) return state.SkipWithError(pair.why.c_str());
  LevelWatch watch;
  std::vector<double> gap_s;
  std::size_t run = 0;
  for (auto _ : state) {
    if (play_and_listen(pair, watch, run) == 0.0f) return state.SkipWithError("the host's cue never sounded");
    const CuePtr host = pair.host_cue(run);
    const CuePtr client = pair.client_cue(run);
    ++run;
    QTimer sample;
    sample.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sample, &QTimer::timeout, [&] {
      if (host->status != CueStatus::PLAYING || client->status != CueStatus::PLAYING) return;
      gap_s.push_back(std::abs(client->_play_progress.load() - host->_play_progress.load()) * SECONDS);
    });
    sample.start(100);
    run_until([&] { return host->status != CueStatus::PLAYING; }, SECONDS + 5.0);
    sample.stop();
    run_until([&] { return client->status != CueStatus::PLAYING; }, 2.0);
  }
  state.counters["samples"] = static_cast<double>(gap_s.size());
  state.counters["gap_p50_s"] = percentile(gap_s, 0.50);
  state.counters["gap_p99_s"] = percentile(gap_s, 0.99);
  state.counters["gap_max_s"] = percentile(gap_s, 1.0);
}
BENCHMARK(BM_CoworkMirrorProgressAgainstHost)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
