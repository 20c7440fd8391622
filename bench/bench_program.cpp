// The real program under an X server, measured as an operator meets it:
//   start   process start to the start window mapped on screen (fresh data folder
//           each run, so no recent list or settings help it)
// Usage: tvx_bench_program [runs]   (needs $DISPLAY; scripts/bench-ui.sh starts Xvfb)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/x11_driver.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double start_once(const fs::path& home) {
  fs::remove_all(home);
  fs::create_directories(home / "data");
  tvx::test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    std::exit(2);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  unsetenv("TVX_DATA_DIR");
  unsetenv("TVX_COWORK");
  char program[] = TVX_PROGRAM_PATH;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  const auto start = Clock::now();
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  const auto window = driver.wait_for_window("Torvaline", std::chrono::seconds(30), std::pair{780, 560});
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return window ? ms : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const fs::path home = fs::temp_directory_path() / ("tvx-bench-start-" + std::to_string(getpid()));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = start_once(home);
    if (ms < 0) {
      std::fprintf(stderr, "run %d: the start window never showed\n", i + 1);
      return 1;
    }
    std::printf("run %2d: %7.1f ms\n", i + 1, ms);
    times.push_back(ms);
  }
  fs::remove_all(home);
  std::sort(times.begin(), times.end());
  std::printf("start window shown: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", times[times.size() / 2],
              times.front(), times.back(), runs);
  return 0;
}
