// The client session link end to end: our real host server on a real bus for the
// pairing and the token, and a host written apart from our code (Python's websockets
// over TLS) for the revision rule, impostors, refusals and what our server would never
// send. Every host is on loopback on a free port.

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "core/models/cue.h"
#include "cowork/edit_ledger.h"
#include "cowork/pairing.h"
#include "cowork/pairing_gate.h"
#include "cowork/revision_tracker.h"
#include "cowork/routing_ops.h"
#include "cowork/socket_close_guard.h"
#include "support/free_port.h"
#include "support/log_capture.h"

namespace tvx::testing {
namespace {

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A "snapshot" as our host sends it, of a main list of that shape.
Json snapshot_message(std::int64_t revision, const std::string& shape, const std::string& level = "edit") {
  const Json list = list_of(shape)->to_dict();
  return Json{{"type", "snapshot"},       {"v", 1},
              {"revision", revision},     {"cuelist", list},
              {"cuelists", {{"main", list}}}, {"main_cuelist_id", "main"},
              {"active_cuelist_id", "main"},  {"routing", Json::object()},
              {"level", level}};
}

Json op_message(std::int64_t revision) {
  return Json{{"type", "op"}, {"revision", revision}, {"op", {{"type", "set_playhead"}, {"index", 0}}}};
}

Json send(Json message) { return Json{{"send", std::move(message)}}; }

// The client's last words of a step: the host hears them once it handled everything before.
const Json MARKER = send(Json{{"type", "level"}, {"level", "control"}});
const Json HELLO = Json{{"recv", 1}};
const Json UNTIL_CONSOLE = Json{{"recv_until", "console_state"}};
const Json UNTIL_RESYNC = Json{{"recv_until", "resync"}};

// A client that joined this scripted host before: it holds the host's token.
struct KnownClient {
  explicit KnownClient(int port, CoworkClientTimings timings = quick_timings()) {
    machine.settings->cowork_tokens.set(fingerprint_hex_of(test::test_certs().server_cert), KNOWN_TOKEN);
    client = std::make_unique<ClientUnderTest>(port, &machine.known, std::string{}, timings);
  }
  // Waits for the marker, then lets the host hear that everything before it was handled.
  bool settle(ScriptedHost& host, double cap_s = 20) {
    if (!client->wait_for("level:control", 1, cap_s)) return false;
    client->client->send_console_window_state(true);
    return pump_until([&] {
      const auto got = host.received(0);
      return std::any_of(got.begin(), got.end(), [](const Json& m) { return m.value("type", "") == "console_state"; });
    }, cap_s);
  }
  ClientMachine machine;
  std::unique_ptr<ClientUnderTest> client;
};

int count_type(const std::vector<Json>& messages, const std::string& type) {
  return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                        [&](const Json& m) { return m.value("type", "") == type; }));
}

TEST(RevisionTracker, ReplaysInOrderAndAsksOnceAfterAGap) {
  using V = RevisionTracker::Verdict;
  RevisionTracker t;
  EXPECT_EQ(t.on_op(1), V::Ignore) << "before any snapshot";
  t.on_snapshot(10);
  EXPECT_EQ(t.on_op(11), V::Replay);
  EXPECT_EQ(t.on_op(11), V::Resync) << "a repeated operation";
  EXPECT_EQ(t.on_op(12), V::Ignore) << "a resync is under way";
  EXPECT_TRUE(t.resync_sent());
  t.on_snapshot(20);
  EXPECT_EQ(t.on_op(19), V::Resync) << "an older operation";
  t.on_snapshot(0);
  EXPECT_EQ(t.on_op(1), V::Replay);
  t.on_unreadable_snapshot();
  EXPECT_TRUE(t.waiting_for_snapshot());
  EXPECT_EQ(t.on_op(2), V::Ignore);
  t.reset();
  EXPECT_FALSE(t.resync_sent());
  EXPECT_EQ(t.on_op(2), V::Ignore) << "a new connection waits for its snapshot";
}

