// OSC: the stream deframers' throughput (SLIP and size prefix, 64-byte packets), and a
// datagram's trip from a socket to the control server's callback on the GUI thread.
#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "osc/osc_codec.h"
#include "osc/osc_server.h"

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

// The callbacks run on the thread of the Qt application; one is made here when the
// program has none.
void BM_OscDatagramToCallback(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "tvx_bench";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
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
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const OscBytes go = encode_osc_message({"/tvx/go", {}});
  std::vector<double> us;
  for (auto _ : state) {
    got = false;
    const auto t0 = std::chrono::steady_clock::now();
    ::sendto(fd, go.data(), go.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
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

}  // namespace
}  // namespace tvx
