// Device engines: 100 device cues fired at once (TCP, UDP, HTTP and PJLink, 25 each)
// against loopback peers; time until every report is in, peak threads and open files
// of the process (peers included) while they run, and files left open after.
#include <dirent.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "core/models/cue_devices.h"
#include "core/settings.h"
#include "devices/http_engine.h"
#include "devices/pjlink_engine.h"
#include "devices/tcp_udp_engine.h"
#include "support/http_peer.h"
#include "support/projector_peer.h"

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

}  // namespace
}  // namespace tvx