// Our real host and client, each on its own thread with real buses: the code once, the
// token kept protected, the host restarted with the same identity admitting the token
// alone, and an edit on either side reaching the other through the host's bus.
TEST(CoworkClient, PairsWithTheCodeThenRejoinsWithItsToken) {
  LogCapture log;
  Settings& global = Settings::get();
  const bool was_debug = global.debug_mode;
  global.debug_mode = true;  // the diagnostic mode logs every failure it meets: still no secret
  global.publish();

  const std::string& cert = test::test_certs().server_cert;
  const std::string fp = fingerprint_hex_of(cert);
  const std::string shown = fingerprint_short_of(cert);
  QTemporaryDir host_data;
  const auto gate = [&] {
    return std::make_shared<PairingHandshakeGate>(SHOWN_CODE, *certificate_fingerprint(read_text(cert)),
                                                  std::make_shared<HostTokens>(host_data.path().toStdString()),
                                                  &steady_seconds);
  };
  HostShow show("a b c");
  ClientMachine machine;
  std::string token;
  {
    SCOPED_TRACE("first join, with the code");
    RealHost host(show, gate());
    host.start();
    ClientUnderTest client(host.port, &machine.known, CODE);
    client.client->start();
    ASSERT_TRUE(client.wait_for("snapshot:0")) << ::testing::PrintToString(client.events);
    const std::vector<std::string> expected{"host:" + shown + ":new", "connected", "paired:" + shown, "level:edit",
                                            "snapshot:0"};
    EXPECT_EQ(client.events, expected);
    EXPECT_EQ(client.shape(), "a b c");
    EXPECT_EQ(client.client->level(), "edit");

    const std::string* kept = machine.settings->cowork_tokens.find(fp);
    ASSERT_TRUE(kept && kept->size() == 64) << "the host's token was not kept for its fingerprint";
    token = *kept;
    const std::string bytes = machine.file_bytes();
    EXPECT_NE(bytes.find(fp), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos) << "the token is in clear in the settings file";
    const auto next_start = machine.reloaded();
    const std::string* reread = next_start->cowork_tokens.find(fp);
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, token) << "the protected token does not read back";
    host.stop_after(*client.client);
  }
  {
    SCOPED_TRACE("the host restarted with the same identity: the token, no code");
    RealHost host(show, gate());
    host.start();
    auto settings = machine.reloaded();
    KnownHosts known(*settings);
    ClientUnderTest client(host.port, &known);
    client.client->start();
    ASSERT_TRUE(client.wait_for("snapshot:0")) << ::testing::PrintToString(client.events);
    EXPECT_EQ(client.events.front(), "host:" + shown + ":known");
    EXPECT_TRUE(client.with_prefix("paired").empty());
    EXPECT_EQ(host.asked, std::vector<std::string>{"m-client"});

    CuePtr on_host = show.bus.cuelist()->get_by_id("b");
    on_host->name = "Renamed on the host";
    ASSERT_TRUE(show.bus.update_cue(*on_host));
    ASSERT_TRUE(client.wait_for("op:1"));
    EXPECT_EQ(client.bus.cuelist()->get_by_id("b")->name, "Renamed on the host");

    CuePtr on_client = client.bus.cuelist()->get_by_id("c");
    on_client->name = "Renamed by the client";
    ASSERT_TRUE(client.bus.update_cue(*on_client));
    ASSERT_TRUE(pump_until([&] { return show.bus.cuelist()->get_by_id("c")->name == "Renamed by the client"; }))
        << "the client's edit never reached the host's bus";
    ASSERT_TRUE(client.wait_for("op:2")) << "the host's bus did not publish the client's edit back";
    EXPECT_EQ(client.bus.revision(), 2);
    host.stop_after(*client.client);
  }
  global.debug_mode = was_debug;
  global.publish();
  const std::string written = log.text();
  for (const std::string& secret : {std::string(CODE), std::string(SHOWN_CODE), token}) {
    EXPECT_EQ(written.find(secret), std::string::npos) << "a code or token reached the log";
  }
}

