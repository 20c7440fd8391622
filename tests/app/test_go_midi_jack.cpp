// GO on a MIDI cue in a show: the playback engine with the program's default engines
// sends the cue's bytes to a real MIDI port of the JACK server.
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/default_engines.h"
#include "audio/backend_offline.h"
#include "core/models/cuelist.h"
#include "midi/midi_engine.h"
#include "playback/playback_engine.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/playback_fixture.h"

namespace tvx {
namespace {

TEST(JackGoMidi, GoOnAMidiCueSendsItsBytesToThePort) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  testing::JackMidiProbe probe("tvx-go-midi-" + std::to_string(getpid()));
  ASSERT_TRUE(probe.ok());

  EngineSet engines = make_default_engines(std::make_shared<OfflineAudioBackend>());
  ASSERT_NE(engines.midi, nullptr);
  // Where the desktop has an ALSA sequencer the program uses it; this test listens on JACK.
  if (resolve_midi_api(MidiApi::AUTO) != MidiApi::JACK) {
    MidiEngine::Options options;
    options.outputs = make_midi_outputs(MidiApi::JACK);
    engines.midi = std::make_shared<MidiEngine>(options);
  }
  auto list = std::make_shared<CueList>();
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = probe.in_name();
  cue->midi_bank = "yamaha_cl_ql_tf";
  cue->midi_action = "scene_recall";
  cue->midi_params.set("scene", std::int64_t{385});
  list->add_cue(cue);
  PlaybackEngine playback(list, engines);
  playback.go();
  ASSERT_TRUE(testing::pump_until([&] { return probe.count() >= 2; }));
  EXPECT_EQ(probe.all(), (std::vector<testing::JackMidiProbe::Bytes>{{0xB0, 0x00, 0x03}, {0xC0, 0x00}}));
  ASSERT_TRUE(testing::pump_until([&] { return cue->status.load() == CueStatus::DONE; }));
  playback.shutdown();
  if (engines.audio) engines.audio->shutdown();
}

}  // namespace
}  // namespace tvx
