// Quit while the usage signal's request hangs: the real program, built with the usage
// test hook, posts at once to a loopback peer that accepts and never answers; the Quit
// button of the start window is clicked (XTEST) and the time to the process's end is
// measured, the way an operator meets it at the end of a show.
#include "bench_program_quit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include "support/net_peers.h"
#include "support/x11_driver.h"

extern char** environ;

namespace tvx::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The start window's Quit button, from its corner (as the end-to-end tests click it).
constexpr int QUIT_X = 150;
constexpr int QUIT_Y = 508;
constexpr double TARGET_MS = 2100.0;

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(at, values.size() - 1)];
}

// One run: milliseconds from the click on Quit to the process's end; negative when the
// run failed (no window, no connection, a non-zero exit or no exit within 15 s).
double quit_once(const fs::path& home, test::X11Driver& driver) {
  fs::remove_all(home);
  fs::create_directories(home / "data" / "Torvaline");
  std::ofstream(home / "data" / "Torvaline" / "torvaline_settings.json") << R"({"usage_stats_consent": "oui"})";
  std::atomic<int> connected{0};
  test::TcpPeer peer([&](int fd) {
    ++connected;
    char buffer[4096];
    for (;;) {  // read the client's hello, answer nothing
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20000) <= 0 || ::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
    }
  });
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("TVX_USAGE_TEST_ENDPOINT", fmt::format("https://localhost:{}", peer.port()).c_str(), 1);
  setenv("TVX_USAGE_TEST_FIRST_WAIT_S", "0", 1);
  unsetenv("TVX_DATA_DIR");
  unsetenv("TVX_COWORK");
  char program[] = TVX_PROGRAM_PATH;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror("posix_spawn");
    return -1.0;
  }
  const auto window = driver.wait_for_window("Torvaline", 30s, std::pair{780, 560});
  const auto until = Clock::now() + 15s;
  while (connected.load() == 0 && Clock::now() < until) std::this_thread::sleep_for(10ms);
  if (!window || connected.load() == 0) {
    std::fprintf(stderr, window ? "the usage thread never connected\n" : "no start window\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1.0;
  }
  std::this_thread::sleep_for(300ms);  // the hello sent, the request hanging
  const auto clicked = Clock::now();
  driver.click(window->x + QUIT_X, window->y + QUIT_Y);
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() - clicked < 15s)
    std::this_thread::sleep_for(1ms);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
  if (ended == 0) {
    std::fprintf(stderr, "the program did not end within 15 s of Quit\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1.0;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the program ended with status %d\n", status);
    return -1.0;
  }
  return ms;
}

}  // namespace

int bench_usage_quit(int runs) {
#ifndef TVX_USAGE_TEST_HOOK
  (void)runs;
  std::fprintf(stderr, "usage-quit needs a build configured with -DTVX_USAGE_TEST_HOOK=ON\n");
  return 2;
#else
  test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    return 2;
  }
  const fs::path home = fs::temp_directory_path() / fmt::format("tvx-bench-quit-{}", getpid());
  std::vector<double> times;
  int failed = 0;
  for (int r = 0; r < runs; ++r) {
    const double ms = quit_once(home, driver);
    if (ms < 0) {
      ++failed;
    } else {
      if (std::getenv("TVX_BENCH_VERBOSE")) fmt::print("run {:3}: {:8.1f} ms\n", r + 1, ms);
      times.push_back(ms);
    }
  }
  fs::remove_all(home);
  if (times.empty()) return 1;
  const double worst = *std::max_element(times.begin(), times.end());
  fmt::print("quit with a hanging usage request, click to process end: p50 {:.1f} ms, p99 {:.1f} ms, "
             "max {:.1f} ms over {} runs ({} failed); target <= {:.0f} ms: {}\n",
             percentile(times, 0.5), percentile(times, 0.99), worst, times.size(), failed, TARGET_MS,
             worst <= TARGET_MS && failed == 0 ? "met" : "missed");
  return failed ? 1 : 0;
#endif
}

}  // namespace tvx::bench