struct ImpostorRow {
  const char* what;
  std::string code;     // what the operator typed
  Json answer;          // the impostor's steps after the hello
  std::string outcome;  // the reason of host_untrusted
};

// A host with another certificate at the same address: the hello never carries the
// token of the real host, and a host that does not prove the code is left at once,
// with nothing of it applied or kept.
TEST(CoworkClient, ImpostorHostGetsNoTokenAndNoSnapshotIsApplied) {
  const std::string real_fp = fingerprint_hex_of(test::test_certs().server_cert);
  const std::string rogue = fingerprint_short_of(test::test_certs().rogue_cert);
  const Json forged{{"type", "paired"}, {"token", std::string(64, 'd')}, {"host_proof", std::string(64, '0')}};
  const Json no_proof{{"type", "paired"}, {"token", std::string(64, 'd')}};
  const std::vector<ImpostorRow> rows = {
      {"a wrong host proof", CODE, Json::array({HELLO, send(forged), send(snapshot_message(1, "x y"))}), "proof"},
      {"no host proof", CODE, Json::array({HELLO, send(no_proof), send(snapshot_message(1, "x y"))}), "proof"},
      {"a snapshot before any proof", CODE, Json::array({HELLO, send(snapshot_message(1, "x y"))}), "proof"},
      {"no code: an unknown certificate is not accepted", "", Json::array({HELLO}), "unknown"},
  };
  for (const ImpostorRow& row : rows) {
    SCOPED_TRACE(row.what);
    ScriptedHost host(Json{{"connections", Json::array({row.answer})}}, test::test_certs().rogue_cert,
                      test::test_certs().rogue_key);
    const int port = host.listen();
    ASSERT_NE(port, 0) << host.errors();
    ClientMachine machine;
    machine.settings->cowork_tokens.set(real_fp, KNOWN_TOKEN);
    ClientUnderTest client(port, &machine.known, row.code);
    client.client->start();
    ASSERT_TRUE(client.wait_for("untrusted:" + rogue + ":" + row.outcome)) << ::testing::PrintToString(client.events);
    EXPECT_EQ(client.events.front(), "host:" + rogue + ":new") << "the join view must show the other fingerprint";

    const std::vector<Json> got = host.received(0);
    if (row.code.empty()) {
      EXPECT_EQ(host.count("connection"), 0) << "a hello reached a host never met, without a code";
    } else {
      ASSERT_EQ(got.size(), 1u) << host.errors();
      EXPECT_FALSE(got[0].contains("token")) << "the real host's token was shown to another certificate";
      EXPECT_TRUE(got[0].contains("pair"));
      EXPECT_TRUE(host.wait_for("closed")) << "the client stayed on the impostor";
    }
    pump_for(5 * 0.2);  // five retry periods
    EXPECT_LE(host.count("connection"), 1) << "the client tried the impostor again";
    EXPECT_TRUE(client.with_prefix("snapshot").empty());
    EXPECT_TRUE(client.with_prefix("paired").empty());
    EXPECT_EQ(client.shape(), "<none>");
    EXPECT_EQ(machine.known.tokens(), (CoworkTokens{{real_fp, KNOWN_TOKEN}})) << "the impostor's token was kept";
    client.client->stop();
  }
}

struct RevisionRow {
  const char* what;
  Json steps;  // the host's, after the hello and before the marker
  std::vector<std::string> ops;
  int resyncs;
  std::string shape;  // the replica at the end
};

