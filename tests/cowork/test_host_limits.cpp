// The host's session server against peers that try to stop, crash or swamp it: the
// real server on a free loopback port, hostile peers written apart from our code
// (Python's websockets over TLS, raw sockets) as child processes, and the program's
// own client joining beside them.
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_fixture.h"
#include "support/cowork_peer.h"
#include "support/log_capture.h"

#ifndef TVX_HOST_EXIT_CHILD
#error "TVX_HOST_EXIT_CHILD names the program that ends beside its stopping host"
#endif
#ifndef TVX_SOCKET_FLOOD
#error "TVX_SOCKET_FLOOD names the hostile sockets' script"
#endif

namespace tvx::testing {
namespace {

Json hello(const std::string& name, const std::string& machine) {
  return Json{{"v", 1}, {"app_version", "1.4.0"}, {"name", name}, {"machine", machine}};
}

// How long a join may take before it is taken for a hang: far past the link's own open
// limit and the door's handshake bound, which end a connection that stalls before.
constexpr double JOIN_CAP_S = 60.0;

// A collaborator that proves the code and is admitted at the operator's level: it waits
// for the pairing's answer and the show as long as a join may take (a test may hold the
// show back while others join).
Json admitted_script(const HostUnderTest& host, const std::string& name, Json steps) {
  Json all = Json::array({Json{{"hello", hello(name, "m-" + name)}, {"pair", Json::object()}},
                          Json{{"recv", 2}, {"timeout", JOIN_CAP_S}}});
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

std::string token_of(Peer& peer) {
  const std::vector<Json> events = peer.events();
  const Json* paired = first_message(events, "paired");
  return paired ? paired->value("token", "") : std::string{};
}

bool contains(const std::vector<std::string>& texts, const std::string& wanted) {
  return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

// One run of socket_flood.py: its sockets open, held and closed round after round
// until it is ended.
class Flood {
 public:
  explicit Flood(const Json& script) : process_("/usr/bin/python3", {TVX_SOCKET_FLOOD, script.dump()}) {}
  bool ready(double timeout_s = 60.0) {
    return pump_until([this] { return process_.output().find("\"ready\"") != std::string::npos || !process_.running(); },
                      timeout_s) &&
           process_.running();
  }
  // Whether it has opened and closed its sockets `count` times.
  bool rounds(int count, double timeout_s = 60.0) {
    const std::string wanted = "\"round\": " + std::to_string(count) + ",";
    return pump_until([&] { return process_.output().find(wanted) != std::string::npos; }, timeout_s);
  }
  // Ends it: its sockets go with it.
  void end() {
    process_.signal(SIGKILL);
    pump_until([this] { return !process_.running(); });
  }
  std::string output() const { return process_.output() + process_.errors(); }

 private:
  SpawnedProcess process_;
};

// Whether the program's own client joins through its first connection: it holds the
// host's snapshot (the code proven, the operator's grant, the whole show) before the
// host has closed or refused that connection; waited for until one or the other.
// A collaborator that shares the flood's address (`beside_flood`) may lose its first
// handshake to it when its handshake stalls longer than the flood takes to come again
// (ThreadSanitizer, a loaded machine): it is then the oldest socket of that address that
// never spoke. What must hold there is that it joins; from its own address, at once.
// Under ThreadSanitizer the host's turns run many times slower than the flood beside
// it, which keeps the kernel's queue of new connections full (some 600 behind the
// listening socket, taken first come first served, 16 a turn): a collaborator's
// connection waits there longer than the link's own open limit of 5 s. It is given the
// time that pace needs.
bool joins_at_first_attempt(CoworkPeer& client, int port, bool beside_flood = false) {
#ifdef __SANITIZE_THREAD__
  beside_flood = true;
  client.timings.open_timeout_ms = static_cast<int>(JOIN_CAP_S * 1000 / 2);
#endif
  client.join(port, QString::fromLatin1(SHOWN_CODE), "1.4.0");
  if (beside_flood) return pump_until([&] { return client.joined; }, JOIN_CAP_S);
  pump_until([&] { return client.joined || client.lost > 0; }, JOIN_CAP_S);
  return client.joined && client.lost == 0;
}

// The same for a machine never seen before.
bool joins_at_first_attempt(const HostUnderTest& host, const std::string& machine, bool beside_flood = false) {
  CoworkPeer client(QString::fromStdString(machine));
  return joins_at_first_attempt(client, host.port, beside_flood);
}

// Sockets that hold the host's door without proving anything, from the collaborator's
// own address and from several: a collaborator joins at its first attempt while they
// are held, while they come again, and once they are gone.
TEST(HostServer, SilentAndSlowSocketsNeverStopItAccepting) {
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.start();
  const Json one = Json::array({"127.0.0.1"});
  Json several = Json::array();
  for (int i = 2; i <= 9; ++i) several.push_back("127.0.0." + std::to_string(i));
  struct FloodRow {
    const char* mode;
    int count;
    bool several;
  };
  const std::vector<FloodRow> rows = {
      {"silent", 30, false},  {"silent", 30, true},   {"silent", 100, false}, {"silent", 100, true},
      {"silent", 500, false}, {"silent", 500, true},  {"stall", 100, false},  {"stall", 100, true},
      {"tls", 100, false},    {"tls", 100, true},     {"upgrade", 100, false}, {"upgrade", 100, true},
  };
  int machines = 0;
  for (const FloodRow& row : rows) {
    const std::string what = std::string(row.mode) + " x" + std::to_string(row.count) + (row.several ? " from several" : " from one");
    SCOPED_TRACE(what);
    Flood flood(Json{{"host", "127.0.0.1"},
                     {"port", host.port},
                     {"mode", row.mode},
                     {"count", row.count},
                     {"sources", row.several ? several : one},
                     {"hold", 0.25}});
    ASSERT_TRUE(flood.ready()) << flood.output();
    EXPECT_TRUE(joins_at_first_attempt(host, "during-" + std::to_string(++machines))) << "while they are held";
    ASSERT_TRUE(flood.rounds(2)) << flood.output();
    EXPECT_TRUE(joins_at_first_attempt(host, "during-" + std::to_string(++machines), !row.several))
        << "while they come again";
    flood.end();
    EXPECT_TRUE(joins_at_first_attempt(host, "after-" + std::to_string(++machines))) << "once they are gone";
  }
  host.server->stop();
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
  // The network thread writes its last counts as it ends, after stop() has returned.
  ASSERT_TRUE(pump_until([&] { return host.stopped == 1; })) << "the host never ended";
  const std::string written = log.text();
  // Each counted, in a line of its own or in the count of its peer's period.
  EXPECT_EQ(counted_in(written, "imbriqué trop profond (plus de", "message(s) imbriqué(s) trop profond ignoré(s)"),
            static_cast<long>(depths.size() * (1 + 3 * deep_messages.size())))
      << written;
}

// What an admitted collaborator may hold on the host is bounded: one connection per
// paired token (the newest replaces the older), a send queue that a collaborator who
// stops reading cannot grow past its bound, and one question to the window for every
// connection that needs the show at the same time.
TEST(HostServer, OneTokenOneConnectionAndBoundedQueues) {
  LogCapture log;
  TestGate gates;
  CoworkServerTimings timings;
  timings.snapshot_timeout_ms = 30'000;  // the window below answers late on purpose
  HostUnderTest host(gates.gate, timings);
  std::vector<CoworkResultSlotPtr> asked_for_show;
  QObject::connect(host.server.get(), &CoworkServer::snapshot_requested, &host,
                   [&](CoworkResultSlotPtr slot) { asked_for_show.push_back(std::move(slot)); });
  host.start();

  Peer pairing(admitted_script(host, "t", Json::array()));
  ASSERT_TRUE(pairing.wait());
  const std::string token = token_of(pairing);
  ASSERT_FALSE(token.empty()) << pairing.errors();
  {
    SCOPED_TRACE("five connections of one token, one after the other");
    std::vector<std::unique_ptr<Peer>> held;
    for (int i = 1; i <= 5; ++i) {
      held.push_back(std::make_unique<Peer>(token_script(
          host, "t-" + std::to_string(i), "m-t", token,
          Json::array({Json{{"recv", 1}, {"timeout", JOIN_CAP_S}}, Json{{"recv", 1}, {"timeout", JOIN_CAP_S}}}))));
      ASSERT_TRUE(pump_until([&] { return host.joined.size() == static_cast<std::size_t>(i) + 1; }, JOIN_CAP_S));
      ASSERT_TRUE(pump_until([&] { return host.left.size() == static_cast<std::size_t>(i); }, JOIN_CAP_S))
          << "the older connection of the token stayed";
      EXPECT_EQ(host.server->counters().admitted, 1);
    }
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(held[i]->wait());
      EXPECT_EQ(outline(held[i]->events()), (std::vector<std::string>{"open", "recv:snapshot", "closed:1008"}))
          << held[i]->errors();
    }
    host.server->publish_runtime(Json{{"n", 1}});
    ASSERT_TRUE(held[4]->wait());
    EXPECT_EQ(outline(held[4]->events()), (std::vector<std::string>{"open", "recv:snapshot", "recv:runtime"}))
        << "the newest connection did not stay";
  }
  ASSERT_TRUE(pump_until([&] { return host.server->counters().admitted == 0; }));

  {
    SCOPED_TRACE("connections that need the show while the window builds it");
    host.snapshot = nullptr;
    asked_for_show.clear();
    std::vector<std::unique_ptr<Peer>> waiting;
    for (int i = 1; i <= 4; ++i) {
      waiting.push_back(std::make_unique<Peer>(
          admitted_script(host, "w-" + std::to_string(i), Json::array({Json{{"recv", 1}, {"timeout", 10}}}))));
      ASSERT_TRUE(pump_until([&] { return host.server->counters().admitted == i; }, JOIN_CAP_S));
    }
    EXPECT_EQ(asked_for_show.size(), 1u) << "the window was asked once per connection";
    ASSERT_FALSE(asked_for_show.empty());
    // Published while the document is made, which holds the first two: each collaborator
    // gets the show, then the one it lacks, never an operation before its show.
    for (int revision = 6; revision <= 8; ++revision) {
      host.server->publish_op(Json{{"type", "set_playhead"}, {"index", revision}}, revision);
    }
    asked_for_show.front()->complete(Json{{"revision", 7}, {"cuelist", nullptr}});
    for (auto& peer : waiting) {
      ASSERT_TRUE(peer->wait());
      const std::vector<Json> events = peer->events();
      EXPECT_EQ(outline(events), (std::vector<std::string>{"open", "recv:paired", "recv:snapshot", "recv:op"}))
          << peer->errors();
      const Json* snapshot = first_message(events, "snapshot");
      ASSERT_NE(snapshot, nullptr) << peer->errors();
      EXPECT_EQ(snapshot->value("revision", -1), 7);
      const Json* op = first_message(events, "op");
      ASSERT_NE(op, nullptr);
      EXPECT_EQ(op->value("revision", -1), 8);
    }
    host.snapshot = [] { return Json{{"revision", 0}, {"cuelist", nullptr}}; };
  }

  {
    SCOPED_TRACE("a collaborator that stops reading while the show moves");
    Json stalled = admitted_script(host, "stalled", Json::array({Json{{"recv", 1000}, {"timeout", 3}}}));
    stalled["rcvbuf"] = 65536;
    Peer slow(stalled);
    ASSERT_TRUE(pump_until([&] { return contains(host.connected, "stalled"); }, JOIN_CAP_S));
    ASSERT_TRUE(slow.received("snapshot", JOIN_CAP_S)) << slow.errors();
    slow.freeze();
    // 40 MiB, far past the queue's bound and what the system's buffers take in.
    const Json state{{"cues", std::string(64 * 1024, 'r')}};
    for (int i = 0; i < 640 && !contains(host.disconnected, "stalled"); ++i) {
      host.server->publish_runtime(state);
      if (i % 8 == 7) pump_for(0.01);
    }
    ASSERT_TRUE(pump_until([&] { return contains(host.disconnected, "stalled"); }, 20))
        << "the collaborator that stopped reading was kept";
    EXPECT_NE(log.text().find("« stalled » ne lit plus : file d'envoi pleine"), std::string::npos)
        << "it was not its queue's bound that closed it";
    slow.thaw();
    ASSERT_TRUE(slow.wait(20));
  }
  host.server->stop();
}

// A collaborator's refused records reach the operator as one short line per peer and
// kind, escaped whatever the peer wrote; every other refusal is a count in the log.
TEST(HostServer, RefusalsAreCountedAndEscaped) {
  LogCapture log;
  TestGate gates;
  HostUnderTest host(gates.gate);
  host.grant = "view";
  host.start();
  const std::string hostile = "go\n\x1b[2J\xc3\xa9\t" + std::string(20'000, 'A');
  const Json op{{"type", "op"}, {"op", {{"type", hostile}}}};
  const Json console{{"type", "console_cmd"}, {"cmd", {{"kind", hostile}}}};
  const Json go{{"type", "op"}, {"op", {{"type", "go"}}}};
  Json steps = Json::array({Json{{"send", op}, {"times", 200}}, Json{{"send", console}, {"times", 200}},
                            Json{{"send", go}, {"times", 50}}, Json{{"send", {{"type", "resync"}}}},
                            Json{{"recv", 1}, {"timeout", 30}}});
  Peer peer(admitted_script(host, "r", steps));
  ASSERT_TRUE(peer.wait(60)) << peer.errors();
  ASSERT_TRUE(pump_until([&] { return host.server->counters().admitted == 0; }));
  host.server->stop();

  ASSERT_EQ(host.denied.size(), 3u) << "refusals shown one by one";
  for (const std::string& line : host.denied) {
    EXPECT_EQ(line.substr(0, 2), "r|");
    EXPECT_LE(line.size(), 80u) << "a peer's text shown whole";
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; }))
        << "unescaped: " << line;
  }
  EXPECT_EQ(host.denied[0].substr(0, 14), "r|go\\x0a\\x1b[2");
  EXPECT_EQ(host.denied[1].substr(0, 10), "r|console:");
  EXPECT_EQ(host.denied[2], "r|go");

