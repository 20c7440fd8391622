// The PJLink tab of the remote routing window over canned host states, offscreen: what
// each row shows of the host's slot, the record a row sends (blank names, unknown
// interfaces, the port), a typed password leaving in one record only, and a tab below
// "edit" that shows and sends nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/models/json_reader.h"
#include "support/scripted_prompts.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_pjlink_tab.h"

namespace tvx::ui {
namespace {

// Three slots as the host publishes them: the first on an interface the host no longer
// has and with port 0, the second without a port, the third with a password.
constexpr const char* THREE_SLOTS = R"([
  {"id": "p1", "name": "Face", "interface": "10.9.9.9", "destination": "192.168.1.50", "port": 0,
   "password_set": false},
  {"id": "p2", "name": "Lointain", "interface": "127.0.0.1", "destination": "192.168.1.51"},
  {"id": "p3", "name": "Cyclo", "interface": "192.168.1.20", "destination": "192.168.1.52", "port": 4353,
   "password_set": true}])";
// The host's addresses, one of them twice and one the fixed localhost entry.
constexpr const char* ADDRESSES = R"(["192.168.1.20", "127.0.0.1", "10.1.1.1", "192.168.1.20"])";

Json host_state(const std::string& targets, const std::string& addresses = ADDRESSES) {
  return parse_json(R"({"osc_interfaces": )" + addresses + R"(, "pjlink_targets": )" + targets + "}");
}

class RemoteRoutingPjlink : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.resize(960, 680);
    dialog.show();
    dialog.tabs()->setCurrentWidget(dialog.pjlink_tab());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
  }

  RoutingPjlinkTab& tab() { return *dialog.pjlink_tab(); }
  RoutingPjlinkTab::RowWidgets& row(int r) { return tab()._pjlink_row_widgets.at(static_cast<std::size_t>(r)); }
  Json op(qsizetype i) const { return ops.at(i).at(0).value<Json>(); }
  Json last_op() const { return op(ops.size() - 1); }
  // Types into `field` as the user would, the keyboard focus in it.
  static void type_in(QWidget* field, const QString& text) {
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, text);
  }
  // The keyboard leaves the table for the tab bar, as a click on it would.
  void leave_field() {
    dialog.tabs()->tabBar()->setFocus();
    QCoreApplication::processEvents();
  }
  static QStringList entries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i) + "=" + combo->itemData(i).toString();
    return texts;
  }

  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
  CoworkRoutingDialog dialog{nullptr, RoutingDialogServices{prompts, {}}};
  QSignalSpy ops{&dialog, &CoworkRoutingDialog::op_submitted};
};