// The revision rule as one table of message sequences from the scripted host, then a
// refusal of each kind: reported once, and no new connection over five retry periods,
// where a plain loss does reconnect.
TEST(CoworkClient, RevisionGapsAskOneResyncAndDenialStopsRetrying) {
  const std::vector<RevisionRow> rows = {
      {"a gap",
       Json::array({send(snapshot_message(4, "a")), send(op_message(5)), send(op_message(6)), send(op_message(8)),
                    send(op_message(9)), UNTIL_RESYNC, send(snapshot_message(12, "a b")), send(op_message(13))}),
       {"op:5", "op:6", "op:13"},
       1,
       "a b"},
      {"operations before the first snapshot",
       Json::array({send(op_message(1)), send(op_message(2)), send(snapshot_message(2, "a")), send(op_message(3))}),
       {"op:3"},
       0,
       "a"},
      {"a repeated operation",
       Json::array({send(snapshot_message(10, "a")), send(op_message(11)), send(op_message(11)), UNTIL_RESYNC,
                    send(snapshot_message(11, "a")), send(op_message(12))}),
       {"op:11", "op:12"},
       1,
       "a"},
      {"a malformed snapshot",
       Json::array({send(snapshot_message(3, "a b")),
                    send(Json{{"type", "snapshot"}, {"revision", 6}, {"cuelists", {{"main", "not a list"}}}}),
                    send(op_message(4)), send(op_message(7)), UNTIL_RESYNC, send(snapshot_message(7, "a b c")),
                    send(op_message(8))}),
       {"op:8"},
       1,
       "a b c"},
  };
  for (const RevisionRow& row : rows) {
    SCOPED_TRACE(row.what);
    Json steps = Json::array({HELLO});
    for (const Json& step : row.steps) steps.push_back(step);
    steps.push_back(MARKER);
    steps.push_back(UNTIL_CONSOLE);
    ScriptedHost host(Json{{"connections", Json::array({steps})}});
    const int port = host.listen();
    ASSERT_NE(port, 0) << host.errors();
    KnownClient known(port);
    known.client->client->start();
    ASSERT_TRUE(known.settle(host)) << ::testing::PrintToString(known.client->events) << host.errors();
    EXPECT_EQ(known.client->with_prefix("op:"), row.ops);
    EXPECT_EQ(count_type(host.received(0), "resync"), row.resyncs);
    EXPECT_EQ(known.client->shape(), row.shape);
    std::vector<std::string> hello_keys;
    const Json hello = host.received(0).at(0);
    for (const auto& item : hello.items()) hello_keys.push_back(item.key());
    EXPECT_EQ(hello_keys,
              (std::vector<std::string>{"type", "v", "app_version", "name", "machine", "installation", "clock", "token"}));
    EXPECT_EQ(hello.value("installation", ""), known.machine.settings->cowork_installation);
    EXPECT_EQ(hello.value("installation", "").size(), 32u);
    known.client->client->stop();
  }

  struct DenialRow {
    const char* what;
    Json denied;
    std::string reported;  // empty: no refusal, the client comes back
  };
  const std::vector<DenialRow> denials = {
      {"authorisation refused", Json{{"type", "denied"}}, "denied:auth:"},
      {"another version", Json{{"type", "denied"}, {"reason", "version_mismatch"}, {"host_version", "9.9"},
                               {"client_version", "1.4.0"}},
       "denied:version_mismatch:9.9"},
      {"no valid proof", Json{{"type", "denied"}, {"reason", "pairing"}}, "denied:pairing:"},
      {"a lost connection, no refusal", nullptr, ""},
  };
  for (const DenialRow& row : denials) {
    SCOPED_TRACE(row.what);
    Json steps = Json::array({HELLO});
    if (!row.denied.is_null()) steps.push_back(send(row.denied));
    steps.push_back(Json{{"close", 1000}});
    ScriptedHost host(Json{{"connections", Json::array({steps})}});
    const int port = host.listen();
    ASSERT_NE(port, 0) << host.errors();
    KnownClient known(port);
    known.client->client->start();
    if (row.reported.empty()) {
      EXPECT_TRUE(host.wait_for("connection", 2)) << "a lost connection was not tried again";
      EXPECT_TRUE(known.client->with_prefix("denied").empty());
    } else {
      ASSERT_TRUE(known.client->wait_for(row.reported)) << ::testing::PrintToString(known.client->events);
      ASSERT_TRUE(host.wait_for("closed"));
      pump_for(5 * 0.2);  // five retry periods
      EXPECT_EQ(host.count("connection"), 1) << "the client tried again after a refusal";
      EXPECT_EQ(known.client->with_prefix("denied"), std::vector<std::string>{row.reported});
      EXPECT_TRUE(known.client->with_prefix("disconnected").empty());
    }
    known.client->client->stop();
  }
}

