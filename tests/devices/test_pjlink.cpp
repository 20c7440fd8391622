// PJLink against a loopback projector: both greetings, the digest, OK and error
// codes, a reply in two segments, a close without reply, time-outs; the reading of
// replies; the engine's status and log lines; the status query.
#include <gtest/gtest.h>

#include "core/models/cue_devices.h"
#include "devices/pjlink_engine.h"
#include "support/device_fire.h"
#include "support/projector_peer.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using test::ProjectorPeer;

TEST(PJLinkTable, CommandsInOrder) {
  const auto& table = PJLINK_COMMANDS();
  ASSERT_EQ(table.size(), 19u);
  EXPECT_EQ(table.front().key, "power_on");
  EXPECT_EQ(table.back().key, "shutter_open");
  EXPECT_EQ(find_pjlink_command("shutter_close")->command, find_pjlink_command("avmt_video_on")->command);
  EXPECT_EQ(find_pjlink_command("nope"), nullptr);
}

TEST(PJLinkExchange, GreetingsAndDigest) {
  ProjectorPeer open({});
  EXPECT_EQ(send_pjlink("127.0.0.1", open.port(), "%1POWR 1", "ignored"), "%1POWR=OK");
  EXPECT_EQ(open.raw_lines(), std::vector<std::string>{"%1POWR 1"});  // no digest for "PJLINK 0"

  ProjectorPeer locked({.password = "secret"});
  EXPECT_EQ(send_pjlink("127.0.0.1", locked.port(), "%1POWR 1", "secret"), "%1POWR=OK");
  ASSERT_EQ(locked.raw_lines().size(), 1u);
  EXPECT_EQ(locked.raw_lines()[0], test::md5_hex("498e4a67secret") + "%1POWR 1");
  EXPECT_EQ(send_pjlink("127.0.0.1", locked.port(), "%1POWR 1", "wrong"), "PJLINK ERRA");
  EXPECT_EQ(send_pjlink("127.0.0.1", locked.port(), "%1POWR 1", ""), "ERREUR: Mot de passe requis");
  EXPECT_EQ(locked.raw_lines().size(), 2u);  // nothing written without a password

  ProjectorPeer odd({.greeting = "HELLO"});
  EXPECT_EQ(send_pjlink("127.0.0.1", odd.port(), "%1POWR 1"), "ERREUR: Greeting inattendu: HELLO");
}

TEST(PJLinkExchange, RepliesAndFailures) {
  ProjectorPeer split({.split_reply = true});
  EXPECT_EQ(send_pjlink("127.0.0.1", split.port(), "%1POWR 1"), "%1POWR=OK");  // read whole
  // A reply cut before its CR is a time-out, never an accepted command.
  ProjectorPeer cut({.no_terminator = true});
  EXPECT_EQ(send_pjlink("127.0.0.1", cut.port(), "%1POWR 1", "", "", 0.5), "ERREUR: Timeout (projecteur injoignable)");
  ProjectorPeer closing({.reply = [](const std::string&) { return std::string("CLOSE"); }});
  EXPECT_EQ(send_pjlink("127.0.0.1", closing.port(), "%1POWR 1"), "");
  EXPECT_EQ(send_pjlink("127.0.0.1", test::free_port(), "%1POWR 1"), "ERREUR: Connexion refusée");
  ProjectorPeer silent({.silent = true});
  EXPECT_EQ(send_pjlink("127.0.0.1", silent.port(), "%1POWR 1", "", "", 0.5),
            "ERREUR: Timeout (projecteur injoignable)");
  test::FullBacklog backlog;
  EXPECT_EQ(send_pjlink("127.0.0.1", backlog.port(), "%1POWR 1", "", "", 0.5),
            "ERREUR: Timeout (projecteur injoignable)");
  // A bound source address is used; a bad one is an error report.
  EXPECT_EQ(send_pjlink("127.0.0.1", split.port(), "%1POWR 1", "", "127.0.0.1"), "%1POWR=OK");
  EXPECT_TRUE(send_pjlink("127.0.0.1", split.port(), "%1POWR 1", "", "10.255.255.254").starts_with("ERREUR: "));
}

