// The OSC tab of the remote routing window over canned host states, offscreen, its
// server throttle on a clock of the test's own: which port texts leave and which stay
// refused in their field, what a bank, an unknown value or a secret makes a row send,
// and that loading, or a level below "edit", sends nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "core/models/json_reader.h"
#include "osc/osc_banks.h"
#include "support/scripted_prompts.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_osc_tab.h"

#include "manual_timers.h"

namespace tvx::ui {
namespace {

using testing_timers::ManualTimers;

constexpr const char* TWO_PATCHES = R"([
  {"id": "p1", "name": "Lumière", "protocol": "UDP", "bank": "eos", "interface": "127.0.0.1",
   "destination": "10.0.0.5", "port": 3032, "passcode_set": false},
  {"id": "p2", "name": "Son", "protocol": "TCP", "bank": "", "interface": "192.168.1.20",
   "destination": "10.0.0.6", "port": 9000, "passcode_set": true}])";

// A host state with these patches (a JSON list) and the server fields given.
Json osc_state(const std::string& patches, int server_port = 53026, const std::string& extra = "") {
  return parse_json(R"({"osc_interfaces": ["192.168.1.20", "127.0.0.1"], "osc_patches": )" + patches +
                    R"(, "osc_server_enabled": true, "osc_server_interface": "0.0.0.0", "osc_server_port": )" +
                    std::to_string(server_port) + extra + "}");
}

// The same two patches, the first on `port`.
std::string two_patches_on(int port) {
  Json patches = parse_json(TWO_PATCHES);
  patches[0]["port"] = port;
  return patches.dump();
}

class RemoteRoutingOsc : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.resize(960, 680);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
    dialog.tabs()->setCurrentWidget(&osc());
  }

  RoutingOscTab& osc() { return *dialog.osc_tab(); }
  const RoutingOscTab::OscRowWidgets& row(std::size_t r) { return osc()._osc_row_widgets.at(r); }
  Json op(qsizetype i) const { return ops.at(i).at(0).value<Json>(); }
  Json last_op() const { return op(ops.size() - 1); }
  // Replaces the field's text by typing, as the user would, the keyboard focus in it.
  void retype(QWidget* field, const QString& text) {
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* spin = qobject_cast<QSpinBox*>(field)) spin->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  // The keyboard moves to the server's switch, as a click on it would.
  void leave_field() {
    osc()._osc_srv_enabled->setFocus();
    QCoreApplication::processEvents();
  }
  // Past every throttle interval.
  void let_interval_pass() { timers.advance_to(timers.now + 10 * RoutingOscTab::SERVER_SEND_INTERVAL_MS); }
  // Chooses the item of `combo` whose data is `data`, as a pick in its list would.
  static void choose(QComboBox* combo, const QString& data) {
    const int index = combo->findData(data);
    ASSERT_GE(index, 0) << data.toStdString();
    combo->setCurrentIndex(index);
  }

  ManualTimers timers;
  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
  CoworkRoutingDialog dialog{nullptr, RoutingDialogServices{prompts, timers.factory()}};
  QSignalSpy ops{&dialog, &CoworkRoutingDialog::op_submitted};
};

