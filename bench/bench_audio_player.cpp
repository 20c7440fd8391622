// Audio players: the render cost per frame and channel of an in-memory cue (ten routed
// channels and an envelope), and on the JACK dummy server (started by hand or by
// scripts/test.sh: jackd -r -d dummy -r 48000 -p 256 -P 10 -C 2) the time from GO to
// the first non-silent sample at the output port for a cached file on the open output,
// and 64 cues playing at once on one device, with the underruns counted.
#include <QCoreApplication>

#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "audio/console/console.h"
#include "audio/players/stream_player.h"
#include "bench_app.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "playback/playback_engine.h"

namespace tvx {
namespace {

// Measures the renderer alone: no device is opened, and each iteration renders one 1024-frame
// block of ten channels into a plain buffer.
void BM_AudioRenderPerFrameChannel(benchmark::State& state) {
  constexpr int CHANNELS = 10;
  constexpr std::size_t BLOCK = 1024;
  RoutingConfig config;
  config.total_ch = CHANNELS;
  for (int ch = 1; ch <= CHANNELS; ++ch) {
    config.ch_vol.set(ch, 0.8);
    config.patch_map.set(ch, ch);
  }
  auto cue = std::make_shared<AudioCue>();
  // The points run from 0 to 6 s, the same length as the samples below, so the envelope covers the
  // whole cue.
  cue->volume_env.set({{0.0, -30.0}, {2.0, 0.0}, {4.0, -6.0}, {6.0, -12.0}});
  // Interleaved stereo: 48000 * 6 * 2 = 576,000 floats, handed on as 288,000 frames of two
  // channels.
  std::vector<float> samples(48000 * 6 * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(0.001f * static_cast<float>(i));
  auto audio = DecodedAudio::from_samples(samples.data(), samples.size() / 2, 2, 48000);
  RunFlags run;
  StreamLive live(config, 0.9, 1.0);
  EffectStates effects(48000);
  MemoryRenderer renderer(*select_span(audio, 0.0, -1.0, 0.0, 0.0), CHANNELS, true, 0, run, live, effects, nullptr,
                          [cue] { return cue->volume_env.get(); });
  std::vector<float> out(BLOCK * CHANNELS);
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.render_into(out.data(), BLOCK));
    benchmark::ClobberMemory();
  }
  const double samples_done = static_cast<double>(state.iterations()) * BLOCK * CHANNELS;
  state.SetItemsProcessed(static_cast<std::int64_t>(samples_done));
  // An inverted rate is elapsed time divided by the count, in seconds: 1000 iterations are
  // 10,240,000 samples, and 10.24 ms for them gives 1e-9, which the console prints with an "n"
  // suffix.
  state.counters["ns_per_frame_channel"] =
      benchmark::Counter(samples_done, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  console_state().reset_for_tests();
}
BENCHMARK(BM_AudioRenderPerFrameChannel)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ JACK

// A JACK client whose one input follows port 1 of the server's playback: it notes the
// time of the first non-silent sample after it is armed, and counts the xruns.
class FirstSound {
 public:
  FirstSound() {
    jack_status_t status;
    // JackNoStartServer makes the open fail rather than launch a server; client_ then stays null
    // and ok() returns false.
    client_ = jack_client_open("tvx-bench-sonde", JackNoStartServer, &status);
    if (!client_) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Port and callbacks are set up before jack_activate, because process() may run on JACK's
    // thread as soon as the client is active.
    jack_set_process_callback(client_, &FirstSound::process, this);
    jack_set_xrun_callback(client_, [](void* self) { return ++static_cast<FirstSound*>(self)->xruns, 0; }, this);
    jack_activate(client_);
  }
  ~FirstSound() {
    if (client_) jack_client_close(client_);
  }
  bool ok() const { return client_ != nullptr; }
  // Follows whatever of `source` feeds the first playback port.
  void connect_from(const std::string& source) {
    jack_port_t* playback = jack_port_by_name(client_, "system:playback_1");
    if (!playback) return;
    // The list ends with a null pointer, is itself null when nothing is connected, and has to be
    // released with jack_free.
    const char** feeding = jack_port_get_all_connections(client_, playback);
    for (const char** name = feeding; name && *name; ++name) {
      // rfind from position 0 is a starts-with test. The colon closes the client name, so
      // "tvx-bench-12" does not match the ports of "tvx-bench-123".
      if (std::string(*name).rfind(source + ":", 0) == 0) jack_connect(client_, *name, jack_port_name(port_));
    }
    if (feeding) jack_free(feeding);
  }
  jack_time_t now() const { return jack_get_time(); }
  // The old time is cleared before arming. In the reverse order, process() could note a sound
  // between the two stores and have it wiped. Zero means nothing heard yet.
  void arm() {
    heard_.store(0);
    armed_.store(true);
  }
  jack_time_t heard() const { return heard_.load(); }
  std::atomic<int> xruns{0};

