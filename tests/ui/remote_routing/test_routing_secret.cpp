// The secret cells of the remote routing window's OSC and PJLink tables over canned
// host states, offscreen: what is typed leaves in the next operation of its row and
// nowhere else (not in a later operation, not in the field, not in its undo, not in
// the log), and the field shows only whether the host holds a secret.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "core/models/json_reader.h"
#include "support/log_capture.h"
#include "support/scripted_prompts.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_osc_tab.h"
#include "ui/remote_routing/routing_pjlink_tab.h"

namespace tvx::ui {
namespace {

// Blanks around and inside: sent exactly as typed.
constexpr const char* SECRET = " pa55 W0rd! ";

// The host's state with patch "P1" and slot "J1", whose secret flags are `held`.
Json host_state(bool held) {
  const std::string flag = held ? "true" : "false";
  return parse_json(R"({"osc_interfaces": ["10.0.0.5"],
    "osc_patches": [{"id": "P1", "name": "Console", "protocol": "UDP", "bank": "", "interface": "none",
                     "destination": "10.0.0.9", "port": 10023, "passcode_set": )" + flag + R"(}],
    "pjlink_targets": [{"id": "J0", "name": "VP1", "interface": "", "destination": "", "port": 4352,
                        "password_set": false},
                       {"id": "J1", "name": "Lointain", "interface": "", "destination": "10.0.0.50",
                        "port": 4352, "password_set": )" + flag + "}]}");
}

// One secret cell: its tab, the row it is in, the key it is sent under, and where in an
// operation the row's record travels.
struct SecretCell {
  const char* name;
  int tab;
  int row;
  const char* record_key;
  const char* secret_key;
  std::function<QLineEdit*(CoworkRoutingDialog&, int)> secret;
  std::function<QLineEdit*(CoworkRoutingDialog&, int)> name_field;
};

const SecretCell CELLS[] = {
    {"osc passcode", 2, 0, "patch", "passcode",
     [](CoworkRoutingDialog& d, int row) { return d.osc_tab()->_osc_row_widgets.at(row).pass; },
     [](CoworkRoutingDialog& d, int row) { return d.osc_tab()->_osc_row_widgets.at(row).name; }},
    {"pjlink password", 3, 1, "target", "password",
     [](CoworkRoutingDialog& d, int row) { return d.pjlink_tab()->_pjlink_row_widgets.at(row).pass; },
     [](CoworkRoutingDialog& d, int row) { return d.pjlink_tab()->_pjlink_row_widgets.at(row).name; }},
};

TEST(RemoteRoutingSecrets, TypedSecretLeavesInTheNextOperationOnly) {
  for (const SecretCell& cell : CELLS) {
    SCOPED_TRACE(cell.name);
    auto prompts = std::make_shared<test::ScriptedPrompts>();
    CoworkRoutingDialog dialog{nullptr, RoutingDialogServices{prompts, {}}};
    QSignalSpy ops{&dialog, &CoworkRoutingDialog::op_submitted};
    LogCapture log;
    dialog.resize(960, 680);
    dialog.show();
    dialog.tabs()->setCurrentIndex(cell.tab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 10000));
    dialog.refresh(host_state(false));
    ASSERT_EQ(ops.size(), 0) << "loading sent something";

    QLineEdit* field = cell.secret(dialog, cell.row);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), "Aucun");

    // Typed and left: the row's record carries the secret as typed.
    field->setFocus();
    QTest::keyClicks(field, QString::fromUtf8(SECRET));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(ops.size(), 1);
    const Json sent = ops.at(0).at(0).value<Json>();
    ASSERT_TRUE(sent[cell.record_key].contains(cell.secret_key)) << sent.dump();
    EXPECT_EQ(sent[cell.record_key][cell.secret_key], SECRET);
    // Gone from the field at once, undo included, and the field says the host holds one.
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->isUndoAvailable());
    field->undo();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->placeholderText(), "Défini, masqué");

    // Leaving the empty field again, and another field of the row, send no secret.
    field->setFocus();
    emit field->editingFinished();
    QLineEdit* name = cell.name_field(dialog, cell.row);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Autre nom"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_GE(ops.size(), 2);
    for (qsizetype i = 1; i < ops.size(); ++i) {
      const Json later = ops.at(i).at(0).value<Json>();
      EXPECT_FALSE(later[cell.record_key].contains(cell.secret_key)) << later.dump();
      EXPECT_EQ(later.dump().find("pa55"), std::string::npos);
    }

    // The host's echo, which only says it holds one: the reloaded field is empty and
    // shows so; a host that holds none shows "Aucun".
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    dialog.refresh(host_state(true));
    EXPECT_TRUE(cell.secret(dialog, cell.row)->text().isEmpty());
    EXPECT_EQ(cell.secret(dialog, cell.row)->placeholderText(), "Défini, masqué");
    dialog.refresh(host_state(false));
    EXPECT_EQ(cell.secret(dialog, cell.row)->placeholderText(), "Aucun");

    EXPECT_EQ(log.text().find("pa55"), std::string::npos) << log.text();
  }
}

}  // namespace
}  // namespace tvx::ui
