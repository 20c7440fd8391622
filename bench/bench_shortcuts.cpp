// Remote GO into the main window, to the "go" operation on the bus:
//   a MIDI note at the controller's JACK port, read by the 5 ms poll of the MIDI hub
//   (target: p99 at most 7 ms), and "/tvx/go" over UDP loopback through the control
//   server (target: p99 at most 2 ms).
// Manual time per press; p50 and p99 in the counters. Needs a JACK server for MIDI.
// Keep the log away from a terminal or pipe (2>/dev/null): the server logs a received
// command every 0.2 s on its own thread before passing it on, and a slow console stands
// in the tail.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "osc/osc_codec.h"
#include "osc/osc_server.h"
#include "session/show_records.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/osc_peer.h"
#include "ui/shell/main_window.h"
#include "support/scripted_prompts.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(at, v.size() - 1)];
}

// The GUI thread turns without sleeping for a random part of the poll period, so
// presses fall at every phase of the timers.
void pump_randomly(std::mt19937& random) {
  std::uniform_int_distribution<int> us(2000, 7000);
  const auto until = Clock::now() + std::chrono::microseconds(us(random));
  while (Clock::now() < until) QCoreApplication::processEvents();
}

struct GoWatch {
  explicit GoWatch(MainWindow& w)
      : hook(w.session().records().on_published([this](const Json& op, std::int64_t) {
          if (op.at("type") == "go") at = Clock::now();
        })) {}
  std::optional<Clock::time_point> at;
  Subscription hook;
};

void report(benchmark::State& state, const std::vector<double>& ms) {
  if (ms.empty()) return;
  state.counters["p50_ms"] = percentile(ms, 0.5);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

void BM_MidiNoteToGoOnTheBus(benchmark::State& state) {
  ensure_app();
  if (!testing::jack_server_answers()) {
    state.SkipWithError("no JACK server");
    return;
  }
  testing::JackMidiProbe probe("tvx-bench-sc-" + std::to_string(::getpid()));
  HubMidi hub(MidiApi::JACK);
  Settings& s = Settings::get();
  s.midi_input_ports = {probe.out_name(), "", "", ""};
  s.midi_shortcuts = {};
  s.midi_shortcuts.set("go", Json{{"type", "note"}, {"channel", 1}, {"number", 36}});
  s.osc_server_enabled = false;
  test::ScriptedPrompts prompts;
  auto open_show = std::make_unique<OpenShow>(prompts, s);
  MainWindowServices services{open_show->prompts(), s};
  services.close_midi_inputs = [] {};
  services.midi_hub = &hub;
  auto* w = open_show->open(std::move(services));
  GoWatch watch(*w);
  std::mt19937 random(7);
  std::vector<double> ms;
  for (auto _ : state) {
    pump_randomly(random);
    watch.at.reset();
    probe.play({{0x90, 36, 100}});
    // From the cycle that put the note on the controller's port.
    std::optional<Clock::time_point> sent;
    const auto give_up = Clock::now() + std::chrono::seconds(2);
    while (!watch.at && Clock::now() < give_up) {
      if (!sent && probe.played_all()) sent = Clock::now();
      QCoreApplication::processEvents();
    }
    if (!watch.at || !sent) {
      state.SkipWithError("the note never reached the bus");
      break;
    }
    const double d = std::chrono::duration<double, std::milli>(*watch.at - *sent).count();
    ms.push_back(d);
    state.SetIterationTime(d / 1000.0);
  }
  report(state, ms);
  delete w;
  s.midi_shortcuts = {};
  s.midi_input_ports = {};
}
BENCHMARK(BM_MidiNoteToGoOnTheBus)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_OscGoToTheBus(benchmark::State& state) {
  ensure_app();
  Settings& s = Settings::get();
  const int port = test::free_server_port();
  s.osc_server_enabled = true;
  s.osc_server_autostart = true;
  s.osc_server_interface = "127.0.0.1";
  s.osc_server_port = port;
  test::ScriptedPrompts prompts;
  auto open_show = std::make_unique<OpenShow>(prompts, s);
  MainWindowServices services{open_show->prompts(), s};
  services.close_midi_inputs = [] {};
  auto* w = open_show->open(std::move(services));
  GoWatch watch(*w);
  const OscBytes bytes = encode_osc_message({"/tvx/go", {}});
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  std::mt19937 random(11);
  std::vector<double> ms;
  for (auto _ : state) {
    pump_randomly(random);
    watch.at.reset();
    const auto sent = Clock::now();
    test::send_datagram(fd, port, bytes.data(), bytes.size());
    const auto give_up = sent + std::chrono::seconds(2);
    while (!watch.at && Clock::now() < give_up) QCoreApplication::processEvents();
    if (!watch.at) {
      state.SkipWithError("the command never reached the bus");
      break;
    }
    const double d = std::chrono::duration<double, std::milli>(*watch.at - sent).count();
    ms.push_back(d);
    state.SetIterationTime(d / 1000.0);
  }
  report(state, ms);
  ::close(fd);
  delete w;
  s.osc_server_enabled = false;
  s.osc_server_autostart = false;
}
BENCHMARK(BM_OscGoToTheBus)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
