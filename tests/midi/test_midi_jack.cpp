// Through real MIDI ports of the JACK server (dummy driver): a cue's bytes reach a
// test input port; a port name that is not listed fails without a virtual port; a
// port that goes and comes back fails its cues until it is back; the hub reads 600
// queued messages in two reads, and an unplugged port returns with the re-plug check.
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "midi/jack_midi_ports.h"
#include "midi/midi_engine.h"
#include "midi/midi_input_hub.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

bool wait_for(const std::function<bool()>& pred) {
  for (int i = 0; i < 2000; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

MidiEngine::Options jack_options() {
  MidiEngine::Options options;
  options.outputs = make_midi_outputs(MidiApi::JACK);
  return options;
}

class JackMidi : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    probe = std::make_unique<testing::JackMidiProbe>("tvx-midi-" + std::to_string(getpid()));
    ASSERT_TRUE(probe->ok());
    ASSERT_TRUE(testing::wait_listed([] { return list_input_ports(MidiApi::JACK); }, probe->out_name()));
  }
  std::unique_ptr<testing::JackMidiProbe> probe;
};

TEST_F(JackMidi, CueBytesReachTheTestPort) {
  MidiEngine engine(jack_options());
  auto ports = make_midi_outputs(MidiApi::JACK)->ports();
  ASSERT_NE(std::find(ports.begin(), ports.end(), probe->in_name()), ports.end());

  auto cue = std::make_shared<MidiCue>();
  cue->port_name = probe->in_name();
  MidiMessage nrpn;
  nrpn.msg_type = MidiMessageType::NRPN;
  nrpn.channel = 2;
  nrpn.nrpn_msb = 1;
  nrpn.nrpn_lsb = 5;
  nrpn.data_msb = 64;
  MidiMessage sx;
  sx.msg_type = MidiMessageType::SYSEX;
  sx.sysex_data = "F07E7F0601F7";
  cue->messages = {MidiMessage{}, nrpn, sx};
  engine.send(cue, cue->snapshot());
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  ASSERT_TRUE(wait_for([&] { return probe->count() >= 6; })) << probe->count() << " messages came";
  EXPECT_EQ(probe->all(), (std::vector<testing::JackMidiProbe::Bytes>{{0x90, 0x3C, 0x64},
                                                                      {0xB1, 0x63, 0x01},
                                                                      {0xB1, 0x62, 0x05},
                                                                      {0xB1, 0x06, 0x40},
                                                                      {0xB1, 0x26, 0x00},
                                                                      {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}}));

  // A bank command on the same, already open port.
  auto bank = std::make_shared<MidiCue>();
  bank->port_name = probe->in_name();
  bank->midi_bank = "ah_dlive";
  bank->midi_action = "mute_input";
  engine.send(bank, bank->snapshot());
  EXPECT_EQ(bank->status.load(), CueStatus::DONE);
  ASSERT_TRUE(wait_for([&] { return probe->count() >= 8; }));
  EXPECT_EQ(probe->bytes(6), (testing::JackMidiProbe::Bytes{0x9B, 0x00, 0x7F}));
  engine.close_all();
}

TEST_F(JackMidi, AnUnlistedPortFailsTheCueAndMakesNoVirtualPort) {
  MidiEngine engine(jack_options());
  LogCapture log;
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = "tvx-absent:in";
  engine.send(cue, cue->snapshot());
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[MidiEngine] Cannot open port 'tvx-absent:in'"), std::string::npos) << log.text();
  // Nothing anywhere on the server carries the name.
  for (const auto& p : make_midi_outputs(MidiApi::JACK)->ports()) EXPECT_EQ(p.find("tvx-absent"), std::string::npos) << p;
  for (const auto& p : list_input_ports(MidiApi::JACK)) EXPECT_EQ(p.find("tvx-absent"), std::string::npos) << p;
}

// The port the cues send to goes away (a device unplugged) and comes back: while it is
// away each cue ends in error, never "done" with nothing sent; once it is back the next
// cue reaches it, on the same engine.
TEST_F(JackMidi, APortThatGoesAndComesBackFailsItsCuesUntilItIsBackThenReachesIt) {
  MidiEngine engine(jack_options());
  auto outputs = make_midi_outputs(MidiApi::JACK);
  auto note = [&](int number) {
    auto cue = std::make_shared<MidiCue>();
    cue->port_name = probe->in_name();
    MidiMessage on;
    on.byte1 = number;
    cue->messages = {on};
    engine.send(cue, cue->snapshot());
    return cue->status.load();
  };
  ASSERT_EQ(note(60), CueStatus::DONE);
  ASSERT_TRUE(wait_for([&] { return probe->count() == 1; }));

  probe->unplug_in();
  ASSERT_TRUE(wait_for([&] {
    const auto ports = outputs->ports();
    return std::find(ports.begin(), ports.end(), probe->in_name()) == ports.end();
  }));
  EXPECT_EQ(note(61), CueStatus::ERROR);
  EXPECT_EQ(note(62), CueStatus::ERROR);

  probe->replug_in();
  ASSERT_TRUE(testing::wait_listed([&] { return outputs->ports(); }, probe->in_name()));
  EXPECT_EQ(note(63), CueStatus::DONE);
  ASSERT_TRUE(wait_for([&] { return probe->count() == 2; }));
  EXPECT_EQ(probe->bytes(1), (testing::JackMidiProbe::Bytes{0x90, 63, 100}));
  engine.close_all();
}

