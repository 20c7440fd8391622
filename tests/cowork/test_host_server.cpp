// The host's session server end to end: the real server on a free loopback port, a
// collaborator written apart from our code (Python's websockets over TLS) as a child
// process, and the host's real operation bus.
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "host_fixture.h"
#include "stand_in_gate.h"
#include "support/cue_shapes.h"
#include "support/log_capture.h"

namespace tvx::testing {
namespace {

constexpr const char* CODE = "K7QM2XHT9WCE";

Json hello(const std::string& name, const std::string& machine, const std::string& version = "1.4.0") {
  return Json{{"v", 1}, {"app_version", version}, {"name", name}, {"machine", machine}};
}

// A collaborator that proves the code and is admitted at the operator's level.
[[maybe_unused]] Json admitted_script(const HostUnderTest& host, const std::string& name, Json steps) {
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
  std::function<void(StandInGate&)> before = nullptr;
};

TEST(CoworkServer, HandshakesAdmitOnlyAProvenCodeOrToken) {
  LogCapture log;
  auto gate = std::make_shared<StandInGate>(CODE, test_fingerprint());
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
       {"open", "recv:denied:pairing", "closed:1000"}, false, [](StandInGate& g) { g.revoke("m-c"); }},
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
  EXPECT_EQ(gate->pending(), 0u) << "a connection stayed counted as waiting";
  const std::string written = log.text();
  for (const std::string& secret : secrets) {
    EXPECT_EQ(written.find(secret), std::string::npos) << "a code, token or proof reached the log";
  }
}

}  // namespace
}  // namespace tvx::testing
