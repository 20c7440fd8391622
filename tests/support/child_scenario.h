// Scenarios that run in a child process of their own (a death test that re-runs the
// program, death_test_style "threadsafe"): a process has one JACK client and one
// PortAudio state, and a private server killed under it must not touch the others.
// Failures are written to standard error and the exit status says whether there were
// any.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace tvx::testing {

struct Checks {
  std::vector<std::string> failures;
  bool expect(bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
    return ok;
  }
  [[noreturn]] void finish() {
    for (const auto& failure : failures) std::fprintf(stderr, "ÉCHEC : %s\n", failure.c_str());
    std::fflush(stderr);
    std::_Exit(failures.empty() ? 0 : 1);
  }
};

inline bool have_jackd() { return std::system("command -v jackd >/dev/null 2>&1") == 0; }

// Polls until `condition` holds; the bound only keeps a broken scenario from hanging.
template <class Condition>
bool eventually(Condition condition, double seconds = 10.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tvx::testing
