// The usage signal's delivery costs:
//  - a pass's own work without the network (settings snapshot, flush, load, rotate,
//    save, build, confirm), the sender answering at once;
//  - a pass against a peer that accepts the connection and never answers, to its
//    failure at the time-out;
//  - stopping the owned thread while its request hangs (what quitting waits for).
// Plain main, figures printed with the machine's load:
//   build/bench/tvx_bench_usage_delivery [samples]
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "usage/loop.h"
#include "usage/payload.h"
#include "usage/service.h"
#include "usage/state_file.h"

namespace {

namespace fs = std::filesystem;
using namespace tvx;
using namespace tvx::usage;
using Steady = std::chrono::steady_clock;

// Read on the steady clock, so a change of the system's time during a pass cannot distort a
// figure.
double ms_since(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// Takes the first three fields, the averages over 1, 5 and 15 minutes. If the file cannot be read
// the strings stay empty and only the slashes are printed.
std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " / " + b + " / " + c;
}

// Needs at least one value. It sorts its own copy, so the caller's samples keep their order.
void report(const char* what, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // The rank is cut down to an index and held to the last one: 200 samples give p50 at index 100
  // and p99 at 198; 5 samples give 2 and 4, so p99 is then the maximum.
  auto at = [&](double q) { return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))]; };
  std::printf("%-58s p50 %8.3f  p99 %8.3f  max %8.3f ms  (%zu samples)\n", what, at(0.5), at(0.99), values.back(),
              values.size());
}

// A loopback listener whose connections the kernel accepts and nobody ever answers.
struct SilentPeer {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  SilentPeer() {
    // The port stays zero, which lets the kernel pick a free one; getsockname then reads it back
    // for the URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 64);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~SilentPeer() { ::close(fd); }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port) + std::string(ENDPOINT_PATH); }
};

// The context keeps a bare pointer to pending, which must therefore outlive it. Consent is set on
// a copy of the defaults, and the lambda shares ownership of that copy.
PassContext context_in(const fs::path& folder, PendingFamilies& pending) {
  auto settings = std::make_shared<SettingsValues>(*built_in_defaults());
  settings->usage_stats_consent = std::string(CONSENT_YES);
  PassContext context;
  context.lire_reglages = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
  context.pending = &pending;
  context.chemin = folder / "usage.json";
  context.clock = local_clock();
  context.facts = [] { return PlatformFacts{"x86_64", "direct"}; };
  context.defauts = [] { return built_in_defaults(); };
  return context;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and is raised to 1, so report has a sample to work on.
  const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const fs::path folder = fs::temp_directory_path() / ("tvx-bench-usage-delivery-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::printf("load average before: %s, cores %u\n", load_average().c_str(), std::thread::hardware_concurrency());
  built_in_defaults();

  {
    PendingFamilies pending;
    const PassContext context = context_in(folder, pending);
    const Sender refused = [](const std::string&, std::stop_token) { return SendResult{false, 500, "statut"}; };
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
      // Noted before the clock starts, so the pass has a family to flush but the noting is not
      // timed.
      noter_famille("audio", pending);
      const auto start = Steady::now();
      (void)_un_tour(context, refused);
      times.push_back(ms_since(start));
    }
    report("pass without the network (target <= 5 ms)", times);
  }
  {
    SilentPeer peer;
    PendingFamilies pending;
    const PassContext context = context_in(folder, pending);
    const SenderConfig config{peer.url(), ""};
    const Sender real = [&](const std::string& body, std::stop_token stop) { return envoyer(body, config, stop); };
    std::vector<double> times;
    // Capped at 5 because a pass lasts until its time-out: at about 2 s apiece, some 10 s in all.
    for (int i = 0; i < std::min(samples, 5); ++i) {
      // Removes the state saved by an earlier pass, so that it cannot influence this one.
      fs::remove(context.chemin);
      const auto start = Steady::now();
      const PassOutcome outcome = _un_tour(context, real);
      times.push_back(ms_since(start));
      // Another error means the pass ended for a different reason than the time-out; its time
      // still counts in the figures.
      if (outcome.send.error != "délai") std::printf("  unexpected outcome: %s\n", outcome.line().c_str());
    }
    report("pass to a peer that never answers (target 2,000 ms)", times);
  }
  {
    SilentPeer peer;
    PendingFamilies pending;
    std::vector<double> times;
    for (int i = 0; i < std::min(samples, 5); ++i) {
      fs::remove(folder / "usage.json");
      // No first wait: the pass starts at once and its request hangs.
      int waits = 0;
      // The wait function returns false at its first call and true from the second. The service is
      // declared after the peer, pending and waits, so it is destroyed before them.
      UsageService service(context_in(folder, pending), SenderConfig{peer.url(), ""},
                           [&waits](double) { return waits++ > 0; });
      // Gives the thread time to reach its request, yet stays well under the 2,000 ms time-out, so
      // about 1,700 ms of it remain when stop is called.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const auto start = Steady::now();
      const bool joined = service.stop();
      times.push_back(ms_since(start));
      if (!joined) std::printf("  not joined within the bound\n");
    }
    report("stop with a hanging request (target <= 2,100 ms)", times);
  }
  std::printf("load average after: %s\n", load_average().c_str());
  // With an error code, a folder that cannot be removed does not throw and the run still ends with
  // 0.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
