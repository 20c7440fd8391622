// The remote routing window of a real client, joined to a real host over wss on the
// loopback in one process: the host applies each routing operation to its settings and
// publishes its new routing, which comes back into the window while the user types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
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
#include "cowork/routing_ops.h"
#include "support/event_pump.h"
#include "support/screenshot.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/preferences/audio_preferences_page.h"
#include "ui/preferences/peer_change_notes.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences/surfaces_subtab.h"
#include "ui/preferences/video_preferences_page.h"
#include "ui/preferences_protocols/device_pages.h"
#include "ui/preferences_protocols/osc_preferences_page.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_video_tab.h"
#include "ui/surfaces/surface_editor.h"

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

// The host's operator has the real preferences open and has typed into them without
// applying (a surface's width, the OSC server's port, a projector's address, a box of
// the patch) when a collaborator's routing edits arrive: on the same field, on another
// field of the same record, on another record. Every field the operator changed keeps
// its value, said where the collaborator changed it too; the others follow; Apply
// stores what the operator typed beside what the collaborator did.
TEST_F(CoworkRouting, TheHostsUnappliedEntriesSurviveAPeersEdit) {
  Settings& s = Settings::get();
  const auto saved_audio = s.audio_outputs;
  const auto saved_patch = s.audio_patch;
  const int saved_osc_port = s.osc_server_port;
  const PJLinkTarget saved_projector = *s.pjlink_targets.at(0);
  auto made = std::make_shared<VideoSurface>();
  made->id = "s1";
  made->name = "Cyclo";
  made->output_id = "o1";
  made->surf_w = 1200;
  made->surf_h = 720;
  s.video_surfaces = {made};
  auto speakers = std::make_shared<AudioOutput>();
  speakers->id = "ao1";
  speakers->name = "Façade";
  s.audio_outputs = {speakers};
  s.audio_patch = {};
  s.osc_server_port = 9200;
  s.pjlink_targets.at(0)->destination = "10.0.0.40";
  s.pjlink_targets.at(0)->port = 4352;
  s.publish();
  client->_show_cowork_routing();
  ASSERT_NE(client->routing_dialog(), nullptr);
  ASSERT_TRUE(wait([&] { return holds_hosts(*client); }));

  // The host's preferences, over the same settings, told of each operation the host
  // applies as the main window tells them.
  PreferencesPages pages;
  pages.add(PreferencesTab::Audio, [](PreferencesContext& c) {
    return std::make_unique<AudioPreferencesPage>(c, [] { return std::vector<AudioDeviceInfo>{}; }, InputListers{});
  });
  pages.add(PreferencesTab::Video, [](PreferencesContext& c) { return std::make_unique<VideoPreferencesPage>(c); });
  pages.add(PreferencesTab::Osc, [](PreferencesContext& c) { return std::make_unique<OscPreferencesPage>(c); });
  pages.add(PreferencesTab::PJLink, [](PreferencesContext& c) { return std::make_unique<PjlinkPage>(c); });
  test::ScriptedPrompts prompts;
  PreferencesServices services(prompts, s);
  services.pages = &pages;
  services.apply_routing_op = [](Settings& target, const Json& op) {
    return apply_routing_op(target, op, RoutingSave::Later).applied;
  };
  auto* prefs = qobject_cast<SettingsDialog*>(run_settings_dialog(std::move(services), nullptr));
  ASSERT_NE(prefs, nullptr);
  QPointer<SettingsDialog> open = prefs;
  host_window.routing_applied = [&open](const Json& op) {
    if (!open) return;
    open->noter_routing_externe(op);
    open->refresh_from_settings();
  };
  auto& video = static_cast<VideoPreferencesPage&>(*prefs->page(PreferencesTab::Video));
  auto& audio = static_cast<AudioPreferencesPage&>(*prefs->page(PreferencesTab::Audio));
  auto& osc = static_cast<OscPreferencesPage&>(*prefs->page(PreferencesTab::Osc));
  auto& pjlink = static_cast<PjlinkPage&>(*prefs->page(PreferencesTab::PJLink));
  SurfaceEditor& editor = *video.surfaces()._surface_editor;
  ASSERT_EQ(editor._surface, made);
  audio._subtabs->setCurrentIndex(1);  // the patch grid, built when shown
  ASSERT_EQ(audio._patch_table->columnCount(), 3);

  // The operator types, and applies nothing yet.
  QApplication::setActiveWindow(prefs);
  const auto type = [](QWidget* field, const QString& text) {
    field->setFocus();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    QTest::keyClicks(field, text);
  };
  type(editor._geo_sw, "1300");
  type(osc._osc_server_port, "9300");
  auto* address = qobject_cast<QLineEdit*>(pjlink.table().cell(0, "dest"));
  type(address, "10.0.0.77");
  audio._patch_table->item(0, 2)->setCheckState(Qt::Checked);  // Ch 1 on the second channel, at once
  ASSERT_EQ(editor._geo_sw->value(), 1300);

  // What the collaborator sends is built on the host's state it holds.
  const auto held = [&](const char* part, const std::string& id) {
    return *record_with_id(client->client_side()->host_routing()[part], id);
  };
  const auto send = [&](Json op) { Q_EMIT client->routing_dialog()->op_submitted(op); };
  struct Case {
    const char* what;
    std::function<void()> peer;
    std::function<bool()> host_applied;
  };
  const std::vector<Case> cases{
      {"the same field: the surface's width",
       [&] {
         Json surface = held("video_surfaces", "s1");
         surface["surf_w"] = 1250;
         send({{"type", "update_surface"}, {"id", "s1"}, {"surface", surface}});
       },
       [&] { return made->surf_w == 1250; }},
      {"another field of the same surface: its name",
       [&] {
         Json surface = held("video_surfaces", "s1");
         surface["name"] = "Face";
         send({{"type", "update_surface"}, {"id", "s1"}, {"surface", surface}});
       },
       [&] { return made->name == "Face"; }},
      {"another record: a box of the patch",
       [&] {
         send({{"type", "set_audio_patch"},
               {"patch", {{"2", {{{"output_id", "ao1"}, {"ch", 1}}}}}},
               {"patch_names", {{"2", "Retour"}}}});
       },
       [&] { return !s.audio_patch[1].empty(); }},
      {"another field of the projector's row: its port",
       [&] {
         Json target = held("pjlink_targets", s.pjlink_targets.at(0)->id);
         target["port"] = 4353;
         send({{"type", "update_pjlink_target"}, {"id", s.pjlink_targets.at(0)->id}, {"target", target}});
       },
       [&] { return s.pjlink_targets.at(0)->port == 4353; }},
      {"the same field: the OSC server's port",
       [&] { send({{"type", "update_osc_server"}, {"port", 9400}}); },
       [&] { return s.osc_server_port == 9400; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.peer();
    ASSERT_TRUE(wait(c.host_applied)) << "the host never applied the collaborator's edit";
    // Every field the operator typed in keeps its value.
    EXPECT_EQ(editor._geo_sw->value(), 1300);
    EXPECT_EQ(osc._osc_server_port->value(), 9300);
    EXPECT_EQ(address->text(), "10.0.0.77");
    EXPECT_TRUE(audio.patch_ticked(0, "ao1", 2));
  }
  // The fields the operator left alone follow the collaborator.
  EXPECT_EQ(editor._name_edit->text(), "Face");
  EXPECT_EQ(qobject_cast<QSpinBox*>(pjlink.table().cell(0, "port"))->value(), 4353);
  EXPECT_TRUE(audio.patch_ticked(1, "ao1", 1));
  EXPECT_EQ(qobject_cast<QLineEdit*>(audio._patch_table->cellWidget(1, 0))->text(), "Retour");
  // Where both changed a field, the window says so, beside it and at its foot.
  EXPECT_TRUE(PeerChangeNotes::marked(editor._geo_sw));
  EXPECT_TRUE(PeerChangeNotes::marked(osc._osc_server_port));
  EXPECT_FALSE(PeerChangeNotes::marked(address));
  EXPECT_FALSE(PeerChangeNotes::marked(editor._name_edit));
  EXPECT_EQ(prefs->peer_changes().count(), 2u);
  const QString foot = prefs->peer_change_line()->text();
  EXPECT_TRUE(prefs->peer_change_line()->isVisible());
  EXPECT_TRUE(foot.contains("1250") && foot.contains("9400")) << foot.toStdString();
  prefs->resize(1040, 780);
  prefs->tabs()->setCurrentWidget(video.widget());
  video._subtabs->setCurrentIndex(1);
  QCoreApplication::processEvents();
  tvx::testing::keep_screenshot("preferences_peer_change.png", prefs->grab().toImage());

  // Apply stores what the operator typed, beside the collaborator's other changes.
  ASSERT_TRUE(prefs->_apply_changes());
  EXPECT_EQ(made->surf_w, 1300);
  EXPECT_EQ(made->name, "Face");
  EXPECT_EQ(s.osc_server_port, 9300);
  EXPECT_EQ(s.pjlink_targets.at(0)->destination, "10.0.0.77");
  EXPECT_EQ(s.pjlink_targets.at(0)->port, 4353);
  const auto routed = [&](int row, int ch) {
    const auto& routes = s.audio_patch[static_cast<std::size_t>(row)];
    return std::any_of(routes.begin(), routes.end(), [&](const PatchDestination& d) { return d.output_id == "ao1" && d.ch == ch; });
  };
  EXPECT_TRUE(routed(0, 2)) << "the operator's box";
  EXPECT_TRUE(routed(1, 1)) << "the collaborator's box";
  EXPECT_EQ(s.patch_names[1], "Retour");
  EXPECT_EQ(prefs->peer_changes().count(), 0u);
  EXPECT_FALSE(PeerChangeNotes::marked(editor._geo_sw));

  // Applied, the fields follow the collaborator again.
  Json surface = held("video_surfaces", "s1");
  ASSERT_TRUE(wait([&] { return held("video_surfaces", "s1").value("surf_w", 0) == 1300; }));
  surface = held("video_surfaces", "s1");
  surface["surf_w"] = 1500;
  send({{"type", "update_surface"}, {"id", "s1"}, {"surface", surface}});
  ASSERT_TRUE(wait([&] { return made->surf_w == 1500; }));
  EXPECT_EQ(editor._geo_sw->value(), 1500);

  prefs->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s.audio_outputs = saved_audio;
  s.audio_patch = saved_patch;
  s.osc_server_port = saved_osc_port;
  *s.pjlink_targets.at(0) = saved_projector;
}

}  // namespace
}  // namespace tvx::cowork_routing_tests