TEST_F(RemoteRoutingPjlink, RowsShowTheHostsSlotsAndLoadingSendsNothing) {
  QTableWidget* table = tab()._pjlink_table;
  ASSERT_EQ(table->rowCount(), 10);
  ASSERT_EQ(table->columnCount(), 6);
  const QStringList headers{"#", "Nom", "Interface source", "Destination", "Port", "Mot de passe"};
  const std::vector<int> widths{28, 100, 150, 140, 95};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(table->horizontalHeaderItem(c)->text(), headers[c]);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(table->columnWidth(c), widths[static_cast<std::size_t>(c)]) << c;
  EXPECT_TRUE(table->horizontalHeader()->stretchLastSection());
  EXPECT_FALSE(table->verticalHeader()->isVisible());
  EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(table->rowHeight(0), 32);

  dialog.refresh(host_state(THREE_SLOTS));
  ASSERT_EQ(tab()._pjlink_row_widgets.size(), 3u);
  EXPECT_TRUE(ops.isEmpty()) << op(0).dump();

  // Automatic and localhost first, then each host address not listed yet, once.
  const QStringList choices{"Automatique (défaut)=", "127.0.0.1  (localhost)=127.0.0.1", "192.168.1.20=192.168.1.20",
                            "10.1.1.1=10.1.1.1"};
  struct Shown {
    QString number, name, interface_text, destination;
    int port;
    QString placeholder;
  };
  const std::vector<Shown> expected{
      {"1", "Face", "Automatique (défaut)", "192.168.1.50", 4352, "Aucun"},  // unknown interface, port 0
      {"2", "Lointain", "127.0.0.1  (localhost)", "192.168.1.51", 4352, "Aucun"},  // no port, no password_set
      {"3", "Cyclo", "192.168.1.20", "192.168.1.52", 4353, "Défini, masqué"},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const Shown& want = expected[static_cast<std::size_t>(r)];
    EXPECT_EQ(table->item(r, 0)->text(), want.number);
    EXPECT_EQ(row(r).name->text(), want.name);
    EXPECT_EQ(entries(row(r).iface), choices);
    EXPECT_EQ(row(r).iface->currentText(), want.interface_text);
    EXPECT_EQ(row(r).dest->text(), want.destination);
    EXPECT_EQ(row(r).dest->placeholderText(), "192.168.1.50");
    EXPECT_EQ(row(r).port->value(), want.port);
    EXPECT_TRUE(row(r).pass->text().isEmpty());
    EXPECT_EQ(row(r).pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(row(r).pass->placeholderText(), want.placeholder);
    EXPECT_EQ(table->cellWidget(r, 5), row(r).pass);
  }
  // A row without a slot stays bare: its cells shown, disabled, bound to nothing.
  ASSERT_NE(table->cellWidget(3, 1), nullptr);
  EXPECT_FALSE(table->cellWidget(3, 1)->isEnabled());
  EXPECT_EQ(tab()._pjlink_row_widgets.size(), 3u);

  // The host's next state, same ids: the cells are the same widgets, brought up to it,
  // and nothing is sent.
  QLineEdit* name_field = row(0).name;
  QComboBox* combo = row(2).iface;
  dialog.refresh(host_state(R"([
    {"id": "p1", "name": "Face jardin", "interface": "10.1.1.1", "destination": "192.168.1.50", "port": 4360,
     "password_set": true},
    {"id": "p2", "name": "Lointain", "interface": "127.0.0.1", "destination": "192.168.1.51"},
    {"id": "p3", "name": "Cyclo", "interface": "", "destination": "192.168.1.52", "port": 4353,
     "password_set": true}])",
                            R"(["10.1.1.1"])"));
  EXPECT_TRUE(ops.isEmpty()) << op(0).dump();
  EXPECT_EQ(row(0).name, name_field);
  EXPECT_EQ(row(2).iface, combo);
  EXPECT_EQ(name_field->text(), "Face jardin");
  EXPECT_EQ(row(0).iface->currentText(), "10.1.1.1");
  EXPECT_EQ(entries(combo), (QStringList{"Automatique (défaut)=", "127.0.0.1  (localhost)=127.0.0.1",
                                         "10.1.1.1=10.1.1.1"}));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(row(0).port->value(), 4360);
  EXPECT_EQ(row(0).pass->placeholderText(), "Défini, masqué");
}

TEST_F(RemoteRoutingPjlink, ARowSendsItsWholeSlotWithDefaultsForBlanks) {
  dialog.refresh(host_state(THREE_SLOTS));
  // Leaving the first row's destination: its unknown interface goes back as automatic,
  // its port as shown, the blanks trimmed.
  row(0).dest->selectAll();
  type_in(row(0).dest, "  10.0.0.40 ");
  leave_field();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0), parse_json(R"({"type": "update_pjlink_target", "id": "p1", "target": {"id": "p1", "name": "Face",
                                   "interface": "", "destination": "10.0.0.40", "port": 4352}})"));

  // The third row's name emptied: "VP" and the row number, no blank between.
  row(2).name->selectAll();
  type_in(row(2).name, "   ");
  leave_field();
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1), parse_json(R"({"type": "update_pjlink_target", "id": "p3", "target": {"id": "p3", "name": "VP3",
                                   "interface": "192.168.1.20", "destination": "192.168.1.52", "port": 4353}})"));

  // A choice of interface sends the row with the choice's address.
  row(1).iface->setCurrentIndex(3);
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(last_op()["id"], "p2");
  EXPECT_EQ(last_op()["target"]["interface"], "10.1.1.1");
  EXPECT_EQ(last_op()["target"]["port"], 4352);
}

TEST_F(RemoteRoutingPjlink, TypedPortIsOneRecordAndEachArrowStepIsOne) {
  dialog.refresh(host_state(THREE_SLOTS));
  QSpinBox* port = row(2).port;
  port->setFocus();
  port->selectAll();
  QTest::keyClicks(port, "5000");
  EXPECT_TRUE(ops.isEmpty()) << "a port half typed went to the host";
  QTest::keyClick(port, Qt::Key_Tab);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["target"]["port"], 5000);
  port->setFocus();
  QTest::keyClick(port, Qt::Key_Up);
  QTest::keyClick(port, Qt::Key_Up);
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(op(1)["target"]["port"], 5001);
  EXPECT_EQ(op(2)["target"]["port"], 5002);
  EXPECT_EQ(op(2)["id"], "p3");
}