// What a host could send that our server never would: each message dropped (or the
// connection closed) without an exception, and the replica kept as it was.
TEST(CoworkClient, MalformedHostMessagesLeaveTheReplicaUnchanged) {
  // A show past the reader's cap on cues, each record a real one.
  Json many = Json::array();
  const Json cue = list_of("a")->to_dict()["cues"][0];
  for (std::size_t i = 0; i <= MAX_SHOW_CUES; ++i) {
    Json copy = cue;
    copy["id"] = "c" + std::to_string(i);
    many.push_back(std::move(copy));
  }
  Json too_many = list_of("a")->to_dict();
  too_many["cues"] = std::move(many);

  const Json bad = Json::array({
      Json{{"raw", "not JSON at all"}},
      Json{{"raw", "[1, 2]"}},
      send(Json{{"type", "op"}, {"op", {{"type", "set_playhead"}, {"index", 0}}}}),  // no revision
      send(Json{{"type", "op"}, {"revision", "2"}, {"op", {{"type", "set_playhead"}, {"index", 0}}}}),
      send(Json{{"type", "op"}, {"revision", 2}, {"op", "set_playhead"}}),
      send(Json{{"type", "runtime"}, {"state", Json::array({1})}}),
      send(Json{{"type", "level"}, {"level", "superuser"}}),
      send(Json{{"type", 7}}),
      send(Json{{"type", "routing_refused"}, {"op", "update_surface"}}),  // no reason
      send(Json{{"type", "routing_refused"}, {"op", "update_surface"}, {"reason", Json::array()}}),
      // Read, with its type dropped and its reason cut: the window shows neither whole.
      send(Json{{"type", "routing_refused"}, {"op", "drop_tables"}, {"reason", std::string(300, 'r')}}),
      // The long read first: the resyncs that follow are timed by the link alone.
      send(Json{{"type", "snapshot"}, {"revision", 3}, {"cuelists", {{"main", too_many}}}}),
      send(Json{{"type", "snapshot"}, {"revision", "many"}, {"cuelists", {{"main", list_of("z")->to_dict()}}}}),
      send(Json{{"type", "snapshot"}, {"revision", 3}, {"cuelists", Json::array()}}),
  });
  Json first = Json::array({HELLO, send(snapshot_message(1, "a b c"))});
  for (const Json& step : bad) first.push_back(step);
  // Reading a show of that size takes the client many seconds under a sanitizer on a
  // busy machine: the waits on it are capped only against a hang.
  constexpr double CAP_S = 300;
  first.push_back(Json{{"recv_until", "resync"}, {"timeout", CAP_S}});
  first.push_back(MARKER);
  first.push_back(Json{{"recv_until", "console_state"}, {"timeout", CAP_S}});
  first.push_back(Json{{"big", 300 << 20}});
  const Json second = Json::array({HELLO, send(Json{{"type", "level"}, {"level", "view"}})});

  ScriptedHost host(Json{{"connections", Json::array({first, second})}});
  const int port = host.listen();
  ASSERT_NE(port, 0) << host.errors();
  KnownClient known(port);
  ClientUnderTest& client = *known.client;
  client.client->start();
  ASSERT_TRUE(known.settle(host, CAP_S)) << ::testing::PrintToString(client.events) << host.errors();
  EXPECT_EQ(client.with_prefix("snapshot"), std::vector<std::string>{"snapshot:1"});
  EXPECT_TRUE(client.with_prefix("op").empty());
  EXPECT_TRUE(client.with_prefix("runtime").empty());
  EXPECT_TRUE(client.with_prefix("error").empty());
  EXPECT_EQ(client.with_prefix("routing_refused"),
            std::vector<std::string>{"routing_refused:|" + std::string(MAX_REFUSAL_REASON, 'r')});
  EXPECT_EQ(client.shape(), "a b c");
  const std::vector<double> asked = host.times_of(0, "resync");
  ASSERT_GE(asked.size(), 1u) << "no fresh snapshot was asked for";
  for (std::size_t i = 1; i < asked.size(); ++i) {
    EXPECT_GE(asked[i] - asked[i - 1], 0.9) << "two resyncs within a second";
  }

  ASSERT_TRUE(client.wait_for("level:view", 1, CAP_S)) << "the client never came back after the oversized message";
  EXPECT_EQ(host.close_code(0), 1009) << host.errors();
  EXPECT_EQ(client.count("disconnected:failure"), 1);
  EXPECT_EQ(client.shape(), "a b c");
  client.client->stop();
}