TEST_F(RemoteRoutingOsc, PortTextsAreCheckedAndCommittedOnce) {
  struct Case {
    const char* typed;
    std::optional<int> sent;  // none: refused, the field marked invalid
  };
  const std::vector<Case> cases = {
      {"8000", 8000}, {" 8001 ", 8001}, {"65535", 65535}, {"1", 1}, {"0", {}},
      {"70000", {}},  {"80a", {}},      {"", {}},         {"-5", {}},
  };
  int state = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    // Each case from a new host state: the field shows the host's port, unmarked.
    ++state;
    dialog.refresh(osc_state(two_patches_on(3000 + state), 20000 + state));
    let_interval_pass();
    ASSERT_EQ(osc()._osc_srv_port->value(), 20000 + state);
    ASSERT_FALSE(marked_invalid(osc()._osc_srv_port));
    ASSERT_EQ(row(0).port->text(), QString::number(3000 + state));

    // The server's port.
    qsizetype before = ops.size();
    retype(osc()._osc_srv_port, QString::fromLatin1(c.typed));
    EXPECT_EQ(ops.size(), before) << "sent while typed";
    leave_field();
    if (c.sent) {
      ASSERT_EQ(ops.size(), before + 1);
      EXPECT_EQ(last_op(), parse_json(R"({"type": "update_osc_server", "enabled": true, "port": )" +
                                      std::to_string(*c.sent) + R"(, "interface": "0.0.0.0"})"));
      EXPECT_FALSE(marked_invalid(osc()._osc_srv_port));
    } else {
      EXPECT_EQ(ops.size(), before);
      EXPECT_TRUE(marked_invalid(osc()._osc_srv_port));
      EXPECT_FALSE(osc()._osc_srv_port->toolTip().isEmpty());
      // The text stays as typed; the value, which a later save would carry, is the host's.
      EXPECT_EQ(osc()._osc_srv_port->text(), QString::fromLatin1(c.typed));
      EXPECT_EQ(osc()._osc_srv_port->value(), 20000 + state);
      // Leaving it once more still sends nothing.
      osc()._osc_srv_port->setFocus();
      leave_field();
      EXPECT_EQ(ops.size(), before);
    }

    // A patch's port.
    before = ops.size();
    retype(row(0).port, QString::fromLatin1(c.typed));
    EXPECT_EQ(ops.size(), before) << "sent while typed";
    leave_field();
    if (c.sent) {
      ASSERT_EQ(ops.size(), before + 1);
      EXPECT_EQ(last_op()["type"], "update_osc_patch");
      EXPECT_EQ(last_op()["id"], "p1");
      EXPECT_EQ(last_op()["patch"]["port"], *c.sent);
      EXPECT_FALSE(marked_invalid(row(0).port));
    } else {
      EXPECT_EQ(ops.size(), before);
      EXPECT_TRUE(marked_invalid(row(0).port));
      EXPECT_FALSE(row(0).port->toolTip().isEmpty());
      EXPECT_EQ(row(0).port->text(), QString::fromLatin1(c.typed));
      // Another field of the row does not carry the row out with a port that is none.
      choose(row(0).proto, "TCP");
      EXPECT_EQ(ops.size(), before);
    }
  }

  // Arrow steps: the first goes at once, the last of the interval when it ends, and a
  // host's echo meanwhile does not put back the value the trailing send is to carry.
  dialog.refresh(osc_state(TWO_PATCHES, 9000));
  let_interval_pass();
  const qsizetype before = ops.size();
  osc()._osc_srv_port->setFocus();
  const int t0 = timers.now;
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Up);
  ASSERT_EQ(ops.size(), before + 1);
  EXPECT_EQ(last_op()["port"], 9001);
  timers.advance_to(t0 + 100);
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Up);
  timers.advance_to(t0 + 200);
  osc()._osc_srv_port->clearFocus();
  dialog.refresh(osc_state(TWO_PATCHES, 9001));  // the echo of the first step
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Up);
  EXPECT_EQ(ops.size(), before + 1);
  EXPECT_EQ(osc()._osc_srv_port->value(), 9003);
  timers.advance_to(t0 + RoutingOscTab::SERVER_SEND_INTERVAL_MS + 1);
  ASSERT_EQ(ops.size(), before + 2);
  EXPECT_EQ(last_op(), parse_json(R"({"type": "update_osc_server", "enabled": true, "port": 9003,
                                      "interface": "0.0.0.0"})"));
  let_interval_pass();
  EXPECT_EQ(ops.size(), before + 2);

  // Up and back down within the interval: the trailing send is not a repeat of the first.
  dialog.refresh(osc_state(TWO_PATCHES, 9003));
  let_interval_pass();
  osc()._osc_srv_port->setFocus();
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Up);
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Down);
  QTest::keyClick(osc()._osc_srv_port, Qt::Key_Up);
  ASSERT_EQ(ops.size(), before + 3);
  EXPECT_EQ(last_op()["port"], 9004);
  let_interval_pass();
  EXPECT_EQ(ops.size(), before + 3) << "the burst ended where its first send was";
}

