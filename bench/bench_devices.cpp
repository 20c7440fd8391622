// Device engines: 100 device cues fired at once (TCP, UDP, HTTP and PJLink, 25 each)
// against loopback peers; time until every report is in, peak threads and open files
// of the process (peers included) while they run, and files left open after. Then
// one cue against a hostile peer: an MQTT broker that announces a 268 MB packet and
// floods, one that trickles its answer, an HTTP server that trickles its body; the
// time until the cue's report is in and the growth of the process's peak memory.
#include <dirent.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include <benchmark/benchmark.h>

#include "core/models/cue_devices.h"
#include "core/settings.h"
#include "devices/http_engine.h"
#include "devices/mqtt_engine.h"
#include "devices/pjlink_engine.h"
#include "devices/tcp_udp_engine.h"
#include "support/http_peer.h"
#include "support/projector_peer.h"
#include "support/scripted_peer.h"

namespace tvx {
namespace {

int count_entries(const char* dir) {
  int n = 0;
  if (DIR* d = ::opendir(dir)) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n - 2;
}

void BM_DeviceCuesAtOnce(benchmark::State& state) {
  constexpr int PER_KIND = 25;
  test::TcpPeer tcp([](int fd) { test::read_all(fd, 2.0); });
  test::UdpPeer udp;
  test::HttpPeer web([](const test::HttpRequest&) { return test::http_answer(200, "OK", "ok"); });
  test::ProjectorPeer projector({});
  auto values = std::make_shared<SettingsValues>();
  auto slot = std::make_shared<PJLinkTarget>(1);
  slot->destination = "127.0.0.1";
  slot->port = projector.port();
  values->pjlink_targets = {slot};
  TcpUdpEngine tcp_udp;
  HttpEngine http;
  PJLinkEngine pjlink([values] { return std::shared_ptr<const SettingsValues>(values); });

  std::vector<CuePtr> cues;
  for (int i = 0; i < PER_KIND; ++i) {
    auto t = std::make_shared<TcpUdpCue>();
    t->host = "127.0.0.1";
    t->port = tcp.port();
    t->message = "go";
    auto u = std::make_shared<TcpUdpCue>();
    u->protocol = "udp";
    u->host = "127.0.0.1";
    u->port = udp.port();
    u->message = "go";
    auto h = std::make_shared<HttpCue>();
    h->url = "http://127.0.0.1:" + std::to_string(web.port()) + "/";
    auto p = std::make_shared<PJLinkCue>();
    p->pjlink_target_id = slot->id;
    cues.insert(cues.end(), {t, u, h, p});
  }
  const int fds_before = count_entries("/proc/self/fd");
  int peak_threads = 0;
  int peak_fds = 0;
  for (auto _ : state) {
    std::atomic<int> left{static_cast<int>(cues.size())};
    std::atomic<bool> sampling{true};
    std::thread sampler([&] {
      while (sampling) {
        peak_threads = std::max(peak_threads, count_entries("/proc/self/task"));
        peak_fds = std::max(peak_fds, count_entries("/proc/self/fd"));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    const auto start = std::chrono::steady_clock::now();
    for (const CuePtr& cue : cues) {
      cue->status.store(CueStatus::PLAYING);
      auto done = [&left](const CuePtr&) { --left; };
      if (cue->cue_type == CueType::HTTP) http.send(cue, cue->snapshot(), done);
      else if (cue->cue_type == CueType::TCP_UDP) tcp_udp.send(cue, cue->snapshot(), done);
      else pjlink.send(cue, cue->snapshot(), nullptr);
    }
    // PJLink takes no callback: its cues are in when their status leaves "playing".
    auto pjlink_pending = [&] {
      int n = 0;
      for (const CuePtr& c : cues) n += c->cue_type == CueType::PJLINK && c->status.load() == CueStatus::PLAYING;
      return n;
    };
    while (left.load() > PER_KIND || pjlink_pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    sampling = false;
    sampler.join();
  }
  tcp_udp.join_all();
  http.join_all();
  pjlink.join_all();
  int errors = 0;
  for (const CuePtr& c : cues) errors += c->status.load() != CueStatus::IDLE;
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // peers let their connections go
  state.counters["peak_threads"] = peak_threads;
  state.counters["peak_fds"] = peak_fds;
  state.counters["fds_before"] = fds_before;
  state.counters["fds_left_after"] = count_entries("/proc/self/fd") - fds_before;
  state.counters["errors"] = errors;
}
BENCHMARK(BM_DeviceCuesAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long status_kb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Fires `cue` at `engine` and waits for its report: seconds taken, and how far the
// process's peak resident memory rose above what it held before (MB).
std::pair<double, double> one_cue(NetworkEngine& engine, const CuePtr& cue) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak restarts from now
  const long before = status_kb("VmRSS");
  std::promise<void> done;
  const auto start = std::chrono::steady_clock::now();
  engine.send(cue, cue->snapshot(), [&done](const CuePtr&) { done.set_value(); });
  done.get_future().wait();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, static_cast<double>(status_kb("VmHWM") - before) / 1024.0};
}

// Arg 0: a broker that announces 268,435,455 bytes and floods; arg 1: one that sends
// a CONNACK announcing 16 bytes, one byte every 4 s (under the 5 s delay).
void BM_MqttHostileBroker(benchmark::State& state) {
  const std::string huge = {'\x20', '\xFF', '\xFF', '\xFF', '\x7F'};
  const bool flood = state.range(0) == 0;
  test::PieceSource pieces = flood ? test::PieceSource([&](long i) { return i == 0 ? huge : std::string(65536, '\0'); })
                                   : test::pieces_of(std::string("\x20\x10") + std::string(16, '\0'), 1);
  test::ScriptedPeer broker(test::read_mqtt_packet, pieces, flood ? 0.0 : 4.0, 1.0);
  auto values = std::make_shared<SettingsValues>();
  auto slot = std::make_shared<MqttBroker>(1);
  slot->id = "hostile";
  slot->host = "127.0.0.1";
  slot->port = broker.port();
  values->mqtt_brokers = {slot};
  MqttEngine engine([values] { return std::shared_ptr<const SettingsValues>(values); });
  auto cue = std::make_shared<MqttCue>();
  cue->mqtt_broker_id = "hostile";
  cue->topic = "a/b";
  cue->message = "x";
  for (auto _ : state) {
    const auto [seconds, grown] = one_cue(engine, cue);
    state.SetIterationTime(seconds);
    state.counters["peak_rss_growth_MB"] = grown;
    state.counters["cue_seconds"] = seconds;
  }
  state.counters["broker_bytes_sent_MB"] = static_cast<double>(broker.bytes_written()) / (1024.0 * 1024.0);
  state.SetLabel(cue->report().last_response);
}
BENCHMARK(BM_MqttHostileBroker)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// An HTTP cue with a 3 s time-out (retry off, then on with 1 s) against a server that
// sends its status, then its body 2 bytes a second for 600 s.
void BM_HttpTrickledBody(benchmark::State& state) {
  const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
  test::ScriptedPeer server(
      test::read_http_head, [&](long i) { return i == 0 ? head : i <= 600 ? std::string("ab") : std::string(); }, 1.0);
  HttpEngine engine;
  auto cue = std::make_shared<HttpCue>();
  cue->url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  cue->timeout = 3.0;
  cue->retry_enabled = state.range(0) != 0;
  cue->retry_delay = 1.0;
  for (auto _ : state) {
    const auto [seconds, grown] = one_cue(engine, cue);
    state.SetIterationTime(seconds);
    state.counters["cue_seconds"] = seconds;
  }
  state.SetLabel(cue->report().last_response);
}
BENCHMARK(BM_HttpTrickledBody)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tvx
