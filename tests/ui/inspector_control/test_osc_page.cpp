// The OSC cue page offscreen: the patch list (local or the collaboration host's), the
// bank command with its live preview, the manual message, and a save that writes only
// what the operator changed.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/models/json_values.h"
#include "message_page_fixture.h"
#include "ui/inspector_control/osc_arg_text.h"

namespace tvx::ui::testing {
namespace {

// Drives the OSC page through its widgets and checks both directions: what a stored cue shows, and
// what an edit writes back to the cue. A patch with a known bank switches the page to the command
// form, where the chosen command and its parameters produce address and arguments; otherwise the
// manual form edits them directly. Tests follow the same path: show a cue, choose an item or set a
// field, then compare the cue, the preview and the running count of change signals. Building the
// page must leave the cue alone, and editing one field must not reinterpret the others.
const QString DESK = QStringLiteral("Desk  [10.0.0.2:3032]  · ETC EOS");

class OscPage : public MessagePageFixture {
 protected:
  // The desk is appended after the base setup, so it comes last in the patch combo, at index 7
  // behind the manual item and six ready patches. Its name, address, port and bank must agree with
  // DESK, which the tests use to find the item by its text.
  void SetUp() override {
    MessagePageFixture::SetUp();
    auto desk = std::make_shared<OscPatch>(7);
    desk->id = "desk";
    desk->name = "Desk";
    desk->destination = "10.0.0.2";
    desk->port = 3032;
    desk->bank = "eos";
    Settings::get().osc_patches.push_back(desk);
  }

