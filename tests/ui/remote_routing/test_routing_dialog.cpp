// The remote routing window over canned routing states, shown offscreen: what a state
// reloads and keeps, what the user's edits send, and that an echo of the host never
// takes away what the user is typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/models/json_reader.h"
#include "i18n/i18n.h"
#include "support/scripted_prompts.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_osc_tab.h"
#include "ui/remote_routing/routing_video_tab.h"

namespace tvx::ui {
namespace {

constexpr const char* SCREENS = R"([{"index": 0, "name": "", "w": 1920, "h": 1080},
                                    {"index": 1, "name": "Proj", "w": 1280, "h": 800}])";

// A host state with these outputs (a JSON list) on two screens.
Json host_state(const char* outputs, const char* extra = "") {
  return parse_json(std::string(R"({"screens": )") + SCREENS + R"(, "video_outputs": )" + outputs + extra + "}");
}

class RemoteRoutingDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
  }

  RoutingVideoTab& video() { return *dialog.video_tab(); }
  RoutingOscTab& osc() { return *dialog.osc_tab(); }
  Json op(qsizetype i) const { return ops.at(i).at(0).value<Json>(); }
  QStringList rows() const {
    QStringList texts;
    for (int row = 0; row < dialog.video_tab()->_out_list->count(); ++row)
      texts << dialog.video_tab()->_out_list->item(row)->text();
    return texts;
  }
  // Types into `field` as the user would, the keyboard focus in it.
  void type_in(QWidget* field, const QString& text) {
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, text);
  }
  // The keyboard moves to the outputs list, as a click on it would.
  void leave_field() {
    video()._out_list->setFocus();
    QCoreApplication::processEvents();
  }

  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
  CoworkRoutingDialog dialog{nullptr, RoutingDialogServices{prompts, {}}};
  QSignalSpy ops{&dialog, &CoworkRoutingDialog::op_submitted};
  QSignalSpy pattern_cmds{&dialog, &CoworkRoutingDialog::mire_cmd_submitted};
};

TEST_F(RemoteRoutingDialog, HostEchoNeverCutsANameBeingTyped) {
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Cour", "screen_index": 0}])"));
  ASSERT_EQ(rows(), QStringList{"Cour"});
  video()._out_name->selectAll();
  type_in(video()._out_name, "Face");
  // The host's echo of an earlier edit: a second output, and this one moved to screen 1.
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Cour", "screen_index": 1},
                                {"id": "o2", "name": "Lointain", "screen_index": 0}])"));
  EXPECT_EQ(video()._out_name->text(), "Face");
  EXPECT_EQ(video()._out_name->cursorPosition(), 4);
  type_in(video()._out_name, " jardin");
  QTest::keyClick(video()._out_name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0), parse_json(R"({"type": "update_output", "id": "o1",
                                  "output": {"id": "o1", "name": "Face jardin", "screen_index": 1}})"));
  // The host's echo of the name, the field still focused: the row is renamed, the field
  // is left as typed.
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Face jardin", "screen_index": 1},
                                {"id": "o2", "name": "Lointain", "screen_index": 0}])"));
  EXPECT_EQ(rows(), QStringList{"Face jardin"});
  // Once the field is left, the window shows the host's latest state.
  leave_field();
  QTRY_COMPARE(rows(), (QStringList{"Face jardin", "Lointain"}));
  EXPECT_EQ(video()._out_name->text(), "Face jardin");
  EXPECT_EQ(video()._out_screen->currentData().toInt(), 1);
  EXPECT_EQ(ops.size(), 1);  // leaving the field sent nothing more
}

