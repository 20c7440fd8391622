// Raw TCP/UDP messages: the bytes of a cue, port and delay bounds, and sends to
// loopback peers (a TCP listener recording the bytes, a UDP peer, a full backlog).
#include <pthread.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "core/models/cue_devices.h"
#include "devices/http_engine.h"
#include "devices/mqtt_engine.h"
#include "devices/onvif_engine.h"
#include "devices/pjlink_engine.h"
#include "devices/tcp_udp_engine.h"
#include "devices/visca_engine.h"
#include "support/comma_locale.h"
#include "support/device_fire.h"
#include "support/net_peers.h"
#include "support/log_capture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

TEST(TcpUdpBytes, HexTextAndLineEndings) {
  struct Case { std::string message, format, ending, bytes; };
  const Case cases[] = {
      {"41 42 0d 0a", "hex", "none", "\x41\x42\x0D\x0A"},
      {"a b c d", "hex", "none", "\xAB\xCD"},
      {"", "hex", "crlf", "\r\n"},
      {" \t\n", "hex", "crlf", "\r\n"},
      {"41\xC2\xA0" "42", "hex", "none", "AB"},  // a no-break space is white space
      {"\xC3\xA9", "text", "lf", "\xC3\xA9\n"},
      {"a\nb", "text", "cr", "a\nb\r"},
      {"", "text", "none", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(construire_octets(c.message, c.format, c.ending), c.bytes) << c.message;
}

TEST(TcpUdpBytes, Refusals) {
  struct Case { std::string message, format, ending, code, text; };
  const Case cases[] = {
      {"0x41", "hex", "none", "hex_caractere", "caractère non hexadécimal : 'x'"},
      {"ABC", "hex", "none", "hex_impair", "nombre impair de chiffres hexadécimaux"},
      {"ABG", "hex", "none", "hex_caractere", "caractère non hexadécimal : 'G'"},
      {"41:42", "hex", "none", "hex_caractere", "caractère non hexadécimal : ':'"},
      {"x", "bin", "xx", "format", "format de message inconnu : 'bin'"},
      {"x", "text", "xx", "fin", "fin de ligne inconnue : 'xx'"},
      {std::string(65506, 'a'), "text", "crlf", "trop_long", "message trop long : 65508 octets (maximum 65507)"},
  };
  for (const Case& c : cases) {
    try {
      construire_octets(c.message, c.format, c.ending);
      ADD_FAILURE() << "accepted " << c.code;
    } catch (const MessageRefuse& e) {
      EXPECT_EQ(e.code, c.code);
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
  EXPECT_EQ(construire_octets(std::string(65505, 'a'), "text", "crlf").size(), 65507u);
}

TEST(TcpUdpBounds, PortsAndDelays) {
  EXPECT_EQ(valider_port(1), 1);
  EXPECT_EQ(valider_port(65535), 65535);
  EXPECT_EQ(valider_port(" 9000 "), 9000);
  EXPECT_EQ(valider_port(80.9), 80);
  for (const Json& bad : {Json(0), Json(65536), Json("80.5"), Json("abc"), Json(nullptr)}) {
    EXPECT_THROW(valider_port(bad), std::invalid_argument) << bad.dump();
  }
  try {
    valider_port(0);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "port hors bornes : 0 (1 à 65535)");
  }
  try {
    valider_port("80.5");
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "port invalide : '80.5'");
  }
  EXPECT_EQ(borner_delai(0), 0.5);
  EXPECT_EQ(borner_delai(60), 10.0);
  EXPECT_EQ(borner_delai(2.25), 2.25);
  EXPECT_EQ(borner_delai(nullptr), 3.0);
  EXPECT_EQ(borner_delai("abc"), 3.0);
  EXPECT_EQ(borner_delai("1.5"), 1.5);
}

// The program runs in the user's locale (Qt sets it): a French one must not turn the
// delay text "1.5" into 1 or into the default.
TEST(TcpUdpBounds, DelayTextWhateverTheNumberLocale) {
  test::CommaLocale french;
  if (!french.active()) TVX_MISSING("no fr_FR.UTF-8 locale (locales)");
  const std::pair<Json, double> table[] = {{"1.5", 1.5}, {" 2.25 ", 2.25}, {"7e0", 7.0}, {"1,5", 3.0}, {"60.5", 10.0}};
  for (const auto& [delay, seconds] : table) EXPECT_EQ(borner_delai(delay), seconds) << delay;
}

TEST(TcpUdpSend, RefusalsBeforeAnyNetwork) {
  EXPECT_EQ(envoyer("TCP", "127.0.0.1", 9000, "x"), "ERREUR: protocole inconnu : 'TCP'");
  EXPECT_EQ(envoyer("udp", "   ", 9000, "x"), "ERREUR: aucun hôte");
  EXPECT_EQ(envoyer("udp", "127.0.0.1", 0, "x"), "ERREUR: port hors bornes : 0 (1 à 65535)");
  const std::string unresolved = envoyer("tcp", "nohost.invalid", 9000, "x");
  EXPECT_TRUE(unresolved.starts_with("ERREUR: hôte introuvable (nohost.invalid) : ")) << unresolved;
}

TEST(TcpUdpSend, TcpDeliversBytesThenHalfCloses) {
  std::mutex m;
  std::vector<std::string> received;
  test::TcpPeer peer([&](int fd) {
    const std::string got = test::read_all(fd);  // ends on the half-close
    std::lock_guard lock(m);
    received.push_back(got);
  });
  EXPECT_EQ(envoyer("tcp", " 127.0.0.1 ", peer.port(), "hello world\n"),
            "12 octets envoyés (TCP 127.0.0.1:" + std::to_string(peer.port()) + ")");
  EXPECT_EQ(envoyer("tcp", "127.0.0.1", peer.port(), ""),
            "0 octets envoyés (TCP 127.0.0.1:" + std::to_string(peer.port()) + ")");
  auto count = [&] {
    std::lock_guard lock(m);
    return received.size();
  };
  for (int i = 0; i < 200 && count() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::lock_guard lock(m);
  std::sort(received.begin(), received.end());  // the two connections are served in parallel
  EXPECT_EQ(received, (std::vector<std::string>{"", "hello world\n"}));
}

TEST(TcpUdpSend, UdpDatagramsEvenWithoutListener) {
  test::UdpPeer peer;
  EXPECT_EQ(envoyer("udp", "127.0.0.1", peer.port(), "\x01\x02"),
            "2 octets envoyés (UDP 127.0.0.1:" + std::to_string(peer.port()) + ")");
  EXPECT_EQ(envoyer("udp", "127.0.0.1", peer.port(), ""),
            "0 octets envoyés (UDP 127.0.0.1:" + std::to_string(peer.port()) + ")");
  const auto got = peer.wait_for(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "\x01\x02");
  EXPECT_EQ(got[1], "");
  // Nothing is awaited from the peer: a port where nothing listens is a success.
  EXPECT_FALSE(envoyer("udp", "127.0.0.1", test::free_port(), "x").starts_with("ERREUR"));
}

TEST(TcpUdpSend, RefusedAndTimedOutConnections) {
  const std::string refused = envoyer("tcp", "127.0.0.1", test::free_port(), "x");
  // The system's own text, in the user's language.
  EXPECT_EQ(refused, "ERREUR: " + std::string(std::strerror(ECONNREFUSED)));
  test::FullBacklog backlog;
  EXPECT_EQ(envoyer("tcp", "127.0.0.1", backlog.port(), "x", 0.5),
            "ERREUR: délai de connexion dépassé (TCP 127.0.0.1:" + std::to_string(backlog.port()) + ")");
}

TEST(TcpUdpEngineTest, WritesReportStatusThenCallsBackAndLogs) {
  LogCapture log;
  test::UdpPeer peer;
  TcpUdpEngine engine;
  auto cue = std::make_shared<TcpUdpCue>();
  cue->protocol = "udp";
  cue->host = "127.0.0.1";
  cue->port = peer.port();
  cue->message = "ping";
  cue->line_ending = "crlf";
  CueStatus status_at_callback = CueStatus::PLAYING;
  std::optional<bool> ok_at_callback;
  std::string thread_name;
  std::promise<void> done;
  engine.send(cue, cue->snapshot(), [&](const CuePtr& c) {
    char name[16] = {0};
    pthread_getname_np(pthread_self(), name, sizeof name);
    thread_name = name;
    status_at_callback = c->status.load();
    ok_at_callback = dynamic_cast<TcpUdpCue&>(*c).report().last_response_ok;
    done.set_value();
  });
  done.get_future().wait_for(std::chrono::seconds(10));
  const std::string target = "127.0.0.1:" + std::to_string(peer.port());
  EXPECT_EQ(cue->report().last_response, "6 octets envoyés (UDP " + target + ")");
  EXPECT_GT(cue->report().last_response_at, 0.0);
  EXPECT_EQ(status_at_callback, CueStatus::IDLE);
  EXPECT_EQ(thread_name, "tvx-tcp-udp");
  EXPECT_EQ(ok_at_callback, std::optional<bool>(true));
  EXPECT_EQ(peer.wait_for(1).at(0), "ping\r\n");
  EXPECT_NE(log.text().find("[TCP/UDP] UDP " + target + " -> 6 octets envoyés"), std::string::npos);

  // A bad message: refused before any network, status error, warning with the target.
  cue->message_format = "hex";
  cue->message = "ABC";
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "ERREUR: nombre impair de chiffres hexadécimaux");
  EXPECT_EQ(cue->report().last_response_ok, std::optional<bool>(false));
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[WARNING] [TCP/UDP] UDP " + target + " -> ERREUR: nombre impair"), std::string::npos);
  EXPECT_EQ(peer.datagrams().size(), 1u);
}

TEST(TcpUdpEngineTest, FailingCallbackIsLoggedNotFatal) {
  LogCapture log;
  TcpUdpEngine engine;
  auto cue = std::make_shared<TcpUdpCue>();  // no host: an error report
  std::atomic<bool> called{false};
  engine.send(cue, cue->snapshot(), [&](const CuePtr&) {
    called = true;
    throw std::runtime_error("boom");
  });
  engine.join_all();
  EXPECT_TRUE(called);
  EXPECT_EQ(cue->report().last_response, "ERREUR: aucun hôte");
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[TCP/UDP] rappel de fin d'envoi en échec"), std::string::npos);
  // Without a callback the cue is written all the same.
  cue->status.store(CueStatus::PLAYING);
  engine.send(cue, cue->snapshot(), nullptr);
  engine.join_all();
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// The GUI polls a report while send threads write it: each read is one whole report.
TEST(TcpUdpEngineTest, ReportsReadWhileWrittenAreWhole) {
  test::UdpPeer peer;
  TcpUdpEngine engine;
  auto cue = std::make_shared<TcpUdpCue>();
  cue->protocol = "udp";
  cue->host = "127.0.0.1";
  cue->port = peer.port();
  std::atomic<bool> reading{true};
  std::atomic<int> mixed{0};
  std::thread gui([&] {
    while (reading) {
      const DeviceReport r = cue->report();
      if (r.last_response_ok && *r.last_response_ok == r.last_response.starts_with("ERREUR")) ++mixed;
      (void)cue->status.load();
    }
  });
  for (int i = 0; i < 40; ++i) {
    // Half the sends fail (a bad message), half succeed, all on parallel threads.
    const auto saved = std::const_pointer_cast<Cue>(cue->snapshot());
    auto& fields = dynamic_cast<TcpUdpCue&>(*saved);
    fields.message_format = i % 2 ? "hex" : "text";
    fields.message = i % 2 ? "ABC" : "ok";
    engine.send(cue, saved, nullptr);
  }
  engine.join_all();
  reading = false;
  gui.join();
  EXPECT_EQ(mixed.load(), 0);
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// Saved fields of another kind: an engine whose cue keeps a report writes the refusal
// there and ends the cue in error, the others log it from the send thread and leave
// the status; each names its own kind.
// A peer's text in a log line: letters of any script pass, controls of both ranges,
// stray bytes and backslashes are escaped, so the line reads back unambiguously.
TEST(DeviceEngines, PeerTextInTheLogIsPrintable) {
  const std::pair<std::string, std::string> cases[] = {
      {"%1POWR=OK réglé 日本", "%1POWR=OK réglé 日本"},
      {"a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
      {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"csi \xc2\x9b" "31m", "csi \\xc2\\x9b31m"},  // U+009B, a control in UTF-8 too
      {"cut \xc3", "cut \\xc3"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"back\\x0a", "back\\\\x0a"},  // a literal backslash cannot pose as an escape
      {std::string("nul\0", 4), "nul\\x00"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(devices::printable(raw), shown) << raw;
  EXPECT_EQ(devices::host_for_log("admin:secret@cam.local"), "cam.local");
  EXPECT_EQ(devices::host_for_log("192.168.1.20"), "192.168.1.20");
}

TEST(DeviceEngines, ACueOfAnotherKindIsRefusedInTheEngineOwnWords) {
  struct Case {
    std::string kind;
    std::shared_ptr<devices::ThreadedEngine> engine;
    CuePtr cue;
  };
  const SettingsProvider no_settings = [] { return std::make_shared<const SettingsValues>(); };
  const Case cases[] = {
      {"HTTP", std::make_shared<HttpEngine>(), std::make_shared<HttpCue>()},
      {"TCP/UDP", std::make_shared<TcpUdpEngine>(), std::make_shared<TcpUdpCue>()},
      {"MQTT", std::make_shared<MqttEngine>(no_settings), std::make_shared<MqttCue>()},
      {"PJLink", std::make_shared<PJLinkEngine>(no_settings), std::make_shared<PJLinkCue>()},
      {"VISCA", std::make_shared<ViscaEngine>(no_settings), std::make_shared<ViscaCue>()},
      {"ONVIF", std::make_shared<OnvifEngine>(no_settings), std::make_shared<OnvifCue>()},
  };
  const CueSnapshot separator = std::make_shared<Cue>(CueType::SEPARATOR)->snapshot();
  for (const Case& c : cases) {
    LogCapture log;
    c.cue->status.store(CueStatus::PLAYING);
    std::atomic<int> done{0};
    c.engine->send(c.cue, separator, [&](const CuePtr&) { ++done; });
    c.engine->join_all();
    const std::string refusal = "la cue n'est pas une cue " + c.kind;
    if (const auto* reported = dynamic_cast<const DeviceReportFields*>(c.cue.get())) {
      EXPECT_EQ(reported->report().last_response, "ERREUR: " + refusal) << c.kind;
      EXPECT_EQ(c.cue->status.load(), CueStatus::ERROR) << c.kind;
      EXPECT_EQ(done.load(), 1) << c.kind;
    } else {
      EXPECT_EQ(c.cue->status.load(), CueStatus::PLAYING) << c.kind;
      EXPECT_NE(log.text().find("[" + c.kind + "] échec du fil d'envoi : " + refusal), std::string::npos)
          << log.text();
      EXPECT_EQ(done.load(), 0) << c.kind;
    }
  }
}

}  // namespace
}  // namespace tvx