  // Address and arguments are left at their defaults, so a value found there later was written by
  // the page.
  std::shared_ptr<OscCue> desk_cue(const std::string& action, const std::string& name = {}) {
    auto cue = std::make_shared<OscCue>();
    cue->patch_id = "desk";
    cue->bank_action = action;
    cue->name = name;
    return cue;
  }
  QLineEdit* line(const std::string& name) const { return field<QLineEdit>(name); }
  QString preview() const { return field<QLabel>("_osc_preview_lbl")->text(); }
  // isHidden() reports the group's own hidden flag, whereas isVisible() would also be false
  // whenever a parent window is not shown. Both groups are checked because the two forms must
  // exclude each other.
  bool bank_mode() const {
    return !field<QGroupBox>("_osc_bank_grp")->isHidden() && field<QGroupBox>("_osc_manual_grp")->isHidden();
  }
};

TEST_F(OscPage, BuildingChangesNothing) {
  auto typed = std::make_shared<OscCue>();
  // These would be damaged by a write during building: their text "12 2.0" reads back with an INT
  // in place of the string "12".
  typed->args = {{OscArgType::STRING, std::string("12")}, {OscArgType::FLOAT, 2.0}};
  auto elsewhere = std::make_shared<OscCue>();
  elsewhere->patch_id = "not-here";
  auto out_of_range = std::make_shared<OscCue>();
  // Larger than 65535, the highest UDP port, so the stored number must survive even though no port
  // field can sensibly show it.
  out_of_range->port = 70000;
  for (const auto& cue : {std::make_shared<OscCue>(), desk_cue(""), desk_cue("sub_level"), desk_cue("gone"), typed,
                          elsewhere, out_of_range}) {
    // Created before the page is built, so that signals raised while widgets are being filled
    // count as well.
    QSignalSpy spy(panel.get(), &InspectorPanel::cue_changed);
    EXPECT_TRUE(shown_unchanged(cue)) << cue->patch_id << " " << cue->bank_action;
    EXPECT_EQ(spy.count(), 0);
  }
}

TEST_F(OscPage, ListsTheReadyPatchesAndThePatchInformation) {
  show(std::make_shared<OscCue>());
  QComboBox* patches = combo("_osc_patch_combo");
  const std::vector<QString> texts = items(patches);
  ASSERT_EQ(texts.size(), 8u);  // the manual item, six ready patches, the desk
  EXPECT_EQ(texts[0], "(manuel - host/port direct)");
  EXPECT_EQ(texts[1], "Patch OSC 1  [127.0.0.1:53025]  · (sélectionner une banque)");
  EXPECT_EQ(texts[7], DESK);
  EXPECT_FALSE(bank_mode());

  patches->setCurrentIndex(1);
  EXPECT_EQ(field<QLabel>("_osc_patch_info")->text(), "127.0.0.1:53025");
  // A patch without a bank offers no commands, so choosing it keeps the manual form.
  EXPECT_FALSE(bank_mode());
  choose(patches, DESK);
  EXPECT_EQ(field<QLabel>("_osc_patch_info")->text(), "10.0.0.2:3032  ·  ETC EOS");
  EXPECT_TRUE(bank_mode());
}

TEST_F(OscPage, BankCommandPreviewsAndSavesItsMessage) {
  auto cue = show(std::make_shared<OscCue>());
  choose(combo("_osc_patch_combo"), DESK);
  // One choice rewrites patch, command, address, host, port and name, yet must announce a single
  // change.
  EXPECT_EQ(emitted(), 1);
  EXPECT_EQ(cue->patch_id, "desk");
  // The cue had no command, so the page takes the first one in the bank's list.
  EXPECT_EQ(cue->bank_action, "go");
  EXPECT_EQ(cue->address, "/eos/key/go");
  EXPECT_TRUE(cue->args.empty());
  EXPECT_EQ(cue->host, "10.0.0.2");
  EXPECT_EQ(cue->port, 3032);
  EXPECT_EQ(preview(), "");  // no parameters, no preview
  EXPECT_EQ(cue->name, "GO (cue suivante)");

  choose(combo("_osc_action_combo"), "Niveau submaster");
  EXPECT_EQ(emitted(), 2);
  EXPECT_EQ(line("_osc_param:level")->text(), "1.0");
  EXPECT_EQ(line("_osc_param:level")->placeholderText(), "1.0");
  EXPECT_EQ(preview(), "/eos/sub/1\nArgs : 1.0");
  // Parameters are stored as the typed text, defaults included; only the message arguments carry a
  // type.
  EXPECT_EQ(cue->bank_params, (OrderedMap<std::string>{{"sub", "1"}, {"level", "1.0"}}));
  EXPECT_EQ(cue->name, "Niveau submaster");
  keep_screenshot("osc_page_bank.png");

  // QLineEdit::setText raises textChanged but neither textEdited nor editingFinished, so these
  // edits reach the cue through textChanged. Each one is announced separately, taking the count
  // from 2 to 4.
  line("_osc_param:level")->setText("0.5");
  line("_osc_param:sub")->setText("12");
  EXPECT_EQ(emitted(), 4);
  EXPECT_EQ(preview(), "/eos/sub/12\nArgs : 0.5");
  EXPECT_EQ(cue->address, "/eos/sub/12");
  // The submaster number goes into the address and the level becomes the single FLOAT argument:
  // sub "12" and level "0.5" give /eos/sub/12 with 0.5.
  EXPECT_EQ(cue->args, (std::vector<OscArg>{{OscArgType::FLOAT, 0.5}}));

  choose(combo("_osc_action_combo"), "Lancer une cue");
  EXPECT_EQ(preview(), "/eos/cue/1/1/fire\nArgs : (aucun)");
  // The parameters of the former command are dropped rather than merged, so "sub" and "level" are
  // gone.
  EXPECT_EQ(cue->bank_params, (OrderedMap<std::string>{{"cue_list", "1"}, {"cue", "1"}}));
}

TEST_F(OscPage, CommandChoiceRenamesOnlyAnAutomaticName) {
  struct Case {
    const char* language;
    const char* stored_action;
    const char* name;
    const char* chosen;
    const char* expected;
  };
  // The stored command supplies the old label and the cue's name is compared with it. "GO (cue
  // suivante)" equals the label of "go" and is replaced, while "House lights" is kept. "Lancer" is
  // only part of "Lancer une cue", so it counts as typed by the operator.
  const std::vector<Case> cases = {
      {"fr", "go", "", "Lancer une cue", "Lancer une cue"},
      {"fr", "go", "GO (cue suivante)", "Lancer une cue", "Lancer une cue"},
      {"fr", "go", "House lights", "Lancer une cue", "House lights"},
      {"en", "go", "GO (next cue)", "Submaster level", "Submaster level"},
      // Named in a French session, changed in an English one.
      {"en", "cue_fire", "Lancer une cue", "Submaster level", "Submaster level"},
      {"en", "cue_fire", "Lancer", "Submaster level", "Lancer"},
  };
  for (const Case& c : cases) {
    // Set before show(), because the labels are looked up when the page is built.
    i18n::set_language(c.language);
    auto cue = show(desk_cue(c.stored_action, c.name));
    choose(combo("_osc_action_combo"), c.chosen);
    EXPECT_EQ(cue->name, c.expected) << c.language << " " << c.name;
  }
}

// The command list, the param rows and the automatic name follow the interface
// language; the cue keeps the stored keys.
TEST_F(OscPage, ShowsTheBankLabelsInTheInterfaceLanguage) {
  struct Case {
    const char* language;
    std::vector<QString> commands;
    QString channel_row;
    QString level_row;
    QString chosen;
  };
  const std::vector<Case> cases = {
      {"en",
       {"GO (next cue)", "Stop / Back", "Run a cue", "Blackout", "Grand Master", "Run macro", "Recall scene",
        "Submaster level", "Channel intensity", "Group intensity", "Release a group (override)", "Recall a preset",
        "Flash a channel (full intensity)"},
       "Channel :", "Intensity (0–1) :", "Submaster level"},
      {"ko",
       {"GO (다음 cue)", "Stop / Back", "cue 실행", "블랙아웃", "그랜드 마스터", "매크로 실행", "장면 실행",
        "서브마스터 레벨", "채널 밝기", "그룹 밝기", "그룹 해제 (오버라이드)", "프리셋 실행", "채널 Flash (최대 밝기)"},
       "채널 :", "밝기 (0–1) :", "서브마스터 레벨"},
  };
  const auto row_label = [this](const std::string& name) {
    QWidget* field = panel->page_widget(name);
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      // The null test matters: buddy() is null for a label tied to no field, so a missing field
      // would otherwise match the first such label. An empty result makes the comparison fail with
      // a readable message.
      if (field != nullptr && label->buddy() == field) return label->text();
    }
    return QString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    i18n::set_language(c.language);
    auto cue = show(desk_cue("intensity"));
    EXPECT_EQ(items(combo("_osc_action_combo")), c.commands);
    // Index 8 is the channel intensity command in both lists, the label of the stored key
    // "intensity".
    EXPECT_EQ(combo("_osc_action_combo")->currentText(), c.commands[8]);
    EXPECT_EQ(row_label("_osc_param:channel"), c.channel_row);
    EXPECT_EQ(row_label("_osc_param:level"), c.level_row);
    if (std::string(c.language) == "ko") keep_screenshot("osc_page_bank_ko.png");

    choose(combo("_osc_action_combo"), c.chosen);
    EXPECT_EQ(cue->bank_action, "sub_level");
    EXPECT_EQ(cue->name, c.chosen.toStdString());
  }
}

TEST_F(OscPage, ManualSaveInfersTheTypedArguments) {
  auto cue = show(std::make_shared<OscCue>());
  // The double blank before 1e3 must not create an empty argument.
  line("_osc_args_edit")->setText("1 2.5 true abc  1e3 0x10");
  const std::vector<OscArg> expected = {{OscArgType::INT, std::int64_t{1}}, {OscArgType::FLOAT, 2.5},
                                        {OscArgType::BOOL, true},           {OscArgType::STRING, std::string("abc")},
                                        {OscArgType::FLOAT, 1000.0},        {OscArgType::STRING, std::string("0x10")}};
  EXPECT_EQ(cue->args, expected);
  line("_osc_host")->setText("10.0.0.1 ");
  line("_osc_addr")->setText("");
  // The trailing blank is stored as typed, and below, an emptied address stays empty instead of
  // falling back to a default.
  EXPECT_EQ(cue->host, "10.0.0.1 ");
  EXPECT_EQ(cue->address, "");
  EXPECT_EQ(cue->args, expected);
  EXPECT_EQ(emitted(), 3);
  keep_screenshot("osc_page_manual.png");
}

TEST_F(OscPage, HostEditKeepsTypedArguments) {
  auto cue = std::make_shared<OscCue>();
  cue->args = {{OscArgType::STRING, std::string("12")},
               {OscArgType::STRING, std::string("a b")},
               {OscArgType::STRING, std::string("true")},
               {OscArgType::FLOAT, 2.0}};
  const std::vector<OscArg> typed = cue->args;
  show(cue);
  // The shown text loses information: four arguments give five tokens, and reading them again
  // would yield INT 12, the strings "a" and "b", BOOL true and FLOAT 2.0.
  EXPECT_EQ(line("_osc_args_edit")->text(), "12 a b true 2.0");

  line("_osc_host")->setText("192.168.0.9");
  field<QSpinBox>("_osc_port")->setValue(9000);
  line("_osc_addr")->setText("/show/go");
  EXPECT_EQ(emitted(), 3);
  EXPECT_EQ(cue->host, "192.168.0.9");
  EXPECT_EQ(cue->port, 9000);
  EXPECT_EQ(cue->address, "/show/go");
  // Three saves have happened by now, so the arguments survive only if a save leaves them alone
  // while their own field is unedited.
  EXPECT_EQ(cue->args, typed);

  // Typing in the argument field itself reads its tokens again.
  line("_osc_args_edit")->setText("12");
  EXPECT_EQ(cue->args, (std::vector<OscArg>{{OscArgType::INT, std::int64_t{12}}}));
}

TEST_F(OscPage, UnknownPatchIdIsKeptSelected) {
  auto cue = std::make_shared<OscCue>();
  cue->patch_id = "from-elsewhere";
  cue->bank_action = "go";
  show(cue);
  QComboBox* patches = combo("_osc_patch_combo");
  // The id is kept as item data, so editing another field cannot replace it with the manual item's
  // empty id.
  EXPECT_EQ(patches->currentData().toString(), "from-elsewhere");
  EXPECT_EQ(patches->currentText(), "from-elsewhere  (périphérique absent)");
  EXPECT_FALSE(bank_mode());

  line("_osc_host")->setText("10.9.9.9");
  EXPECT_EQ(cue->patch_id, "from-elsewhere");
  EXPECT_EQ(cue->bank_action, "go");
  EXPECT_EQ(cue->host, "10.9.9.9");
}

TEST_F(OscPage, ClientSlotsKeepTheirOwnDefaultNames) {
  const Json routing = Json::parse(R"({"osc_patches": [
      {"id": "h1", "destination": "10.1.1.1"},
      {"id": "h2", "bank": "qlab", "port": 53000}]})");
  // The panel receives a pointer, so the Json must outlive its use; nullptr is passed at the end
  // before the local objects are destroyed.
  panel->set_cowork_routing(&routing);
  auto cue = std::make_shared<OscCue>();
  cue->patch_id = "h2";
  cue->bank_action = "panic";
  show(cue);
  QComboBox* patches = combo("_osc_patch_combo");
  EXPECT_EQ(items(patches), (std::vector<QString>{"(manuel - host/port direct)",
                                                  "Patch OSC 1  [10.1.1.1:53025]  · (sélectionner une banque)",
                                                  "Patch OSC 2  [127.0.0.1:53000]  · QLab"}));
  EXPECT_EQ(patches->currentData().toString(), "h2");
  EXPECT_TRUE(bank_mode());
  EXPECT_EQ(combo("_osc_action_combo")->currentData().toString(), "panic");

  // A routing that arrives again rebuilds the shown page from it.
  const Json empty = Json::object();
  panel->set_cowork_routing(&empty);
  // Carries out pending deleteLater() calls at once, since no event loop runs between these
  // statements, so the lookups by name below cannot meet widgets of the replaced page.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(items(combo("_osc_patch_combo")).size(), 2u);  // the manual item, the kept id
  EXPECT_EQ(combo("_osc_patch_combo")->currentData().toString(), "h2");
  panel->set_cowork_routing(nullptr);
}

TEST_F(OscPage, SwitchingToManualAndBackResetsTheCommand) {
  auto cue = desk_cue("sub_level", "Niveau submaster");
  cue->bank_params = {{"sub", "4"}, {"level", "0.5"}};
  cue->host = "10.0.0.2";
  show(cue);
  EXPECT_EQ(line("_osc_param:sub")->text(), "4");

  choose(combo("_osc_patch_combo"), "(manuel - host/port direct)");
  EXPECT_EQ(emitted(), 1);
  EXPECT_EQ(cue->patch_id, "");
  EXPECT_EQ(cue->bank_action, "");
  // Going manual clears command and parameters together, so returning to the desk starts at "go"
  // and does not restore "sub_level" with submaster 4.
  EXPECT_TRUE(cue->bank_params.empty());
  EXPECT_FALSE(bank_mode());

  choose(combo("_osc_patch_combo"), DESK);
  EXPECT_EQ(cue->bank_action, "go");
  EXPECT_EQ(cue->address, "/eos/key/go");
  EXPECT_EQ(cue->name, "Niveau submaster");  // the old label is looked up from "": no rename
}

}  // namespace
}  // namespace tvx::ui::testing
