// The host's session server end to end: the real server on a free loopback port, a
// collaborator written apart from our code (Python's websockets over TLS) as a child
// process, and the host's real operation bus.

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "core/project.h"
#include "host_fixture.h"
#include "support/cue_shapes.h"
#include "support/log_capture.h"

namespace tvx::testing {
namespace {

Json hello(const std::string& name, const std::string& machine, const std::string& version = "1.4.0") {
  return Json{{"v", 1}, {"app_version", version}, {"name", name}, {"machine", machine}};
}

// A collaborator that proves the code and is admitted at the operator's level.
Json admitted_script(const HostUnderTest& host, const std::string& name, Json steps) {
  Json all = Json::array({Json{{"hello", hello(name, "m-" + name)}, {"pair", Json::object()}}, Json{{"recv", 2}}});
  for (auto& step : steps) all.push_back(std::move(step));
  return Json{{"url", host.url()}, {"code", CODE}, {"steps", std::move(all)}};
}

bool contains(const std::vector<std::string>& texts, const std::string& wanted) {
  return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

struct HandshakeRow {
  const char* what;
  std::function<Json(const std::string& token)> script;  // the steps, given the last token issued
  std::vector<std::string> expected;                       // the collaborator's outline
  bool operator_asked;
  std::function<void(PairingHandshakeGate&)> before = nullptr;
};

TEST(CoworkServer, HandshakesAdmitOnlyAProvenCodeOrToken) {
  LogCapture log;
  PairingLimits limits;
  limits.failed_proofs_max = 100;  // the refused rows come from one address
  TestGate gates(limits);
  const auto& gate = gates.gate;
  CoworkServerTimings timings;
  timings.hello_timeout_ms = 200;
  HostUnderTest host(gate, timings);
  host.start();

  const std::string NONCE(32, 'a');
  const std::string other_fp = std::string(64, '0');
  const auto steps = [](Json list) { return list; };
  const auto recv = [](int n) { return Json{{"recv", n}}; };
  const std::vector<HandshakeRow> rows = {
      {"no hello", [&](auto&) { return steps({Json{{"sleep", 1.0}}}); }, {"open", "closed:1006"}, false},
      {"first message resync", [&](auto&) { return steps({Json{{"send", {{"type", "resync"}}}}, recv(1)}); },
       {"open", "closed:1000"}, false},
      {"not JSON", [&](auto&) { return steps({Json{{"raw", "hello?"}}, recv(1)}); }, {"open", "closed:1000"}, false},
      {"a JSON array", [&](auto&) { return steps({Json{{"raw", "[1, 2]"}}, recv(1)}); }, {"open", "closed:1000"},
       false},
      {"hello without proof", [&](auto&) { return steps({Json{{"hello", hello("a", "m-a")}}, recv(2)}); },
       {"open", "recv:denied:pairing", "closed:1000"}, false},
      {"wrong code",
       [&](auto&) { return steps({Json{{"hello", hello("b", "m-b")}, {"pair", {{"code", "K7QM2XHT9WCF"}}}}, recv(2)}); },
       {"open", "recv:denied:pairing", "closed:1000"}, false},
      {"right code",
       [&](auto&) { return steps({Json{{"hello", hello("c", "m-c")}, {"pair", {{"nonce", NONCE}}}}, recv(2)}); },
       {"open", "recv:paired", "recv:snapshot"}, true},
      {"proof made with another fingerprint (a relay)",
       [&](auto&) {
         return steps({Json{{"hello", hello("d", "m-d")}, {"pair", {{"fingerprint", other_fp}}}}, recv(2)});
       },
       {"open", "recv:denied:pairing", "closed:1000"}, false},
      {"a nonce used before",
       [&](auto&) { return steps({Json{{"hello", hello("e", "m-e")}, {"pair", {{"nonce", NONCE}}}}, recv(2)}); },
       {"open", "recv:denied:pairing", "closed:1000"}, false},
      {"a valid token",
       [&](const std::string& token) {
         Json h = hello("c2", "m-c");
         h["token"] = token;
         return steps({Json{{"hello", h}}, recv(1)});
       },
       {"open", "recv:snapshot"}, true},
      {"a revoked token",
       [&](const std::string& token) {
         Json h = hello("c3", "m-c");
         h["token"] = token;
         return steps({Json{{"hello", h}}, recv(2)});
       },
       {"open", "recv:denied:pairing", "closed:1000"}, false, [](PairingHandshakeGate& g) { g.revoke_token("m-c"); }},
      {"version mismatch",
       [&](auto&) {
         return steps({Json{{"hello", hello("f", "m-f", "0.9")}, {"pair", Json::object()}}, recv(2)});
       },
       {"open", "recv:denied:version_mismatch", "closed:1000"}, false},
      {"kind web, another version",
       [&](auto&) {
         Json h = hello("g", "m-g", "7.0");
         h["client_kind"] = "web";
         return steps({Json{{"hello", h}, {"pair", Json::object()}}, recv(2)});
       },
       {"open", "recv:paired", "recv:snapshot"}, true},
  };

  std::string token;
  std::vector<std::string> secrets{CODE};
  for (const HandshakeRow& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.before) row.before(*gate);
    const std::size_t asked_before = host.asked.size();
    Peer peer(Json{{"url", host.url()}, {"code", CODE}, {"steps", row.script(token)}});
    ASSERT_TRUE(peer.wait());
    const std::vector<Json> events = peer.events();
    EXPECT_EQ(outline(events), row.expected) << peer.errors();
    EXPECT_EQ(host.asked.size() > asked_before, row.operator_asked);
    for (const Json& e : events) {
      if (e.value("event", "") == "proof") secrets.push_back(e["proof"]);
    }
    if (const Json* paired = first_message(events, "paired")) {
      EXPECT_TRUE(paired->value("host_proof_ok", false)) << "the host did not prove the code";
      token = paired->value("token", "");
      secrets.push_back(token);
      secrets.push_back(paired->value("host_proof", ""));
    }
    if (const Json* snapshot = first_message(events, "snapshot")) {
      EXPECT_EQ(snapshot->value("level", ""), "edit");
    }
  }

  // A browser's page: refused in the opening handshake itself.
  Peer browser(Json{{"url", host.url()}, {"origin", "http://evil.example"}, {"steps", Json::array()}});
  ASSERT_TRUE(browser.wait());
  EXPECT_EQ(outline(browser.events()), std::vector<std::string>{"rejected:403"});

  EXPECT_TRUE(contains(host.denied, "f|version:0.9"));
  host.server->stop();
  EXPECT_EQ(gate->waiting(), 0u) << "a connection stayed counted as waiting";
  const std::string written = log.text();
  for (const std::string& secret : secrets) {
    EXPECT_EQ(written.find(secret), std::string::npos) << "a code, token or proof reached the log";
  }
}


// Every kind a collaborator sends, at each level: what reaches the host's real bus and
// its signals, what the operator is told, and malformed records dropped on the way.
TEST(CoworkServer, EachLevelReachesTheBusOnlyWithWhatItMaySend) {
  TestGate gates;
  HostUnderTest host(gates.gate);
  Project project;
  project.cuelists.set("main", list_of("a b c"));
  FakeTransport engine;
  OpBus bus;
  bus.set_context(*project.cuelists.find("main"), &engine, &project.cuelists, "main");
  // As the main window will: an accepted record is applied through the bus as remote.
  QObject::connect(host.server.get(), &CoworkServer::remote_op, &host, [&bus](const Json& op) {
    try {
      bus.apply_op(op, true);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the bus threw on a forwarded record: " << e.what();
    }
  });
  host.snapshot = [&bus] { return bus.snapshot(); };
  host.start();

  Json renamed = bus.cuelist()->get_by_id("b")->to_dict();
  renamed["name"] = "Renamed by a collaborator";
  const Json messages = Json::array({
      {{"type", "op"}, {"op", {{"type", "go"}}}},
      {{"type", "op"}, {"op", {{"type", "set_playhead"}, {"index", 2}}}},
      {{"type", "op"}, {"op", {{"type", "update_cue"}, {"cue_id", "b"}, {"data", renamed}}}},
      {{"type", "op"}, {"op", {{"type", "format_disk"}}}},
      {{"type", "op"}, {"op", {{"type", 5}}}},
      {{"type", "op"}, {"op", "go"}},  // not an object: ignored without notice
      {{"type", "op"}},
      {{"type", "routing_op"}, {"op", {{"type", "update_surface"}, {"surface_id", "s1"}}}},
      {{"type", "routing_op"}, {"op", {{"type", "drop_tables"}}}},
      {{"type", "surface_cmd"}, {"cmd", {{"type", "start_mire"}, {"surface_id", "s1"}}}},
      {{"type", "console_cmd"}, {"cmd", {{"kind", "fader"}, {"channel", 1}, {"value", 0.5}}}},
      {{"type", "seek_cmd"}, {"cmd", {{"kind", "audio"}, {"cue_id", "a"}, {"t", 3.0}}}},
      {{"type", "console_cmd"}, {"cmd", "fader"}},
      {{"type", "seek_cmd"}, {"cmd", Json::array()}},
      {{"type", "console_state"}, {"open", "yes"}},
      {{"type", "asset_request"}, {"kind", {"waveform"}}, {"path", 7}},  // read as the empty pair
      {{"type", "asset_request"}, {"kind", "waveform"}, {"path", "/show/a.wav"}},
      {{"type", "asset_request"}, {"kind", "waveform"}, {"path", "/show/a.wav"}},  // repeated: silent
      {{"type", "runtime"}, {"state", {{"cues", "all"}}}},  // a host's kind: ignored
      {{"type", 42}},
  });
  struct LevelRow {
    std::string level;
    std::vector<std::string> accepted;  // kinds of the host's signals, in order
    std::vector<std::string> denied;
    int revisions;  // records the bus applied
  };
  const std::vector<LevelRow> rows = {
      {"view",
       {"asset", "asset"},
       {"go", "set_playhead", "update_cue", "format_disk", "", "routing:update_surface", "routing:drop_tables",
        "mire:start_mire", "console:fader", "seek:audio"},
       0},
      {"control",
       {"op", "op", "surface", "console", "seek", "asset", "asset"},
       {"update_cue", "format_disk", "", "routing:update_surface", "routing:drop_tables"},
       2},
      {"edit",
       {"op", "op", "op", "routing", "surface", "console", "seek", "asset", "asset"},
       {"format_disk", "", "routing:drop_tables"},
       3},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.level);
    host.grant = row.level;
    host.received.clear();
    host.denied.clear();
    const std::int64_t revision = bus.revision();
    Json steps = Json::array();
    for (const Json& m : messages) steps.push_back(Json{{"send", m}});
    steps.push_back(Json{{"raw", "{\"type\": \"op\", \"op\": {\"type\": \"go\", \"t\": 1e400}}"}});
    steps.push_back(Json{{"raw", "not json at all"}});
    steps.push_back(Json{{"raw", "[\"op\"]"}});
    // Handled in arrival order: once the answer to this comes, everything before it was judged.
    steps.push_back(Json{{"send", {{"type", "resync"}}}});
    steps.push_back(Json{{"recv", 1}});
    Peer peer(admitted_script(host, "p-" + row.level, steps));
    ASSERT_TRUE(peer.wait());
    const std::vector<std::string> outlined = outline(peer.events());
    EXPECT_EQ(std::count(outlined.begin(), outlined.end(), "recv:snapshot"), 2) << peer.errors();

    std::vector<std::string> kinds;
    for (const std::string& r : host.received) kinds.push_back(r.substr(0, r.find(':')));
    EXPECT_EQ(kinds, row.accepted);
    EXPECT_EQ(host.received.back(), "asset:{\"kind\":\"waveform\",\"path\":\"/show/a.wav\"}");
    std::vector<std::string> details;
    for (const std::string& d : host.denied) {
      EXPECT_EQ(d.substr(0, d.find('|')), "p-" + row.level);
      details.push_back(d.substr(d.find('|') + 1));
    }
    EXPECT_EQ(details, row.denied);
    EXPECT_EQ(bus.revision() - revision, row.revisions) << "the bus changed on a refused record";
    EXPECT_EQ(bus.cuelist()->get_by_id("b")->name == "Renamed by a collaborator", row.level == "edit");
  }
}

// Hostile volumes from one collaborator stay its own problem: a handshake flood asks the
// operator once, a resync burst costs one snapshot per second, an oversized frame and a
// peer that stops reading each close only that connection.
TEST(CoworkServer, FloodsAndOversizedFramesAreBoundedPerConnection) {
  LogCapture log;
  TestGate gates;
  CoworkServerTimings timings;
  timings.send_queue_max_bytes = qint64{4} << 20;
  HostUnderTest host(gates.gate, timings);
  host.start();

  {
    SCOPED_TRACE("200 handshakes a second from one address, the operator deciding");
    host.answer_authorisation = false;
    Peer flood(Json{{"url", host.url()},
                    {"code", CODE},
                    {"flood", {{"count", 200}, {"rate", 200}, {"hold", 3.0}, {"hello", hello("flood", "m-flood")}}}});
    ASSERT_TRUE(flood.wait(30));
    const std::vector<Json> events = flood.events();
    ASSERT_EQ(events.size(), 1u) << flood.errors();
    const Json& outcomes = events[0]["outcomes"];
    EXPECT_EQ(host.asked, std::vector<std::string>{"m-flood"}) << outcomes.dump();
    EXPECT_LE(outcomes.value("waiting", 0), 4) << "more than 4 connections of one address were kept waiting";
    EXPECT_EQ(host.connected.size(), 0u);
    ASSERT_TRUE(pump_until([&] { return gates.gate->waiting() == 0; })) << "flooders stayed counted";
    // The operator's late answer admits nobody: every one of them has gone.
    ASSERT_EQ(host.pending.size(), 1u);
    host.pending[0]->complete(Json("edit"));
    pump_for(0.2);
    EXPECT_EQ(host.connected.size(), 0u);
    host.answer_authorisation = true;
  }
  {
    SCOPED_TRACE("1,000 resync requests in a burst");
    const std::size_t before = host.snapshot_times.size();
    Peer peer(admitted_script(host, "resync", Json::array({Json{{"send", {{"type", "resync"}}}, {"times", 1000}},
                                                           Json{{"recv", 10}, {"timeout", 2.6}}})));
    ASSERT_TRUE(peer.wait(30));
    const auto times = std::vector(host.snapshot_times.begin() + static_cast<std::ptrdiff_t>(before),
                                   host.snapshot_times.end());
    ASSERT_GE(times.size(), 2u) << "the coalesced resync was never served";
    EXPECT_LE(times.size(), 5u);
    for (std::size_t i = 1; i < times.size(); ++i) {
      EXPECT_GE(std::chrono::duration<double>(times[i] - times[i - 1]).count(), 0.95) << "two snapshots within a second";
    }
  }
  {
    SCOPED_TRACE("a 2 MiB message");
    Peer peer(admitted_script(host, "big", Json::array({Json{{"big", 2 << 20}}, Json{{"recv", 1}}})));
    ASSERT_TRUE(peer.wait());
    const std::vector<std::string> outlined = outline(peer.events());
    EXPECT_EQ(outlined.back(), "closed:1009") << peer.errors();
  }
  {
    SCOPED_TRACE("a collaborator that stops reading");
    Json stalled = admitted_script(host, "stalled", Json::array({Json{{"recv", 1000}, {"timeout", 3}}}));
    stalled["rcvbuf"] = 65536;
    Peer slow(stalled);
    ASSERT_TRUE(pump_until([&] { return std::count(host.connected.begin(), host.connected.end(), "stalled") == 1; }));
    pump_for(0.3);  // its snapshot out
    slow.freeze();
    const Json state{{"cues", std::string(64 * 1024, 'r')}};
    for (int i = 0; i < 250; ++i) {
      host.server->publish_runtime(state);
      if (i % 5 == 4) pump_for(0.02);
    }
    ASSERT_TRUE(pump_until([&] { return std::count(host.disconnected.begin(), host.disconnected.end(), "stalled") == 1; }, 15))
        << "the stalled collaborator was never closed";
    slow.thaw();
    ASSERT_TRUE(slow.wait(20));
    EXPECT_NE(outline(slow.events()).back(), "timeout") << "the stalled collaborator's link was not cut";
    // The host goes on serving the others.
    Peer next(admitted_script(host, "next", Json::array()));
    ASSERT_TRUE(next.wait());
    EXPECT_EQ(outline(next.events()), (std::vector<std::string>{"open", "recv:paired", "recv:snapshot"}));
  }
  host.server->stop();
  EXPECT_EQ(log.text().find(CODE), std::string::npos);
}

// Stopping while the operator still decides and another collaborator is mid-handshake:
// stop() returns with the thread ended, the pending answer is cancelled, and both
// collaborators are told the host went away.
TEST(CoworkServer, StopWithAPendingAuthorisationEndsTheThread) {
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.answer_authorisation = false;
  host.start();
  Peer deciding(Json{{"url", host.url()},
                     {"code", CODE},
                     {"steps", Json::array({Json{{"hello", hello("deciding", "m-d")}, {"pair", Json::object()}},
                                            Json{{"recv", 1}, {"timeout", 10}}})}});
  Peer silent(Json{{"url", host.url()}, {"steps", Json::array({Json{{"recv", 1}, {"timeout", 10}}})}});
  ASSERT_TRUE(pump_until([&] { return host.pending.size() == 1 && gates.gate->waiting() == 2; }));

  ASSERT_EQ(threads_named("tvx-cowork-host"), 1);
  host.server->stop();
  EXPECT_EQ(threads_named("tvx-cowork-host"), 0) << "stop() returned before the network thread ended";
  EXPECT_FALSE(host.server->thread_running());
  EXPECT_FALSE(host.server->running());
  EXPECT_EQ(host.pending[0]->state(), CoworkResultSlot::State::Cancelled);
  EXPECT_FALSE(host.pending[0]->complete(Json("edit"))) << "a slot was completed after stop()";

  ASSERT_TRUE(deciding.wait());
  ASSERT_TRUE(silent.wait());
  EXPECT_EQ(outline(deciding.events()), (std::vector<std::string>{"open", "closed:1001"})) << deciding.errors();
  EXPECT_EQ(outline(silent.events()), (std::vector<std::string>{"open", "closed:1001"}));
  ASSERT_TRUE(pump_until([&] { return host.stopped == 1; }));
  EXPECT_TRUE(host.connected.empty());

  // A new run on the same object serves again.
  host.port = 0;
  host.answer_authorisation = true;
  host.start();
  Peer again(admitted_script(host, "again", Json::array()));
  ASSERT_TRUE(again.wait());
  EXPECT_EQ(host.connected, std::vector<std::string>{"again"});
}

}  // namespace
}  // namespace tvx::testing
