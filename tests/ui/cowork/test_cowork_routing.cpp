// The remote routing window of a real client, joined to a real host over wss on the
// loopback in one process: the host applies each routing operation to its settings and
// publishes its new routing, which comes back into the window while the user types.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_video_tab.h"

// Outside tvx::ui: the fixture takes the name of what it tests.
namespace tvx::cowork_routing_tests {
namespace {

using namespace tvx::ui;

std::shared_ptr<VideoOutput> output(const std::string& id, const std::string& name) {
  auto made = std::make_shared<VideoOutput>();
  made->id = id;
  made->name = name;
  return made;
}

class CoworkRoutingSession : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    saved_outputs_ = s.video_outputs;
    s.video_outputs = {output("o1", "Cour"), output("o2", "Jardin")};

    host = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    host_controller = std::make_unique<ui::CoworkController>(*host, host_window, services(prompt));
    const int port = test::free_port();
    ASSERT_TRUE(host_controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(wait([this] { return host_controller->server()->running(); }));

    client_session = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    client = std::make_unique<ui::CoworkController>(*client_session, client_window, services(nullptr));
    prompt->immediate.push_back(QStringLiteral("edit"));
    client->start_cowork_client(QStringLiteral("127.0.0.1"), port, host_controller->session_code());
    ASSERT_TRUE(wait([this] {
      return client->client_side() && client->client_side()->host_routing().contains("video_outputs");
    })) << "the host's routing never reached the client";
  }
  void TearDown() override {
    client.reset();
    client_session.reset();
    host_controller.reset();
    host.reset();
    Settings::get().video_outputs = saved_outputs_;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CoworkControllerServices services(std::shared_ptr<test::ScriptedAuthorisationPrompt> question) {
    return testing::quiet_cowork_services(std::move(question));
  }
  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }
  std::string host_name_of(const std::string& id) const {
    for (const auto& o : Settings::get().video_outputs) {
      if (o->id == id) return o->name;
    }
    return "(absent)";
  }
  std::string shown_name_of(const CoworkRoutingDialog& dialog, const std::string& id) const {
    const Json* record = record_with_id(dialog.mirror()._outputs, id);
    return record ? record->value("name", "") : "(absent)";
  }

  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ShowSession> host;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<ui::CoworkController> host_controller;
  std::unique_ptr<ShowSession> client_session;
  testing::BareCoworkWindow client_window;
  std::unique_ptr<ui::CoworkController> client;

 private:
  RecordList<VideoOutput> saved_outputs_;
};

TEST_F(CoworkRoutingSession, NameTypedWhileTheHostsEchoArrivesReachesTheHostWhole) {
  client->_show_cowork_routing();
  CoworkRoutingDialog* dialog = client->routing_dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, 10'000));
  RoutingVideoTab& video = *dialog->video_tab();
  ASSERT_EQ(video._out_list->count(), 2);
  video._out_list->setCurrentRow(1);
  video._out_name->setFocus();
  video._out_name->selectAll();
  QTest::keyClicks(video._out_name, "Face");
  QTest::keyClick(video._out_name, Qt::Key_Return);  // sent; the user types on
  QTest::keyClicks(video._out_name, " ja");
  // The host's echo of "Face" comes back while " ja" is not sent yet.
  ASSERT_TRUE(wait([&] { return shown_name_of(*dialog, "o2") == "Face"; }));
  EXPECT_EQ(host_name_of("o2"), "Face");
  EXPECT_EQ(video._out_name->text(), "Face ja");
  QTest::keyClicks(video._out_name, "rdin");
  QTest::keyClick(video._out_name, Qt::Key_Return);
  ASSERT_TRUE(wait([&] { return host_name_of("o2") == "Face jardin"; })) << host_name_of("o2");
  EXPECT_EQ(host_name_of("o1"), "Cour");
  // Once the field is left the list shows the host's name.
  video._out_list->setFocus();
  ASSERT_TRUE(wait([&] { return video._out_list->item(1)->text() == "Face jardin"; }));
}

}  // namespace
}  // namespace tvx::cowork_routing_tests