TEST(PJLinkExchange, ReplyReadToItsTerminatorOnly) {
  // A reply longer than the limit without CR is cut at 256 bytes, never more.
  ProjectorPeer chatty({.reply = [](const std::string&) { return "%1POWR=" + std::string(400, 'x'); }});
  EXPECT_EQ(send_pjlink("127.0.0.1", chatty.port(), "%1POWR 1").size(), PJLINK_LINE_MAX);
}

// What the report shows of a projector's line: its control characters escaped, so a
// reply cannot break the interface's lines or carry terminal sequences.
TEST(PJLinkExchange, ControlCharactersOfThePeerAreEscapedInTheReport) {
  struct Case { const char* name; std::string greeting; std::string reply; std::string report; };
  const Case cases[] = {
      {"line feed and escape", "", "%1POWR=OK\n\x1b[2J", "%1POWR=OK\\x0a\\x1b[2J"},
      {"bell, delete, tab", "", "%1POWR=\x07" "ERR2\x7f\tx", "%1POWR=\\x07ERR2\\x7f\\x09x"},
      {"backslash kept apart", "", "%1POWR=\\x0a", "%1POWR=\\\\x0a"},
      {"greeting", "HELLO\n\x1b]0;t\x07", "", "ERREUR: Greeting inattendu: HELLO\\x0a\\x1b]0;t\\x07"},
  };
  for (const Case& c : cases) {
    ProjectorPeer projector({.greeting = c.greeting, .reply = [&](const std::string&) { return c.reply; }});
    EXPECT_EQ(send_pjlink("127.0.0.1", projector.port(), "%1POWR 1"), c.report) << c.name;
  }
  // The status the preferences show is made of the same replies.
  ProjectorPeer projector({.reply = [](const std::string& c) -> std::string {
    return c.starts_with("%1NAME") ? "%1NAME=Salle\n1\x1b[31m" : c.substr(0, 6) + "=1";
  }});
  EXPECT_EQ(query_pjlink_status("127.0.0.1", projector.port())["name"], "Salle\\x0a1\\x1b[31m");
}

// Escaping can make a line of the limit's length four times longer: the report is cut
// to the limit again, and never inside an escape.
TEST(PJLinkExchange, AnEscapedReplyStaysWithinTheLimit) {
  for (const std::string& body : {std::string(300, '\x01'), std::string(300, '\\'), "%1POWR=" + std::string(255, '\x1b')}) {
    ProjectorPeer projector({.reply = [&](const std::string&) { return body; }});
    const std::string report = send_pjlink("127.0.0.1", projector.port(), "%1POWR 1");
    EXPECT_LE(report.size(), PJLINK_LINE_MAX);
    EXPECT_GT(report.size(), PJLINK_LINE_MAX - 4);
    // Whole escapes only: every backslash starts "\\" or "\xNN".
    for (std::size_t i = 0; i < report.size(); ++i) {
      if (report[i] != '\\') continue;
      ASSERT_LT(i + 1, report.size());
      if (report[i + 1] == '\\') {
        ++i;
      } else {
        ASSERT_EQ(report[i + 1], 'x');
        ASSERT_LT(i + 3, report.size());
        i += 3;
      }
    }
  }
}