TEST_F(RemoteRoutingPjlink, TypedPasswordLeavesInTheNextRecordOnly) {
  dialog.refresh(host_state(THREE_SLOTS));
  QLineEdit* pass = row(0).pass;
  ASSERT_EQ(pass->placeholderText(), "Aucun");
  type_in(pass, " Pj-7Kq!secret ");
  leave_field();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["target"]["password"], " Pj-7Kq!secret ") << "the password is sent as typed";
  EXPECT_EQ(op(0)["target"]["name"], "Face");
  EXPECT_TRUE(pass->text().isEmpty());
  EXPECT_FALSE(pass->isUndoAvailable()) << "the field's undo would bring the password back";
  EXPECT_EQ(pass->placeholderText(), "Défini, masqué");

  // The row's next record, from its port, and the empty password field left again:
  // neither carries a password.
  row(0).port->setFocus();
  QTest::keyClick(row(0).port, Qt::Key_Up);
  pass->setFocus();
  leave_field();
  ASSERT_GE(ops.size(), 2);
  for (qsizetype i = 1; i < ops.size(); ++i) {
    EXPECT_EQ(op(i)["id"], "p1");
    EXPECT_FALSE(op(i)["target"].contains("password")) << op(i).dump();
  }
  EXPECT_EQ(op(1)["target"]["port"], 4353);
}

TEST_F(RemoteRoutingPjlink, BelowEditEveryCellIsDisabledAndNothingIsSent) {
  dialog.refresh(host_state(THREE_SLOTS));
  // A password typed when the level drops can no longer be sent, and is not kept.
  type_in(row(2).pass, "Pj-7Kq!secret");
  dialog.set_access_level("control");
  EXPECT_TRUE(row(2).pass->text().isEmpty());
  EXPECT_FALSE(row(2).pass->isUndoAvailable());
  leave_field();
  dialog.refresh(host_state(THREE_SLOTS));
  const auto cells = [this](int r) {
    return std::vector<QWidget*>{row(r).name, row(r).iface, row(r).dest, row(r).port, row(r).pass};
  };
  for (int r = 0; r < 3; ++r) {
    for (QWidget* cell : cells(r)) EXPECT_FALSE(cell->isEnabled()) << r << " " << cell->metaObject()->className();
  }
  tab()._save_pjlink_target(0);
  row(1).iface->setCurrentIndex(2);
  EXPECT_TRUE(ops.isEmpty());

  dialog.set_access_level("edit");
  for (QWidget* cell : cells(1)) EXPECT_TRUE(cell->isEnabled());
  tab()._save_pjlink_target(1);
  tab()._save_pjlink_target(3);  // no slot at that row
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["id"], "p2");
}

TEST_F(RemoteRoutingPjlink, EchoWaitsWhileARowIsTypedInAndRowsFollowTheirIds) {
  dialog.refresh(host_state(THREE_SLOTS));
  row(1).name->selectAll();
  type_in(row(1).name, "Balcon");
  // Another collaborator's edit of the first row arrives meanwhile: nothing typed is lost.
  dialog.refresh(host_state(R"([
    {"id": "p1", "name": "Face", "interface": "", "destination": "192.168.1.60", "port": 4352},
    {"id": "p2", "name": "Lointain", "interface": "127.0.0.1", "destination": "192.168.1.51"},
    {"id": "p3", "name": "Cyclo", "interface": "192.168.1.20", "destination": "192.168.1.52", "port": 4353,
     "password_set": true}])"));
  EXPECT_EQ(row(1).name->text(), "Balcon");
  EXPECT_TRUE(dialog.reload_pending());
  leave_field();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["target"]["name"], "Balcon");
  QTRY_COMPARE(row(0).dest->text(), QString("192.168.1.60"));
  EXPECT_EQ(ops.size(), 1);

  // Another host's slots, the ids changed: each row sends the id it now shows.
  dialog.refresh(host_state(R"([{"id": "q1", "name": "Salle"}, {"id": "q2", "name": "Hall"}])"));
  ASSERT_EQ(tab()._pjlink_row_widgets.size(), 2u);
  EXPECT_EQ(tab()._pjlink_table->cellWidget(2, 1), nullptr);
  EXPECT_EQ(tab()._pjlink_table->item(2, 0), nullptr);
  EXPECT_TRUE(row(1).dest->text().isEmpty());
  EXPECT_EQ(row(1).port->value(), 4352);
  EXPECT_EQ(ops.size(), 1);
  row(1).name->setFocus();
  QTest::keyClick(row(1).name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1), parse_json(R"({"type": "update_pjlink_target", "id": "q2", "target": {"id": "q2", "name": "Hall",
                                   "interface": "", "destination": "", "port": 4352}})"));
}

}  // namespace
}  // namespace tvx::ui
