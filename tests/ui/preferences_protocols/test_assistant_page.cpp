// The assistant server's tab offscreen, over real settings in the test's data folder,
// with a recording server behind the window's links.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/assistant_page.h"

namespace tvx::ui {
namespace {

// What a running assistant server accepts.
struct RecordingServer {
  // When false, a new token sent through the link is ignored, as with a stopped server.
  bool running = true;
  std::string token;
};

// The window's links call back into this object and read its members at that moment, so a test can
// change the server or the addresses without rebuilding the links.
class AssistantPrefs : public ::testing::Test {
 protected:
  void TearDown() override {
    if (dialog) delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  SettingsDialog& open() {
    // The builder goes into the fixture's own registry, so no other suite sees this page or its
    // address list.
    register_assistant_page(pages, {.addresses = [this] { return addresses; }});
    PreferencesServices services(prompts, settings);
    services.pages = &pages;
    services.links.mcp_server = [this] { return ServerStatus{server.running, {}}; };
    services.links.mcp_set_token = [this](const std::string& t) {
      if (server.running) server.token = t;
    };
    dialog = new SettingsDialog(std::move(services));
    return *dialog;
  }
  AssistantPage& page() const { return static_cast<AssistantPage&>(*dialog->page(PreferencesTab::Mcp)); }
  // Plain text of the example boxes in page order; the tests rely on index 0 being the command
  // line and index 2 the TOML form.
  std::vector<QString> examples() const {
    std::vector<QString> out;
    for (QTextEdit* box : page()._mcp_example_boxes) out.push_back(box->toPlainText());
    return out;
  }

  testing::TempFolder dir{"tvx-mcp-prefs"};
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  PreferencesPages pages;
  RecordingServer server;
  // Mixes in an IPv6 address, the loopback address and a duplicate to exercise the filtering of
  // the interface list.
  std::vector<std::string> addresses{"192.168.1.20", "fe80::1", "127.0.0.1", "192.168.1.20", "10.0.0.5"};
  QPointer<SettingsDialog> dialog;
};

TEST_F(AssistantPrefs, InterfacesExamplesAndWarningsFollowTheFields) {
  settings.mcp_server_port = 53020;
  settings.mcp_server_token = std::string(64, 'a');
  open();
  AssistantPage& p = page();
  std::vector<QString> ifaces;
  for (int i = 0; i < p._mcp_iface_combo->count(); ++i) ifaces.push_back(p._mcp_iface_combo->itemData(i).toString());
  EXPECT_EQ(ifaces, (std::vector<QString>{"127.0.0.1", "192.168.1.20", "10.0.0.5", "0.0.0.0"}));
  // The box is ticked because the link reports a running server.
  EXPECT_TRUE(p._mcp_enabled->isChecked());
  EXPECT_EQ(p._mcp_token_edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(examples()[0].toStdString(),
            "claude mcp add --transport http torvaline http://127.0.0.1:53020/mcp --header \"Authorization: Bearer "
            "<TOKEN>\"");
  const std::vector<int> heights{p._mcp_example_boxes[0]->height(), p._mcp_example_boxes[1]->height(),
                                 p._mcp_example_boxes[2]->height()};
  EXPECT_EQ(heights, (std::vector<int>{38, 140, 70}));
  EXPECT_TRUE(p._mcp_expose_warn->isHidden());
  p._mcp_port->setValue(6000);
  p._mcp_iface_combo->setCurrentIndex(p._mcp_iface_combo->count() - 1);
  EXPECT_FALSE(p._mcp_expose_warn->isHidden());
  for (const QString& text : examples()) EXPECT_TRUE(text.contains("http://127.0.0.1:6000/mcp")) << text.toStdString();
  EXPECT_EQ(examples()[2].toStdString(),
            "[mcp_servers.torvaline]\nurl = \"http://127.0.0.1:6000/mcp\"\nheaders = { Authorization = \"Bearer "
            "<TOKEN>\" }");
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.mcp_server_port, 6000);
  EXPECT_EQ(settings.mcp_server_interface, "0.0.0.0");
  EXPECT_TRUE(settings.mcp_server_enabled);
}

TEST_F(AssistantPrefs, UnknownInterfaceFallsBackToLoopback) {
  server.running = false;
  // This address is not among the listed ones, so the combo falls back to loopback, and Apply then
  // writes that over the stored value.
  settings.mcp_server_interface = "172.16.0.9";
  open();
  EXPECT_FALSE(page()._mcp_enabled->isChecked());
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.mcp_server_interface, "127.0.0.1");
}

// The box is the only way to let the assistant drive playback: off on a new machine,
// shown as stored, and kept by Apply.
TEST_F(AssistantPrefs, PlaybackConsentFollowsTheSetting) {
  open();
  QCheckBox* box = page()._mcp_allow_transport;
  EXPECT_FALSE(box->isChecked());
  box->setChecked(true);
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_TRUE(settings.mcp_allow_transport);
  // A second Settings over the same folder reads what is on disk, which separates a real save from
  // a change held in memory.
  Settings reread{SettingsPaths::for_data_dir(dir.path()), secrets};
  reread.load();
  EXPECT_TRUE(reread.mcp_allow_transport) << "saved by Apply";
  // Going through both values shows that load() can untick the box as well as tick it.
  for (const bool stored : {false, true}) {
    settings.mcp_allow_transport = stored;
    page().load();
    EXPECT_EQ(box->isChecked(), stored);
  }
  box->setChecked(false);
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_FALSE(settings.mcp_allow_transport);
}

TEST_F(AssistantPrefs, ExamplesHideTheToken) {
  settings.load();  // a file without a token gets one
  open();
  const QString token = page()._mcp_token_edit->text();
  // Checked before the loop because every string contains an empty one, which would make the
  // search for the token meaningless.
  ASSERT_EQ(token.size(), 64);
  for (const QString& text : examples()) {
    EXPECT_FALSE(text.contains(token));
    EXPECT_TRUE(text.contains("<TOKEN>"));
  }
  // Copying gives the real token even while the examples show the placeholder.
  page()._mcp_copy_btn->click();
  EXPECT_EQ(QApplication::clipboard()->text(), token);
  page()._mcp_show_token->setChecked(true);
  for (const QString& text : examples()) EXPECT_TRUE(text.contains("Bearer " + token)) << text.toStdString();
}

TEST_F(AssistantPrefs, RegenerateReachesTheRunningServer) {
  open();
  // Gives the server the current token by hand, so that the comparisons below start from a known
  // value.
  server.token = settings.mcp_server_token;
  const std::string old = server.token;
  page()._mcp_regen_btn->click();
  const std::string first = settings.mcp_server_token;
  // A second regeneration shows that each click makes a new token and that the server follows the
  // latest one.
  page()._mcp_regen_btn->click();
  const std::string second = settings.mcp_server_token;
  // Sixty-four lowercase hexadecimal digits, which is 32 bytes written out.
  const std::regex form("[0-9a-f]{64}");
  EXPECT_TRUE(std::regex_match(first, form));
  EXPECT_TRUE(std::regex_match(second, form));
  EXPECT_NE(first, old);
  EXPECT_NE(first, second);
  EXPECT_EQ(server.token, second) << "the running server accepts only the new token";
  EXPECT_EQ(page()._mcp_token_status_lbl->text().toStdString(), "✓ Jeton régénéré - l'ancien jeton n'est plus valide");
  // Regenerating is not undone by Cancel: the server has already switched, so restoring the old
  // token would leave the settings and the server in disagreement.
  dialog->reject();
  Settings reread{SettingsPaths::for_data_dir(dir.path()), secrets};
  reread.load();
  EXPECT_EQ(reread.mcp_server_token, second) << "saved at once, and Cancel keeps it";
}

}  // namespace
}  // namespace tvx::ui