TEST(PJLinkReply, Interpretation) {
  struct Case { std::string raw; bool ok; std::string message; };
  const Case cases[] = {
      {"", false, "aucune réponse du projecteur"},
      {"ERREUR: Connexion refusée", false, "ERREUR: Connexion refusée"},
      {"PJLINK ERRA", false, "mot de passe PJLink refusé (PJLINK ERRA)"},
      {"pjlink erra", false, "mot de passe PJLink refusé (pjlink erra)"},
      {"%1AVMT=ERR2", false,
       "valeur refusée : ce projecteur ne prend pas en charge ce paramètre (%1AVMT=ERR2)"},
      {"%1POWR=err3", false,
       "projecteur indisponible à cet instant (veille, chauffe ou refroidissement) (%1POWR=err3)"},
      {"%1POWR=ERR9", false, "erreur PJLink inconnue (%1POWR=ERR9)"},
      {"%1POWR=OK", true, "%1POWR=OK"},
      {"ACK", true, "ACK"},
  };
  for (const Case& c : cases) {
    const auto [ok, message] = interpreter_reponse(c.raw);
    EXPECT_EQ(ok, c.ok) << c.raw;
    EXPECT_EQ(message, c.message) << c.raw;
  }
}

struct PJLinkEngineFixture : ::testing::Test {
  std::shared_ptr<SettingsValues> values = std::make_shared<SettingsValues>();
  std::shared_ptr<PJLinkTarget> slot = std::make_shared<PJLinkTarget>(1);
  PJLinkEngine engine{[this] { return std::shared_ptr<const SettingsValues>(values); }};
  std::shared_ptr<PJLinkCue> cue = std::make_shared<PJLinkCue>();

  void SetUp() override {
    slot->id = "slot-1";
    slot->name = "VP1";
    values->pjlink_targets = {slot};
    cue->pjlink_target_id = "slot-1";
  }
};

TEST_F(PJLinkEngineFixture, StatusAndLogLines) {
  LogCapture log;
  ProjectorPeer projector({.password = "pw-never-logged", .reply = [](const std::string& c) {
    return c == "%1AVMT 11" ? std::string("%1AVMT=ERR2") : c.substr(0, 6) + "=OK";
  }});
  slot->destination = "127.0.0.1";
  slot->port = projector.port();
  slot->password = "pw-never-logged";
  test::fire_and_wait_status(engine, cue);
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  const std::string where = "VP1 (127.0.0.1:" + std::to_string(projector.port()) + ") ";
  EXPECT_NE(log.text().find("[PJLink] " + where + "%1POWR 1 → %1POWR=OK"), std::string::npos);

  cue->pjlink_command = "shutter_close";
  test::fire_and_wait_status(engine, cue);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[PJLink] VP1 : commande %1AVMT 11 refusée, valeur refusée"), std::string::npos);
  EXPECT_EQ(log.text().find("pw-never-logged"), std::string::npos);
}

// A projector's bytes reach the log with their control characters escaped: a reply
// cannot forge a log line or drive the terminal that shows the log.
TEST_F(PJLinkEngineFixture, RepliesAreEscapedInTheLog) {
  const std::string forged = "\n2026-01-01 [INFO] [PJLink] forged\x1b[2J";
  ProjectorPeer projector({.reply = [&](const std::string& c) {
    return c == "%1AVMT 11" ? "%1AVMT=ERR2" + forged : c.substr(0, 6) + "=OK" + forged;
  }});
  slot->destination = "127.0.0.1";
  slot->port = projector.port();
  for (const char* command : {"power_on", "shutter_close"}) {
    LogCapture log;
    cue->pjlink_command = command;
    test::fire_and_wait_status(engine, cue);
    const std::string text = log.text();
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << command;
    EXPECT_EQ(text.find("\n2026"), std::string::npos) << command;
    EXPECT_NE(text.find("\\x0a2026-01-01 [INFO] [PJLink] forged\\x1b[2J"), std::string::npos) << text;
  }
}