// A GO sends itself a cue whose port is open and takes bytes without waiting; a cue
// whose port is still to open, or that goes to a console over TCP, is left to a worker.
TEST_F(JackMidi, AnOpenPortTakesACueFromTheGoThreadAndAnyOtherIsLeftToAWorker) {
  MidiEngine engine(jack_options());
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = probe->in_name();
  EXPECT_FALSE(engine.send_now(cue, cue->snapshot()));  // not open yet
  EXPECT_EQ(probe->count(), 0u);
  engine.send(cue, cue->snapshot());
  ASSERT_TRUE(wait_for([&] { return probe->count() == 1; }));
  cue->status = CueStatus::IDLE;
  EXPECT_TRUE(engine.send_now(cue, cue->snapshot()));
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  ASSERT_TRUE(wait_for([&] { return probe->count() == 2; }));
  auto console = std::make_shared<MidiCue>();
  console->transport = std::string(MidiCue::TRANSPORT_TCP);
  console->tcp_host = "127.0.0.1";
  EXPECT_FALSE(engine.send_now(console, console->snapshot()));
  engine.close_all();
}

TEST(MidiPortNames, FullNameFirstThenTheSameNameWithoutItsClientAndPortNumbers) {
  const std::vector<std::string> listed{"Console:Port 1 24:0", "Pédalier:In 28:0", "Pédalier:In 32:0"};
  struct Case {
    const char* wanted;
    const char* found;
  };
  for (const Case& c : {Case{"Console:Port 1 24:0", "Console:Port 1 24:0"},
                        Case{"Console:Port 1 20:0", "Console:Port 1 24:0"},  // enumerated again
                        Case{"Pédalier:In 32:0", "Pédalier:In 32:0"},        // the exact one, not the first
                        Case{"Pédalier:In 40:1", "Pédalier:In 28:0"},
                        Case{"Console:Port 2 24:1", ""},
                        Case{"", ""}}) {
    EXPECT_EQ(match_port(listed, c.wanted), c.found) << c.wanted;
  }
}

TEST_F(JackMidi, HubReads600QueuedMessagesInTwoReads) {
#if defined(__SANITIZE_THREAD__)
  // Every message of a burst counts here; under ThreadSanitizer the program's cycles
  // overrun and the server drops what those cycles carried.
  GTEST_SKIP() << "rafale faussée sous ThreadSanitizer";
#endif
  HubMidi hub(MidiApi::JACK);
  hub.ouvrir({probe->out_name()});
  ASSERT_EQ(hub.peripheriques_ouverts(), std::vector<std::string>{probe->out_name()});
  std::vector<testing::JackMidiProbe::Bytes> burst;
  for (int i = 0; i < 600; ++i) burst.push_back({0xB0, static_cast<std::uint8_t>(i % 128), static_cast<std::uint8_t>(i / 128)});
  probe->play(burst);
  ASSERT_TRUE(wait_for([&] { return probe->played_all(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the hub's client takes the last cycle in

  const auto first = hub.lire();
  ASSERT_EQ(first.size(), 512u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(std::vector<std::uint8_t>(first[i].data().begin(), first[i].data().end()), burst[i]) << i;
  }
  EXPECT_EQ(first[0].dev(), probe->out_name());
  const auto second = hub.lire();
  ASSERT_EQ(second.size(), 88u);
  EXPECT_EQ(std::vector<std::uint8_t>(second[87].data().begin(), second[87].data().end()), burst[599]);
  hub.fermer();
}

TEST_F(JackMidi, AnUnpluggedPortIsReopenedByTheReplugCheck) {
  HubMidi hub(MidiApi::JACK);
  hub.ouvrir({probe->out_name()});
  ASSERT_EQ(hub.peripheriques_ouverts().size(), 1u);
  EXPECT_FALSE(hub.verifier_branchements());

  probe->unplug_out();
  ASSERT_TRUE(wait_for([&] { return hub.verifier_branchements(); }));
  EXPECT_TRUE(hub.peripheriques_ouverts().empty());

  probe->replug_out();
  ASSERT_TRUE(wait_for([&] { return hub.verifier_branchements(); }));
  EXPECT_EQ(hub.peripheriques_ouverts(), std::vector<std::string>{probe->out_name()});
  probe->play({{0x90, 60, 100}});
  std::vector<std::uint8_t> heard;
  ASSERT_TRUE(wait_for([&] {
    for (const HubMessage& m : hub.lire()) heard.assign(m.data().begin(), m.data().end());
    return !heard.empty();
  }));
  EXPECT_EQ(heard, (std::vector<std::uint8_t>{0x90, 60, 100}));
  hub.fermer();
}

}  // namespace
}  // namespace tvx