TEST_F(RemoteRoutingOsc, BankHeadersCannotBeChosenAndABankWritesItsPort) {
  dialog.refresh(osc_state(TWO_PATCHES));
  QComboBox* bank = row(0).bank;
  const auto* model = qobject_cast<const QStandardItemModel*>(bank->model());
  ASSERT_NE(model, nullptr);
  int headers = 0;
  for (int i = 0; i < bank->count(); ++i) {
    if (!bank->itemData(i).isNull()) continue;
    ++headers;
    const QString text = bank->itemText(i);
    EXPECT_TRUE(text.startsWith(QStringLiteral("— ")) && text.endsWith(QStringLiteral(" —"))) << text.toStdString();
    EXPECT_EQ(model->item(i)->flags(), Qt::NoItemFlags) << bank->itemText(i).toStdString();
  }
  EXPECT_EQ(headers, static_cast<int>(osc::banks_grouped().size()) - 1);
  EXPECT_EQ(bank->itemData(0).toString(), QString()) << "the empty bank comes first, without header";

  // The keyboard walks over every entry, headers skipped: each step sends the row with
  // the bank's own port, or the port as it stood for a bank without one.
  bank->setFocus();
  choose(bank, QString());
  const qsizetype first = ops.size();
  QString port = row(0).port->text();
  for (int step = 0; step < bank->count(); ++step) QTest::keyClick(bank, Qt::Key_Down);
  ASSERT_GT(ops.size(), first);
  for (qsizetype i = first; i < ops.size(); ++i) {
    const Json patch = op(i)["patch"];
    const std::string key = patch["bank"].get<std::string>();
    ASSERT_FALSE(key.empty()) << "a header or the empty bank was chosen";
    const auto& banks = osc::OSC_BANKS();
    const auto found =
        std::find_if(banks.begin(), banks.end(), [&](const auto& entry) { return entry.first == key; });
    ASSERT_NE(found, banks.end());
    if (found->second.default_port) port = QString::number(*found->second.default_port);
    EXPECT_EQ(patch["port"], port.toInt()) << key;
  }
  EXPECT_EQ(ops.size() - first, bank->count() - headers - 1) << "one operation per bank";

  // A typed port, then the empty bank and a bank without port: the typed port stays.
  retype(row(0).port, "4444");
  leave_field();
  choose(bank, QString());
  EXPECT_EQ(last_op()["patch"]["port"], 4444);
  choose(bank, QStringLiteral("gma3"));
  EXPECT_EQ(last_op()["patch"]["port"], 4444);
  EXPECT_EQ(row(0).port->text(), "4444");
  // A refused port is replaced by the bank's, which leaves with the row.
  retype(row(0).port, "80a");
  leave_field();
  ASSERT_TRUE(marked_invalid(row(0).port));
  const qsizetype before = ops.size();
  choose(bank, QStringLiteral("qlab"));
  ASSERT_EQ(ops.size(), before + 1);
  EXPECT_EQ(last_op()["patch"]["bank"], "qlab");
  EXPECT_EQ(last_op()["patch"]["port"], 53000);
  EXPECT_EQ(row(0).port->text(), "53000");
  EXPECT_FALSE(marked_invalid(row(0).port));
}