 private:
  // Runs on JACK's real-time thread, so it only reads the buffer and touches atomics: no lock, no
  // allocation. It returns 0 because any other value tells JACK to drop the client.
  static int process(jack_nframes_t n, void* arg) {
    auto* self = static_cast<FirstSound*>(arg);
    if (!self->armed_.load()) return 0;
    const auto* in = static_cast<const float*>(jack_port_get_buffer(self->port_, n));
    for (jack_nframes_t i = 0; i < n; ++i) {
      if (in[i] != 0.0f) {
        // The cycle's first frame plus the offset in the block, turned into microseconds: a hit at
        // i = 48 is 1 ms after the cycle's start at 48000 Hz. This gives the sample's own time,
        // not the time the callback ran.
        self->heard_.store(jack_frames_to_time(self->client_, jack_last_frame_time(self->client_) + i));
        self->armed_.store(false);
        break;
      }
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  std::atomic<bool> armed_{false};
  std::atomic<jack_time_t> heard_{0};
};

std::string our_client() { return jack::Link::instance().client_name(); }

// The engine on a real JACK connection: one stereo output, with only the first patch channel
// routed, to its channel 1. Construction ends once that output is open, so a GO measured
// afterwards does not include opening the device.
struct JackRig {
  JackRig() {
    ensure_app();
    SystemAudioBackend::Options system;
    // The process id keeps the client names of two runs on the same server apart.
    system.jack_client_name = "tvx-bench-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    auto settings = std::make_shared<SettingsValues>();
    auto out = std::make_shared<AudioOutput>();
    out->num_channels = 2;
    settings->audio_outputs.push_back(out);
    for (auto& channel : settings->audio_patch) channel.clear();
    settings->audio_patch[0].push_back({out->id, 1});
    AudioEngine::Options options;
    options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    while (!audio->devices().is_open(OutputKey{std::nullopt, 2})) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    list = std::make_shared<CueList>();
    EngineSet engines;
    engines.audio = audio;
    playback = std::make_unique<PlaybackEngine>(list, engines);
  }
  // The playback engine goes first, since it was built on the audio engine that is shut down next.
  ~JackRig() {
    playback.reset();
    audio->shutdown();
  }
  // Keeps the Qt event loop turning for the given time; a plain sleep would leave queued events of
  // this thread waiting.
  static void pump(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  CueListPtr list;
  std::unique_ptr<PlaybackEngine> playback;
};

// Asked before a JackRig is built, whose constructor waits for its output to open. The client is
// closed at once, so nothing stays on the server.
bool jack_answers() {
  jack_status_t status;
  jack_client_t* client = jack_client_open("tvx-bench-test", JackNoStartServer, &status);
  if (!client) return false;
  jack_client_close(client);
  return true;
}

// A cached file written where the engine reads it (a float WAV made once per run).
std::string cached_file(JackRig& rig, const std::string& name, float value, double seconds) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  // Write a 32-bit float WAV by hand: a 44-byte header (format 3) and the samples.
  const auto frames = static_cast<std::uint32_t>(seconds * 48000);
  FILE* f = std::fopen(path.c_str(), "wb");
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8 bytes: 36 header bytes plus the data. For 0.05 s that is
  // 2400 frames, 9600 data bytes and a size of 9636.
  u32(36 + frames * 4);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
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
  rig.audio->preload(path);
  // Waits for the preload to finish, so that decoding does not run into the measured GO.
  rig.audio->cache().wait_idle();
  return path;
}

void BM_GoToFirstSampleAtThePort(benchmark::State& state) {
  if (!jack_answers()) {
    state.SkipWithError("aucun serveur JACK ne répond");
    return;
  }
  JackRig rig;
  FirstSound probe;
  // A constant 0.25 makes the very first frame non-silent, so the file adds no silence of its own
  // to the delay.
  const std::string path = cached_file(rig, "tvx-bench-go.wav", 0.25f, 0.05);
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = path;
  cue->faders = {{"1", 0.0}};
  rig.list->add_cue(cue);
  // Has to follow the rig: only connections already made to the playback port are found.
  probe.connect_from(our_client());
  std::vector<double> ms;
  for (auto _ : state) {
    // The benchmark runs a single iteration; the 200 GOs are counted here, each with its own time
    // for the percentiles.
    for (int i = 0; i < state.range(0); ++i) {
      probe.arm();
      const jack_time_t go = probe.now();
      rig.list->set_playhead_index(0);
      rig.playback->go();
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      // Yields instead of sleeping, so that events are handled without a sleep's length added to
      // the delay. After 2 s the GO is given up.
      while (probe.heard() == 0 && std::chrono::steady_clock::now() < limit) {
        QCoreApplication::processEvents();
        std::this_thread::yield();
      }
      // Leaves out both a GO never heard (0) and a sound stamped before it. JACK times are
      // microseconds, hence the division.
      if (probe.heard() > go) ms.push_back(static_cast<double>(probe.heard() - go) / 1000.0);
      while (cue->status.load() == CueStatus::PLAYING || cue->status.load() == CueStatus::LOADING) JackRig::pump(0.002);
      // Lets the cue's last blocks leave the port, or the next arm() would catch them. At 256
      // frames a period lasts 5.3 ms, so 20 ms is more than three periods.
      JackRig::pump(0.02);
    }
  }
  std::sort(ms.begin(), ms.end());
  // With 200 times, p = 0.99 picks index 198, the second largest. The min keeps p = 1 inside the
  // vector, and -1 marks a run in which nothing was heard.
  auto pct = [&](double p) { return ms.empty() ? -1.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * ms.size()))]; };
  state.counters["p50_ms"] = pct(0.50);
  state.counters["p99_ms"] = pct(0.99);
  state.counters["max_ms"] = ms.empty() ? -1.0 : ms.back();
  state.counters["heard"] = static_cast<double>(ms.size());
  state.counters["xruns"] = probe.xruns.load();
  std::remove(path.c_str());
}
BENCHMARK(BM_GoToFirstSampleAtThePort)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SixtyFourCuesOnOneDevice(benchmark::State& state) {
  if (!jack_answers()) {
    state.SkipWithError("aucun serveur JACK ne répond");
    return;
  }
  JackRig rig;
  // Left unconnected: here the probe serves only to count the server's xruns.
  FirstSound probe;
  // The level is low because 64 copies add up: 64 * 0.001 = 0.064, far below full scale.
  const std::string path = cached_file(rig, "tvx-bench-64.wav", 0.001f, 1.0);
  std::vector<std::shared_ptr<AudioCue>> cues;
  for (int i = 0; i < 64; ++i) {
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = path;
    cue->faders = {{"1", 0.0}};
    // The file lasts 1 s while the measure takes over 4 s, so the cues must loop to be still
    // playing when counted.
    cue->loop = true;
    rig.list->add_cue(cue);
    cues.push_back(cue);
  }
  for (auto _ : state) {
    const std::uint64_t before = rig.audio->underruns();
    const int xruns_before = probe.xruns.load();
    for (auto& cue : cues) rig.playback->go_cue(cue);
    JackRig::pump(1.0);  // every stream open and playing
    // Splits the counts in two: what the 64 starts cost goes to the "_start" counters, and the
    // steady seconds after this point to the plain ones.
    const std::uint64_t settled = rig.audio->underruns();
    const int xruns_settled = probe.xruns.load();
    JackRig::pump(static_cast<double>(state.range(0)));
    int playing = 0;
    for (auto& cue : cues) playing += cue->status.load() == CueStatus::PLAYING;
    state.counters["playing"] = playing;
    state.counters["underruns_start"] = static_cast<double>(settled - before);
    state.counters["underruns"] = static_cast<double>(rig.audio->underruns() - settled);
    state.counters["xruns_start"] = xruns_settled - xruns_before;
    state.counters["xruns"] = probe.xruns.load() - xruns_settled;
    rig.playback->stop_all();
    JackRig::pump(0.5);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_SixtyFourCuesOnOneDevice)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
