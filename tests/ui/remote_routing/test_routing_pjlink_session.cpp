// The "PJLink" tab of a real client's remote routing window, joined to a real host over
// wss on the loopback in one process: a projector slot pointed at a loopback projector
// and given its password on the client, by keys and focus changes only, makes the
// host's PJLink cue authenticate with that password, and the password is left nowhere
// on the client (its data folder, the routing states it received) nor in any log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QObject>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/default_engines.h"
#include "audio/backends/backend_offline.h"
#include "core/models/cue_devices.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "session/show_commands.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/log_capture.h"
#include "support/net_peers.h"
#include "support/projector_peer.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_pjlink_tab.h"

#include "routing_collaborator.h"

namespace tvx::ui {
namespace {

constexpr const char* PASSWORD = "Pj-7Kq!secret";
constexpr const char* PEER_RANDOM = "498e4a67";  // the loopback projector's greeting

using Collaborator = testing::RoutingCollaborator;

// The files under `folder`, recursively, that hold `text`.
std::vector<std::string> files_holding(const std::filesystem::path& folder, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(text) != std::string::npos) found.push_back(entry.path().string());
  }
  return found;
}

class RemoteRoutingPjlink : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    saved_targets_ = s.pjlink_targets;
    ASSERT_FALSE(s.pjlink_targets.empty());
    // The slot starts pointing nowhere and without a password: the client gives both.
    auto slot = std::make_shared<PJLinkTarget>(*s.pjlink_targets.at(0));
    slot->destination.clear();
    slot->port = 4352;
    slot->password.clear();
    slot->interface.clear();
    s.pjlink_targets.at(0) = slot;
    s.publish();

    SessionServices services(show_prompts, s);
    services.make_engines = [] { return make_default_engines(std::make_shared<OfflineAudioBackend>()); };
    host_session = std::make_unique<ShowSession>(std::move(services));
    cue = std::make_shared<PJLinkCue>();
    cue->pjlink_target_id = slot->id;
    host_session->cuelist()->add_cue(cue);
    host = std::make_unique<CoworkController>(*host_session, host_window, testing::quiet_cowork_services(authorisation));
    port = test::free_port();
    ASSERT_TRUE(testing::serve_on_loopback(*host, port));
  }
  void TearDown() override {
    testing::leave(client);
    host.reset();
    host_session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings& s = Settings::get();
    s.pjlink_targets = saved_targets_;
    s.publish();
  }

  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }

  // The collaborator admitted at "edit", every routing state it receives recorded, its
  // routing window open and active on the tab "PJLink", clicked as a hand does.
  RoutingPjlinkTab& join_on_pjlink_tab() {
    client = testing::join_host(show_prompts, *authorisation, *host, port, QStringLiteral("edit"), "pjlink_targets",
                                testing::quiet_cowork_services(nullptr), [this](CoworkController& c) {
                                  ASSERT_NE(c.client(), nullptr);
                                  QObject::connect(c.client(), &CoworkClient::routing_received, &receiver,
                                                   [this](const Json& state) { received.push_back(state.dump()); });
                                });
    CoworkRoutingDialog* dialog = client->controller->routing_dialog();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 10'000));
    testing::click_routing_tab(*dialog, 3);
    return *dialog->pjlink_tab();
  }

  // A click into `field`, `text` typed over what it held, then Tab to the next cell.
  static void type_over(QWidget* field, const QString& text, QPoint at) {
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_FALSE(field->hasFocus());
  }

  static std::shared_ptr<PJLinkTarget> host_slot() { return Settings::get().pjlink_targets.at(0); }

  LogCapture log;  // before the host: everything either side logs
  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::shared_ptr<PJLinkCue> cue;
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<CoworkController> host;
  int port = 0;
  std::unique_ptr<Collaborator> client;
  QObject receiver;
  std::vector<std::string> received;  // every routing state the client's link delivered

 private:
  RecordList<PJLinkTarget> saved_targets_;
};

TEST_F(RemoteRoutingPjlink, PasswordTypedOnTheClientAuthenticatesTheHostsCue) {
  test::ProjectorPeer projector({.password = PASSWORD});
  RoutingPjlinkTab& tab = join_on_pjlink_tab();
  ASSERT_TRUE(wait([&] { return !tab._pjlink_row_widgets.empty(); })) << "the tab never showed the host's slots";
  const RoutingPjlinkTab::RowWidgets& row = tab._pjlink_row_widgets.at(0);
  ASSERT_EQ(row.id, host_slot()->id);
  EXPECT_EQ(row.pass->placeholderText(), "Aucun");

  type_over(row.dest, "127.0.0.1", row.dest->rect().center());
  type_over(row.port, QString::number(projector.port()), QPoint(8, row.port->height() / 2));
  QLineEdit* pass = row.pass;
  type_over(pass, PASSWORD, pass->rect().center());
  EXPECT_TRUE(pass->text().isEmpty()) << "the password stayed in its field once sent";

  ASSERT_TRUE(wait([&] {
    const auto slot = host_slot();
    return slot->destination == "127.0.0.1" && slot->port == projector.port() && slot->password == PASSWORD;
  })) << "the host's slot never took the client's edits";
  // The host's echo says a password is held, and only that.
  ASSERT_TRUE(wait([&] {
    return !tab._pjlink_row_widgets.empty() && tab._pjlink_row_widgets.at(0).pass->placeholderText() == "Défini, masqué" &&
           tab._pjlink_row_widgets.at(0).port->value() == projector.port();
  })) << "the client's window never showed the host's echo";

  host_session->commands().go();
  ASSERT_TRUE(wait([&] { return !projector.raw_lines().empty(); })) << "the host's cue never reached the projector";
  ASSERT_TRUE(wait([&] {
    const CueStatus status = cue->status.load();
    return status == CueStatus::IDLE || status == CueStatus::ERROR;
  }));
  const std::string line = projector.raw_lines().at(0);
  EXPECT_EQ(line.substr(0, 32), test::md5_hex(std::string(PEER_RANDOM) + PASSWORD))
      << "the cue did not authenticate with the password typed on the client";
  EXPECT_EQ(projector.commands(), std::vector<std::string>{"%1POWR 1"});
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);

  // Nowhere on the client: its states, and its data folder once it has closed.
  ASSERT_FALSE(received.empty());
  for (const std::string& state : received) EXPECT_EQ(state.find(PASSWORD), std::string::npos) << state;
  EXPECT_EQ(client->controller->client_side()->host_routing().dump().find(PASSWORD), std::string::npos);
  client->controller.reset();
  client->session.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(files_holding(client->folder.path(), PASSWORD), std::vector<std::string>{});
  // Nor in what either side logged.
  EXPECT_EQ(log.text().find(PASSWORD), std::string::npos);
}

}  // namespace
}  // namespace tvx::ui