TEST_F(RemoteRoutingOsc, UnknownValuesAreShownAndSavedAsDefaults) {
  dialog.refresh(osc_state(R"([
    {"id": "p1", "name": "", "protocol": "SCTP", "bank": "nope", "interface": "10.1.1.1",
     "destination": "", "port": 7000, "passcode_set": true}])"));
  const auto& strange = row(0);
  EXPECT_EQ(strange.proto->currentText(), "UDP");
  EXPECT_EQ(strange.bank->currentIndex(), 0);
  EXPECT_EQ(strange.iface->currentData().toString(), "none");
  // The host's own loopback is not listed twice.
  QStringList interfaces;
  for (int i = 0; i < strange.iface->count(); ++i) interfaces << strange.iface->itemData(i).toString();
  EXPECT_EQ(interfaces, (QStringList{"none", "127.0.0.1", "192.168.1.20"}));
  EXPECT_EQ(strange.pass->placeholderText(), "Défini, masqué");
  EXPECT_TRUE(strange.pass->text().isEmpty());

  // Any save sends what the row shows, the empty texts as their defaults, no passcode.
  strange.name->setFocus();
  QTest::keyClick(strange.name, Qt::Key_Return);
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0), parse_json(R"({"type": "update_osc_patch", "id": "p1", "patch": {
      "id": "p1", "name": "Patch OSC", "protocol": "UDP", "bank": "", "interface": "none",
      "destination": "127.0.0.1", "port": 7000}})"));

  // A passcode typed, blanks and all, leaves once; the field empties; the next save of
  // the row carries none.
  retype(strange.pass, " code ");
  leave_field();
  ASSERT_EQ(ops.size(), 2);
  EXPECT_EQ(op(1)["patch"]["passcode"], " code ");
  EXPECT_TRUE(strange.pass->text().isEmpty());
  EXPECT_EQ(strange.pass->placeholderText(), "Défini, masqué");
  retype(strange.name, "Cour jardin");
  leave_field();
  ASSERT_EQ(ops.size(), 3);
  EXPECT_EQ(op(2)["patch"]["name"], "Cour jardin");
  EXPECT_FALSE(op(2)["patch"].contains("passcode"));
}

TEST_F(RemoteRoutingOsc, LoadingSendsNothingAndKeepsTheRowsInPlace) {
  dialog.refresh(osc_state(TWO_PATCHES));
  ASSERT_EQ(osc()._osc_row_widgets.size(), 2u);
  QLineEdit* name = row(0).name;
  QComboBox* iface = row(1).iface;
  EXPECT_EQ(row(1).proto->currentText(), "TCP");
  EXPECT_EQ(row(1).iface->currentData().toString(), "192.168.1.20");
  // Every field of both patches and of the server changed.
  dialog.refresh(osc_state(R"([
    {"id": "p1", "name": "Face", "protocol": "TCP", "bank": "qlab", "interface": "none",
     "destination": "10.0.0.9", "port": 53000, "passcode_set": true},
    {"id": "p3", "name": "Lointain", "protocol": "UDP", "bank": "gma3", "interface": "127.0.0.1",
     "destination": "10.0.0.7", "port": 8000, "passcode_set": false}])",
                           4000, R"(, "osc_server_enabled": false, "osc_server_interface": "127.0.0.1")"));
  EXPECT_TRUE(ops.isEmpty());
  EXPECT_EQ(row(0).name, name) << "a row whose id stayed keeps its widgets";
  EXPECT_EQ(row(1).iface, iface);
  EXPECT_EQ(row(0).name->text(), "Face");
  EXPECT_EQ(row(0).proto->currentText(), "TCP");
  EXPECT_EQ(row(0).bank->currentData().toString(), "qlab");
  EXPECT_EQ(row(0).iface->currentData().toString(), "none");
  EXPECT_EQ(row(0).port->text(), "53000");
  EXPECT_EQ(row(0).pass->placeholderText(), "Défini, masqué");
  EXPECT_EQ(row(1).id, "p3");
  EXPECT_EQ(row(1).bank->currentData().toString(), "gma3");
  EXPECT_EQ(osc()._osc_srv_port->value(), 4000);
  EXPECT_FALSE(osc()._osc_srv_enabled->isChecked());
  EXPECT_EQ(osc()._osc_srv_iface->currentData().toString(), "127.0.0.1");

  // A name being typed survives a state of another row; it goes once left, the new
  // state then shown.
  retype(row(1).name, "Cour");
  dialog.refresh(osc_state(R"([
    {"id": "p1", "name": "Face 2", "protocol": "TCP", "bank": "qlab", "interface": "none",
     "destination": "10.0.0.9", "port": 53000},
    {"id": "p3", "name": "Lointain", "protocol": "UDP", "bank": "gma3", "interface": "127.0.0.1",
     "destination": "10.0.0.7", "port": 8000}])",
                           4000, R"(, "osc_server_enabled": false, "osc_server_interface": "127.0.0.1")"));
  EXPECT_EQ(row(1).name->text(), "Cour");
  EXPECT_TRUE(ops.isEmpty());
  leave_field();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(op(0)["id"], "p3");
  EXPECT_EQ(op(0)["patch"]["name"], "Cour");
  QTRY_COMPARE(row(0).name->text(), "Face 2");
  EXPECT_EQ(ops.size(), 1);
}

