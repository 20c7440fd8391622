// MQTT: the packets as bytes, reading packets back, the checks before connecting,
// a fake broker for each answer a real one rarely gives, and a real mosquitto broker
// (password file, TLS listener) read by mosquitto_sub.
#include <gtest/gtest.h>

#include "core/models/cue_devices.h"
#include "devices/mqtt_engine.h"
#include "devices/net.h"
#include "support/device_fire.h"
#include "support/log_capture.h"
#include "support/mosquitto_broker.h"
#include "support/scripted_peer.h"

namespace tvx {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(MqttCodec, RemainingLengthAndStrings) {
  const std::pair<std::size_t, std::string> cases[] = {
      {0, bytes({0x00})},           {127, bytes({0x7F})},
      {128, bytes({0x80, 0x01})},   {321, bytes({0xC1, 0x02})},
      {16383, bytes({0xFF, 0x7F})}, {16384, bytes({0x80, 0x80, 0x01})},
      {2097151, bytes({0xFF, 0xFF, 0x7F})},
  };
  for (const auto& [n, encoded] : cases) EXPECT_EQ(_longueur_restante(n), encoded) << n;
  EXPECT_EQ(_chaine(""), bytes({0, 0}));
  EXPECT_EQ(_chaine("\xC3\xA9"), bytes({0, 2, 0xC3, 0xA9}));
  EXPECT_THROW(_chaine(std::string(65536, 'a')), std::length_error);
}

TEST(MqttCodec, Packets) {
  const std::string id = nouvel_identifiant_client();
  ASSERT_EQ(id.size(), 20u);
  EXPECT_TRUE(id.starts_with("tvx-"));
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 4), std::string::npos);
  EXPECT_NE(id, nouvel_identifiant_client());

  const std::string plain = paquet_connect(id);
  EXPECT_EQ(plain, bytes({0x10, 0x20, 0, 4, 'M', 'Q', 'T', 'T', 4, 0x02, 0, 0x1E, 0, 0x14}) + id);
  const std::string user = paquet_connect(id, "r\xC3\xA9gie");
  EXPECT_EQ(user[1], 0x28);
  EXPECT_EQ(static_cast<unsigned char>(user[9]), 0x82);
  EXPECT_TRUE(user.ends_with(bytes({0, 6, 'r', 0xC3, 0xA9, 'g', 'i', 'e'})));
  const std::string pw_only = paquet_connect(id, "", "pw");
  EXPECT_EQ(static_cast<unsigned char>(pw_only[9]), 0xC2);
  EXPECT_TRUE(pw_only.ends_with(bytes({0, 0, 0, 2, 'p', 'w'})));

  EXPECT_EQ(paquet_publish("a/b", "go"), bytes({0x30, 7, 0, 3, 'a', '/', 'b', 'g', 'o'}));
  EXPECT_EQ(paquet_publish("a/b", "go", 1, true, 0x1234), bytes({0x33, 9, 0, 3, 'a', '/', 'b', 0x12, 0x34, 'g', 'o'}));
  EXPECT_EQ(paquet_publish("a/b", ""), bytes({0x30, 5, 0, 3, 'a', '/', 'b'}));
  EXPECT_EQ(PAQUET_DISCONNECT, bytes({0xE0, 0}));
}