TEST_F(PJLinkEngineFixture, MissingSlotOrUnknownCommandWarnOnce) {
  ProjectorPeer projector({});
  slot->port = projector.port();
  struct Case { std::string command, target_id, destination; };
  const Case cases[] = {
      {"bogus", "slot-1", "127.0.0.1"},
      {"power_on", "other", "127.0.0.1"},
      {"power_on", "slot-1", ""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    cue->pjlink_command = c.command;
    cue->pjlink_target_id = c.target_id;
    slot->destination = c.destination;
    test::fire_and_wait_status(engine, cue);
    EXPECT_EQ(cue->status.load(), CueStatus::ERROR) << c.command << c.target_id;
    const std::string text = log.text();
    EXPECT_NE(text.find("[WARNING] [PJLink]"), std::string::npos);
    EXPECT_EQ(text.find("[WARNING]"), text.rfind("[WARNING]")) << text;  // exactly one line
  }
  EXPECT_EQ(projector.connections(), 0);
}

// Whatever a send thread meets is caught and logged; the cue keeps its status.
TEST_F(PJLinkEngineFixture, AFailureOutsideTheExchangeIsLoggedNotFatal) {
  LogCapture log;
  auto other = std::make_shared<ViscaCue>();  // not what this engine reads
  cue->status.store(CueStatus::PLAYING);
  engine.send(cue, other->snapshot(), nullptr);
  engine.join_all();
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_NE(log.text().find("[ERROR] [PJLink]"), std::string::npos);
  PJLinkEngine throwing{[]() -> std::shared_ptr<const SettingsValues> { throw std::runtime_error("settings gone"); }};
  throwing.send(cue, cue->snapshot(), nullptr);
  throwing.join_all();
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_NE(log.text().find("settings gone"), std::string::npos);
}

TEST(PJLinkStatus, FullRecordInQueryOrder) {
  ProjectorPeer projector({.reply = [](const std::string& c) -> std::string {
    const std::string code = c.substr(0, 6);
    if (code == "%1POWR") return "%1POWR=1";
    if (code == "%1NAME") return "%1NAME=Salle \xC3\xA9st";
    if (code == "%1INF1") return "%1INF1=ACME";
    if (code == "%1INF2") return "%1INF2=ERR1";
    if (code == "%1AVMT") return "%1AVMT=10";
    if (code == "%1INPT") return "%1INPT=31";
    if (code == "%1LAMP") return "%1LAMP=1200 1 300 7 5";
    if (code == "%1ERST") return "%1ERST=0012009";
    return "%1CLSS=1";
  }});
  const Json record = query_pjlink_status("127.0.0.1", projector.port());
  EXPECT_EQ(projector.commands(), (std::vector<std::string>{"%1POWR ?", "%1NAME ?", "%1INF1 ?", "%1INF2 ?",
                                                            "%1AVMT ?", "%1INPT ?", "%1LAMP ?", "%1ERST ?",
                                                            "%1CLSS ?"}));
  const Json expected = Json::parse(R"J({"ok":true,"error":null,"power":"Allumé","name":"Salle st",
    "manufacturer":"ACME","model":"ERR1","avmt":"10","input":"31",
    "lamps":[["1200","allumée"],["300","éteinte"]],
    "errors":{"Ventilateur":"OK","Lampe":"OK","Température":"Avertissement","Capot":"Erreur","Filtre":"OK","Autre":"OK"},
    "pjlink_class":"1"})J");
  EXPECT_EQ(record, expected) << record.dump();
  EXPECT_EQ(record.begin().key(), "ok");
}

TEST(PJLinkStatus, UnreachableProjectorCostsOneExchange) {
  ProjectorPeer silent({.silent = true});
  const Json record = query_pjlink_status("127.0.0.1", silent.port(), "", "", 0.5);
  EXPECT_EQ(record, Json::parse(R"J({"ok":false,"error":"ERREUR: Timeout (projecteur injoignable)"})J"));
  EXPECT_EQ(silent.connections(), 1);
  ProjectorPeer failing({.reply = [](const std::string&) { return std::string("%1POWR=ERR3"); }});
  const Json reachable = query_pjlink_status("127.0.0.1", failing.port());
  EXPECT_EQ(reachable["power"], "ERR3");
  EXPECT_EQ(reachable["lamps"], Json::array());
  EXPECT_EQ(reachable["errors"], Json::object());
}

}  // namespace
}  // namespace tvx