  const std::string written = log.text();
  EXPECT_EQ(written.find(std::string(200, 'A')), std::string::npos) << "a peer's text logged whole";
  const std::string counted = " autre(s) refus";
  long total = 0;
  for (std::size_t at = written.find(counted); at != std::string::npos; at = written.find(counted, at + 1)) {
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(written[start - 1]))) --start;
    total += std::stol(written.substr(start, at - start));
  }
  EXPECT_EQ(total, 447) << written.substr(0, 2000);
}

// A machine name made to forge a log line and drive the terminal that shows the log:
// every line that names it writes it escaped. The refusals a peer can repeat at will
// (hellos without proof, records nested too deep, refused records) are written once
// per kind, peer and period, the others counted.
TEST(HostLog, PeerTextsAreEscapedAndFloodsAreCounted) {
  LogCapture log;
  PairingLimits limits;
  limits.failed_proofs_max = 3;
  TestGate gates(limits);
  HostUnderTest host(gates.gate);
  host.grant = "view";
  host.start();
  const std::string forged = "13:00:00 [ERROR] [cowork] FORGED LINE";
  const std::string hostile = "evil\n" + forged + " \x1b[2J\xe2\x80\xae!";
  const std::string escaped = "evil\\x0a" + forged + " \\x1b[2J\\u{202e}!";
  constexpr int UNPROVEN = 12;
  constexpr int FLOOD = 5000;
  const auto began = std::chrono::steady_clock::now();

  {
    SCOPED_TRACE("an admitted peer that floods");
    Json steps = Json::array({Json{{"send", {{"type", "op"}, {"op", {{"type", "go"}}}}}, {"times", FLOOD}},
                              Json{{"deep", R"({"type": "op", "op": {"type": "go", "x": @}})"}, {"levels", 300},
                                   {"times", FLOOD}},
                              Json{{"send", {{"type", "resync"}}}}, Json{{"recv", 1}, {"timeout", 60}}});
    Peer peer(admitted_script(host, hostile, steps));
    ASSERT_TRUE(peer.wait(120)) << peer.errors();
    const std::vector<std::string> outlined = outline(peer.events());
    EXPECT_EQ(std::count(outlined.begin(), outlined.end(), "recv:snapshot"), 2) << peer.errors();
  }
  {
    SCOPED_TRACE("an admitted peer that stops reading");
    Json stalled = admitted_script(host, hostile, Json::array({Json{{"recv", 1000}, {"timeout", 3}}}));
    stalled["rcvbuf"] = 65536;
    Peer slow(stalled);
    ASSERT_TRUE(pump_until([&] { return host.connected.size() == 2; }, JOIN_CAP_S));
    ASSERT_TRUE(slow.received("snapshot", JOIN_CAP_S)) << slow.errors();
    slow.freeze();
    const Json state{{"cues", std::string(64 * 1024, 'r')}};
    for (int i = 0; i < 640 && host.disconnected.size() < 2; ++i) {
      host.server->publish_runtime(state);
      if (i % 8 == 7) pump_for(0.01);
    }
    ASSERT_TRUE(pump_until([&] { return host.disconnected.size() == 2; }, 20));
    slow.thaw();
    ASSERT_TRUE(slow.wait(20));
  }
  {
    SCOPED_TRACE("hellos without a code or a token");
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < UNPROVEN; ++i) {
      peers.push_back(std::make_unique<Peer>(
          Json{{"url", host.url()}, {"steps", Json::array({Json{{"hello", hello(hostile, "m-unproven")}}, Json{{"recv", 1}}})}}));
    }
    for (auto& peer : peers) ASSERT_TRUE(peer->wait());
  }
  {
    // The hellos above locked the address out: code proofs from it are not looked at.
    SCOPED_TRACE("code proofs from an address held back");
    for (int i = 0; i < 6; ++i) {
      Peer peer(Json{{"url", host.url()},
                     {"code", "WRONGWRONGXX"},
                     {"steps", Json::array({Json{{"hello", hello(hostile, "m-wrong")}, {"pair", Json::object()}},
                                            Json{{"recv", 1}}})}});
      ASSERT_TRUE(peer.wait());
    }
  }
  host.server->stop();
  ASSERT_TRUE(pump_until([&] { return host.stopped == 1; }));
  // A line of each kind per peer and period (the host's ping interval), however slow
  // the machine made the test.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const std::size_t periods = 2 + static_cast<std::size_t>(seconds / (CoworkServerTimings{}.ping_interval_ms / 1000.0));

  const std::string written = log.text();
  EXPECT_EQ(written.find('\x1b'), std::string::npos) << "a terminal escape reached the log";
  EXPECT_EQ(written.find("\xe2\x80\xae"), std::string::npos) << "a direction override reached the log";
  EXPECT_EQ(written.find("\n" + forged), std::string::npos) << "a peer forged a log line";
  // Every line that names the peer names it escaped.
  std::size_t named = 0;
  for (std::size_t at = written.find("evil"); at != std::string::npos; at = written.find("evil", at + 1), ++named) {
    EXPECT_EQ(written.compare(at, escaped.size(), escaped), 0) << written.substr(at, 120);
  }
  for (const char* line : {"refusée : ni code de session ni jeton valable", "admis au niveau view",
                           "go refusé (permission)", "ne lit plus : file d'envoi pleine",
                           "bloquée après des codes faux"}) {
    const std::size_t at = written.find(line);
    ASSERT_NE(at, std::string::npos) << line << "\n" << written.substr(0, 4000);
    const std::size_t start = written.rfind('\n', at) + 1;
    EXPECT_NE(written.substr(start, at - start).find(escaped), std::string::npos) << written.substr(start, 200);
  }
  EXPECT_GE(named, 5u);

  // Bounded whatever the flood, and every record accounted for.
  EXPECT_LE(occurrences(written, "imbriqué trop profond (plus de"), periods);
  EXPECT_EQ(counted_in(written, "imbriqué trop profond (plus de", "message(s) imbriqué(s) trop profond ignoré(s)"),
            FLOOD);
  EXPECT_LE(occurrences(written, "ni code de session ni jeton valable"), periods);
  EXPECT_EQ(counted_in(written, "ni code de session ni jeton valable",
                       "connexion(s) sans code ni jeton valable refusée(s)"),
            UNPROVEN);
  EXPECT_LE(occurrences(written, "bloquée après des codes faux"), periods);
  EXPECT_EQ(counted_in(written, "bloquée après des codes faux", "appairage(s) refusé(s) pour l'instant (adresse bloquée)"),
            6);
  EXPECT_LE(occurrences(written, "refusé (permission)"), 2u) << "one per connection and detail";
  const auto lines = static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
  EXPECT_LE(lines, 30 + 8 * periods) << written.substr(0, 6000);
}