TEST(MqttCodec, Topics) {
  const std::pair<std::string, std::string> refused[] = {
      {"", "sujet vide"},
      {"theatre/+/scene", "un sujet de publication ne peut pas contenir + ou #"},
      {"scene#", "un sujet de publication ne peut pas contenir + ou #"},
      {std::string("a+\0", 3), "un sujet de publication ne peut pas contenir + ou #"},
      {std::string("a\0b", 3), "caractère nul dans le sujet"},
      {std::string(65536, 'a'), "sujet trop long"},
  };
  for (const auto& [topic, text] : refused) {
    try {
      valider_sujet(topic);
      ADD_FAILURE() << text;
    } catch (const MqttErreur& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
  std::string accents;
  for (int i = 0; i < 40000; ++i) accents += "\xC3\xA9";
  EXPECT_THROW(valider_sujet(accents), MqttErreur);
  EXPECT_EQ(valider_sujet(std::string(65535, 'a')).size(), 65535u);
  EXPECT_EQ(valider_sujet(" /$SYS//x "), " /$SYS//x ");
}

// Reads a packet the fake peer writes.
std::string read_packet_from(const std::string& wire) {
  test::TcpPeer peer([&](int fd) {
    test::write_all(fd, wire);
    test::read_all(fd, 1.0);
  });
  net::Connection c = net::Connection::connect_tcp("127.0.0.1", peer.port(), 2.0);
  try {
    const auto [type, flags, body] = lire_paquet(c, 2.0);
    return std::to_string(type) + "/" + std::to_string(flags) + "/" + body;
  } catch (const MqttErreur& e) {
    return e.what();
  }
}

TEST(MqttCodec, ReadingPackets) {
  EXPECT_EQ(read_packet_from(bytes({0x20, 2, 0, 0})), "2/0/" + bytes({0, 0}));
  EXPECT_EQ(read_packet_from(bytes({0x40, 2, 0x12, 0x34})), "4/0/" + bytes({0x12, 0x34}));
  EXPECT_EQ(read_packet_from(bytes({0xD0, 0})), "13/0/");
  EXPECT_EQ(read_packet_from(bytes({0x30, 0xFF, 0xFF, 0xFF, 0xFF})), "longueur de paquet invalide");
  EXPECT_EQ(read_packet_from(bytes({0x20, 2, 0})), "connexion fermée par le serveur");
  // A reply far longer than any we expect is refused before a byte of its body is read.
  EXPECT_EQ(read_packet_from(bytes({0x20, 0xFF, 0xFF, 0xFF, 0x7F})),
            "paquet trop long : 268435455 octets annoncés (maximum 256)");
  EXPECT_EQ(read_packet_from(bytes({0x20, 0x81, 0x02})), "paquet trop long : 257 octets annoncés (maximum 256)");
}

TEST(MqttPublish, RefusalsBeforeConnecting) {
  const int port = test::free_port();  // nothing listens: a connection would fail otherwise
  struct Case { std::string host; Json port; std::string topic; std::string message; Json qos; std::string report; };
  const Case cases[] = {
      {"  ", port, "a", "", 0, "ERREUR: serveur MQTT sans hôte"},
      {"127.0.0.1", 0, "a", "", 0, "ERREUR: port hors bornes : 0"},
      {"127.0.0.1", "abc", "a", "", 0, "ERREUR: port invalide : 'abc'"},
      {"127.0.0.1", port, "a", "", 2, "ERREUR: QoS non pris en charge : 2 (0 ou 1)"},
      {"127.0.0.1", port, "a/#", "", 0, "ERREUR: un sujet de publication ne peut pas contenir + ou #"},
      {"127.0.0.1", port, "a", std::string(65536, 'x'), 0, "ERREUR: message trop long : 65536 octets (maximum 65535)"},
  };
  for (const Case& c : cases) EXPECT_EQ(publier(c.host, c.port, c.topic, c.message, c.qos), c.report);
  const std::string unresolved = publier("nohost.invalid", 1883, "a", "");
  EXPECT_TRUE(unresolved.starts_with("ERREUR: hôte introuvable (nohost.invalid) : ")) << unresolved;
}

// A fake broker: reads CONNECT, answers `connack`, then (when given) reads PUBLISH and answers `puback`.
TEST(MqttPublish, AnswersOfAFakeBroker) {
  struct Case { std::string connack; bool second; std::string after_publish; int qos; std::string report; };
  const Case cases[] = {
      {bytes({0x20, 2, 0, 5}), false, "", 0, "ERREUR: connexion refusée : non autorisé"},
      {bytes({0x20, 2, 0, 7}), false, "", 0, "ERREUR: connexion refusée : code 7"},
      {bytes({0x20, 3, 0, 0, 0}), false, "", 0, "ERREUR: réponse inattendue au CONNECT (paquet de type 2)"},
      {bytes({0x90, 0}), false, "", 0, "ERREUR: réponse inattendue au CONNECT (paquet de type 9)"},
      {"", false, "", 0, "ERREUR: connexion fermée par le serveur"},
      {bytes({0x20, 2, 0, 0}), true, bytes({0x40, 2, 0, 0}), 1,
       "ERREUR: accusé de réception PUBACK attendu, reçu un paquet de type 4"},
      {bytes({0x20, 2, 0, 0}), true, "STALL", 1, "ERREUR: délai dépassé (127.0.0.1:PORT)"},
  };
  for (const Case& c : cases) {
    test::TcpPeer broker([&](int fd) {
      test::read_until(fd, std::string("\x00\x14tvx-", 6), 2.0);
      test::read_until(fd, "zzzz", 0.2);  // the rest of the client identifier
      if (!c.connack.empty()) test::write_all(fd, c.connack);
      if (c.second) {
        test::read_until(fd, "a/b", 2.0);
        test::read_until(fd, "zzzz", 0.2);  // the packet identifier and the payload
        if (c.after_publish != "STALL") test::write_all(fd, c.after_publish);
        test::read_all(fd, 1.5);
      }
    });
    std::string expected = c.report;
    if (auto at = expected.find("PORT"); at != std::string::npos) expected.replace(at, 4, std::to_string(broker.port()));
    EXPECT_EQ(publier("127.0.0.1", broker.port(), "a/b", "x", c.qos, false, false, "", "", 1.0), expected);
  }
}

// Hostile brokers: one that announces 268 MB and floods, one that trickles its
// CONNACK a byte at a time. The first is refused at once; one deadline bounds the
// whole exchange with the second, however each byte keeps within a read's time-out.
TEST(MqttPublish, HostileBrokers) {
  const std::string flood_head = bytes({0x20, 0xFF, 0xFF, 0xFF, 0x7F});
  struct Case { test::PieceSource pieces; double gap; std::string report; };
  const Case cases[] = {
      {[&](long i) { return i == 0 ? flood_head : std::string(65536, '\0'); }, 0.0,
       "ERREUR: paquet trop long : 268435455 octets annoncés (maximum 256)"},
      {test::pieces_of(bytes({0x20, 2, 0, 0}), 1), 0.4, "ERREUR: délai dépassé (127.0.0.1:PORT)"},
  };
  for (const Case& c : cases) {
    test::ScriptedPeer broker(test::read_mqtt_packet, c.pieces, c.gap);
    std::string expected = c.report;
    if (auto at = expected.find("PORT"); at != std::string::npos) expected.replace(at, 4, std::to_string(broker.port()));
    EXPECT_EQ(publier("127.0.0.1", broker.port(), "a/b", "x", 0, false, false, "", "", 1.0), expected);
  }
}

struct MqttBrokerTest : ::testing::Test {
  test::MosquittoBroker broker;
  std::shared_ptr<SettingsValues> values = std::make_shared<SettingsValues>();
  std::shared_ptr<MqttBroker> slot = std::make_shared<MqttBroker>(1);
  MqttEngine engine{[this] { return std::shared_ptr<const SettingsValues>(values); }};

  void SetUp() override {
    ASSERT_TRUE(broker.ok()) << "mosquitto did not start";
    slot->id = "b1";
    slot->host = " 127.0.0.1 ";
    slot->port = broker.port();
    slot->username = test::MosquittoBroker::USER;
    slot->password = test::MosquittoBroker::PASSWORD;
    auto other = std::make_shared<MqttBroker>(2);
    other->id = "b1";  // a later record with the same id never serves
    other->host = "nohost.invalid";
    values->mqtt_brokers = {slot, other};
  }
};

TEST_F(MqttBrokerTest, PublishesWithPasswordQos1AndRetain) {
  LogCapture log;
  test::MosquittoBroker::Subscriber sub(broker.port(), "theatre/salle1/scene");
  ASSERT_TRUE(sub.subscribed());
  auto cue = std::make_shared<MqttCue>();
  cue->mqtt_broker_id = "b1";
  cue->topic = "theatre/salle1/scene";
  cue->message = "acte 2";
  cue->qos = 1;
  cue->retain = true;
  test::fire_and_wait(engine, cue);
  const std::string where = "127.0.0.1:" + std::to_string(broker.port());
  EXPECT_EQ(cue->report().last_response, "publié sur theatre/salle1/scene (QoS 1, retain, " + where + ")");
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  // A retained message reaches a live subscriber with retain 0; a new one sees it retained.
  EXPECT_EQ(sub.message(), "MSG theatre/salle1/scene 0 1 acte 2");
  test::MosquittoBroker::Subscriber late(broker.port(), "theatre/salle1/scene");
  EXPECT_EQ(late.message(), "MSG theatre/salle1/scene 1 1 acte 2");

  cue->qos = 0;
  cue->retain = false;
  cue->message = "";
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "publié sur theatre/salle1/scene (QoS 0, " + where + ")");
  EXPECT_EQ(log.text().find(test::MosquittoBroker::PASSWORD), std::string::npos);
}

TEST_F(MqttBrokerTest, WrongPasswordAndMissingBroker) {
  LogCapture log;
  auto cue = std::make_shared<MqttCue>();
  cue->topic = "x";
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "ERREUR: aucun serveur MQTT choisi, ou serveur supprimé des Préférences");
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  cue->mqtt_broker_id = "b1";
  slot->password = "wrong-secret";
  test::fire_and_wait(engine, cue);
  EXPECT_EQ(cue->report().last_response, "ERREUR: connexion refusée : non autorisé");
  EXPECT_NE(log.text().find("[WARNING] [MQTT] sujet 'x' -> ERREUR: connexion refusée"), std::string::npos);
  EXPECT_EQ(log.text().find("wrong-secret"), std::string::npos);
}