TEST_F(RemoteRoutingOsc, SevenPatchesGiveSixRows) {
  Json seven = Json::array();
  for (int k = 1; k <= 7; ++k) {
    seven.push_back(Json{{"id", "p" + std::to_string(k)}, {"name", "N" + std::to_string(k)}});
  }
  dialog.refresh(osc_state(seven.dump()));
  QTableWidget* table = osc()._osc_table;
  EXPECT_EQ(table->rowCount(), RoutingOscTab::PATCH_ROWS);
  ASSERT_EQ(osc()._osc_row_widgets.size(), 6u);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(table->item(r, 0)->text(), QString::number(r + 1));
    EXPECT_EQ(table->cellWidget(r, 1), row(static_cast<std::size_t>(r)).name);
    EXPECT_EQ(row(static_cast<std::size_t>(r)).name->text(), QStringLiteral("N%1").arg(r + 1));
  }
  // Fewer patches: the rows past them go bare, and their widgets with them.
  dialog.refresh(osc_state(R"([{"id": "p1", "name": "N1"}, {"id": "p2", "name": "N2"}])"));
  EXPECT_EQ(table->rowCount(), RoutingOscTab::PATCH_ROWS);
  ASSERT_EQ(osc()._osc_row_widgets.size(), 2u);
  for (int r = 2; r < 6; ++r) {
    EXPECT_EQ(table->item(r, 0), nullptr);
    for (int k = 1; k < RoutingOscTab::PATCH_COLUMNS; ++k) EXPECT_EQ(table->cellWidget(r, k), nullptr);
  }
  EXPECT_TRUE(ops.isEmpty());
}

TEST_F(RemoteRoutingOsc, BelowEditTheCellsAreDisabled) {
  dialog.refresh(osc_state(TWO_PATCHES));
  const auto cells = [this] {
    std::vector<QWidget*> all{osc()._osc_srv_enabled, osc()._osc_srv_port, osc()._osc_srv_iface};
    for (const auto& w : osc()._osc_row_widgets) {
      all.insert(all.end(), {w.name, w.proto, w.bank, w.iface, w.dest, w.port, w.pass});
    }
    return all;
  };
  dialog.set_access_level(QStringLiteral("control"));
  for (QWidget* cell : cells()) EXPECT_FALSE(cell->isEnabled());
  // Rows made by a later state are read-only too, and no save goes out.
  dialog.refresh(osc_state(std::string(R"([{"id": "p0"}, )") + std::string(TWO_PATCHES).substr(1)));
  ASSERT_EQ(osc()._osc_row_widgets.size(), 3u);
  for (QWidget* cell : cells()) EXPECT_FALSE(cell->isEnabled());
  osc()._save_osc_patch(2);
  osc()._save_osc_server();
  EXPECT_TRUE(ops.isEmpty());
  dialog.set_access_level(QStringLiteral("edit"));
  for (QWidget* cell : cells()) EXPECT_TRUE(cell->isEnabled());
}

}  // namespace
}  // namespace tvx::ui
