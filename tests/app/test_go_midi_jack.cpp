// GO on a MIDI cue in a show: the playback engine with the program's default engines
// sends the cue's bytes to a real MIDI port of the JACK server; the program's audio
// and MIDI ports are all on its one JACK client.
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/default_engines.h"
#include "audio/players/audio_engine.h"
#include "audio/backends/backend_offline.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "jack/jack_link.h"
#include "midi/midi_engine.h"
#include "midi/midi_input_hub.h"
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

// Audio outputs, MIDI outputs and the MIDI controllers all live on the program's one
// JACK client (no client just for listing ports, none per port), and the hub, told to
// open every controller, never opens one of the program's own ports.
TEST(JackGoMidi, OneClientCarriesEveryPortOfTheProgramAndNoneOfItsOwnPortsIsAnInput) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
  Settings::get();  // loaded on the GUI thread, as the program does at start
  testing::JackMidiProbe probe("tvx-un-client-" + std::to_string(getpid()));
  ASSERT_TRUE(probe.ok());
  ASSERT_TRUE(testing::wait_listed([] { return list_input_ports(MidiApi::JACK); }, probe.out_name()));

  EngineSet engines = make_default_engines();
  ASSERT_NE(engines.audio, nullptr);
  auto* audio = dynamic_cast<AudioEngine*>(engines.audio.get());
  ASSERT_NE(audio, nullptr);
  audio->open_persistent_streams();
  ASSERT_TRUE(testing::pump_until([&] { return !audio->devices().open_outputs().empty(); }));
  MidiEngine::Options options;
  options.outputs = make_midi_outputs(MidiApi::JACK);
  MidiEngine midi(options);
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = probe.in_name();
  midi.send(cue, cue->snapshot());
  ASSERT_EQ(cue->status.load(), CueStatus::DONE);
  HubMidi hub(MidiApi::JACK);
  hub.ouvrir({});  // every controller

  const std::string ours = jack::Link::instance().client_name();
  ASSERT_FALSE(ours.empty());
  const auto opened = hub.peripheriques_ouverts();
  EXPECT_NE(std::find(opened.begin(), opened.end(), probe.out_name()), opened.end());
  for (const auto& name : opened) EXPECT_NE(name.rfind(ours + ":", 0), 0u) << name;
  for (const auto& name : list_input_ports(MidiApi::JACK)) EXPECT_NE(name.rfind(ours + ":", 0), 0u) << name;

  // Every port the program made is on its one client, which the server runs.
  jack_status_t status{};
  jack_client_t* look = jack_client_open("tvx-regard", JackNoStartServer, &status);
  const std::uint64_t deletions = jack::libjack_deletions_at_last_open();
  ASSERT_NE(look, nullptr);
  int audio_ports = 0, midi_out = 0, midi_in = 0;
  const char** ports = jack_get_ports(look, (ours + ":").c_str(), nullptr, 0);
  for (const char** p = ports; p && *p; ++p) {
    const std::string short_name = std::string(*p).substr(ours.size() + 1);
    audio_ports += short_name.rfind("audio", 0) == 0;
    midi_out += short_name.rfind("midi_sortie", 0) == 0;
    midi_in += short_name.rfind("midi_entree", 0) == 0;
  }
  if (ports) jack_free(ports);
  EXPECT_GE(audio_ports, 1);
  EXPECT_EQ(midi_out, 1);
  EXPECT_GE(midi_in, 1);
  for (const std::string& other : {ours + " liste", std::string("Torvaline liste")}) {
    char* uuid = jack_get_uuid_for_client_name(look, other.c_str());
    EXPECT_EQ(uuid, nullptr) << other;
    if (uuid) jack_free(uuid);
  }
  jack::close_unless_deleted(look, deletions);
  hub.fermer();
  midi.close_all();
  engines.audio->shutdown();
}

}  // namespace
}  // namespace tvx
