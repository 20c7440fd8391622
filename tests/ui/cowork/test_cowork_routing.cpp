// The remote routing window of a real client, joined to a real host over wss on the
// loopback in one process: the host applies each routing operation to its settings and
// publishes its new routing, which comes back into the window while the user types.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/warp_io.h"
#include "cowork/routing_state.h"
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

class CoworkRouting : public CoworkRoutingSession {
 protected:
  void SetUp() override {
    // Host and collaborators share these settings: a token an earlier test's host gave
    // would be presented to this one's, which does not know it.
    Settings& s = Settings::get();
    std::vector<std::string> hosts;
    for (const auto& [key, token] : s.cowork_tokens) hosts.push_back(key);
    for (const std::string& key : hosts) s.cowork_tokens.erase(key);
    CoworkRoutingSession::SetUp();
  }
  // A second collaborator at the edit level: a machine of its own, so it pairs with the
  // code rather than present the first one's token (one connection per pairing).
  void join_second() {
    Settings& s = Settings::get();
    std::vector<std::string> hosts;
    for (const auto& [key, token] : s.cowork_tokens) hosts.push_back(key);
    for (const std::string& key : hosts) s.cowork_tokens.erase(key);
    second_session = std::make_unique<ShowSession>(SessionServices(show_prompts, Settings::get()));
    second = std::make_unique<ui::CoworkController>(*second_session, second_window, services(nullptr));
    prompt->immediate.push_back(QStringLiteral("edit"));
    second->start_cowork_client(QStringLiteral("127.0.0.1"), host_controller->host_listening().port,
                                host_controller->session_code());
    ASSERT_TRUE(wait([this] {
      return second->client_side() && second->client_side()->host_routing().contains("video_outputs");
    }));
  }
  void TearDown() override {
    second.reset();
    second_session.reset();
    Settings::get().video_surfaces = saved_surfaces_;
    CoworkRoutingSession::TearDown();
  }
  // What a collaborator holds of the host's outputs and surfaces is what the host has.
  static bool holds_hosts(const ui::CoworkController& peer) {
    const Json host = collect_routing_state(Settings::get());
    const Json& held = peer.client_side()->host_routing();
    return held.value("video_surfaces", Json()) == host["video_surfaces"] &&
           held.value("video_outputs", Json()) == host["video_outputs"];
  }
  std::shared_ptr<VideoSurface> surface() const {
    for (const auto& made : Settings::get().video_surfaces) {
      if (made->id == "s1") return made;
    }
    return nullptr;
  }

  std::unique_ptr<ShowSession> second_session;
  testing::BareCoworkWindow second_window;
  std::unique_ptr<ui::CoworkController> second;
  RecordList<VideoSurface> saved_surfaces_ = Settings::get().video_surfaces;
};

TEST_F(CoworkRouting, TheHostsOwnChangesReachEveryPeerAndAreNeverReverted) {
  Settings& s = Settings::get();
  auto made = std::make_shared<VideoSurface>();
  made->id = "s1";
  made->output_id = "o1";
  s.video_surfaces = {made};
  s.publish();
  join_second();
  client->_show_cowork_routing();
  ASSERT_NE(client->routing_dialog(), nullptr);

  QTemporaryDir folder;
  VideoSurface opened;  // the preferences' snapshot, for the cancel
  struct Case {
    const char* what;
    std::function<void(Settings&, VideoSurface&)> before;  // done and seen by everyone first
    std::function<void(Settings&, VideoSurface&)> host_change;
    std::function<bool(const Settings&, const VideoSurface&)> kept;
  };
  const std::vector<Case> cases = {
      {"preferences applied: the host re-warps the surface",
       {},
       [](Settings&, VideoSurface& v) {
         v.warp_enabled = true;
         v.warp_cols = 2;
         v.warp_rows = 2;
         v.warp_points = {{0, 0}, {960, 40}, {1920, 0}, {0, 540}, {960, 540}, {1920, 540},
                          {0, 1080}, {960, 1040}, {1920, 1080}};
       },
       [](const Settings&, const VideoSurface& v) {
         return v.warp_enabled && v.warp_points.size() == 9 && v.warp_points[1][1] == 40.0;
       }},
      {"cancelled: the host's edits in the preferences put back as they were",
       [&opened](Settings&, VideoSurface& v) {
         opened = v;
         v.pos_x = 300;
         v.warp_enabled = false;
       },
       [&opened](Settings&, VideoSurface& v) { v = opened; },
       [](const Settings&, const VideoSurface& v) { return v.warp_enabled && v.pos_x == 0; }},
      {"a warp file loaded",
       {},
       [&folder](Settings&, VideoSurface& v) {
         VideoSurface drawn = v;
         drawn.warp_cols = 1;
         drawn.warp_rows = 1;
         drawn.warp_points = {{10, 10}, {1910, 20}, {30, 1070}, {1890, 1060}};
         const std::filesystem::path file = folder.filePath("grille.json").toStdString();
         ASSERT_EQ(warp_io::exporter(drawn, file), 4);
         const auto [read, error] = warp_io::lire(file);
         ASSERT_TRUE(read) << error;
         warp_io::appliquer(*read, v);
       },
       [](const Settings&, const VideoSurface& v) {
         return v.warp_points.size() == 4 && v.warp_points[1][0] == 1910.0;
       }},
      {"an output added and the surface put on it",
       {},
       [](Settings& settings, VideoSurface& v) {
         settings.video_outputs.push_back(output("o3", "Lointain"));
         v.output_id = "o3";
       },
       [](const Settings& settings, const VideoSurface& v) {
         return v.output_id == "o3" && settings.video_outputs.size() == 3;
       }},
  };
  const auto everyone_holds_the_hosts = [&] {
    return wait([&] { return holds_hosts(*client) && holds_hosts(*second); });
  };
  const VideoSurface start = *made;
  const auto from_the_start = [&] {
    s.video_outputs = {output("o1", "Cour"), output("o2", "Jardin")};
    *surface() = start;
    s.publish();
  };
  const auto run_before = [&](const Case& c) {
    if (!c.before) return;
    c.before(s, *surface());
    s.publish();
    ASSERT_TRUE(everyone_holds_the_hosts());
  };

  // The host's own changes reach every collaborator, with no collaborator's operation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_before(c);
    c.host_change(s, *surface());
    s.publish();
    ASSERT_TRUE(c.kept(s, *surface()));
    EXPECT_TRUE(everyone_holds_the_hosts()) << "the host's own change did not reach every collaborator";
  }

  // A collaborator edits another field of the same surface from the copy it holds
  // while the host's change is on its way: the host's change stays.
  from_the_start();
  ASSERT_TRUE(everyone_holds_the_hosts());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_before(c);
    const Json held = *record_with_id(client->client_side()->host_routing()["video_surfaces"], "s1");
    c.host_change(s, *surface());
    s.publish();
    const std::string name = "Face " + std::to_string(++n);
    Json renamed = held;
    renamed["name"] = name;
    Q_EMIT client->routing_dialog()->op_submitted(Json{{"type", "update_surface"}, {"id", "s1"}, {"surface", renamed}});
    ASSERT_TRUE(wait([&] { return surface()->name == name; })) << surface()->name;
    EXPECT_TRUE(c.kept(s, *surface())) << "the collaborator's edit put back what the host had changed";
    EXPECT_TRUE(everyone_holds_the_hosts());
  }
}

}  // namespace
}  // namespace tvx::cowork_routing_tests
