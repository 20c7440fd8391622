// OSC: the stream deframers' throughput (SLIP and size prefix, 64-byte packets), a
// datagram's trip from a socket to the control server's callback on the GUI thread,
// the dispatch of crafted wildcard addresses, and the server's stop with hostile
// clients connected.
#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "osc/osc_codec.h"
#include "osc/osc_query.h"
#include "osc/osc_tcp_server.h"
#include "osc/osc_server.h"
#include "support/osc_peer.h"

namespace tvx {
namespace {

OscBytes stream_of(bool slip) {
  const OscBytes packet = encode_osc_message({"/tvx/cue/go", {std::int64_t{0xC0DB}, 1.5, std::string("abcdefgh")}});
  OscBytes stream;
  while (stream.size() < (1u << 20)) {
    const OscBytes framed = slip ? slip_encode(packet) : size_prefix(packet);
    stream.insert(stream.end(), framed.begin(), framed.end());
  }
  return stream;
}

template <class Deframer>
void deframe(benchmark::State& state, bool slip) {
  const OscBytes stream = stream_of(slip);
  for (auto _ : state) {
    Deframer d(65536);
    std::size_t packets = 0;
    for (std::size_t at = 0; at < stream.size(); at += 4096) {
      packets += d.alimenter(std::span(stream).subspan(at, std::min<std::size_t>(4096, stream.size() - at))).size();
    }
    benchmark::DoNotOptimize(packets);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

void BM_OscSlipDeframe(benchmark::State& state) { deframe<SlipDeframer>(state, true); }
void BM_OscSizeDeframe(benchmark::State& state) { deframe<SizeDeframer>(state, false); }
BENCHMARK(BM_OscSlipDeframe);
BENCHMARK(BM_OscSizeDeframe);

// A Qt application for one benchmark when the program has none; it goes with the
// benchmark, so later ones may make their own kind.
std::unique_ptr<QCoreApplication> app_if_none() {
  static int argc = 1;
  static char name[] = "tvx_bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  return std::make_unique<QCoreApplication>(argc, argv);
}

// The callbacks run on the thread of the Qt application.
void BM_OscDatagramToCallback(benchmark::State& state) {
  const auto app = app_if_none();
  OscServer server;
  bool got = false;
  server.on_go = [&got] { got = true; };
  const int port = 47000 + static_cast<int>(::getpid() % 1000) * 2;
  server.start("127.0.0.1", port, false);
  if (!server.is_running()) {
    state.SkipWithError("port taken");
    return;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  const OscBytes go = encode_osc_message({"/tvx/go", {}});
  std::vector<double> us;
  for (auto _ : state) {
    got = false;
    const auto t0 = std::chrono::steady_clock::now();
    test::send_datagram(fd, port, go.data(), go.size());
    while (!got) QCoreApplication::processEvents(QEventLoop::AllEvents);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  ::close(fd);
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  }
}
BENCHMARK(BM_OscDatagramToCallback)->Iterations(2000);

// "/" then `count` units then "!": wildcards that never match, so every way of
// placing them is a dead end.
OscBytes crafted(std::string_view unit, int count) {
  std::string address = "/";
  for (int i = 0; i < count; ++i) address += unit;
  return encode_osc_message({address + "!", {}});
}

// One crafted packet through a dispatcher holding the control server's eight
// addresses: the 104-byte datagram (24 "*{,}" groups), the 212-byte one (51), and
// the largest a TCP frame carries (16,380 groups, 64 KB).
void BM_OscCraftedPatternDispatch(benchmark::State& state) {
  const OscBytes packet = crafted("*{,}", static_cast<int>(state.range(0)));
  OscDispatcher dispatcher;
  for (const char* a : {"/tvx/go", "/tvx/stop", "/tvx/pause", "/tvx/resume", "/tvx/next", "/tvx/prev",
                        "/tvx/cue/go", "/tvx/cue/stop"}) {
    dispatcher.map(a, [](const std::string&, const std::vector<OscValue>&) {});
  }
  int unknown = 0;
  dispatcher.set_default_handler([&unknown](const std::string&, const std::vector<OscValue>&) { ++unknown; });
  for (auto _ : state) dispatcher.call_handlers_for_packet(packet);
  state.counters["bytes"] = static_cast<double>(packet.size());
  benchmark::DoNotOptimize(unknown);
}
BENCHMARK(BM_OscCraftedPatternDispatch)->Arg(24)->Arg(51)->Arg(16380)->Unit(benchmark::kMicrosecond);

// The 104-byte datagram then "/tvx/go" through the running server: the time until
// the go's callback runs on the GUI thread (the crafted one is handled before it).
void BM_OscCraftedDatagramThenGo(benchmark::State& state) {
  const auto app = app_if_none();
  OscServer server;
  bool got = false;
  server.on_go = [&got] { got = true; };
  const int port = 45000 + static_cast<int>(::getpid() % 1000) * 2;
  server.start("127.0.0.1", port, false);
  if (!server.is_running()) {
    state.SkipWithError("port taken");
    return;
  }
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  const OscBytes hostile = crafted("*{,}", 24);
  const OscBytes go = encode_osc_message({"/tvx/go", {}});
  for (auto _ : state) {
    got = false;
    test::send_datagram(fd, port, hostile.data(), hostile.size());
    test::send_datagram(fd, port, go.data(), go.size());
    while (!got) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  ::close(fd);
}
BENCHMARK(BM_OscCraftedDatagramThenGo)->Iterations(500)->Unit(benchmark::kMicrosecond);

// stop() while hostile clients hold the server: 16 TCP connections that sent crafted
// packets and a half frame, and 8 OSC Query connections dripping a request.
void BM_OscStopWithHostileClients(benchmark::State& state) {
  const auto app = app_if_none();
  const int port = 46000 + static_cast<int>(::getpid() % 1000) * 2;
  const OscBytes hostile = slip_encode(crafted("*{,}", 51));
  for (auto _ : state) {
    state.PauseTiming();
    OscServer server;
    server.start("127.0.0.1", port, true);
    if (!server.tcp_listening()) {
      state.SkipWithError("port taken");
      return;
    }
    std::vector<int> peers;
    for (int i = 0; i < 16; ++i) {
      peers.push_back(test::connect_loopback(port));
      OscBytes bytes = hostile;
      bytes.insert(bytes.end(), hostile.begin(), hostile.end() - 8);  // a second, unfinished
      ::send(peers.back(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    for (int i = 0; i < 8; ++i) {
      peers.push_back(test::connect_loopback(port + 1));
      ::send(peers.back(), "GE", 2, MSG_NOSIGNAL);
    }
    ::usleep(200000);
    state.ResumeTiming();
    server.stop();
    state.PauseTiming();
    for (int fd : peers) ::close(fd);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OscStopWithHostileClients)->Iterations(5)->Unit(benchmark::kMillisecond);

// A real client beside peers that come back as soon as they are dropped: 16 OSC over
// TCP peers that send one SLIP END and wait to be closed, 32 OSC Query peers dripping
// a request that never ends. Time from a real client's connection to its packet's
// dispatch (TCP) and to its whole reply (OSC Query), each full table making room.
void BM_OscRealClientBesideReturningPeers(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto served = std::make_shared<std::atomic<int>>(0);
  auto dispatcher = std::make_shared<OscDispatcher>();
  dispatcher->map("/tvx/next", [served](const std::string&, const std::vector<OscValue>&) { ++*served; });
  OscTcpListener tcp("127.0.0.1", 0, dispatcher);
  tcp.start();
  OscQueryServer query("127.0.0.1", 0, 9000);
  query.start();
  std::atomic<bool> running{true};
  std::vector<std::thread> peers;
  const auto returning = [&](int port, bool http) {
    while (running) {
      const int fd = test::connect_loopback(port);
      if (fd < 0) continue;
      const char first = http ? 'G' : '\xC0';
      ::send(fd, &first, 1, MSG_NOSIGNAL);
      const timeval tick{0, 100000};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
      char b[64];
      while (running) {
        const ssize_t n = ::recv(fd, b, sizeof b, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
        if (n < 0 && http && ::send(fd, "E", 1, MSG_NOSIGNAL) < 0) break;
      }
      ::close(fd);
    }
  };
  for (int i = 0; i < 16; ++i) peers.emplace_back(returning, tcp.port(), false);
  for (int i = 0; i < 32; ++i) peers.emplace_back(returning, query.port(), true);
  ::usleep(500000);
  std::vector<double> tcp_ms, query_ms;
  int tcp_failures = 0, query_failures = 0, busy = 0;
  const OscBytes packet = slip_encode(encode_osc_message({"/tvx/next", {}}));
  const std::string get = "GET /tvx/go?TYPE HTTP/1.0\r\n\r\n";
  for (auto _ : state) {
    const int before = served->load();
    auto start = Clock::now();
    int fd = test::connect_loopback(tcp.port());
    ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
    while (served->load() == before && Clock::now() - start < std::chrono::seconds(2)) ::usleep(100);
    if (served->load() == before) ++tcp_failures;
    tcp_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ::close(fd);

    start = Clock::now();
    fd = test::connect_loopback(query.port());
    ::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
    const timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string reply;
    char b[512];
    for (ssize_t n; (n = ::recv(fd, b, sizeof b, 0)) > 0;) reply.append(b, static_cast<std::size_t>(n));
    if (reply.rfind("HTTP/1.0 200 OK", 0) != 0) {
      ++query_failures;
      if (reply.rfind("HTTP/1.0 503", 0) == 0) ++busy;
    }
    query_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ::close(fd);
  }
  running = false;
  for (std::thread& t : peers) t.join();
  tcp.fermer_tout();
  query.stop();
  std::sort(tcp_ms.begin(), tcp_ms.end());
  std::sort(query_ms.begin(), query_ms.end());
  state.counters["tcp_p50_ms"] = tcp_ms[tcp_ms.size() / 2];
  state.counters["tcp_max_ms"] = tcp_ms.back();
  state.counters["query_p50_ms"] = query_ms[query_ms.size() / 2];
  state.counters["query_max_ms"] = query_ms.back();
  state.counters["tcp_failures"] = tcp_failures;
  state.counters["query_failures"] = query_failures;
  state.counters["busy"] = busy;
}
BENCHMARK(BM_OscRealClientBesideReturningPeers)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
