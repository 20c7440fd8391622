// GO on each of the six device cue kinds, through the playback engine with the
// program's default engines and the published machine settings, reaches its
// loopback peer (or a real mosquitto broker) and leaves the report the engines give.
#include <gtest/gtest.h>

#include "app/default_engines.h"
#include "audio/backends/backend_offline.h"
#include "core/models/cue_devices.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "playback/playback_engine.h"
#include "support/http_peer.h"
#include "support/mosquitto_broker.h"
#include "support/playback_fixture.h"
#include "support/projector_peer.h"

namespace tvx {
namespace {

TEST(GoDevices, EachDeviceKindReachesItsPeer) {
  test::MosquittoBroker broker;
  ASSERT_TRUE(broker.ok());
  // The mutex and the string are declared before the peer whose handler captures them by
  // reference, so they are destroyed after it.
  std::mutex m;
  std::string tcp_bytes;
  test::TcpPeer tcp([&](int fd) {
    const std::string got = test::read_all(fd);
    std::lock_guard lock(m);
    tcp_bytes += got;
  });
  test::HttpPeer web([](const test::HttpRequest&) { return test::http_answer(200, "OK", "pong"); });
  test::HttpPeer onvif_camera([](const test::HttpRequest&) { return test::http_answer(200, "OK", "<ok/>"); });
  test::ProjectorPeer projector({});
  test::UdpPeer visca_camera([](const std::string&) { return std::string("\x90\x41\xFF", 3); });

  // Each at(0) edits the first existing target in place and throws if its list is empty, so the
  // settings must already hold one entry of each kind.
  Settings& settings = Settings::get();
  auto& pj = *settings.pjlink_targets.at(0);
  pj.destination = "127.0.0.1";
  pj.port = projector.port();
  auto& cam = *settings.visca_targets.at(0);
  cam.destination = "127.0.0.1";
  cam.port = visca_camera.port();
  auto& onvif = *settings.onvif_targets.at(0);
  onvif.destination = "127.0.0.1";
  onvif.port = onvif_camera.port();
  auto& mqtt = *settings.mqtt_brokers.at(0);
  mqtt.host = "127.0.0.1";
  mqtt.port = broker.port();
  mqtt.username = test::MosquittoBroker::USER;
  mqtt.password = test::MosquittoBroker::PASSWORD;
  settings.publish();
  // Engines read the published settings: a change not yet published reaches no send.
  pj.port = 1;

  auto list = std::make_shared<CueList>();
  auto http_cue = std::make_shared<HttpCue>();
  http_cue->url = "http://127.0.0.1:" + std::to_string(web.port()) + "/ping";
  auto tcp_cue = std::make_shared<TcpUdpCue>();
  tcp_cue->host = "127.0.0.1";
  tcp_cue->port = tcp.port();
  tcp_cue->message = "GO";
  auto mqtt_cue = std::make_shared<MqttCue>();
  // This cue and the three after it carry only an id; their addresses come from the settings
  // entries changed above. The HTTP and TCP cues hold their own address.
  mqtt_cue->mqtt_broker_id = mqtt.id;
  mqtt_cue->topic = "show/go";
  mqtt_cue->message = "1";
  mqtt_cue->qos = 1;
  auto pj_cue = std::make_shared<PJLinkCue>();
  pj_cue->pjlink_target_id = pj.id;
  auto visca_cue = std::make_shared<ViscaCue>();
  visca_cue->visca_target_id = cam.id;
  auto onvif_cue = std::make_shared<OnvifCue>();
  onvif_cue->onvif_target_id = onvif.id;
  const std::vector<CuePtr> cues{http_cue, tcp_cue, mqtt_cue, pj_cue, visca_cue, onvif_cue};
  for (const auto& c : cues) {
    c->status.store(CueStatus::PLAYING);  // the engines alone bring them back to idle
    list->add_cue(c);
  }

  EngineSet engines = make_default_engines(std::make_shared<OfflineAudioBackend>());
  PlaybackEngine playback(list, engines);
  // go() names no cue, so it is called once per list entry, and each call has to move on to the
  // next one.
  for (std::size_t i = 0; i < cues.size(); ++i) playback.go();
  // Because the cues were set to PLAYING, one that was never started cannot pass for finished.
  // ERROR also ends the wait, so a failed cue is named by the check below instead of using up the
  // whole delay.
  ASSERT_TRUE(testing::pump_until([&] {
    return std::all_of(cues.begin(), cues.end(), [](const CuePtr& c) {
      const CueStatus s = c->status.load();
      return s == CueStatus::IDLE || s == CueStatus::ERROR;
    });
  }, 20.0));
  for (const auto& c : cues) EXPECT_EQ(c->status.load(), CueStatus::IDLE) << to_value(c->cue_type);

  EXPECT_EQ(http_cue->report().last_response, "200 pong");
  // The 2 is the length of "GO" in bytes.
  EXPECT_EQ(tcp_cue->report().last_response, "2 octets envoyés (TCP 127.0.0.1:" + std::to_string(tcp.port()) + ")");
  EXPECT_EQ(mqtt_cue->report().last_response,
            "publié sur show/go (QoS 1, 127.0.0.1:" + std::to_string(broker.port()) + ")");
  // This also proves which settings were used: with the unpublished port 1, the command would
  // never have reached this peer.
  EXPECT_EQ(projector.commands(), std::vector<std::string>{"%1POWR 1"});
  EXPECT_EQ(visca_camera.wait_for(2).size(), 2u);  // the reset, then the command
  EXPECT_EQ(onvif_camera.requests().size(), 1u);
  // The cue's report says the bytes were sent, not that the peer has finished reading them, so
  // their arrival is polled, under the lock the handler takes.
  ASSERT_TRUE(testing::pump_until([&] {
    std::lock_guard lock(m);
    return tcp_bytes == "GO";
  }));
  // Playback stops before the audio engine it was given. The peers, declared earlier, outlive
  // both.
  playback.shutdown();
  if (engines.audio) engines.audio->shutdown();
}

}  // namespace
}  // namespace tvx
