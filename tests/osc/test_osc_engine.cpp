// OSC cue output received by liblo's oscdump on free loopback ports: manual cues over
// UDP, bank cues over UDP and TCP (SLIP), the passcode pre-messages, the failures
// that end a cue in error, and a TCP peer's restart mended by a new connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>

#include <gtest/gtest.h>

#include "osc/osc_engine.h"
#include "support/osc_peer.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using test::OscDump;

// Each patch is named "Console" unless a test renames it, which is where that name in the expected
// log lines comes from.
std::shared_ptr<OscPatch> make_patch(const std::string& bank, int port, const std::string& protocol = "UDP",
                                     const std::string& passcode = "") {
  auto p = std::make_shared<OscPatch>(1);
  p->name = "Console";
  p->bank = bank;
  p->port = port;
  p->protocol = protocol;
  p->passcode = passcode;
  return p;
}

// The settings callback holds the values by shared_ptr, so they outlive this function, and each
// call returns the same object.
OscEngine::Options with_patches(std::vector<std::shared_ptr<OscPatch>> patches) {
  auto values = std::make_shared<SettingsValues>();
  values->osc_patches.assign(patches.begin(), patches.end());
  OscEngine::Options options;
  options.settings = [values] { return values; };
  options.tcp_timeout = std::chrono::milliseconds(2000);
  return options;
}

// Carries its own port and address and names no patch, unlike bank_cue.
std::shared_ptr<OscCue> manual_cue(int port, std::string address, std::vector<OscArg> args) {
  auto cue = std::make_shared<OscCue>();
  cue->port = port;
  cue->address = std::move(address);
  cue->args = std::move(args);
  return cue;
}

// Holds only the patch's id, an action name and its parameters; the engine must find the port,
// protocol and address through its settings. The patch therefore has to be among those given to
// with_patches, unless the test wants the lookup to fail.
std::shared_ptr<OscCue> bank_cue(const OscPatch& patch, std::string action, OrderedMap<std::string> params = {}) {
  auto cue = std::make_shared<OscCue>();
  cue->patch_id = patch.id;
  cue->bank_action = std::move(action);
  cue->bank_params = std::move(params);
  return cue;
}

// Reads the status as soon as send returns, so every test using this relies on the engine having
// settled the cue's final status by then.
CueStatus send(OscEngine& engine, const std::shared_ptr<OscCue>& cue) {
  engine.send(cue, cue->snapshot());
  return cue->status.load();
}

TEST(OscEngine, ManualArgumentsReachOscdump) {
  const int port = test::free_port();
  // The peer is set up before the first send, because a UDP message sent to a port with no
  // listener is lost and is not sent again.
  OscDump dump("osc.udp://:" + std::to_string(port));
  OscEngine engine(with_patches({}));
  LogCapture log;
  EXPECT_EQ(send(engine, manual_cue(port, "/m/a",
                                    {{OscArgType::INT, 2.9},
                                     {OscArgType::INT, std::int64_t{5000000000}},
                                     {OscArgType::FLOAT, 0.1},
                                     {OscArgType::BOOL, std::string("false")},
                                     {OscArgType::STRING, std::int64_t{5}}})),
            CueStatus::DONE);
  EXPECT_EQ(send(engine, manual_cue(port, "/m/none", {})), CueStatus::DONE);
  // An address that names a secret: the peer gets the value, the log only its kind.
  EXPECT_EQ(send(engine, manual_cue(port, "/m/pin", {{OscArgType::STRING, std::string("S3CR3T")}})), CueStatus::DONE);
  const auto lines = dump.lines(3);
  ASSERT_EQ(lines.size(), 3u);
  // 2.9 is truncated to 2, 5000000000 does not fit 32 bits and goes out as 'h', and the integer 5
  // becomes the text "5". The string "false" arrives as true: a text given for a BOOL is not read
  // as a word.
  EXPECT_EQ(lines[0], "/m/a ihfTs 2 5000000000 0.100000 #T \"5\"");
  EXPECT_EQ(lines[1], "/m/none ");
  EXPECT_EQ(lines[2], "/m/pin s \"S3CR3T\"");
  EXPECT_NE(log.text().find("[OscEngine] /m/none [] → 127.0.0.1:" + std::to_string(port)), std::string::npos);
  EXPECT_NE(log.text().find("[OscEngine] /m/pin [<texte>] → 127.0.0.1:" + std::to_string(port)), std::string::npos);
  EXPECT_EQ(log.text().find("S3CR3T"), std::string::npos) << log.text();
}