// The host's port closed for 5 s then open again: the client comes back by itself, and
// the fresh snapshot brings what changed meanwhile.
// The guard that keeps a peer streaming past the limit from overflowing the network
// thread's stack reaches into the socket: a socket library without that frame reader
// would leave it off with a single line in the log.
TEST(SocketCloseGuard, FindsTheFrameReaderOfAnOpenedSocket) {
  QWebSocket socket;
  socket.open(QUrl(QStringLiteral("wss://127.0.0.1:9")));
  EXPECT_TRUE(SocketCloseGuard::install(socket));
  socket.abort();
}

TEST(CoworkClient, ComesBackAfterANetworkCutWithAFreshSnapshot) {
  const std::string& cert = test::test_certs().server_cert;
  QTemporaryDir host_data;
  auto gate = std::make_shared<PairingHandshakeGate>(SHOWN_CODE, *certificate_fingerprint(read_text(cert)),
                                                     std::make_shared<HostTokens>(host_data.path().toStdString()),
                                                     &steady_seconds);
  HostShow show("a b");
  ClientMachine machine;
  // A port no outgoing connection takes while the host is away.
  const int port = test::free_port();
  auto host = std::make_unique<RealHost>(show, gate, static_cast<quint16>(port));
  host->start();
  ClientUnderTest client(port, &machine.known, CODE);
  client.client->start();
  ASSERT_TRUE(client.wait_for("snapshot:0"));

  host->server->stop();
  host.reset();
  CuePtr cue = show.bus.cuelist()->get_by_id("a");
  cue->name = "Changed during the cut";
  ASSERT_TRUE(show.bus.update_cue(*cue));
  pump_for(5.0);
  EXPECT_GE(client.count("disconnected:failure"), 2) << "the client did not keep trying";

  host = std::make_unique<RealHost>(show, gate, static_cast<quint16>(port));
  host->start();
  ASSERT_TRUE(client.wait_for("snapshot:1", 1, 20)) << ::testing::PrintToString(client.events);
  EXPECT_EQ(client.bus.cuelist()->get_by_id("a")->name, "Changed during the cut");
  EXPECT_EQ(client.count("paired:" + fingerprint_short_of(cert)), 1) << "the code was proven again";
  host->stop_after(*client.client);
}

