// Quitting while the usage signal's request hangs: the real program, built with the
// usage test hook, posts at once to a loopback peer that accepts and never answers.
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "support/net_peers.h"

namespace tvx {
namespace {

class XvfbUsageProgram : public XvfbProgram {};

// Polls `done` for at most `bound`.
template <class Done>
bool wait_for(Done done, std::chrono::milliseconds bound) {
  for (auto until = std::chrono::steady_clock::now() + bound; !done();) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST_F(XvfbUsageProgram, QuitDuringAHangingSendExitsCleanly) {
#ifndef TVX_USAGE_TEST_HOOK
  GTEST_SKIP() << "needs a build with TVX_USAGE_TEST_HOOK (scripts/test.sh)";
#endif
  std::atomic<int> connected{0};
  std::atomic<int> ended{0};
  test::TcpPeer peer([&](int fd) {
    ++connected;
    char buffer[4096];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20000) <= 0) return;
      if (::recv(fd, buffer, sizeof buffer, 0) <= 0) break;  // read the hello, answer nothing
    }
    ++ended;
  });
  // Consent already given, so the first pass sends.
  fs::create_directories(home_ / "data" / "Torvaline");
  std::ofstream(home_ / "data" / "Torvaline" / "torvaline_settings.json") << R"({"usage_stats_consent": "oui"})";
  QProcessEnvironment extra;
  extra.insert("TVX_USAGE_TEST_ENDPOINT", QString("https://localhost:%1").arg(peer.port()));
  extra.insert("TVX_USAGE_TEST_FIRST_WAIT_S", "0");
  start({}, extra);
  const test::X11Window start_window = wait_start_window();
  ASSERT_TRUE(wait_for([&] { return connected.load() > 0; }, 15s)) << "the usage thread never connected";
  quit_from(start_window);
  EXPECT_TRUE(wait_for([&] { return ended.load() > 0; }, 5s)) << "the peer did not see the connection end";
}

}  // namespace
}  // namespace tvx
