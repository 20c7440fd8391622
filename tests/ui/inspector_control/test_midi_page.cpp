// The MIDI cue page offscreen: the destination rows by transport, console slots and
// ports kept when the list does not offer them, the console bank command with its
// parameters and automatic name, and the raw message list with its editor.
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include "core/models/json_values.h"
#include "message_page_fixture.h"

namespace tvx::ui::testing {
namespace {

// Gives the tests a fixed pair of MIDI ports and short lookups for the page's fields.
class MidiPage : public MessagePageFixture {
 protected:
  void SetUp() override {
    MessagePageFixture::SetUp();
    // Set after the base set-up and before a test shows its cue, since the port combo is filled
    // from this list. A test that needs another list changes it before calling show().
    ports = {"Port A", "Port B"};
  }
  static std::shared_ptr<MidiTcpPatch> slot(const std::string& id, const std::string& name,
                                            const std::string& destination, int port = 51325) {
    auto s = std::make_shared<MidiTcpPatch>();
    s->id = id;
    s->name = name;
    s->destination = destination;
    s->port = port;
    return s;
  }
  QLineEdit* line(const std::string& name) const { return field<QLineEdit>(name); }
  QSpinBox* spin(const std::string& name) const { return field<QSpinBox>(name); }
  QListWidget* list() const { return field<QListWidget>("_midi_msg_list"); }
  std::vector<QString> lines() const {
    std::vector<QString> texts;
    for (int i = 0; i < list()->count(); ++i) texts.push_back(list()->item(i)->text());
    return texts;
  }
  // Reads the label column of the parameter form, top to bottom. Rows without a label item are
  // passed over, and a form with no rows gives an empty list.
  std::vector<QString> param_labels() const {
    auto* form = qobject_cast<QFormLayout*>(field<QWidget>("_midi_params_widget")->layout());
    std::vector<QString> labels;
    for (int row = 0; row < form->rowCount(); ++row) {
      if (auto* item = form->itemAt(row, QFormLayout::LabelRole)) labels.push_back(qobject_cast<QLabel*>(item->widget())->text());
    }
    return labels;
  }
};

TEST_F(MidiPage, RowsAreShownByTransportLabelAndFieldTogether) {
  struct Case {
    const char* transport;
    bool tcp_rows;
  };
  // Any transport other than "tcp" is presented as local, including the empty one and the unknown
  // "serial". The stored text must survive being shown, as the check after the rows confirms.
  const std::vector<Case> cases = {{"local", false}, {"tcp", true}, {"", false}, {"serial", false}};
  for (const Case& c : cases) {
    auto cue = std::make_shared<MidiCue>();
    cue->transport = c.transport;
    show(cue);
    EXPECT_EQ(combo("_midi_transport")->currentIndex(), c.tcp_rows ? 1 : 0) << c.transport;
    // The field and its label are separate widgets, so both are checked; hiding one alone would
    // leave half a row behind.
    for (const char* row : {"_midi_port", "_midi_port_label"}) EXPECT_EQ(field<QWidget>(row)->isHidden(), c.tcp_rows) << row;
    for (const char* row : {"_midi_tcp_patch", "_midi_tcp_patch_label", "_midi_tcp_host", "_midi_tcp_host_label",
                            "_midi_tcp_port", "_midi_tcp_port_label"}) {
      EXPECT_EQ(field<QWidget>(row)->isHidden(), !c.tcp_rows) << c.transport << " " << row;
    }
    EXPECT_EQ(cue->transport, c.transport);
    EXPECT_EQ(emitted(), 0);
  }

  auto cue = show(std::make_shared<MidiCue>());
  // The combo displays the first port while the cue still stores none. What is displayed by
  // default becomes a choice once the user makes it.
  EXPECT_EQ(combo("_midi_port")->currentText(), "Port A");
  EXPECT_EQ(cue->port_name, "");
  choose(combo("_midi_transport"), "Console réseau (TCP)");
  EXPECT_EQ(cue->transport, "tcp");
  EXPECT_FALSE(field<QWidget>("_midi_tcp_host_label")->isHidden());
  EXPECT_TRUE(field<QWidget>("_midi_port_label")->isHidden());
  EXPECT_EQ(emitted(), 1);
}

TEST_F(MidiPage, ConsoleSlotsAreListedWithTheirAddress) {
  // The four slots cover each mix of name and address: both, address alone, neither, and name
  // alone.
  Settings::get().midi_tcp_patches = {slot("a", "Console A", "192.168.1.50"), slot("b", "", "10.0.0.5"),
                                      slot("c", "", ""), slot("d", "Backup", "")};
  auto cue = std::make_shared<MidiCue>();
  cue->transport = "tcp";
  show(cue);
  // Slot "c" has neither name nor address and is left out. Slot "b" gets a general name in front
  // of its address, and "Backup" is listed without brackets because it has no address to show.
  EXPECT_EQ(items(combo("_midi_tcp_patch")),
            (std::vector<QString>{"(manuel - IP/port direct)", "Console A  [192.168.1.50:51325]",
                                  "Console MIDI  [10.0.0.5:51325]", "Backup"}));
}

TEST_F(MidiPage, ChoosingASlotShowsItsAddressWithoutWritingIt) {
  Settings::get().midi_tcp_patches = {slot("far", "Far", "192.168.1.60", 5000), slot("named", "Named", "")};
  auto cue = std::make_shared<MidiCue>();
  cue->transport = "tcp";
  cue->tcp_host = "10.0.0.1";
  cue->tcp_port = 0;
  show(cue);
  // A stored port of 0 is shown as 51325, yet the cue keeps its 0 through the whole test.
  EXPECT_EQ(spin("_midi_tcp_port")->value(), 51325);

  // Choosing a slot fills the host and port fields with the slot's address, but stores the slot's
  // id alone. The cue's manual host and port stay as they were.
  choose_data(combo("_midi_tcp_patch"), "far");
  EXPECT_EQ(emitted(), 1);
  EXPECT_EQ(cue->tcp_patch_id, "far");
  EXPECT_EQ(line("_midi_tcp_host")->text(), "192.168.1.60");
  EXPECT_EQ(spin("_midi_tcp_port")->value(), 5000);
  EXPECT_EQ(cue->tcp_host, "10.0.0.1");
  EXPECT_EQ(cue->tcp_port, 0);

  line("_midi_tcp_host")->setText(" 10.0.0.9 ");
  // setText() does not emit editingFinished, so the test emits it to stand for the user leaving
  // the field. The spaces around the address are trimmed before it is stored.
  emit line("_midi_tcp_host")->editingFinished();
  EXPECT_EQ(cue->tcp_host, "10.0.0.9");
  // Typing a manual address does not drop the chosen slot; the cue holds both.
  EXPECT_EQ(cue->tcp_patch_id, "far");

  // Reopened: the slot, and the cue's own manual address beside it.
  show(cue);
  EXPECT_EQ(combo("_midi_tcp_patch")->currentData().toString(), "far");
  EXPECT_EQ(line("_midi_tcp_host")->text(), "10.0.0.9");
}

TEST_F(MidiPage, UnpluggedPortIsKeptAsAbsent) {
  auto cue = std::make_shared<MidiCue>();
  cue->port_name = "Desk In";
  cue->tcp_patch_id = "gone-slot";
  show(cue);
  QComboBox* port = combo("_midi_port");
  // The missing port gets a row of its own. The remark about its absence is in the text alone,
  // while the data stays the plain name, so reading the row back cannot store the remark.
  EXPECT_EQ(port->currentText(), "Desk In  (périphérique absent)");
  EXPECT_EQ(port->currentData().toString(), "Desk In");
  // A slot id that the settings do not know is kept in the same way, as the data of the current
  // row.
  EXPECT_EQ(combo("_midi_tcp_patch")->currentData().toString(), "gone-slot");

  // Unrelated edits keep both stored choices.
  choose(combo("_midi_transport"), "Console réseau (TCP)");
  line("_midi_tcp_host")->setText("10.0.0.3");
  emit line("_midi_tcp_host")->editingFinished();
  EXPECT_EQ(cue->port_name, "Desk In");
  EXPECT_EQ(cue->tcp_patch_id, "gone-slot");
  // Picking a port that exists is the edit that does replace the missing one.
  choose(port, "Port B");
  EXPECT_EQ(cue->port_name, "Port B");
}

TEST_F(MidiPage, NoPortIsNeverStored) {
  ports.clear();
  auto cue = show(std::make_shared<MidiCue>());
  QComboBox* port = combo("_midi_port");
  EXPECT_EQ(items(port), std::vector<QString>{"(aucun port MIDI)"});
  // With a single row the selection cannot change, so the signal is sent by hand. The handler must
  // see that this row stands for no port and neither store its text nor announce an edit.
  emit port->currentIndexChanged(0);
  EXPECT_EQ(cue->port_name, "");
  EXPECT_EQ(emitted(), 0);
}

TEST_F(MidiPage, BankListHasInertCategoryHeadings) {
  show(std::make_shared<MidiCue>());
  QComboBox* bank = combo("_midi_bank_combo");
  EXPECT_EQ(items(bank), (std::vector<QString>{"(manuel - messages bruts)", "— Console son —",
                                               "Allen & Heath Avantis (MIDI sur TCP)",
                                               "Allen & Heath dLive (MIDI sur TCP)", "Allen & Heath SQ (MIDI sur TCP)",
                                               "Yamaha CL/QL/TF/Rivage/DM7 (via Program Change)"}));
  auto* model = qobject_cast<QStandardItemModel*>(bank->model());
  // Without item flags a heading can be neither selected nor enabled, and it carries no bank id as
  // data.
  EXPECT_EQ(model->item(1)->flags(), Qt::NoItemFlags);
  EXPECT_FALSE(bank->itemData(1).isValid());
  // With no bank chosen there are no commands to offer, and the raw message group is shown in
  // their place.
  EXPECT_FALSE(combo("_midi_action_combo")->isEnabled());
  EXPECT_EQ(combo("_midi_action_combo")->count(), 0);
  EXPECT_FALSE(field<QWidget>("_midi_msg_grp")->isHidden());
}

TEST_F(MidiPage, BankAndCommandSequence) {
  auto cue = show(std::make_shared<MidiCue>());
  choose(combo("_midi_bank_combo"), "Allen & Heath SQ (MIDI sur TCP)");
  EXPECT_EQ(emitted(), 1);
  EXPECT_EQ(cue->midi_bank, "ah_sq");
  // Choosing a bank also stores its first command and names the cue after it, all in one
  // announcement.
  EXPECT_EQ(cue->midi_action, "scene_recall");
  // The parameter fields show defaults, such as scene 1, which are not written into the cue.
  EXPECT_TRUE(cue->midi_params.empty());
  EXPECT_EQ(combo("_midi_action_combo")->count(), 7);
  EXPECT_EQ(combo("_midi_action_combo")->currentText(), "Rappel de scène");
  EXPECT_EQ(param_labels(), (std::vector<QString>{"N° de scène (1-300):", "MIDI Channel (1-16):"}));
  EXPECT_EQ(spin("_midi_param:scene")->value(), 1);
  EXPECT_TRUE(field<QWidget>("_midi_msg_grp")->isHidden());
  EXPECT_EQ(cue->name, "Rappel de scène");
  keep_screenshot("midi_page_bank.png");

  spin("_midi_param:scene")->setValue(5);
  EXPECT_EQ(emitted(), 2);
  // The edited parameter alone is stored. The channel still shows its default and stays out of the
  // map.
  EXPECT_EQ(cue->midi_params, (OrderedMap<MidiParamValue>{{"scene", std::int64_t{5}}}));

  choose(combo("_midi_action_combo"), "Mute DCA");
  EXPECT_EQ(emitted(), 3);
  EXPECT_EQ(cue->midi_action, "mute_dca");
  // Parameters belong to one command, so changing the command drops the stored scene 5.
  EXPECT_TRUE(cue->midi_params.empty());
  EXPECT_EQ(param_labels(), (std::vector<QString>{"DCA (1-8):", "Mute (0=OFF, 1=ON):", "MIDI Channel (1-16):"}));
  // The name was still the label of the previous command, so it follows to the new one.
  EXPECT_EQ(cue->name, "Mute DCA");

  choose(combo("_midi_bank_combo"), "(manuel - messages bruts)");
  EXPECT_EQ(cue->midi_bank, "");
  EXPECT_EQ(cue->midi_action, "");
  EXPECT_FALSE(combo("_midi_action_combo")->isEnabled());
  EXPECT_TRUE(param_labels().empty());
  EXPECT_FALSE(field<QWidget>("_midi_msg_grp")->isHidden());
  // Going back to raw messages clears the bank and the command but leaves the name alone.
  EXPECT_EQ(cue->name, "Mute DCA");

  choose(combo("_midi_bank_combo"), "Allen & Heath SQ (MIDI sur TCP)");
  EXPECT_EQ(cue->name, "Mute DCA");  // the manual entry has no label to follow
  choose(combo("_midi_bank_combo"), "Allen & Heath dLive (MIDI sur TCP)");
  EXPECT_EQ(spin("_midi_param:channel")->value(), 12);  // the table's default, not stored
  EXPECT_TRUE(cue->midi_params.empty());
  // The six are the bank, the scene, the command, the return to manual, and the last two banks.
  // The name and the rebuilt fields add none.
  EXPECT_EQ(emitted(), 6);
}

TEST_F(MidiPage, StoredParametersAreShownAndUnreadableOnesFallBack) {
  auto cue = std::make_shared<MidiCue>();
  cue->midi_bank = "ah_sq";
  cue->midi_action = "mute_input";
  // One value of each sort: a number, text that is no number, and a number in text with spaces.
  // They show as 7, the fallback 1, and 3.
  cue->midi_params = {{"input", std::int64_t{7}}, {"state", std::string("abc")}, {"channel", std::string(" 3 ")}};
  QSignalSpy spy(panel.get(), &InspectorPanel::cue_changed);
  // Showing the cue must not rewrite the odd forms into clean numbers, even though the fields
  // display them as such.
  EXPECT_TRUE(shown_unchanged(cue));
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(spin("_midi_param:input")->value(), 7);
  EXPECT_EQ(spin("_midi_param:state")->value(), 1);
  EXPECT_EQ(spin("_midi_param:channel")->value(), 3);

  auto unknown = std::make_shared<MidiCue>();
  unknown->midi_bank = "retired_console";
  show(unknown);
  EXPECT_EQ(combo("_midi_bank_combo")->currentIndex(), 0);
  // The combo falls back to its manual row, but the raw messages stay hidden because the cue still
  // stores a bank. Visibility follows the stored value and not the row on display.
  EXPECT_TRUE(field<QWidget>("_midi_msg_grp")->isHidden());
  EXPECT_EQ(unknown->midi_bank, "retired_console");
}

TEST_F(MidiPage, RawMessageListAndItsEditor) {
  auto cue = show(std::make_shared<MidiCue>());
  // A new cue already holds one message, which is listed but not selected.
  EXPECT_EQ(lines(), std::vector<QString>{"1. Note On ch1"});
  EXPECT_EQ(list()->currentRow(), -1);
  EXPECT_EQ(spin("_midi_b1")->value(), 0);

  // No current row: the editor writes nowhere.
  spin("_midi_ch")->setValue(4);
  EXPECT_EQ(emitted(), 0);
  EXPECT_EQ(cue->messages[0].channel, 1);

  // Selecting the row loads the message into the editor: the 4 typed before gives way to the
  // stored channel 1. Filling the fields must not be taken for edits, so the count stays at 0.
  list()->setCurrentRow(0);
  EXPECT_EQ(spin("_midi_ch")->value(), 1);
  EXPECT_EQ(spin("_midi_b1")->value(), 60);
  EXPECT_EQ(spin("_midi_b2")->value(), 100);
  EXPECT_EQ(emitted(), 0);

  spin("_midi_ch")->setValue(10);
  choose(combo("_midi_type"), "Control Change");
  EXPECT_EQ(emitted(), 2);
  EXPECT_EQ(cue->messages[0].channel, 10);
  EXPECT_EQ(cue->messages[0].msg_type, MidiMessageType::CONTROL_CHANGE);
  EXPECT_EQ(lines(), std::vector<QString>{"1. Control Change ch10"});
  // The edits change the text of the line, and the row must stay current, or the next edit would
  // have no message to go to.
  EXPECT_EQ(list()->currentRow(), 0);

  field<QPushButton>("_midi_add")->click();
  EXPECT_EQ(lines(), (std::vector<QString>{"1. Control Change ch10", "2. Note On ch1"}));
  keep_screenshot("midi_page_messages.png");
  // Adding a message leaves no row current, so the value typed next does not reach the new
  // message, whose first byte stays 60.
  EXPECT_EQ(list()->currentRow(), -1);
  spin("_midi_b1")->setValue(1);
  EXPECT_EQ(cue->messages[1].byte1, 60);

  list()->setCurrentRow(0);
  field<QPushButton>("_midi_del")->click();
  // The remaining message moves up and is numbered 1 again, as the numbers follow the position in
  // the list.
  EXPECT_EQ(lines(), std::vector<QString>{"1. Note On ch1"});
  const int before = emitted();
  field<QPushButton>("_midi_del")->click();  // nothing selected
  EXPECT_EQ(emitted(), before);
  ASSERT_EQ(cue->messages.size(), 1u);
}

TEST_F(MidiPage, StoredOutOfRangeByteIsSavedClamped) {
  auto cue = std::make_shared<MidiCue>();
  cue->messages[0].byte1 = 200;
  show(cue);
  list()->setCurrentRow(0);
  EXPECT_EQ(spin("_midi_b1")->value(), 127);
  EXPECT_EQ(cue->messages[0].byte1, 200);
  // An edit writes every field of the editor into the message. Changing the second byte therefore
  // also stores the first one as displayed, and 200 becomes 127.
  spin("_midi_b2")->setValue(5);
  EXPECT_EQ(cue->messages[0].byte1, 127);
}

TEST_F(MidiPage, InvalidSysexIsShownBesideTheEditor) {
  auto cue = show(std::make_shared<MidiCue>());
  list()->setCurrentRow(0);
  auto* state = field<QLabel>("_midi_sysex_state");
  struct Case {
    const char* text;
    bool invalid;
  };
  // The second text lacks its closing F7 and "zz" is not hexadecimal. The empty text counts as
  // valid, so a message without SysEx data shows no warning.
  for (const Case& c : std::vector<Case>{{"F0 41 10 F7", false}, {"F0 41 10", true}, {"zz", true}, {"", false}}) {
    line("_midi_sysex")->setText(c.text);
    emit line("_midi_sysex")->editingFinished();
    EXPECT_EQ(!state->isHidden(), c.invalid) << c.text;
    EXPECT_EQ(cue->messages[0].sysex_data, c.text);  // stored as typed all the same
  }
}

}  // namespace
}  // namespace tvx::ui::testing
