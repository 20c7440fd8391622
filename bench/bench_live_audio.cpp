// Live audio input to output latency on a JACK server: a source client sends a square
// wave (a rising edge every half second) that a live audio input cue captures and
// plays through the audio engine; a listener client notes the frame at which each
// edge arrives from the engine's output. Both clients read the server's one frame
// clock, so the latency is the difference of the two frames.
#include <unistd.h>

#include <jack/jack.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "audio/backends/sound_inputs.h"
#include "bench_report.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "jack/jack_link.h"
#include "video/live_inputs/audio_input_engine.h"

namespace tvx::bench {
namespace {

constexpr std::size_t EDGES = 64;
constexpr jack_nframes_t HALF = 12000;  // frames high, then frames low

// Frames of edges, written by a process thread, read by the bench.
struct EdgeLog {
  std::array<std::atomic<std::uint64_t>, EDGES> frames{};
  std::atomic<std::size_t> count{0};
  void add(std::uint64_t frame) {
    const std::size_t n = count.load(std::memory_order_relaxed);
    if (n >= EDGES) return;
    frames[n].store(frame, std::memory_order_relaxed);
    count.store(n + 1, std::memory_order_release);
  }
};

// The source (two output ports, the square wave on both) or the listener (two input
// ports, edges noted on the first).
class Client {
 public:
  explicit Client(bool source) : source_(source) {
    jack_status_t status;
    client_ = jack_client_open(source ? "tvx-bench-source" : "tvx-bench-listener", JackNoStartServer, &status);
    if (!client_) return;
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string name = (source ? "out_" : "in_") + std::to_string(k + 1);
      ports_[k] = jack_port_register(client_, name.c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                     source ? JackPortIsOutput : JackPortIsInput, 0);
    }
    jack_set_process_callback(client_, &Client::process, this);
    jack_activate(client_);
  }
  ~Client() {
    if (client_) jack_client_close(client_);
  }
  bool ok() const { return client_ != nullptr; }
  std::string name() const { return client_ ? jack_get_client_name(client_) : ""; }
  jack_client_t* client() const { return client_; }
  jack_port_t* port(std::size_t k) const { return ports_[k]; }

  EdgeLog edges;
  std::atomic<bool> armed{false};

 private:
  static int process(jack_nframes_t n, void* self) {
    auto* c = static_cast<Client*>(self);
    const jack_nframes_t start = jack_last_frame_time(c->client_);
    if (c->source_) {
      auto* a = static_cast<float*>(jack_port_get_buffer(c->ports_[0], n));
      auto* b = static_cast<float*>(jack_port_get_buffer(c->ports_[1], n));
      for (jack_nframes_t i = 0; i < n; ++i) {
        const jack_nframes_t frame = start + i;
        const bool high = c->armed.load(std::memory_order_relaxed) && (frame / HALF) % 2 == 0;
        if (high && frame % (2 * HALF) == 0) c->edges.add(frame);
        a[i] = b[i] = high ? 0.5f : 0.0f;
      }
    } else {
      const auto* in = static_cast<const float*>(jack_port_get_buffer(c->ports_[0], n));
      for (jack_nframes_t i = 0; i < n; ++i) {
        const bool high = in[i] > 0.25f;
        if (high && !c->high_) c->edges.add(start + i);
        c->high_ = high;
      }
    }
    return 0;
  }

  const bool source_;
  jack_client_t* client_ = nullptr;
  std::array<jack_port_t*, 2> ports_{};
  bool high_ = false;  // listener's process thread
};

template <class F>
bool wait_for(F&& condition, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

int case_live_audio() {
  SystemAudioBackend::Options options;
  options.jack_client_name = "tvx-bench-" + std::to_string(getpid());
  auto backend = std::make_shared<SystemAudioBackend>(options);
  auto settings = std::make_shared<SettingsValues>();
  auto out = std::make_shared<AudioOutput>();
  out->device_index = -1;
  out->num_channels = 2;
  settings->audio_outputs.push_back(out);
  for (auto& channel : settings->audio_patch) channel.clear();
  settings->audio_patch[0].push_back({out->id, 1});
  settings->audio_patch[1].push_back({out->id, 2});
  AudioEngine::Options engine_options;
  engine_options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  auto audio = std::make_shared<AudioEngine>(backend, engine_options);
  audio->open_persistent_streams();
  if (!wait_for([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0)) {
    fmt::print(stderr, "the output did not open\n");
    return 1;
  }
  Client source(true);
  Client listener(false);
  if (!source.ok() || !listener.ok()) return 1;
  auto inputs = system_sound_inputs();
  if (!wait_for([&] {
        const auto list = inputs->devices();
        return std::any_of(list.begin(), list.end(), [&](const SoundInputInfo& d) { return d.name == source.name(); });
      }, 10.0)) {
    fmt::print(stderr, "the source is not an input device\n");
    return 1;
  }
  auto def = std::make_shared<AudioInputDef>();
  def->device_name = source.name();
  settings->audio_inputs.push_back(def);
  AudioInputServices services;
  services.call_in_main = [](std::function<void()> fn) { fn(); };  // this thread plays the GUI thread's part
  services.audio = audio->services();
  services.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  services.inputs = inputs;
  InAudioEngine engine(std::move(services));
  auto cue = std::make_shared<InAudioCue>();
  cue->id = "live";
  cue->input_id = def->id;
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  engine.play(cue, cue->snapshot(), {});
  if (cue->status.load() != CueStatus::PLAYING) return 1;
  // The listener hears what the engine's client sends to the first playback port.
  const std::string ours = jack::Link::instance().client_name() + ":";
  wait_for([&] {
    const char** ports = jack_get_ports(listener.client(), (ours + ".*").c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    bool made = false;
    if (ports && ports[0]) made = jack_connect(listener.client(), ports[0], jack_port_name(listener.port(0))) == 0;
    if (ports) jack_free(ports);
    return made;
  }, 10.0);
  source.armed = true;
  const std::size_t wanted = static_cast<std::size_t>(std::clamp(env_int("TVX_BENCH_EDGES", 20), 2, 60));
  wait_for([&] { return listener.edges.count.load() >= wanted; }, wanted * 0.5 + 10.0);
  engine.stop(cue->id);
  audio->shutdown();

  std::vector<double> latencies;
  const std::size_t sent = source.edges.count.load();
  const std::size_t heard = listener.edges.count.load();
  for (std::size_t h = 0; h < heard; ++h) {
    const std::uint64_t at = listener.edges.frames[h].load();
    // The last edge sent before it was heard.
    std::int64_t best = -1;
    for (std::size_t s = 0; s < sent; ++s) {
      const std::uint64_t from = source.edges.frames[s].load();
      if (from <= at) best = static_cast<std::int64_t>(at - from);
    }
    if (best >= 0) latencies.push_back(static_cast<double>(best));
  }
  if (latencies.empty()) {
    fmt::print(stderr, "too few edges heard ({})\n", latencies.size());
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  fmt::print("R latency_frames_median {}\n", latencies[latencies.size() / 2]);
  fmt::print("R latency_frames_max {}\n", latencies.back());
  fmt::print("R latency_ms_median {}\n", latencies[latencies.size() / 2] / 48.0);
  return 0;
}

}  // namespace tvx::bench