// Until the host has proven itself it is read within the limit it applies to us: a
// larger message ends the connection (1009). A host proven by the certificate pinned
// for its token may send its whole show. The client's word is what counts: it refuses
// the message from its header, with most of it still on the way, and a host still
// sending then meets the reset of the client's closed socket, which may come before it
// reads the close (1006).
TEST(CoworkClient, AnUnprovenHostIsReadWithinTheHostsOwnLimit) {
  const struct {
    const char* what;
    bool known;
    int close_code;
  } rows[] = {
      {"pairing by the code, before the host's proof", false, 1009},
      {"a host met before, its certificate pinned", true, 1000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ScriptedHost host(Json{{"connections", Json::array({Json::array({HELLO, Json{{"big", (1 << 20) + 1024}},
                                                                     Json{{"sleep", 0.5}}, Json{{"close", 1000}}})})}});
    const int port = host.listen();
    ASSERT_NE(port, 0) << host.errors();
    ClientMachine machine;
    if (row.known) machine.settings->cowork_tokens.set(fingerprint_hex_of(test::test_certs().server_cert), KNOWN_TOKEN);
    LogCapture log;
    ClientUnderTest client(port, &machine.known, row.known ? std::string{} : std::string(CODE));
    client.client->start();
    ASSERT_TRUE(pump_until([&] { return host.close_code(0).has_value(); }, 20)) << host.errors();
    const auto refused = [&] { return log.text().find("connexion fermée (1009)") != std::string::npos; };
    if (row.close_code == 1009) {
      EXPECT_TRUE(pump_until(refused, 20)) << ::testing::PrintToString(client.events);
      EXPECT_TRUE(host.close_code(0) == 1009 || host.close_code(0) == 1006) << *host.close_code(0);
    } else {
      EXPECT_EQ(host.close_code(0), row.close_code) << ::testing::PrintToString(client.events);
      EXPECT_FALSE(refused());
    }
    EXPECT_TRUE(client.with_prefix("snapshot").empty());
    client.client->stop();
  }
}

// stop() in the three states where the network thread is busy: it returns, the thread
// has ended, and the link's last word is the empty disconnection.
TEST(CoworkClient, StopEndsTheThreadDuringHandshakeRetryWaitAndALargeSnapshot) {
  {
    SCOPED_TRACE("during the TLS handshake: the host accepts and says nothing");
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ClientUnderTest client(silent.serverPort(), nullptr, CODE);
    client.client->start();
    ASSERT_TRUE(pump_until([&] { return silent.hasPendingConnections(); }));
    ASSERT_EQ(threads_named("tvx-cowork-cli"), 1);
    client.client->stop();
    EXPECT_FALSE(client.client->thread_running());
    // Joined; the system may list the task a moment longer.
    EXPECT_TRUE(pump_until([] { return threads_named("tvx-cowork-cli") == 0; }, 5));
    ASSERT_TRUE(client.wait_for("disconnected"));
    EXPECT_EQ(client.events, std::vector<std::string>{"disconnected"});
  }
  {
    SCOPED_TRACE("during the retry wait");
    const int closed_port = test::free_port();
    CoworkClientTimings timings = quick_timings();
    timings.retry_s = 30.0;
    ClientUnderTest client(closed_port, nullptr, CODE, timings);
    client.client->start();
    ASSERT_TRUE(client.wait_for("disconnected:failure"));
    client.client->stop();
    EXPECT_FALSE(client.client->thread_running());
    // Joined; the system may list the task a moment longer.
    EXPECT_TRUE(pump_until([] { return threads_named("tvx-cowork-cli") == 0; }, 5));
    ASSERT_TRUE(client.wait_for("disconnected"));
    EXPECT_EQ(client.events, (std::vector<std::string>{"disconnected:failure", "disconnected"}));
  }
  {
    SCOPED_TRACE("while a 20 MB snapshot arrives");
    // About 10 MB a list, sent twice as our host does.
    Json cues = Json::array();
    const Json cue = list_of("a")->to_dict()["cues"][0];
    std::size_t bytes = 0;
    for (int i = 0; bytes < (10u << 20); ++i) {
      Json copy = cue;
      copy["id"] = "c" + std::to_string(i);
      copy["notes"] = std::string(1000, 'n');
      bytes += copy.dump().size();
      cues.push_back(std::move(copy));
    }
    Json list = list_of("a")->to_dict();
    list["cues"] = std::move(cues);
    Json big = snapshot_message(1, "a");
    big["cuelist"] = list;
    big["cuelists"] = Json{{"main", list}};
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("snapshot.json")).toStdString();
    {
      std::ofstream out(path);
      out << big.dump();
    }
    ScriptedHost host(Json{{"connections", Json::array({Json::array({HELLO, Json{{"send_file", path}}})})}});
    const int port = host.listen();
    ASSERT_NE(port, 0) << host.errors();
    KnownClient known(port);
    known.client->client->start();
    ASSERT_TRUE(host.wait_for("sending")) << host.errors();
    known.client->client->stop();
    EXPECT_FALSE(known.client->client->thread_running());
    // Joined; the system may list the task a moment longer.
    EXPECT_TRUE(pump_until([] { return threads_named("tvx-cowork-cli") == 0; }, 5));
    ASSERT_TRUE(known.client->wait_for("disconnected"));
    EXPECT_EQ(known.client->events.back(), "disconnected");
  }
}