// A collaborator that answers no ping: closed once it is silent too, kept while its
// records keep coming, however long its answer waits behind them (a run of records
// sent faster than the host reads them, on a busy machine).
TEST(HostServer, AnUnansweredPingClosesOnlyASilentCollaborator) {
  LogCapture log;
  TestGate gates;
  CoworkServerTimings timings;
  timings.ping_interval_ms = 200;
  timings.pong_timeout_ms = 2'000;
  HostUnderTest host(gates.gate, timings);
  host.grant = "view";
  host.start();
  // A record every 100 ms for three times the ping's limit, then a resync.
  Json steps = Json::array();
  for (int i = 0; i < 60; ++i) {
    steps.push_back(Json{{"send", {{"type", "op"}, {"op", {{"type", "go"}}}}}});
    steps.push_back(Json{{"sleep", 0.1}});
  }
  steps.push_back(Json{{"send", {{"type", "resync"}}}});
  steps.push_back(Json{{"recv", 1}, {"timeout", 60}});
  Json sending = admitted_script(host, "sending", steps);
  sending["pongs"] = false;
  Json silent = admitted_script(host, "silent", Json::array({Json{{"recv", 1}, {"timeout", 60}}}));
  silent["pongs"] = false;
  Peer quiet(silent);
  Peer talking(sending);
  ASSERT_TRUE(talking.wait(120)) << talking.errors();
  const std::vector<std::string> outlined = outline(talking.events());
  EXPECT_EQ(std::count(outlined.begin(), outlined.end(), "recv:snapshot"), 2) << Json(outlined).dump() << talking.errors();
  ASSERT_TRUE(pump_until([&] { return contains(host.disconnected, "silent"); }, 60)) << "the silent collaborator was kept";
  ASSERT_TRUE(quiet.wait(60));
  host.server->stop();
  ASSERT_TRUE(pump_until([&] { return host.stopped == 1; }));
  const std::string written = log.text();
  EXPECT_NE(written.find("« silent » ne répond plus, connexion fermée"), std::string::npos) << written;
  EXPECT_EQ(written.find("« sending » ne répond plus"), std::string::npos) << written;
}

}  // namespace
}  // namespace tvx::testing

