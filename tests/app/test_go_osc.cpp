// GO on an OSC cue in a show: the playback engine with the program's default engines
// sends the cue's message, and liblo's oscdump receives it on a loopback port.
#include <gtest/gtest.h>

#include "app/default_engines.h"
#include "audio/backends/backend_offline.h"
#include "core/models/cuelist.h"
#include "playback/playback_engine.h"
#include "support/osc_peer.h"
#include "support/playback_fixture.h"

namespace tvx {
namespace {

TEST(GoOsc, GoOnAnOscCueSendsItsMessageToThePeer) {
  const int port = test::free_port();
  test::OscDump dump("osc.udp://:" + std::to_string(port));

  EngineSet engines = make_default_engines(std::make_shared<OfflineAudioBackend>());
  ASSERT_NE(engines.osc, nullptr);
  auto list = std::make_shared<CueList>();
  auto cue = std::make_shared<OscCue>();
  cue->port = port;
  cue->address = "/go/check";
  cue->args = {{OscArgType::INT, std::int64_t{42}}, {OscArgType::STRING, std::string("scène")}};
  list->add_cue(cue);
  PlaybackEngine playback(list, engines);
  playback.go();
  const auto lines = dump.lines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "/go/check is 42 \"scène\"");
  ASSERT_TRUE(testing::pump_until([&] { return cue->status.load() == CueStatus::DONE; }));
  playback.shutdown();
  if (engines.audio) engines.audio->shutdown();
}

}  // namespace
}  // namespace tvx