TEST_F(MqttBrokerTest, TlsWithHostCheckAndNoKeyLog) {
  const auto keylog = test::test_certs().dir / "mqtt-keys.log";
  ::setenv("SSLKEYLOGFILE", keylog.c_str(), 1);
  test::MosquittoBroker::Subscriber sub(broker.port(), "tls/t");
  ASSERT_TRUE(sub.subscribed());
  EXPECT_EQ(publier("localhost", broker.tls_port(), "tls/t", "chiffré", 1, false, true,
                    test::MosquittoBroker::USER, test::MosquittoBroker::PASSWORD),
            "publié sur tls/t (QoS 1, localhost:" + std::to_string(broker.tls_port()) + ")");
  EXPECT_EQ(sub.message(), "MSG tls/t 0 1 chiffré");
  // The certificate names localhost, not the address.
  const std::string mismatch = publier("127.0.0.1", broker.tls_port(), "tls/t", "x", 0, false, true,
                                       test::MosquittoBroker::USER, test::MosquittoBroker::PASSWORD);
  EXPECT_TRUE(mismatch.starts_with("ERREUR: ")) << mismatch;
  // TLS to the plain listener fails cleanly.
  EXPECT_TRUE(publier("localhost", broker.port(), "tls/t", "x", 0, false, true).starts_with("ERREUR: "));
  ::unsetenv("SSLKEYLOGFILE");
  EXPECT_FALSE(std::filesystem::exists(keylog));
}

}  // namespace
}  // namespace tvx
