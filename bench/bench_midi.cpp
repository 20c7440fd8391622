// MIDI: the hub's reading of a burst (GUI-thread time per 5 ms read of up to 512
// messages), and GO on a MIDI cue to the bytes at a receiving JACK port.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "core/models/cuelist.h"
#include "midi/midi_engine.h"
#include "midi/midi_input_hub.h"
#include "playback/playback_engine.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// A port whose queue holds a burst already received.
class BurstPort : public MidiInputPort {
 public:
  explicit BurstPort(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) burst_.push_back({0xB0, static_cast<unsigned char>(i % 128), 64});
  }
  void open(unsigned, const std::string&) override {}
  void ignore_system_messages() override {}
  bool take(std::vector<unsigned char>& message) override {
    if (next_ >= burst_.size()) return false;
    message.assign(burst_[next_].begin(), burst_[next_].end());
    ++next_;
    return true;
  }
  void close() override {}
  void refill() { next_ = 0; }

 private:
  std::vector<std::vector<unsigned char>> burst_;
  std::size_t next_ = 0;
};

// 10,000 messages read 512 at a time and handed to three listeners (none consumes).
void BM_MidiHubBurst(benchmark::State& state) {
  static constexpr std::size_t BURST = 10000;
  HubMidi hub(MidiApi::JACK);
  BurstPort* port = nullptr;
  hub.lister = [] { return std::vector<std::string>{"Pad 20:0"}; };
  hub.fabrique = [&port]() -> std::unique_ptr<MidiInputPort> {
    auto p = std::make_unique<BurstPort>(BURST);
    port = p.get();
    return p;
  };
  hub.ouvrir();
  long sum = 0;
  int owners[3];
  for (int& o : owners) {
    hub.ajouter_ecouteur({&o, 0}, [&sum](std::span<const std::uint8_t> d, const std::string&) {
      sum += d[1];
      return false;
    });
  }
  std::vector<double> ticks;
  for (auto _ : state) {
    port->refill();
    for (;;) {
      const auto t0 = Clock::now();
      const auto& read = hub.lire();
      for (const HubMessage& m : read) hub.distribuer(m.data(), m.dev());
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (read.empty()) break;
      if (read.size() == HubMidi::MAX_PAR_LECTURE) ticks.push_back(us);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["tick512_p50_us"] = percentile(ticks, 0.50);
  state.counters["tick512_p99_us"] = percentile(ticks, 0.99);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BURST));
}
BENCHMARK(BM_MidiHubBurst)->Unit(benchmark::kMicrosecond);

// A JACK client with one MIDI input that notes when the first event of a count arrives.
class MidiSink {
 public:
  MidiSink() {
    client_ = jack_client_open(("tvx-bench-midi-" + std::to_string(getpid())).c_str(), JackNoStartServer, nullptr);
    if (!client_) return;
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &MidiSink::process, this);
    jack_activate(client_);
  }
  ~MidiSink() {
    if (client_) jack_client_close(client_);
  }
  bool ok() const { return client_ && in_; }
  std::string name() const { return std::string(jack_get_client_name(client_)) + ":in"; }
  long events() const { return events_.load(std::memory_order_acquire); }
  Clock::time_point last() const { return Clock::time_point(Clock::duration(last_.load())); }

 private:
  static int process(jack_nframes_t frames, void* self) {
    auto* s = static_cast<MidiSink*>(self);
    void* buf = jack_port_get_buffer(s->in_, frames);
    const jack_nframes_t n = jack_midi_get_event_count(buf);
    if (n > 0) {
      s->last_.store(Clock::now().time_since_epoch().count());
      s->events_.fetch_add(n, std::memory_order_release);
    }
    return 0;
  }
  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  std::atomic<long> events_{0};
  std::atomic<Clock::rep> last_{0};
};

// GO on a MIDI cue to the bytes at the receiving port (the start of the server cycle that
// carries them), per GO. RtMidi hands the bytes to the next cycle, so the floor is the
// wait for that cycle: on average half a period.
void BM_MidiGoToJackPort(benchmark::State& state) {
  ensure_app();
  MidiSink sink;
  if (!sink.ok()) {
    state.SkipWithError("no JACK server");
    return;
  }
  MidiEngine::Options options;
  options.outputs = make_midi_outputs(MidiApi::JACK);
  EngineSet engines;
  engines.midi = std::make_shared<MidiEngine>(options);
  auto list = std::make_shared<CueList>();
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = sink.name();
  list->add_cue(cue);
  std::unique_ptr<PlaybackEngine> playback_owner;
  const bool direct = state.range(0) == 0;
  if (!direct) playback_owner = std::make_unique<PlaybackEngine>(list, engines);
  auto go = [&] {
    if (direct) {
      engines.midi->send(cue, cue->snapshot());
    } else {
      playback_owner->go_cue(cue);
    }
  };
  // Waits for the sink's count to pass `before`, the GUI thread's events served.
  auto arrived = [&](long before) {
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (sink.events() == before) {
      if (Clock::now() > deadline) return false;
      QCoreApplication::processEvents();
    }
    return true;
  };
  go();  // opens the port: the first cue pays for it
  if (!arrived(0)) {
    state.SkipWithError("the cue's bytes never reached the port");
    return;
  }

  std::vector<double> latencies;
  std::mt19937 random(42);
  std::uniform_int_distribution<int> phase(0, 5333);
  for (auto _ : state) {
    // A GO comes at any moment of the server's cycle, not just after a cycle began.
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
    state.ResumeTiming();
    const long before = sink.events();
    const auto t0 = Clock::now();
    go();
    if (!arrived(before)) {
      state.SkipWithError("the cue's bytes never reached the port");
      break;
    }
    const double us = std::chrono::duration<double, std::micro>(sink.last() - t0).count();
    latencies.push_back(us);
    state.SetIterationTime(us / 1e6);
    QCoreApplication::processEvents();
  }
  state.counters["p50_us"] = percentile(latencies, 0.50);
  state.counters["p99_us"] = percentile(latencies, 0.99);
  if (playback_owner) playback_owner->shutdown();
}
// Argument 0: the engine's send alone; 1: GO through the playback engine.
BENCHMARK(BM_MidiGoToJackPort)->Arg(0)->Arg(1)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
