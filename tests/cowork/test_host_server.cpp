// The host's session server end to end: the real server on a free loopback port, a
// collaborator written apart from our code (Python's websockets over TLS) as a child
// process, and the host's real operation bus.
#include <QCryptographicHash>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "core/project.h"
#include "cowork/pairing.h"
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

// A collaborator that shows `token` in its hello.
Json token_script(const HostUnderTest& host, const std::string& name, const std::string& machine,
                  const std::string& token, Json steps) {
  Json h = hello(name, machine);
  h["token"] = token;
  Json all = Json::array({Json{{"hello", h}}});
  for (auto& step : steps) all.push_back(std::move(step));
  return Json{{"url", host.url()}, {"steps", std::move(all)}};
}

// The token a collaborator was given in its "paired" message.
std::string token_of(Peer& peer) {
  const std::vector<Json> events = peer.events();
  const Json* paired = first_message(events, "paired");
  return paired ? paired->value("token", "") : std::string{};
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
  std::string asked_as = {};  // the machine the operator is asked about, when it matters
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
  std::string token;  // the last one issued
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
      // Versions are told only to a collaborator that proved the code.
      {"an unproven hello of another version",
       [&](auto&) { return steps({Json{{"hello", hello("a2", "m-a2", "0.9")}}, recv(2)}); },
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
      {"a valid token under another machine's name",
       [&](const std::string& token) {
         Json h = hello("c4", "m-someone-else");
         h["token"] = token;
         return steps({Json{{"hello", h}}, recv(1)});
       },
       {"open", "recv:snapshot"}, true, nullptr, "m-c"},
      {"a revoked token",
       [&](const std::string& token) {
         Json h = hello("c3", "m-c");
         h["token"] = token;
         return steps({Json{{"hello", h}}, recv(2)});
       },
       {"open", "recv:denied:pairing", "closed:1000"}, false,
       [&token](PairingHandshakeGate& g) { g.revoke_token(cowork_grant_key(token)); }},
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

  std::string seen_fingerprint;  // the host's, as a direct collaborator sees it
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
    if (!row.asked_as.empty() && !host.asked.empty()) {
      EXPECT_EQ(host.asked.back(), row.asked_as);
    }
    if (const Json* denied = first_message(events, "denied"); denied && denied->value("reason", "") == "pairing") {
      EXPECT_EQ(denied->size(), 2u) << "a refusal for pairing told more: " << denied->dump();
    }
    for (const Json& e : events) {
      if (e.value("event", "") == "proof") secrets.push_back(e["proof"]);
      if (e.value("event", "") == "open") seen_fingerprint = e.value("fingerprint", "");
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

  {
    SCOPED_TRACE("a relay that terminates TLS with its own certificate and forwards");
    const std::size_t asked_before = host.asked.size();
    Peer relayed(Json{{"url", host.url()},
                      {"code", CODE},
                      {"relay", {{"cert", test::test_certs().rogue_cert}, {"key", test::test_certs().rogue_key}}},
                      {"steps", Json::array({Json{{"hello", hello("r", "m-r")}, {"pair", Json::object()}}, recv(2)})}});
    ASSERT_TRUE(relayed.wait());
    const std::vector<Json> events = relayed.events();
    EXPECT_EQ(outline(events), (std::vector<std::string>{"open", "recv:denied:pairing", "closed:1000"}))
        << relayed.errors();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events[0].value("fingerprint", ""), seen_fingerprint) << "the collaborator did not go through the relay";
    EXPECT_EQ(host.asked.size(), asked_before);
    for (const Json& e : events) {
      if (e.value("event", "") == "proof") secrets.push_back(e["proof"]);
    }
  }

  EXPECT_TRUE(contains(host.denied, "f|version:0.9"));
  EXPECT_FALSE(contains(host.denied, "a2|version:0.9")) << "an unproven hello reached the version rule";
  // Bound to loopback, the host names loopback, not the machine's LAN address.
  EXPECT_EQ(host.address, "127.0.0.1");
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
  LogCapture log;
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
    int routing_refusals;  // answered to the peer, each with its reason
  };
  const std::string level_refusal = "recv:routing_refused:niveau d'accès insuffisant";
  const std::string unknown_refusal = "recv:routing_refused:type d'opération inconnu";
  const std::vector<LevelRow> rows = {
      {"view",
       {"asset", "asset"},
       {"go", "set_playhead", "update_cue", "format_disk", "", "routing:update_surface", "routing:drop_tables",
        "mire:start_mire", "console:fader", "seek:audio"},
       0,
       2},
      {"control",
       {"op", "op", "surface", "console", "seek", "asset", "asset"},
       {"update_cue", "format_disk", "", "routing:update_surface", "routing:drop_tables"},
       2,
       2},
      {"edit",
       {"op", "op", "op", "routing", "surface", "console", "seek", "asset", "asset"},
       {"format_disk", "", "routing:drop_tables"},
       3,
       1},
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
    steps.push_back(Json{{"recv", 1 + row.routing_refusals}});
    Peer peer(admitted_script(host, "p-" + row.level, steps));
    ASSERT_TRUE(peer.wait());
    const std::vector<std::string> outlined = outline(peer.events());
    EXPECT_EQ(std::count(outlined.begin(), outlined.end(), "recv:snapshot"), 2) << peer.errors();
    // A routing record refused for the level is answered to its sender, which shows
    // the host's values again; one of a type unknown here too.
    std::vector<std::string> answered;
    for (const std::string& line : outlined) {
      if (line.starts_with("recv:routing_refused")) answered.push_back(line);
    }
    std::vector<std::string> expected(static_cast<std::size_t>(row.routing_refusals),
                                      row.level == "edit" ? unknown_refusal : level_refusal);
    EXPECT_EQ(answered, expected);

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

  const auto no_one_left = [&host] {
    return host.server->counters().admitted == 0 && host.server->counters().consoles_open == 0;
  };
  {
    SCOPED_TRACE("a level changed live for one of two pairings of one name");
    ASSERT_TRUE(pump_until(no_one_left));
    host.grant = "control";
    host.received.clear();
    host.denied.clear();
    const std::int64_t revision = bus.revision();
    // Each twin edits once at "control" (refused), waits for the next message (its new
    // level, or the other's edit), and edits again.
    const auto twin = [&](const std::string& name) {
      Json data = bus.cuelist()->get_by_id("c")->to_dict();
      data["name"] = "Renamed by " + name;
      const Json edit{{"type", "op"}, {"op", {{"type", "update_cue"}, {"cue_id", "c"}, {"data", data}}}};
      return Json{{"url", host.url()},
                  {"code", CODE},
                  {"steps", Json::array({Json{{"hello", hello(name, "m-twin")}, {"pair", Json::object()}},
                                         Json{{"recv", 2}}, Json{{"send", edit}}, Json{{"recv", 1}, {"timeout", 10}},
                                         Json{{"send", edit}}, Json{{"send", {{"type", "resync"}}}},
                                         Json{{"recv", 1}, {"timeout", 10}}})}};
    };
    Peer first(twin("twin-1"));
    Peer second(twin("twin-2"));
    ASSERT_TRUE(pump_until([&] { return host.denied.size() == 2; })) << "the edits at control were not judged";
    std::sort(host.denied.begin(), host.denied.end());
    EXPECT_EQ(host.denied, (std::vector<std::string>{"twin-1|update_cue", "twin-2|update_cue"}));
    // Two pairings that declared one name: a change reaches its own pairing only. The
    // other twin hears the first one's edit, edits again at "control", and is refused.
    std::map<std::string, std::string> keys;
    for (const Joined& j : host.joined) keys[j.name] = j.grant_key;
    ASSERT_NE(keys["twin-1"], keys["twin-2"]);
    host.server->set_client_level(QString::fromStdString(keys["twin-1"]), "edit");
    ASSERT_TRUE(first.wait());
    ASSERT_TRUE(second.wait());
    const std::vector<Json> first_events = first.events();
    const Json* raised = first_message(first_events, "level");
    ASSERT_NE(raised, nullptr) << first.errors();
    EXPECT_EQ(raised->value("level", ""), "edit");
    const std::vector<Json> second_events = second.events();
    EXPECT_EQ(first_message(second_events, "level"), nullptr) << "the other pairing of the name was changed too";
    const Json* last_snapshot = nullptr;
    for (const Json& e : second_events) {
      if (e.value("event", "") == "recv" && e["msg"].value("type", "") == "snapshot") last_snapshot = &e["msg"];
    }
    ASSERT_NE(last_snapshot, nullptr) << second.errors();
    EXPECT_EQ(last_snapshot->value("level", ""), "control");
    EXPECT_EQ(host.level_changes, std::vector<std::string>{keys["twin-1"] + "|edit"});
    // Its second refusal is the same as its first: counted in the log, not shown again.
    ASSERT_TRUE(pump_until([&] { return log.text().find("« twin-2 » : 1 autre(s) refus") != std::string::npos; }));
    EXPECT_EQ(host.denied.size(), 2u);
    EXPECT_EQ(bus.revision() - revision, 1);
  }
  {
    SCOPED_TRACE("console messages only to the connections that show their console");
    ASSERT_TRUE(pump_until(no_one_left));
    host.grant = "view";
    const std::size_t snapshots = host.snapshot_times.size();
    const auto console_state = [](bool open) { return Json{{"send", {{"type", "console_state"}, {"open", open}}}}; };
    const auto recv = [](int n) { return Json{{"recv", n}, {"timeout", 10}}; };
    // a shows its console from the start and closes it after the first runtime; b
    // opens its own after the second.
    Peer a(admitted_script(host, "console-a", Json::array({console_state(true), recv(2), console_state(false), recv(2)})));
    Peer b(admitted_script(host, "console-b", Json::array({recv(2), console_state(true), recv(2)})));
    const auto consoles = [&host](int n) {
      return pump_until([&host, n] { return host.server->counters().consoles_open == n; });
    };
    // Both hold the show before anything is published. One question to the window may
    // serve both (when they are admitted close together), so their own snapshots are
    // what is waited on, not the window's count of questions.
    const auto holds_show = [](Peer& peer) { return peer.output().find("\"type\": \"snapshot\"") != std::string::npos; };
    ASSERT_TRUE(pump_until([&] { return holds_show(a) && holds_show(b); }, 30.0)) << a.errors() << b.errors();
    EXPECT_GE(host.snapshot_times.size(), snapshots + 1);
    ASSERT_TRUE(consoles(1));
    host.server->publish_console(Json{{"n", 1}});
    host.server->publish_runtime(Json{{"n", 1}});
    ASSERT_TRUE(consoles(0)) << "a never closed its console";
    host.server->publish_runtime(Json{{"n", 2}});
    ASSERT_TRUE(consoles(1)) << "b never opened its console";
    host.server->publish_console(Json{{"n", 2}});
    host.server->publish_runtime(Json{{"n", 3}});
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(b.wait());
    const auto mirrors = [](Peer& peer) {
      std::vector<std::string> out;
      for (const Json& e : peer.events()) {
        const std::string type = e.value("event", "") == "recv" ? e["msg"].value("type", "") : "";
        if (type == "console" || type == "runtime") out.push_back(type + std::to_string(e["msg"]["state"].value("n", 0)));
      }
      return out;
    };
    EXPECT_EQ(mirrors(a), (std::vector<std::string>{"console1", "runtime1", "runtime2", "runtime3"}));
    EXPECT_EQ(mirrors(b), (std::vector<std::string>{"runtime1", "runtime2", "console2", "runtime3"}));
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
    // One installation's attempts share a question (a claimed name alone shares none).
    Json flooding = hello("flood", "m-flood");
    flooding["installation"] = std::string(32, 'a');
    Peer flood(Json{{"url", host.url()},
                    {"code", CODE},
                    {"flood", {{"count", 200}, {"rate", 200}, {"hold", 3.0}, {"hello", flooding}}}});
    ASSERT_TRUE(flood.wait(30));
    const std::vector<Json> events = flood.events();
    ASSERT_EQ(events.size(), 1u) << flood.errors();
    const Json& outcomes = events[0]["outcomes"];
    EXPECT_EQ(host.asked, std::vector<std::string>{"m-flood"}) << outcomes.dump();
    // At one moment: under load the flood outlasts the first ones' patience, and each
    // that gives up frees its place for a later one.
    EXPECT_LE(events[0].value("most_waiting", 99), 4) << "more than 4 connections of one address were kept waiting";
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
    ASSERT_TRUE(slow.received("snapshot")) << slow.errors();
    slow.freeze();
    const Json state{{"cues", std::string(64 * 1024, 'r')}};
    for (int i = 0; i < 250; ++i) {
      host.server->publish_runtime(state);
      if (i % 5 == 4) pump_for(0.02);
    }
    ASSERT_TRUE(pump_until([&] { return std::count(host.disconnected.begin(), host.disconnected.end(), "stalled") == 1; }, 15))
        << "the stalled collaborator was never closed";
    slow.thaw();
    ASSERT_TRUE(slow.wait(20)) << slow.errors() << Json(slow.events()).dump();
    EXPECT_NE(outline(slow.events()).back(), "timeout")
        << "the stalled collaborator's link was not cut: " << Json(slow.events()).dump() << slow.errors();
    // The host goes on serving the others.
    Peer next(admitted_script(host, "next", Json::array()));
    ASSERT_TRUE(next.wait());
    EXPECT_EQ(outline(next.events()), (std::vector<std::string>{"open", "recv:paired", "recv:snapshot"}));
  }
  host.server->stop();
  // What the network thread logs as it ends is read too.
  ASSERT_TRUE(pump_until([&] { return host.stopped >= 1; })) << "the host never ended";
  EXPECT_EQ(log.text().find(CODE), std::string::npos);

  // A collaborator that stops reading the socket, beside one that reads every op: each
  // bound cuts the first alone. The close frame (1008) waits behind what it does not
  // read and goes with the cut, so the host's log tells which bound ended it.
  struct StallRow {
    const char* what;
    std::function<void(CoworkServerTimings&)> bound;
    const char* logged;
  };
  const std::vector<StallRow> stalls = {
      {"over the send queue's limit", [](CoworkServerTimings& t) { t.send_queue_max_bytes = qint64{1} << 20; },
       "« stalled » ne lit plus : file d'envoi pleine"},
      {"a send queue that does not drain in time", [](CoworkServerTimings& t) { t.send_drain_timeout_ms = 1500; },
       "« stalled » ne répond plus, connexion fermée (1008)"},
  };
  // 8 MiB in all: beyond the queue's limit and what the system's buffers on the way
  // take in (some 4 MiB on loopback).
  constexpr int OPS = 512;
  for (const StallRow& row : stalls) {
    SCOPED_TRACE(row.what);
    LogCapture stall_log;
    TestGate stall_gates;
    CoworkServerTimings bounded;
    row.bound(bounded);
    HostUnderTest stall_host(stall_gates.gate, bounded);
    stall_host.start();
    QTemporaryDir folder;
    const std::string resume = folder.filePath(QStringLiteral("resume")).toStdString();
    Json stalled = admitted_script(stall_host, "stalled",
                                   Json::array({Json{{"stall", resume}, {"max", 60}}, Json{{"recv", OPS}, {"timeout", 5}}}));
    stalled["rcvbuf"] = 4096;
    stalled["max_queue"] = 1;
    stalled["read_limit"] = 4096;
    Peer slow(stalled);
    Peer reader(admitted_script(stall_host, "reader", Json::array({Json{{"recv", OPS}, {"timeout", 20}}})));
    // Both admitted and the show asked for: one question serves two peers admitted together.
    ASSERT_TRUE(pump_until([&] { return stall_host.connected.size() == 2 && !stall_host.snapshot_times.empty(); }));

    const Json data{{"notes", std::string(16 * 1024, 'n')}};
    for (int revision = 1; revision <= OPS; ++revision) {
      stall_host.server->publish_op(Json{{"type", "update_cue"}, {"cue_id", "a"}, {"data", data}}, revision);
      if (revision % 2 == 0) pump_for(0.01);  // paced as a busy show, not one burst
    }
    ASSERT_TRUE(pump_until([&] { return contains(stall_host.disconnected, "stalled"); }, 20))
        << "the stalled collaborator was never closed";
    std::ofstream(resume) << "go\n";
    ASSERT_TRUE(reader.wait(30));
    ASSERT_TRUE(slow.wait(30));

    const auto revisions = [](const std::vector<Json>& events) {
      std::vector<int> out;
      for (const Json& e : events) {
        if (e.value("event", "") == "recv" && e["msg"].value("type", "") == "op") out.push_back(e["msg"]["revision"]);
      }
      return out;
    };
    std::vector<int> every(OPS);
    std::iota(every.begin(), every.end(), 1);
    EXPECT_EQ(revisions(reader.events()), every) << "the reading collaborator missed ops: " << reader.errors();
    const std::vector<Json> cut = slow.events();
    EXPECT_LT(revisions(cut).size(), static_cast<std::size_t>(OPS)) << "the stalled collaborator was not cut";
    EXPECT_EQ(outline(cut).back(), "closed:1006") << slow.errors();
    const std::string written = stall_log.text();
    EXPECT_NE(written.find(row.logged), std::string::npos) << written;
    EXPECT_EQ(written.find("« reader » ne"), std::string::npos) << "the reading collaborator was closed too";
  }

  {
    SCOPED_TRACE("five wrong proofs from one address, then the right code");
    std::atomic<double> skew{0.0};
    TestGate throttled({}, [&skew] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + skew.load();
    });
    HostUnderTest guarded(throttled.gate);
    guarded.start();
    const auto attempt = [&guarded](const std::string& name, const char* code) {
      Peer peer(Json{{"url", guarded.url()},
                     {"code", code},
                     {"steps", Json::array({Json{{"hello", hello(name, "m-" + name)}, {"pair", Json::object()}},
                                            Json{{"recv", 2}}})}});
      EXPECT_TRUE(peer.wait());
      return outline(peer.events());
    };
    const std::vector<std::string> refused{"open", "recv:denied:pairing", "closed:1000"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(attempt("guess", "K7QM2XHT9WCF"), refused);
    // Refused for its own reason: nothing is said of this peer's code.
    EXPECT_EQ(attempt("rightful", CODE), (std::vector<std::string>{"open", "recv:denied:throttled", "closed:1000"}))
        << "the address was not refused for the minute";
    EXPECT_TRUE(guarded.asked.empty()) << "the operator was asked about a throttled address";
    skew = 61.0;
    EXPECT_EQ(attempt("rightful", CODE), (std::vector<std::string>{"open", "recv:paired", "recv:snapshot"}));
    EXPECT_EQ(guarded.asked, std::vector<std::string>{"m-rightful"});
  }
}

// The host names each grant by the token it went with, never by the machine a hello
// claims; revoking a machine ends its connections at once and its token with them.
TEST(CoworkServer, GrantKeysFollowTheTokenAndRevocationNeedsTheCodeAgain) {
  LogCapture log;
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.start();
  host.server->revoke_pairing(QStringLiteral("tok:nobody"));  // an unknown pairing changes nothing

  Peer first(admitted_script(host, "a", Json::array()));
  ASSERT_TRUE(first.wait());
  const std::string token = token_of(first);
  ASSERT_FALSE(token.empty()) << first.errors();
  const std::string key = cowork_grant_key(token);
  // The hash as anyone would compute it, so that the key can be matched outside this code.
  EXPECT_EQ(key, "tok:" + QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256)
                              .toHex()
                              .toStdString());
  EXPECT_EQ(host.asked_keys, std::vector<std::string>{""}) << "a code proof came with a key";
  ASSERT_EQ(host.joined.size(), 1u);
  EXPECT_EQ(host.joined[0].machine, "m-a");
  EXPECT_EQ(host.joined[0].grant_key, key);
  EXPECT_TRUE(host.joined[0].paired_now);

  // Back with its token, under another machine's name: the token's machine, the same key.
  const Json hold = Json::array({Json{{"recv", 1}}, Json{{"recv", 1}, {"timeout", 15}}});
  Peer held(token_script(host, "a", "m-claimed", token, hold));
  ASSERT_TRUE(pump_until([&] { return host.joined.size() == 2; }));
  EXPECT_EQ(host.asked.back(), "m-a");
  EXPECT_EQ(host.asked_keys.back(), key);
  EXPECT_EQ(host.joined[1].machine, "m-a");
  EXPECT_EQ(host.joined[1].grant_key, key);
  EXPECT_FALSE(host.joined[1].paired_now);
  EXPECT_NE(host.joined[1].connection, host.joined[0].connection);

  // A third connection of the machine waits for the operator when the revocation comes.
  host.answer_authorisation = false;
  Peer waiting(token_script(host, "a-bis", "m-a", token, Json::array({Json{{"recv", 1}, {"timeout", 15}}})));
  ASSERT_TRUE(pump_until([&] { return host.pending.size() == 1; }));
  const std::size_t left_before = host.left.size();
  host.server->revoke_pairing(QString::fromStdString(key));
  ASSERT_TRUE(held.wait(5));
  ASSERT_TRUE(waiting.wait(5));
  EXPECT_EQ(outline(held.events()), (std::vector<std::string>{"open", "recv:snapshot", "closed:1008"}))
      << held.errors();
  EXPECT_EQ(outline(waiting.events()), (std::vector<std::string>{"open", "closed:1008"})) << waiting.errors();
  ASSERT_TRUE(pump_until([&] { return host.left.size() == left_before + 1; }));
  EXPECT_EQ(host.left.back(), host.joined[1].connection) << "the waiting connection was reported as a peer";
  EXPECT_EQ(host.pending[0]->state(), CoworkResultSlot::State::Cancelled) << "the operator was left with the question";
  EXPECT_EQ(host.server->counters().admitted, 0);
  EXPECT_EQ(gates.gate->waiting(), 0u);

  host.answer_authorisation = true;
  const std::size_t asked_before = host.asked.size();
  Peer refused(token_script(host, "a", "m-a", token, Json::array({Json{{"recv", 2}}})));
  ASSERT_TRUE(refused.wait());
  EXPECT_EQ(outline(refused.events()), (std::vector<std::string>{"open", "recv:denied:pairing", "closed:1000"}));
  EXPECT_EQ(host.asked.size(), asked_before) << "the operator was asked about a revoked token";

  Peer repaired(admitted_script(host, "a", Json::array()));
  ASSERT_TRUE(repaired.wait());
  ASSERT_TRUE(pump_until([&] { return host.joined.size() == 3; }));
  EXPECT_TRUE(host.joined[2].paired_now);
  EXPECT_EQ(host.joined[2].grant_key, cowork_grant_key(token_of(repaired)));
  EXPECT_NE(host.joined[2].grant_key, key);

  host.server->stop();
  host.server->revoke_pairing(QString::fromStdString(host.joined[2].grant_key));  // not running: only the token goes
  EXPECT_EQ(log.text().find(token), std::string::npos) << "a token reached the log";
}