namespace tvx::testing {
namespace {

#ifndef TVX_ADDRESS_FLOOD
#error "TVX_ADDRESS_FLOOD names the many addresses' flood script"
#endif

// One run of address_flood.py: sockets from many addresses, each opened again as soon
// as the host drops it, until it is ended.
class AddressFlood {
 public:
  explicit AddressFlood(const Json& script) : process_("/usr/bin/python3", {TVX_ADDRESS_FLOOD, script.dump()}) {}
  ~AddressFlood() { end(); }
  bool ready(double timeout_s = 60.0) {
    return pump_until([this] { return process_.output().find("\"ready\"") != std::string::npos || !process_.running(); },
                      timeout_s) &&
           process_.running();
  }
  // The last "stats" line's value of `key` (-1 before the first).
  long long last(const std::string& key) const {
    const std::string out = process_.output();
    const std::string wanted = "\"" + key + "\": ";
    const std::size_t at = out.rfind(wanted);
    return at == std::string::npos ? -1 : std::atoll(out.c_str() + at + wanted.size());
  }
  void end() {
    if (!process_.running()) return;
    process_.signal(SIGKILL);
    pump_until([this] { return !process_.running(); });
  }
  std::string output() const { return process_.output() + process_.errors(); }

 private:
  SpawnedProcess process_;
};

Json flood_sources(int first, int count) {
  Json sources = Json::array();
  for (int i = first; i < first + count; ++i) sources.push_back("127.0.0." + std::to_string(i));
  return sources;
}

// Forty addresses, eighteen sockets each, every one opened again as soon as it is
// dropped, of each kind that proves nothing: a paired machine's rejoin is answered at
// its first attempt, an admitted collaborator's edit comes back from the host, and
// stop() returns at once while the flood goes on.
TEST(HostServer, ManyAddressesReconnectingNeverStopJoinsOrAdmittedPeers) {
  TestGate gates;
  HostUnderTest host(gates.gate);
  // As the window does: an accepted edit goes back to every collaborator, its sender included.
  qint64 revision = 0;
  QObject::connect(host.server.get(), &CoworkServer::remote_op, &host,
                   [&](const Json& op) { host.server->publish_op(op, ++revision); });
  host.snapshot = [&revision] { return Json{{"revision", revision}, {"cuelist", nullptr}}; };
  host.start();
  constexpr int TRIES = 8;
  constexpr double FLOOD_S = 6.0;
  int rejoins = 0, answered = 0;
  std::vector<double> echoes, joins;
  for (const char* mode : {"silent", "slow_upgrade", "hello_replay"}) {
    SCOPED_TRACE(mode);
    CoworkPeer returning(QString::fromLatin1("returning-") + mode);
    returning.join(host.port, QString::fromLatin1(SHOWN_CODE), "1.4.0");
    ASSERT_TRUE(pump_until([&] { return returning.joined; }, 15.0)) << "the machine never paired";
    returning.link->stop();
    CoworkPeer editor(QString::fromLatin1("editor-") + mode);
    editor.join(host.port, QString::fromLatin1(SHOWN_CODE), "1.4.0");
    ASSERT_TRUE(pump_until([&] { return editor.joined && editor.level == "edit"; }, 15.0));
    std::string echoed;
    QObject::connect(editor.link.get(), &CoworkClient::op_received, &editor, [&echoed](const Json& op, qint64) {
      if (op.contains("data") && op["data"].is_object()) echoed = op["data"].value("name", "");
    });

    AddressFlood flood(Json{{"host", "127.0.0.1"},
                            {"port", host.port},
                            {"mode", mode},
                            {"sources", flood_sources(2, 40)},
                            {"per_source", 18}});
    ASSERT_TRUE(flood.ready()) << flood.output();
    const long long opened_before = flood.last("opened");
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < TRIES; ++i) {
      ++rejoins;
      const auto asked = std::chrono::steady_clock::now();
      answered += joins_at_first_attempt(returning, host.port);
      joins.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
      returning.link->stop();

      const std::string name = std::string("Renamed ") + mode + " " + std::to_string(i);
      const auto sent = std::chrono::steady_clock::now();
      editor.link->send_op(Json{{"type", "update_cue"}, {"cue_id", "b"}, {"data", {{"id", "b"}, {"name", name}}}});
      EXPECT_TRUE(pump_until([&] { return echoed == name; }, 10.0)) << "an admitted collaborator's edit never came back";
      echoes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
    }
    const double lasted = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (lasted < FLOOD_S) pump_until([] { return false; }, FLOOD_S - lasted);
    std::printf("%s: %lld new connections in %.1f s, %lld open\n", mode, flood.last("opened") - opened_before,
                std::max(lasted, FLOOD_S), flood.last("open"));
    if (std::string(mode) == "hello_replay") {
      const auto stopping = std::chrono::steady_clock::now();
      host.server->stop();
      // Generous: stop() waits for nothing at all.
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - stopping).count(), 1.0)
          << "stop() waited for the network thread";
      EXPECT_TRUE(pump_until([&] { return host.stopped == 1; }, 20.0)) << "the server never ended";
    }
    flood.end();
  }
  // At most one rejoin in twenty may miss its first attempt.
  EXPECT_GE(answered * 20, rejoins * 19) << answered << " of " << rejoins << " rejoins answered at their first attempt";
  for (std::vector<double>* times : {&echoes, &joins}) {
    std::sort(times->begin(), times->end());
    if (times->empty()) continue;
    std::printf("%s: median %.1f ms, worst %.1f ms\n", times == &echoes ? "edit echo" : "rejoin",
                (*times)[times->size() / 2] * 1e3, times->back() * 1e3);
  }
}

