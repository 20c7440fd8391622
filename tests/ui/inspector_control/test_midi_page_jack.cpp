// The MIDI page on the JACK server (dummy driver): its port list is the machine's, as
// the MIDI library gives it.
#include <unistd.h>

#include <algorithm>

#include "message_page_fixture.h"
#include "midi/midi_engine.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"

namespace tvx::ui::testing {
namespace {

class JackMidiPage : public MessagePageFixture {
 protected:
  void SetUp() override {
    if (!tvx::testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    MessagePageFixture::SetUp();
    set_midi_port_list({});  // the MIDI library's own list
    probe = std::make_unique<tvx::testing::JackMidiProbe>("tvx-midipage-" + std::to_string(getpid()));
    ASSERT_TRUE(probe->ok());
    ASSERT_TRUE(tvx::testing::wait_listed([] { return MidiEngine::get_output_ports(); }, probe->in_name()));
  }
  void TearDown() override {
    if (!session) return;
    MessagePageFixture::TearDown();
    probe.reset();
  }
  std::unique_ptr<tvx::testing::JackMidiProbe> probe;
};

TEST_F(JackMidiPage, PortListComesFromJack) {
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = probe->in_name();
  show(cue);
  QComboBox* port = combo("_midi_port");
  const std::vector<QString> names = items(port);
  const QString ours = QString::fromStdString(probe->in_name());
  EXPECT_NE(std::find(names.begin(), names.end(), ours), names.end());
  EXPECT_EQ(port->currentText(), ours);  // plugged: not marked absent
}

}  // namespace
}  // namespace tvx::ui::testing