// Each connection is its own peer, even of one machine (a token holds one connection:
// the second here pairs again under the same name); a new session code changes which
// proofs pair from now on and nothing of what was admitted.
TEST(CoworkServer, TwoConnectionsOfOneMachineAreTwoPeersAndANewCodeOnlyMovesFuturePairings) {
  LogCapture log;
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.start();
  Peer pairing(admitted_script(host, "b", Json::array()));
  ASSERT_TRUE(pairing.wait());
  const std::string token = token_of(pairing);
  ASSERT_FALSE(token.empty()) << pairing.errors();

  // It stays until a runtime reaches it.
  Peer staying(token_script(host, "b-1", "m-b", token,
                            Json::array({Json{{"recv", 1}}, Json{{"recv", 1}, {"timeout", 15}}})));
  ASSERT_TRUE(pump_until([&] { return host.joined.size() == 2; }));
  Peer leaving(Json{{"url", host.url()},
                    {"code", CODE},
                    {"steps", Json::array({Json{{"hello", hello("b-2", "m-b")}, {"pair", Json::object()}},
                                           Json{{"recv", 2}}})}});
  ASSERT_TRUE(leaving.wait());
  ASSERT_TRUE(pump_until([&] { return host.left.size() == 2; }));
  ASSERT_EQ(host.joined.size(), 3u);
  const quint64 staying_id = host.joined[1].connection;
  const quint64 leaving_id = host.joined[2].connection;
  EXPECT_NE(staying_id, leaving_id);
  EXPECT_EQ(host.joined[1].machine, host.joined[2].machine);
  EXPECT_EQ(host.left, (std::vector<quint64>{host.joined[0].connection, leaving_id}));
  EXPECT_EQ(host.server->counters().admitted, 1);

  const std::string shown = make_session_code();
  host.server->set_session_code(shown);
  const std::string typed = normalise_session_code(shown);
  struct CodeRow {
    const char* what;
    std::string code;
    std::vector<std::string> expected;
  };
  const std::vector<CodeRow> rows = {
      {"the old code", CODE, {"open", "recv:denied:pairing", "closed:1000"}},
      {"the new code", typed, {"open", "recv:paired", "recv:snapshot"}},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(row.what);
    Json script = admitted_script(host, "c", Json::array());
    script["code"] = row.code;
    Peer peer(script);
    ASSERT_TRUE(peer.wait());
    EXPECT_EQ(outline(peer.events()), row.expected) << peer.errors();
  }

  host.server->publish_runtime(Json{{"n", 1}});
  ASSERT_TRUE(staying.wait());
  EXPECT_EQ(outline(staying.events()), (std::vector<std::string>{"open", "recv:snapshot", "recv:runtime"}))
      << "the admitted connection did not outlive the new code: " << staying.errors();
  host.server->stop();
  // What the network thread logs as it ends is read too.
  ASSERT_TRUE(pump_until([&] { return host.stopped >= 1; })) << "the host never ended";
  EXPECT_EQ(log.text().find(typed), std::string::npos) << "the new code reached the log";
}

// Stopping while the operator still decides and another collaborator is mid-handshake:
// stop() returns at once, the thread ends on its own, the pending answer is cancelled,
// and both collaborators are told the host went away.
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
  ASSERT_TRUE(pump_until([&] {
    return host.pending.size() == 1 && gates.gate->waiting() == 1 && host.server->counters().unproven == 1;
  }));
  // The silent one counts from its first byte; it is mid-handshake once its upgrade is through.
  ASSERT_TRUE(pump_until([&] { return !silent.events().empty(); }));

  ASSERT_EQ(threads_named("tvx-cowork-host"), 1);
  host.server->stop();
  EXPECT_FALSE(host.server->thread_running());
  EXPECT_FALSE(host.server->running());
  EXPECT_TRUE(pump_until([] { return threads_named("tvx-cowork-host") == 0; })) << "the network thread never ended";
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
