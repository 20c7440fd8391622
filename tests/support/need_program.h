// What a test needs of the machine (a program, a package, a font, a locale, an npm
// peer) and scripts/install-deps.sh installs. Without it the test skips and names what
// is missing and where it comes from; on CI (CI=true), where the install step ran
// first, it fails instead: a skip there would hide an install step that misses it.
// The macros are for test files (they use gtest's); the checks serve benchmarks too.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace tvx::testing {

inline bool on_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

// `program` as the shell would find it: a path as it is, else in $PATH. No child
// process: a sanitizer may refuse a fork from a process that runs threads.
inline bool program_on_path(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    if (dir.empty()) dir = ".";
    if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// "no xprop (x11-utils)": what a skip for a missing program says.
inline std::string no_program(const std::string& program, const std::string& package) {
  return "no " + program + " (" + package + ")";
}

}  // namespace tvx::testing

// Ends the test (or the fixture's SetUp, or the void helper it is in) for what the
// machine lacks: `what` names it, with its Debian package ("no ffmpeg (ffmpeg)").
#define TVX_MISSING(what)                                                                     \
  do {                                                                                        \
    const std::string tvx_missing_what_ = (what);                                             \
    if (::tvx::testing::on_ci()) {                                                            \
      GTEST_FAIL() << tvx_missing_what_ << ", on a CI run: its install step must bring it";   \
    }                                                                                         \
    GTEST_SKIP() << tvx_missing_what_;                                                        \
  } while (false)

// `program` on $PATH (or at its path), else TVX_MISSING naming it and its package.
#define TVX_NEED_PROGRAM(program, package)                                                      \
  do {                                                                                          \
    if (!::tvx::testing::program_on_path(program)) TVX_MISSING(::tvx::testing::no_program(program, package)); \
  } while (false)