// The host's memory of each client's numbered edits: an edit seen before is answered
// as then, never applied twice, and what peers name cannot make it grow unbounded.
TEST(CoworkEditLedger, AnswersAnEditSeenBeforeAsThenWithinItsBounds) {
  const std::string link(32, 'a');
  CoworkEditLedger ledger;
  EXPECT_FALSE(ledger.answered({link, 1}));
  ledger.record({link, 1}, {true, ""});
  ledger.record({link, 2}, {false, "invalide"});
  ASSERT_TRUE(ledger.answered({link, 1}));
  EXPECT_TRUE(ledger.answered({link, 1})->done);
  ASSERT_TRUE(ledger.answered({link, 2}));
  EXPECT_FALSE(ledger.answered({link, 2})->done);
  EXPECT_EQ(ledger.answered({link, 2})->reason, "invalide");
  EXPECT_FALSE(ledger.answered({link, 3})) << "never seen: to be applied";
  EXPECT_FALSE(ledger.answered({std::string(32, 'b'), 1})) << "another client's numbers are its own";

  // Past the window an old edit is taken as done: never applied again.
  for (std::int64_t seq = 3; seq <= 2 + static_cast<std::int64_t>(CoworkEditLedger::EDITS_PER_LINK); ++seq) {
    ledger.record({link, seq}, {});
  }
  ASSERT_TRUE(ledger.answered({link, 2}));
  EXPECT_TRUE(ledger.answered({link, 2})->done);
  // Links beyond the bound: the one heard from least recently goes.
  for (std::size_t i = 0; i < CoworkEditLedger::LINKS_MAX; ++i) {
    std::string other = std::to_string(i);
    other.insert(0, 32 - other.size(), '0');
    ledger.record({other, 1}, {});
  }
  EXPECT_FALSE(ledger.answered({link, 10}));

  const struct {
    Json edit;
    bool read;
  } numbers[] = {
      {Json{{"link", link}, {"seq", 7}}, true},
      {Json{{"link", std::string(31, 'a')}, {"seq", 7}}, false},
      {Json{{"link", std::string(32, 'A')}, {"seq", 7}}, false},
      {Json{{"link", link}, {"seq", 0}}, false},
      {Json{{"link", link}, {"seq", -3}}, false},
      {Json{{"link", link}, {"seq", "7"}}, false},
      {Json{{"link", link}}, false},
      {Json(), false},
      {Json::array({link, 7}), false},
  };
  for (const auto& row : numbers) {
    SCOPED_TRACE(row.edit.dump());
    const std::optional<EditNumber> number = read_edit_number(row.edit);
    EXPECT_EQ(number.has_value(), row.read);
    if (number) {
      EXPECT_EQ(number->seq, 7);
    }
  }
}

}  // namespace
}  // namespace tvx::testing