TEST_F(RemoteRoutingDialog, FocusOrGestureDefersTheReloadUntilItEnds) {
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Cour", "screen_index": 0}])"));
  // The focus in the name field, nothing typed yet: the echo waits all the same.
  video()._out_name->setFocus();
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Jardin", "screen_index": 0}])"));
  EXPECT_EQ(video()._out_name->text(), "Cour");
  EXPECT_TRUE(dialog.reload_pending());
  leave_field();
  QTRY_COMPARE(video()._out_name->text(), QString("Jardin"));
  EXPECT_EQ(rows(), QStringList{"Jardin"});
  EXPECT_FALSE(dialog.reload_pending());

  // A gesture (a mouse button held, a warp drag): nothing changes until it ends.
  bool gesture = true;
  dialog.set_gesture_test([&gesture] { return gesture; });
  dialog.tabs()->setCurrentWidget(&osc());
  osc()._osc_srv_port->setFocus();  // not a part this state changes
  ASSERT_TRUE(osc()._osc_srv_port->hasFocus());
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Jardin", "screen_index": 1},
                                {"id": "o2", "name": "Lointain", "screen_index": 0}])",
                            R"(, "osc_server_port": 9000)"));
  QTest::qWait(250);
  EXPECT_EQ(rows(), QStringList{"Jardin"});
  EXPECT_EQ(osc()._osc_srv_port->value(), 53026);
  EXPECT_EQ(dialog.mirror()._osc_server_port, 9000);  // the mirror follows at once
  gesture = false;
  QTRY_COMPARE(rows(), (QStringList{"Jardin", "Lointain"}));
  EXPECT_EQ(video()._out_screen->currentData().toInt(), 1);
  // The port field has the focus: it is left alone until the focus moves.
  EXPECT_EQ(osc()._osc_srv_port->value(), 53026);
  osc()._osc_srv_enabled->setFocus();
  QTRY_COMPARE(osc()._osc_srv_port->value(), 9000);
  EXPECT_TRUE(ops.isEmpty());
  EXPECT_TRUE(pattern_cmds.isEmpty());
}

TEST_F(RemoteRoutingDialog, EditKeepsWhatAnotherCollaboratorChanged) {
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Cour", "screen_index": 0},
                                {"id": "o2", "name": "Jardin", "screen_index": 0}])"));
  video()._out_list->setCurrentRow(1);
  video()._out_name->selectAll();
  type_in(video()._out_name, "Lointain");
  // Meanwhile another collaborator removed the first output and moved this one.
  dialog.refresh(host_state(R"([{"id": "o2", "name": "Jardin", "screen_index": 1}])"));
  QTest::keyClick(video()._out_name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0), parse_json(R"({"type": "update_output", "id": "o2",
                                  "output": {"id": "o2", "name": "Lointain", "screen_index": 1}})"));

  // A screen chosen by the user goes with the other collaborator's latest name.
  leave_field();
  QTRY_COMPARE(rows(), QStringList{"Jardin"});
  dialog.refresh(host_state(R"([{"id": "o2", "name": "Lointain", "screen_index": 1}])"));
  video()._out_screen->setCurrentIndex(0);
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1)["output"], parse_json(R"({"id": "o2", "name": "Lointain", "screen_index": 0})"));

  // The server port typed by the user; the interface the host changed meanwhile stays.
  dialog.refresh(host_state("[]", R"(, "osc_server_interface": "0.0.0.0")"));
  dialog.tabs()->setCurrentWidget(&osc());
  osc()._osc_srv_port->setFocus();
  ASSERT_TRUE(osc()._osc_srv_port->hasFocus());
  osc()._osc_srv_port->selectAll();
  QTest::keyClicks(osc()._osc_srv_port, "9100");
  dialog.refresh(host_state("[]", R"(, "osc_server_interface": "10.9.9.9", "osc_server_enabled": true)"));
  EXPECT_EQ(ops.size(), 2);  // nothing sent while the port is typed
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(op(2), parse_json(R"({"type": "update_osc_server", "enabled": true, "port": 9100,
                                  "interface": "10.9.9.9"})"));
  // An arrow steps and sends; so soon after the last send, at the interval's end.
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Up);
  QTRY_COMPARE(ops.size(), 4);
  EXPECT_EQ(op(3)["port"], 9101);
}

