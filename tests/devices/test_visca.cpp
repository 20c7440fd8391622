// VISCA over IP against a loopback camera over UDP: command bytes, datagrams with
// their sequence numbers, the reset sent once per camera, acknowledgements accepted
// only from the camera's own address and port, and the engine's status and log.
#include <gtest/gtest.h>

#include "core/models/cue_devices.h"
#include "devices/visca_engine.h"
#include "support/device_fire.h"
#include "support/net_peers.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::uint32_t seq_of(const std::string& datagram) {
  std::uint32_t s = 0;
  for (int i = 4; i < 8; ++i) s = (s << 8) | static_cast<unsigned char>(datagram[i]);
  return s;
}

TEST(ViscaCommands, Bytes) {
  struct Case { std::string key; int addr, pan, tilt, zoom, preset; std::string bytes; };
  const Case cases[] = {
      {"pan_left", 1, 12, 12, 2, 0, bytes({0x81, 1, 6, 1, 0x0C, 0x0C, 1, 3, 0xFF})},
      {"pan_right", 1, 0, 25, 2, 0, bytes({0x81, 1, 6, 1, 0x01, 0x14, 2, 3, 0xFF})},
      {"tilt_up", 1, 30, 1, 2, 0, bytes({0x81, 1, 6, 1, 0x18, 0x01, 3, 1, 0xFF})},
      {"tilt_down", 2, 5, 6, 2, 0, bytes({0x82, 1, 6, 1, 5, 6, 3, 2, 0xFF})},
      {"stop", 1, 7, 8, 2, 0, bytes({0x81, 1, 6, 1, 7, 8, 3, 3, 0xFF})},
      {"zoom_in", 1, 12, 12, 9, 0, bytes({0x81, 1, 4, 7, 0x27, 0xFF})},
      {"zoom_out", 1, 12, 12, 0, 0, bytes({0x81, 1, 4, 7, 0x30, 0xFF})},
      {"zoom_stop", 0, 12, 12, 2, 0, bytes({0x81, 1, 4, 7, 0x00, 0xFF})},
      {"home", 9, 12, 12, 2, 0, bytes({0x87, 1, 6, 4, 0xFF})},
      {"preset_recall", 1, 12, 12, 2, 200, bytes({0x81, 1, 4, 0x3F, 2, 0x7F, 0xFF})},
      {"preset_save", 1, 12, 12, 2, -1, bytes({0x81, 1, 4, 0x3F, 1, 0x00, 0xFF})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build_visca_command(c.key, c.addr, c.pan, c.tilt, c.zoom, c.preset), c.bytes) << c.key;
  }
  EXPECT_FALSE(build_visca_command("dance").has_value());
  EXPECT_EQ(VISCA_COMMANDS().size(), 11u);
  EXPECT_TRUE(visca_uses_pan_tilt_speed("stop"));
  EXPECT_FALSE(visca_uses_pan_tilt_speed("home"));
}

TEST(ViscaSend, ResetOnceThenCommandsWithTheNextNumbers) {
  test::UdpPeer camera([](const std::string&) { return bytes({0x90, 0x41, 0xFF}); });
  const std::string pan = *build_visca_command("pan_left");
  EXPECT_EQ(send_visca("127.0.0.1", camera.port(), pan), "OK (9041ff)");
  EXPECT_EQ(send_visca("127.0.0.1", camera.port(), pan), "OK (9041ff)");
  const auto got = camera.wait_for(3);
  ASSERT_EQ(got.size(), 3u);
  const std::uint32_t first = seq_of(got[0]);
  EXPECT_EQ(got[0], bytes({0x02, 0, 0, 1}) + got[0].substr(4, 4) + bytes({0x01}));
  EXPECT_EQ(got[1], bytes({0x01, 0, 0, 9}) + got[1].substr(4, 4) + pan);
  EXPECT_EQ(seq_of(got[1]), first + 1);
  EXPECT_EQ(seq_of(got[2]), first + 2);
  EXPECT_EQ(got[2].substr(0, 4), bytes({0x01, 0, 0, 9}));

  // A second camera gets its own reset; its numbers continue from the shared counter.
  test::UdpPeer other;
  send_visca("127.0.0.1", other.port(), pan, "", 0.2);
  const auto other_got = other.wait_for(2);
  ASSERT_EQ(other_got.size(), 2u);
  EXPECT_EQ(other_got[0][0], 0x02);
  EXPECT_GT(seq_of(other_got[0]), first + 2);
}

TEST(ViscaSend, AcknowledgementsOnlyFromTheCamera) {
  test::UdpPeer silent;
  EXPECT_EQ(send_visca("127.0.0.1", silent.port(), *build_visca_command("home"), "", 0.3),
            "OK (envoyé, pas d'accusé de réception)");
  // An answer from another port of the same host is not the camera's.
  test::UdpPeer elsewhere([](const std::string&) { return std::string("forged"); }, true);
  EXPECT_EQ(send_visca("127.0.0.1", elsewhere.port(), *build_visca_command("home"), "", 0.3),
            "OK (envoyé, pas d'accusé de réception)");
  EXPECT_EQ(send_visca("", 52381, "x"), "ERREUR: Aucune destination configurée");
  EXPECT_TRUE(send_visca("nohost.invalid", 52381, "x", "", 0.3).starts_with("ERREUR: "));
}

struct ViscaEngineFixture : ::testing::Test {
  std::shared_ptr<SettingsValues> values = std::make_shared<SettingsValues>();
  std::shared_ptr<ViscaTarget> slot = std::make_shared<ViscaTarget>(1);
  ViscaEngine engine{[this] { return std::shared_ptr<const SettingsValues>(values); }};
  std::shared_ptr<ViscaCue> cue = std::make_shared<ViscaCue>();
  void SetUp() override {
    slot->id = "cam";
    slot->name = "Caméra 1";
    values->visca_targets = {slot};
    cue->visca_target_id = "cam";
  }
};

TEST_F(ViscaEngineFixture, StatusFollowsTheReport) {
  LogCapture log;
  test::UdpPeer camera([](const std::string&) { return bytes({0x90, 0x51, 0xFF}); });
  slot->destination = "127.0.0.1";
  slot->port = camera.port();
  test::fire_and_wait_status(engine, cue);
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  EXPECT_NE(log.text().find("[VISCA] Caméra 1 (127.0.0.1:" + std::to_string(camera.port()) + ") pan_left → OK (9051ff)"),
            std::string::npos);
  // A report that begins with "ERREUR" ends the cue in error.
  slot->destination = "nohost.invalid";
  test::fire_and_wait_status(engine, cue);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

TEST_F(ViscaEngineFixture, MissingSlotOrUnknownCommandWarnOnceAndSendNothing) {
  test::UdpPeer camera;
  slot->port = camera.port();
  struct Case { std::string command, target_id, destination; };
  const Case cases[] = {{"dance", "cam", "127.0.0.1"}, {"home", "none", "127.0.0.1"}, {"home", "cam", ""}};
  for (const Case& c : cases) {
    LogCapture log;
    cue->visca_command = c.command;
    cue->visca_target_id = c.target_id;
    slot->destination = c.destination;
    test::fire_and_wait_status(engine, cue);
    EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
    const std::string text = log.text();
    EXPECT_NE(text.find("[WARNING] [VISCA]"), std::string::npos);
    EXPECT_EQ(text.find("[WARNING]"), text.rfind("[WARNING]"));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(camera.datagrams().empty());
}

}  // namespace
}  // namespace tvx
