// The host's session server against peers that try to stop, crash or swamp it: the
// real server on a free loopback port, hostile peers written apart from our code
// (Python's websockets over TLS, raw sockets) as child processes, and the program's
// own client joining beside them.
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_fixture.h"
#include "support/log_capture.h"

namespace tvx::testing {
namespace {

Json hello(const std::string& name, const std::string& machine) {
  return Json{{"v", 1}, {"app_version", "1.4.0"}, {"name", name}, {"machine", machine}};
}

// A collaborator that proves the code and is admitted at the operator's level.
Json admitted_script(const HostUnderTest& host, const std::string& name, Json steps) {
  Json all = Json::array({Json{{"hello", hello(name, "m-" + name)}, {"pair", Json::object()}}, Json{{"recv", 2}}});
  for (auto& step : steps) all.push_back(std::move(step));
  return Json{{"url", host.url()}, {"code", CODE}, {"steps", std::move(all)}};
}

std::size_t occurrences(const std::string& text, const std::string& wanted) {
  std::size_t count = 0;
  for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) ++count;
  return count;
}

// Messages nested far deeper than any record the program writes, of each kind a
// collaborator may send and the hello itself: each is dropped with a log line before
// anything copies it, and the host goes on serving that collaborator and the others.
TEST(HostServer, DeepRecordsAreDroppedNeverFollowed) {
  LogCapture log;
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.start();
  const std::vector<int> depths{30'000, 100'000};

  for (int depth : depths) {
    SCOPED_TRACE("a hello " + std::to_string(depth) + " levels deep");
    Peer peer(Json{{"url", host.url()},
                   {"code", CODE},
                   {"steps", Json::array({Json{{"hello", hello("deep", "m-deep")}, {"pair", Json::object()},
                                               {"deep", depth}},
                                          Json{{"recv", 1}}})}});
    ASSERT_TRUE(peer.wait());
    EXPECT_EQ(outline(peer.events()), (std::vector<std::string>{"open", "closed:1000"})) << peer.errors();
  }
  EXPECT_TRUE(host.asked.empty()) << "a deep hello reached the operator";

  // "@" stands for the nested lists.
  const std::vector<std::string> deep_messages = {
      R"({"type": "op", "op": {"type": "go_cue", "cue_id": "a", "x": @}})",
      R"({"type": "op", "op": {"type": "update_cue", "cue_id": "a", "data": {"name": @}}})",
      R"({"type": "routing_op", "op": {"type": "update_surface", "id": "s1", "surface": @}})",
      R"({"type": "console_cmd", "cmd": {"kind": "master", "value": @}})",
      R"({"type": "surface_cmd", "cmd": {"type": "start_mire", "surface_id": @}})",
      R"({"type": "seek_cmd", "cmd": {"kind": "audio", "cue_id": "a", "t": @}})",
      R"({"type": "asset_request", "kind": "waveform", "path": @})",
      R"({"type": "console_state", "open": @})",
      R"({"type": "resync", "x": @})",
  };
  for (const char* level : {"view", "control", "edit"}) {
    SCOPED_TRACE(level);
    host.grant = level;
    host.received.clear();
    host.denied.clear();
    Json steps = Json::array();
    for (int depth : depths) {
      for (const std::string& message : deep_messages) steps.push_back(Json{{"deep", message}, {"levels", depth}});
    }
    // Deep, but as records may be: it passes.
    steps.push_back(
        Json{{"deep", R"({"type": "asset_request", "kind": "waveform", "path": "/show/a.wav", "x": @})"}, {"levels", 100}});
    // Handled in arrival order: once this is answered, everything before it was judged.
    steps.push_back(Json{{"send", {{"type", "resync"}}}});
    steps.push_back(Json{{"recv", 1}});
    Peer peer(admitted_script(host, std::string("deep-") + level, steps));
    ASSERT_TRUE(peer.wait(60));
    const std::vector<std::string> outlined = outline(peer.events());
    EXPECT_EQ(std::count(outlined.begin(), outlined.end(), "recv:snapshot"), 2) << peer.errors();
    EXPECT_EQ(host.received, std::vector<std::string>{R"(asset:{"kind":"waveform","path":"/show/a.wav"})"});
    EXPECT_TRUE(host.denied.empty()) << "a dropped record was judged: " << host.denied.front();
  }

  Peer next(admitted_script(host, "next", Json::array()));
  ASSERT_TRUE(next.wait());
  EXPECT_EQ(outline(next.events()), (std::vector<std::string>{"open", "recv:paired", "recv:snapshot"}));
  host.server->stop();
  const std::string written = log.text();
  EXPECT_GE(occurrences(written, "imbriqué trop profond"), depths.size() * (1 + 3 * deep_messages.size())) << written;
}

}  // namespace
}  // namespace tvx::testing