TEST_F(RemoteRoutingDialog, MalformedStatesAreDroppedOrReadAsDefaults) {
  const Json good = host_state(R"([{"id": "o1", "name": "Cour", "screen_index": 1}])");
  struct Case {
    const char* what;
    Json state;
    QStringList rows;  // what the list shows after it
    std::function<void()> check = [] {};
  };
  const std::vector<Case> cases = {
      {"not a record", Json::array({good}), {"Cour"}},
      {"a text", Json("routing"), {"Cour"}},
      {"outputs of the wrong kind", parse_json(R"({"video_outputs": {"id": "o1"}})"), {}},
      {"an output without id", host_state(R"([{"name": "Sans id"}, {"id": "o3"}])"), {"Sortie"}},
      {"a screen of infinite width",
       Json{{"screens", Json::array({Json{{"index", 0}, {"w", std::numeric_limits<double>::infinity()}, {"h", 1080}}})},
            {"video_outputs", parse_json(R"([{"id": "o1", "name": "Cour", "screen_index": "1"}])")}},
       {"Cour"},
       [this] { EXPECT_EQ(video()._out_screen->currentText(), "Écran 0 (0x1080)"); }},
      {"a port beyond 65535 and a switch as text",
       host_state(R"([{"id": "o1", "name": "Cour"}])", R"(, "osc_server_port": 1e300, "osc_server_enabled": "true")"),
       {"Cour"},
       [this] {
         EXPECT_EQ(osc()._osc_srv_port->value(), 53026);
         EXPECT_FALSE(osc()._osc_srv_enabled->isChecked());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.refresh(good);
    EXPECT_NO_THROW(dialog.refresh(c.state));
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(dialog.updating(), 0);
    c.check();
  }
  EXPECT_TRUE(ops.isEmpty());
  EXPECT_TRUE(pattern_cmds.isEmpty());
}

TEST_F(RemoteRoutingDialog, ListsKeepTheirRowByPositionAndOnlyChangedPartsReload) {
  dialog.refresh(host_state(R"([{"id": "a", "name": "A"}, {"id": "b"}, {"id": "c", "name": ""}])"));
  EXPECT_EQ(rows(), (QStringList{"A", "Sortie", ""}));
  video()._out_list->setCurrentRow(2);
  // A state equal to the mirror touches nothing, not even an edited field.
  video()._out_name->setText("pas encore envoyé");
  dialog.refresh(host_state(R"([{"id": "a", "name": "A"}, {"id": "b"}, {"id": "c", "name": ""}])"));
  EXPECT_EQ(video()._out_name->text(), "pas encore envoyé");
  // A change of the server only leaves the outputs alone too.
  dialog.refresh(host_state(R"([{"id": "a", "name": "A"}, {"id": "b"}, {"id": "c", "name": ""}])",
                            R"(, "osc_server_enabled": true)"));
  EXPECT_EQ(video()._out_name->text(), "pas encore envoyé");
  EXPECT_TRUE(osc()._osc_srv_enabled->isChecked());

  dialog.refresh(host_state(R"([{"id": "a", "name": "A"}, {"id": "d", "name": "D"}, {"id": "c", "name": "C"}])"));
  EXPECT_EQ(video()._out_list->currentRow(), 2);
  EXPECT_EQ(video()._out_name->text(), "C");
  dialog.refresh(host_state(R"([{"id": "d", "name": "D"}])"));
  EXPECT_EQ(video()._out_list->currentRow(), 0);
  EXPECT_EQ(video()._out_name->text(), "D");
  dialog.refresh(host_state("[]"));
  EXPECT_EQ(video()._out_list->currentRow(), -1);
  EXPECT_FALSE(video()._out_name->isEnabled());
  EXPECT_FALSE(video()._out_screen->isEnabled());
  EXPECT_TRUE(ops.isEmpty());

  // The server's interfaces: every address, the host's order, between the two fixed ones.
  dialog.refresh(host_state("[]", R"(, "osc_interfaces": ["10.0.0.9", "192.168.1.2"],
                                     "osc_server_interface": "172.16.0.1")"));
  QStringList entries;
  for (int i = 0; i < osc()._osc_srv_iface->count(); ++i) entries << osc()._osc_srv_iface->itemData(i).toString();
  EXPECT_EQ(entries, (QStringList{"0.0.0.0", "10.0.0.9", "192.168.1.2", "127.0.0.1"}));
  EXPECT_EQ(osc()._osc_srv_iface->currentIndex(), 0);  // an address the host lists no more
  EXPECT_TRUE(ops.isEmpty());
}

TEST_F(RemoteRoutingDialog, EditsSendOperationsAndBelowEditNothing) {
  dialog.refresh(host_state(R"([{"id": "o1", "name": "Cour", "screen_index": 0}])"));
  video()._out_name->selectAll();
  type_in(video()._out_name, "   ");
  QTest::keyClick(video()._out_name, Qt::Key_Return);
  QTest::mouseClick(video()._out_add, Qt::LeftButton);
  // A removal is asked first, and goes only once confirmed.
  prompts->answers = {1, 0};
  QTest::mouseClick(video()._out_del, Qt::LeftButton);
  EXPECT_EQ(ops.size(), 2);
  QTest::mouseClick(video()._out_del, Qt::LeftButton);
  ASSERT_EQ(prompts->questions.size(), 2u);
  EXPECT_TRUE(prompts->questions[1].question.text.contains(QStringLiteral("« Cour »")));
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(op(0)["output"]["name"], "Sortie");
  EXPECT_EQ(op(1)["type"], "add_output");
  EXPECT_EQ(op(1)["output"]["id"].get<std::string>().size(), 36u);
  EXPECT_EQ(op(2), parse_json(R"({"type": "remove_output", "id": "o1"})"));
  EXPECT_EQ(rows(), QStringList{"Cour"});  // the list follows the host only

  // Said at the level given, in the interface's language.
  dialog.set_access_level("view");
  EXPECT_EQ(dialog.read_only_line()->text(),
            i18n::tr("Lecture seule : votre niveau d'accès ne permet pas de modifier le routage de l'hôte."));
  dialog.set_access_level("control");
  EXPECT_EQ(dialog.read_only_line()->text(),
            i18n::tr("Contrôle (GO/Stop) : votre niveau d'accès ne permet pas de modifier le routage de l'hôte."));
  EXPECT_FALSE(dialog.read_only_line()->isHidden());
  EXPECT_TRUE(video()._out_name->isReadOnly());
  EXPECT_FALSE(video()._out_add->isEnabled());
  EXPECT_FALSE(osc()._osc_srv_port->isEnabled());
  QTest::mouseClick(video()._out_del, Qt::LeftButton);
  EXPECT_EQ(ops.size(), 3);
  dialog.set_access_level("edit");
  EXPECT_TRUE(dialog.read_only_line()->isHidden());
  EXPECT_FALSE(video()._out_name->isReadOnly());
}

// A tab whose filling fails, as a damaged record might make a loader fail.
class FailingTab final : public RoutingTab {
 public:
  using RoutingTab::RoutingTab;
  void load(const RoutingChanges& changed) override {
    if (changed.outputs) throw std::runtime_error("chargement impossible");
  }
  bool dirty() const override { return false; }
  void set_editable(bool) override {}
};

TEST_F(RemoteRoutingDialog, GuardComesBackWhenALoaderThrows) {
  dialog.add_tab(new FailingTab(dialog.tab_context()), "Essai");
  EXPECT_THROW(dialog.refresh(host_state(R"([{"id": "o1", "name": "Cour"}])")), std::runtime_error);
  EXPECT_EQ(dialog.updating(), 0);
  // The window still sends the user's edits.
  osc()._osc_srv_enabled->click();
  EXPECT_EQ(ops.size(), 1);
}

}  // namespace
}  // namespace tvx::ui