TEST(OscEngine, ManualFailuresSendNothing) {
  const int port = test::free_port();
  OscDump dump("osc.udp://:" + std::to_string(port));
  OscEngine engine(with_patches({}));
  LogCapture log;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A bad value anywhere stops the whole message; NaN and infinities have no integer.
  for (OscArg bad : {OscArg{OscArgType::INT, std::string("1.5")}, OscArg{OscArgType::INT, std::string("abc")},
                     OscArg{OscArgType::INT, nan}, OscArg{OscArgType::INT, std::numeric_limits<double>::infinity()},
                     OscArg{OscArgType::FLOAT, std::string("x")}}) {
    EXPECT_EQ(send(engine, manual_cue(port, "/bad", {{OscArgType::INT, std::int64_t{1}}, bad})), CueStatus::ERROR);
  }
  EXPECT_EQ(send(engine, manual_cue(port, "", {})), CueStatus::ERROR);
  // This good cue is the marker: if it is the first line the peer prints, nothing of the failed
  // cues was sent before it.
  EXPECT_EQ(send(engine, manual_cue(port, "/last", {})), CueStatus::DONE);
  EXPECT_EQ(dump.lines(1), std::vector<std::string>{"/last "});
  EXPECT_NE(log.text().find("[OscEngine] Error: "), std::string::npos);
}