// Slow upgrades from one address (TLS done, the upgrade request never ended), with the
// handshake limit far away: the host holds no more of them than an address's share.
TEST(HostServer, EveryUnprovenConnectionCounts) {
  TestGate gates;
  CoworkServerTimings timings;
  timings.door.handshake_timeout_ms = 60'000;
  timings.hello_timeout_ms = 60'000;
  HostUnderTest host(gates.gate, timings);
  host.start();
  const std::size_t share = timings.door.unproven_per_address_max;
  AddressFlood flood(Json{{"host", "127.0.0.1"},
                          {"port", host.port},
                          {"mode", "slow_upgrade"},
                          {"sources", flood_sources(2, 1)},
                          {"per_source", 300},
                          {"reopen", false}});
  ASSERT_TRUE(flood.ready()) << flood.output();
  ASSERT_TRUE(pump_until([&] { return flood.last("open") >= 0 && flood.last("open") <= static_cast<long long>(share); }, 20.0))
      << flood.last("open") << " slow upgrades held from one address";
  EXPECT_LE(host.server->counters().unproven.load(), static_cast<int>(share));
  // And a collaborator from another address still joins.
  EXPECT_TRUE(joins_at_first_attempt(host, "beside-the-slow-ones"));
  flood.end();
  host.server->stop();
}

// A program that ends just after stopping a host still busy on its network thread (a
// hello held there, a silent socket at the door): that thread is done before the
// application object, and Qt's TLS back-end with it, goes.
TEST(HostServer, AProgramEndingJustAfterStoppingItsBusyHostEndsCleanly) {
  SpawnedProcess child(TVX_HOST_EXIT_CHILD, {});
  ASSERT_TRUE(child.started());
  const bool ended = pump_until([&] { return !child.running(); }, 60.0);
  const std::string said = child.output() + child.errors();
  ASSERT_TRUE(ended) << said;
  EXPECT_EQ(child.exit_code(), 0) << said;
  EXPECT_NE(child.output().find("left"), std::string::npos) << said;
}

}  // namespace
}  // namespace tvx::testing