TEST(OscEngine, NotAnOscCueEndsInError) {
  OscEngine engine(with_patches({}));
  LogCapture log;
  // The engine accepts any cue type, so it must itself put a foreign cue in error; otherwise the
  // cue would never reach a final status.
  auto other = std::make_shared<MidiCue>();
  engine.send(other, other->snapshot());
  EXPECT_EQ(other->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[OscEngine] Error: la cue n'est pas une cue OSC"), std::string::npos);
}

TEST(OscEngine, BankCueOverUdpWithPasscodePreMessages) {
  const int port = test::free_port();
  OscDump dump("osc.udp://:" + std::to_string(port));
  // Three cases of the passcode message: qlab sends it to /connect, eos to /eos/user, and a patch
  // without a passcode sends none. Two patches share the bank, the port and the name, so only the
  // id tells them apart.
  auto qlab = make_patch("qlab", port, "UDP", "s3cret-Pass");
  auto eos = make_patch("eos", port, "UDP", "eos-Pass");
  auto plain = make_patch("qlab", port);
  OscEngine engine(with_patches({qlab, eos, plain}));
  LogCapture log;
  OrderedMap<std::string> cue_id;
  cue_id.set("cue_id", "4");
  EXPECT_EQ(send(engine, bank_cue(*qlab, "cue_start", cue_id)), CueStatus::DONE);
  // A second cue on the same patch sends /connect again: the passcode goes before each cue, not
  // once per client. That gives the 2 + 2 + 2 + 1 = 7 lines expected below.
  EXPECT_EQ(send(engine, bank_cue(*qlab, "go")), CueStatus::DONE);
  EXPECT_EQ(send(engine, bank_cue(*eos, "go")), CueStatus::DONE);
  EXPECT_EQ(send(engine, bank_cue(*plain, "go")), CueStatus::DONE);
  EXPECT_EQ(dump.lines(7), (std::vector<std::string>{"/connect s \"s3cret-Pass\"", "/cue/4/start ",
                                                     "/connect s \"s3cret-Pass\"", "/go ",
                                                     "/eos/user s \"eos-Pass\"", "/eos/key/go ", "/go "}));
  const std::string text = log.text();
  // The log tells that a passcode was sent, but not its value.
  EXPECT_NE(text.find("[OscEngine] Passcode QLab envoyé"), std::string::npos);
  EXPECT_NE(text.find("[OscEngine] OK [Console] /cue/4/start [] → 127.0.0.1:" + std::to_string(port)), std::string::npos);
  // Passcodes never reach the log.
  EXPECT_EQ(text.find("s3cret-Pass"), std::string::npos);
  EXPECT_EQ(text.find("eos-Pass"), std::string::npos);
}

TEST(OscEngine, BankCueOverTcpIsSlipFramed) {
  // The port is asked for as a stream socket, since a port free for UDP may be taken for TCP.
  const int port = test::free_port(SOCK_STREAM);
  OscDump dump("osc.tcp://:" + std::to_string(port));
  auto m32 = make_patch("m32", port, "TCP");
  OscEngine engine(with_patches({m32}));
  OrderedMap<std::string> p;
  p.set("ch", "05");
  p.set("level", "-10");
  EXPECT_EQ(send(engine, bank_cue(*m32, "ch_fader", p)), CueStatus::DONE);
  EXPECT_EQ(send(engine, bank_cue(*m32, "ch_mute", p)), CueStatus::DONE);
  // The channel keeps its leading zero in the address. The level "-10" is not sent as it stands:
  // it becomes a fader position, 0.499511, which is 511/1023. Both cues share the same parameters,
  // and the mute ignores the level it has no use for.
  EXPECT_EQ(dump.lines(2), (std::vector<std::string>{"/ch/05/mix/fader f 0.499511", "/ch/05/mix/on i 0"}));
}

TEST(OscEngine, BankFailuresEndInError) {
  // Each patch lacks one thing: an interface, a destination or a bank. The first also loses its
  // name, so that its log line ('') differs from the second's ('Console'). The eos patch is
  // complete, and only its cue's parameter is at fault.
  auto blank = make_patch("qlab", 9);
  blank->interface = "none";
  blank->name = "";
  auto no_dest = make_patch("qlab", 9);
  no_dest->destination = "";
  auto no_bank = make_patch("", 9);
  auto eos = make_patch("eos", test::free_port());
  OscEngine engine(with_patches({blank, no_dest, no_bank, eos}));
  LogCapture log;
  auto missing = std::make_shared<OscCue>();
  missing->patch_id = "no-such-id";
  missing->bank_action = "go";
  EXPECT_EQ(send(engine, missing), CueStatus::ERROR);
  EXPECT_EQ(send(engine, bank_cue(*blank, "go")), CueStatus::ERROR);
  EXPECT_EQ(send(engine, bank_cue(*no_dest, "go")), CueStatus::ERROR);
  EXPECT_EQ(send(engine, bank_cue(*no_bank, "go")), CueStatus::ERROR);
  // A refused placeholder value ends the cue in error with its own line.
  OrderedMap<std::string> bad;
  // The value holds slashes, which would add levels of their own to the address if it were put in
  // unchecked.
  bad.set("macro", "1/fire/../2");
  EXPECT_EQ(send(engine, bank_cue(*eos, "macro", bad)), CueStatus::ERROR);
  const std::string text = log.text();
  EXPECT_NE(text.find("[OscEngine] ERREUR Patch introuvable : no-such-id"), std::string::npos);
  EXPECT_NE(text.find("[OscEngine] ERREUR Patch '' non assigné"), std::string::npos);
  EXPECT_NE(text.find("[OscEngine] ERREUR Patch 'Console' non assigné"), std::string::npos);
  EXPECT_NE(text.find("[OscEngine] ERREUR Action invalide : /go"), std::string::npos);
  EXPECT_NE(text.find("[OscEngine] ERREUR Paramètre refusé : "), std::string::npos);
}

// A TCP peer that refuses, then comes, then restarts: each failure ends its cue in
// error, and the next cue connects again.
TEST(OscEngine, TcpClientReconnectsAfterFailures) {
  const int port = test::free_port(SOCK_STREAM);
  auto tvx = make_patch("tvx", port, "TCP");
  OscEngine engine(with_patches({tvx}));
  {
    LogCapture log;
    // No peer listens on the port yet, so the connection is refused. Two lines are logged: one
    // with the cause, from the creation of the client, and one for the cue that needed it.
    EXPECT_EQ(send(engine, bank_cue(*tvx, "go")), CueStatus::ERROR);
    const std::string text = log.text();
    EXPECT_NE(text.find("[OscEngine] Cannot create client 127.0.0.1:" + std::to_string(port) + " (TCP): "),
              std::string::npos);
    EXPECT_NE(text.find("[OscEngine] ERREUR impossible de créer le client 127.0.0.1:" + std::to_string(port)),
              std::string::npos);
  }
  {
    // The peer lives only in this block, and its end closes the connection while the engine still
    // keeps its client.
    OscDump dump("osc.tcp://:" + std::to_string(port));
    EXPECT_EQ(send(engine, bank_cue(*tvx, "go")), CueStatus::DONE);
    EXPECT_EQ(dump.lines(1), std::vector<std::string>{"/tvx/go "});
  }
  // The peer is gone: sends fail until one notices, and that client is dropped.
  CueStatus status = CueStatus::DONE;
  // TCP may accept a write after the peer has gone, and the error shows only on a later one, so
  // early sends can still end in DONE. Twenty tries 50 ms apart leave about a second for it to
  // appear.
  for (int i = 0; i < 20 && status == CueStatus::DONE; ++i) {
    status = send(engine, bank_cue(*tvx, "stop"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(status, CueStatus::ERROR);
  OscDump again("osc.tcp://:" + std::to_string(port));
  // The first send after the restart must succeed: the failed client was dropped, so this cue
  // opens a new connection and does not reuse the dead one.
  EXPECT_EQ(send(engine, bank_cue(*tvx, "next")), CueStatus::DONE);
  EXPECT_EQ(again.lines(1), std::vector<std::string>{"/tvx/next "});
}

TEST(OscEngine, CloseAllMakesNewClients) {
  int made = 0;
  auto tvx = make_patch("tvx", 9);
  OscEngine::Options options = with_patches({tvx});
  // Counts the clients the engine asks for. The counter is captured by reference, so it is
  // declared before the engine and outlives it.
  options.make_client = [&made](const std::string& h, int p, const std::string&) {
    ++made;
    return std::make_shared<OscUdpClient>(h, p);
  };
  OscEngine engine(options);
  // The statuses are ignored here: whether anything listens on port 9 does not matter, only how
  // many clients were made.
  send(engine, bank_cue(*tvx, "go"));
  send(engine, manual_cue(9, "/x", {}));  // same host, port and UDP: the same client
  EXPECT_EQ(made, 1);
  // Closing empties the engine's store of clients but leaves the engine usable: the next cue makes
  // a second client for the same destination.
  engine.close_all();
  send(engine, bank_cue(*tvx, "go"));
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace tvx
