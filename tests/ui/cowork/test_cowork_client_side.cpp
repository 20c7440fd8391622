// A client's replica of the host's show in the real main window: the window's real
// collaboration controller joins a real host server on the loopback whose snapshots,
// records, runtime, routing and console states the test scripts, and the real panels
// (cue table, inspector, active media, library, output console) follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../../cowork/host_fixture.h"
#include "audio/console/console.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "core/version.h"
#include "cowork/client_snapshot.h"
#include "midi/midi_input_hub.h"
#include "platform/secret_store_linux.h"
#include "support/cowork_services.h"
#include "support/project_window_fixture.h"
#include "ui/console/fader.h"
#include "ui/console/mixer_console.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/library/active_media.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window_layout.h"

// Outside tvx::ui: the fixture takes the name of the class it tests.
namespace tvx::cowork_client_tests {
namespace {

using ui::CoworkController;
using ui::InspectorPanel;
using ui::MainWindow;
using ui::MainWindowServices;

// The window as the controller sees it, counting the rebuilds it is asked for.
class CountingWindow final : public CoworkWindowInterface {
 public:
  explicit CountingWindow(CoworkWindowInterface& inner) : inner_(inner) {}
  QWidget* widget() override { return inner_.widget(); }
  void set_client_restrictions(bool active) override { inner_.set_client_restrictions(active); }
  void set_session_title(const QString& title) override { inner_.set_session_title(title); }
  QAbstractButton* add_transport_button(const QString& text, const QString& tip,
                                        std::function<void()> clicked) override {
    return inner_.add_transport_button(text, tip, std::move(clicked));
  }
  void remove_transport_button(QAbstractButton* button) override { inner_.remove_transport_button(button); }
  InspectorPanelInterface* inspector() override { return inner_.inspector(); }
  SideWindowInterface* mixer_console() override { return inner_.mixer_console(); }
  void refresh_views() override {
    ++rebuilds;
    inner_.refresh_views();
  }
  void refresh_status_cells() override {
    ++status_redraws;
    inner_.refresh_status_cells();
  }
  void update_pause_buttons() override { inner_.update_pause_buttons(); }

  int rebuilds = 0;
  int status_redraws = 0;

 private:
  CoworkWindowInterface& inner_;
};

// The host's server, scripted by the test: it grants "edit", hands out the snapshot the
// test set and keeps what the client sent.
class ScriptedHost : public QObject {
 public:
  explicit ScriptedHost(std::shared_ptr<HandshakeGate> gate) {
    CoworkServerConfig config;
    config.address = QStringLiteral("127.0.0.1");
    config.port = 0;
    config.certificate_pem = testing::read_text(test::test_certs().server_cert);
    config.private_key_pem = testing::read_text(test::test_certs().server_key);
    config.host_version = std::string(VERSION);
    config.gate = std::move(gate);
    server = std::make_unique<CoworkServer>(std::move(config));
    connect(server.get(), &CoworkServer::started, this, [this](const QString&, int p) { port = p; });
    connect(
        server.get(), &CoworkServer::authorize_requested, this,
        [](const QString&, const QString&, CoworkResultSlotPtr slot, const QString&) { slot->complete(Json("edit")); });
    connect(server.get(), &CoworkServer::snapshot_requested, this,
            [this](CoworkResultSlotPtr slot) { slot->complete(snapshot()); });
    const auto keep = [this](std::string kind) {
      return [this, kind](const Json& record) { received.push_back(kind + ":" + record.dump()); };
    };
    connect(server.get(), &CoworkServer::remote_op, this, keep("op"));
    connect(server.get(), &CoworkServer::console_cmd_received, this, keep("console"));
    connect(server.get(), &CoworkServer::seek_cmd_received, this, keep("seek"));
    server->start();
    EXPECT_TRUE(QTest::qWaitFor([this] { return port != 0; }, 10'000)) << "the host never listened";
  }

  std::unique_ptr<CoworkServer> server;
  int port = 0;
  std::function<Json()> snapshot;
  std::vector<std::string> received;
};

CuePtr cue(CueType kind, const std::string& id, const std::string& name) {
  CuePtr made = create_cue(kind);
  made->id = id;
  made->name = name;
  return made;
}

Json list_json(const std::string& name, const CueVector& cues) {
  CueList list;
  list.name = name;
  list.cues = cues;
  return list.to_dict();
}

// The host's show as its bus's snapshot gives it.
Json snapshot_json(std::int64_t revision, const Json& lists, const Json& active, const Json& main_id = "main") {
  Json out = Json::object();
  out["type"] = "snapshot";
  out["revision"] = revision;
  out["cuelist"] = active.is_string() && lists.contains(active.get<std::string>()) ? lists[active.get<std::string>()]
                                                                                   : lists.begin().value();
  out["cuelists"] = lists;
  if (!main_id.is_null()) out["main_cuelist_id"] = main_id;
  out["active_cuelist_id"] = active;
  return out;
}

Json update_name(const Cue& original, const std::string& name, const std::string& notes) {
  Json data = original.to_dict();
  data["name"] = name;
  data["notes"] = notes;
  return Json{{"type", "update_cue"}, {"cue_id", original.id}, {"data", data}};
}

class CoworkClientSide : public ui::ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    Settings::get().cowork_tokens = {};  // each test pairs with the code afresh
    ui::register_media_pages();
    console_state().reset_for_tests();
    host = std::make_unique<ScriptedHost>(gate.gate);
    host->snapshot = [this] { return first_snapshot; };
  }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host->server->stop();
    console_state().reset_for_tests();
    ProjectWindowTest::TearDown();
  }

  // The window with its real panels joins the host and takes its first snapshot.
  MainWindow& join() {
    configure = [this](MainWindowServices& services) {
      services.panels.inspector = [this](ShowSession& s) { return ui::make_inspector_panel(s, prompts); };
      services.panels.active_media = [](ShowSession& s) { return ui::make_active_media_panel(s); };
      services.panels.cuelist_library = [this](ShowSession& s) { return ui::make_cuelist_library_panel(s, prompts); };
      services.panels.mixer_console = [this](ShowSession& s, QWidget* parent) {
        return ui::make_mixer_console(s, parent, hub);
      };
      services.panels.cowork = [this](ShowSession& session, CoworkWindowInterface& inner) {
        counting = std::make_unique<CountingWindow>(inner);
        auto made = std::make_unique<CoworkController>(session, *counting, testing::quiet_cowork_services());
        controller = made.get();
        return made;
      };
    };
    MainWindow& w = open();
    controller->start_cowork_client(QStringLiteral("127.0.0.1"), host->port, QString::fromLatin1(testing::CODE));
    EXPECT_TRUE(QTest::qWaitFor([&] { return session().cuelist()->get_by_id("a1") != nullptr; }, 20'000))
        << "the host's snapshot never reached the show";
    return w;
  }

  ShowSession& session() const { return window->session(); }
  ui::CoworkClientSide& replica() const { return *controller->client_side(); }
  InspectorPanel& inspector() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }
  ui::ActiveMediaWidget& active_media() const {
    return dynamic_cast<ui::ActiveMediaWidget&>(*window->layout()._active_media->widget());
  }
  // The next record of the host, numbered after the snapshot's revision.
  void publish(const Json& op) { host->server->publish_op(op, ++revision); }
  // A later snapshot, through the reader the link uses, straight to the replica.
  void take_snapshot(const Json& message) {
    replica()._on_cowork_snapshot(std::make_shared<CoworkSnapshot>(read_snapshot(message)));
  }
  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }

  testing::TestGate gate;
  std::unique_ptr<ScriptedHost> host;
  Json first_snapshot = snapshot_json(
      7,
      Json{{"main", list_json("Principale", {cue(CueType::AUDIO, "a1", "Intro"), cue(CueType::WAIT, "w1", "Pause")})},
           {"b", list_json("Rappels", {cue(CueType::WAIT, "b1", "Rappel")})}},
      "main");
  std::int64_t revision = 7;
  HubMidi hub;
  std::unique_ptr<CountingWindow> counting;
  CoworkController* controller = nullptr;
};

TEST_F(CoworkClientSide, ReplaysDocumentRecordsOnlyAndViewsFollowEachEdit) {
  join();
  const CuePtr a1 = session().cuelist()->get_by_id("a1");
  ASSERT_TRUE(a1);

  // The operator types in the name field while the host renames the cue and sets its
  // notes.
  inspector().load_cue("a1");
  QLineEdit* name_edit = inspector().identity().name_edit();
  window->show();
  name_edit->setFocus();
  ASSERT_TRUE(wait([&] { return QApplication::focusWidget() == static_cast<QWidget*>(name_edit); }));
  name_edit->setText(QStringLiteral("brouillon"));

  // A transport record between two edits: the document and the cues' states stay.
  const Json before = session().cuelist()->to_dict();
  publish(Json{{"type", "go"}});
  publish(Json{{"type", "stop_all"}});
  publish(update_name(*a1, "Ouverture", "par l'hôte"));
  ASSERT_TRUE(wait([&] { return a1->notes == "par l'hôte"; }));
  Json expected = before;
  expected["cues"][0]["name"] = "Ouverture";
  expected["cues"][0]["notes"] = "par l'hôte";
  EXPECT_EQ(session().cuelist()->to_dict(), expected) << "only the edit changed the show";
  EXPECT_EQ(a1->status.load(), CueStatus::IDLE) << "a client never runs a cue";
  EXPECT_EQ(session().cuelist()->playhead_index(), 0);
  // The inspector shows the host's value, except in the field the operator holds.
  EXPECT_EQ(inspector().identity().notes_edit()->toPlainText(), QStringLiteral("par l'hôte"));
  EXPECT_EQ(name_edit->text(), QStringLiteral("brouillon"));
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(name_edit));
  EXPECT_TRUE(host->received.empty()) << "nothing replayed goes back to the host";

  // Fifty records: the table shows each edit as it comes, and no view is rebuilt whole.
  QTest::qWait(2 * ui::CoworkClientSide::REFRESH_MS);
  const int rebuilds = counting->rebuilds;
  ui::CueListWidget& table = *window->layout()._cuelist_widget;
  const int row = table.row_of_cue(a1->id);
  ASSERT_GE(row, 0);
  for (int i = 0; i < 50; ++i) replica()._on_cowork_op(update_name(*a1, "pas " + std::to_string(i), "x"), 0);
  EXPECT_EQ(a1->name, "pas 49");
  EXPECT_TRUE(table.item(row, 3)->text().endsWith(QStringLiteral("pas 49"))) << table.item(row, 3)->text().toStdString();
  QTest::qWait(3 * ui::CoworkClientSide::REFRESH_MS);
  EXPECT_EQ(counting->rebuilds, rebuilds);

  // A record the show refuses changes nothing; one of an unknown type is not applied.
  const Json now = session().cuelist()->to_dict();
  replica()._on_cowork_op(Json{{"type", "update_cue"}, {"cue_id", "absent"}, {"data", Json::object()}}, 0);
  replica()._on_cowork_op(Json{{"type", "format_disk"}}, 0);
  replica()._on_cowork_op(Json{{"type", 12}}, 0);
  EXPECT_EQ(session().cuelist()->to_dict(), now);

  // A rebuild the host's playback state asked for still runs once after the stop.
  replica()._on_cowork_runtime(Json{{"cues", {{"a1", {{"st", "idle"}}}}}});
  const int at_stop = counting->rebuilds;
  controller->stop_cowork();
  ASSERT_TRUE(wait([&] { return counting->rebuilds == at_stop + 1; }));
}

TEST_F(CoworkClientSide, SnapshotsFollowTheHostsLibraryAndKeepSharedListObjects) {
  join();
  Project& project = session().project();
  ASSERT_EQ(project.cuelists.size(), 2u);
  const CueListPtr kept_b = *project.cuelists.find("b");
  EXPECT_EQ(session().shown_cuelist_id(), "main");

  // "b" edited and a new list "c": "b" keeps its object, its content the host's.
  take_snapshot(snapshot_json(
      9,
      Json{{"main", list_json("Principale", {cue(CueType::AUDIO, "a1", "Intro")})},
           {"b", list_json("Rappels bis", {cue(CueType::WAIT, "b1", "Rappel"), cue(CueType::WAIT, "b2", "Salut")})},
           {"c", list_json("Entracte", {cue(CueType::WAIT, "c1", "Noir")})}},
      "main"));
  std::vector<std::string> ids;
  for (const auto& [id, list] : project.cuelists) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"main", "b", "c"}));
  EXPECT_EQ(*project.cuelists.find("b"), kept_b) << "a list both have keeps its object";
  EXPECT_EQ(kept_b->name, "Rappels bis");
  EXPECT_TRUE(kept_b->get_by_id("b2"));
  EXPECT_EQ(session().cuelist(), *project.cuelists.find("main"));
  EXPECT_EQ(window->layout()._cuelist_widget->rowCount(), 1);

  // The host shows "c": so does the client, everywhere.
  take_snapshot(snapshot_json(
      10,
      Json{{"main", list_json("Principale", {cue(CueType::AUDIO, "a1", "Intro")})},
           {"b", list_json("Rappels bis", {cue(CueType::WAIT, "b1", "Rappel")})},
           {"c", list_json("Entracte", {cue(CueType::WAIT, "c1", "Noir"), cue(CueType::WAIT, "c2", "Retour")})}},
      "c"));
  EXPECT_EQ(session().shown_cuelist_id(), "c");
  EXPECT_EQ(session().cuelist(), session().cuelist());
  EXPECT_TRUE(session().cuelist()->get_by_id("c2"));
  EXPECT_EQ(window->layout()._cuelist_widget->rowCount(), 2);
  EXPECT_EQ(*project.cuelists.find("b"), kept_b);
  EXPECT_EQ(project.main_cuelist_id, "main");

  // The host no longer has "b", and names an active list it lacks: the main list is
  // shown.
  const CueListPtr kept_main = *project.cuelists.find("main");
  take_snapshot(snapshot_json(
      11,
      Json{{"main", list_json("Principale", {cue(CueType::AUDIO, "a1", "Intro")})}, {"c", list_json("Entracte", {})}},
      "zzz"));
  EXPECT_FALSE(project.cuelists.contains("b"));
  EXPECT_EQ(*project.cuelists.find("main"), kept_main);
  EXPECT_EQ(session().cuelist(), kept_main);
  EXPECT_TRUE(kept_b.use_count() == 1) << "the panels let go of the removed list";

  // No main list id: the client's stays; one given: it follows.
  project.main_cuelist_id = "c";
  take_snapshot(snapshot_json(11, Json{{"main", list_json("Principale", {})}, {"c", list_json("Entracte", {})}}, "main",
                              nullptr));
  EXPECT_EQ(project.main_cuelist_id, "c");
  take_snapshot(
      snapshot_json(12, Json{{"main", list_json("Principale", {})}, {"c", list_json("Entracte", {})}}, "main", "main"));
  EXPECT_EQ(project.main_cuelist_id, "main");

  // Without "cuelists": the shown list alone is replaced, the library stays as it is.
  const CueListPtr kept_c = *project.cuelists.find("c");
  Json bare = Json::object();
  bare["type"] = "snapshot";
  bare["revision"] = 13;
  bare["cuelist"] = list_json("Seule", {cue(CueType::WAIT, "s1", "Seule")});
  take_snapshot(bare);
  EXPECT_EQ(project.cuelists.size(), 2u);
  EXPECT_EQ(*project.cuelists.find("c"), kept_c);
  EXPECT_TRUE(session().cuelist()->get_by_id("s1"));
  EXPECT_EQ(*project.cuelists.find("main"), session().cuelist());
}

// Under AddressSanitizer: after a snapshot replaced the list the panels showed, every
// panel works on the new cues; no panel keeps the old ones alive or reads them.
TEST_F(CoworkClientSide, ASnapshotLeavesNoPanelOnAStaleCue) {
  join();
  std::weak_ptr<Cue> old_a1 = session().cuelist()->get_by_id("a1");
  inspector().load_cue("a1");
  host->server->publish_runtime(
      Json{{"playhead", 0}, {"cues", {{"a1", {{"st", "playing"}, {"pr", 0.2}, {"fd", 10.0}}}}}});
  ASSERT_TRUE(wait([&] {
    active_media()._refresh();
    return active_media().rows().size() == 1;
  }));

  // The same ids, new objects; the shown cue is still there, "b" has gone.
  take_snapshot(snapshot_json(8,
                              Json{{"main", list_json("Principale", {cue(CueType::AUDIO, "a1", "Intro 2"),
                                                                     cue(CueType::WAIT, "w1", "Pause")})}},
                              "main"));
  const CuePtr a1 = session().cuelist()->get_by_id("a1");
  ASSERT_TRUE(a1);
  EXPECT_EQ(inspector().current_cue(), a1) << "the inspector shows the new object";
  EXPECT_EQ(inspector().identity().name_edit()->text(), QStringLiteral("Intro 2"));
  // The panels read the new list: the playing row goes, since the new cue is idle.
  active_media()._refresh();
  EXPECT_TRUE(active_media().rows().empty());
  host->server->publish_runtime(
      Json{{"playhead", 1}, {"cues", {{"a1", {{"st", "playing"}, {"pr", 0.3}, {"fd", 10.0}}}}}});
  ASSERT_TRUE(wait([&] { return a1->status.load() == CueStatus::PLAYING; }));
  active_media()._refresh();
  EXPECT_EQ(active_media().rows().size(), 1u);
  replica()._cowork_interp_tick();
  window->_refresh_ui();
  window->layout()._cuelist_widget->_refresh_status();
  QTest::qWait(300);  // the panels' own timers run over the new list
  EXPECT_TRUE(old_a1.expired()) << "no panel keeps the replaced cue";

  // The operator edits the shown cue: the record goes to the host, on the new cue.
  inspector().identity().name_edit()->setText(QStringLiteral("Modifiée"));
  ASSERT_TRUE(inspector().change([] {}));
  ASSERT_TRUE(wait([&] { return !host->received.empty(); }));
  EXPECT_NE(host->received.back().find("\"cue_id\":\"a1\""), std::string::npos);

  // A snapshot without the shown cue: the inspector clears, the row goes.
  take_snapshot(snapshot_json(9, Json{{"main", list_json("Principale", {cue(CueType::WAIT, "w1", "Pause")})}}, "main"));
  EXPECT_FALSE(inspector().current_cue());
  active_media()._refresh();
  EXPECT_TRUE(active_media().rows().empty());
  replica()._cowork_interp_tick();
  window->_refresh_ui();
  QTest::qWait(300);
}

TEST_F(CoworkClientSide, RuntimeMirrorMovesForwardAndEndsWithTheHost) {
  first_snapshot = snapshot_json(
      7,
      Json{{"main",
            list_json("Principale", {cue(CueType::AUDIO, "a1", "Dix secondes"), cue(CueType::VIDEO, "v1", "Film"),
                                     cue(CueType::VIDEO, "v2", "Boucle"), cue(CueType::AUDIO, "p1", "Suspendue")})}},
      "main");
  join();
  const CueListPtr list = session().cuelist();
  const CuePtr a1 = list->get_by_id("a1");
  auto* v1 = dynamic_cast<VideoCue*>(list->get_by_id("v1").get());
  auto* v2 = dynamic_cast<VideoCue*>(list->get_by_id("v2").get());
  const CuePtr p1 = list->get_by_id("p1");
  ASSERT_TRUE(a1 && v1 && v2 && p1);

  // Nothing plays: a tick moves nothing and redraws nothing.
  const int redraws = counting->status_redraws;
  EXPECT_FALSE(replica()._cowork_interp_tick());
  EXPECT_EQ(counting->status_redraws, redraws);

  // The host plays a 10 s cue; its records come every half second, the ticks between.
  std::vector<double> seen;
  const auto record = [](double progress, const char* status = "playing") {
    return Json{{"playhead", 1},
                {"cues",
                 {{"a1", {{"st", status}, {"pr", progress}, {"el", progress * 10.0}, {"fd", 10.0}}},
                  {"v1", {{"st", "playing"}, {"pos", -1.0}, {"el", 1.0}, {"fd", 20.0}}},
                  {"v2", {{"st", "playing"}, {"pos", 2.0}, {"el", 2.0}, {"fd", 20.0}}},
                  {"p1", {{"st", "paused"}, {"pr", 0.5}, {"el", 5.0}, {"fd", 10.0}}}}}};
  };
  for (int step = 0; step < 6; ++step) {
    // The host's clock runs a little ahead of the client's ticks.
    host->server->publish_runtime(record(0.05 * (step + 1)));
    for (int i = 0; i < 5; ++i) {
      QTest::qWait(100);
      seen.push_back(a1->_play_progress.load());
    }
  }
  ASSERT_EQ(a1->status.load(), CueStatus::PLAYING);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "sample " << i;
  EXPECT_GT(seen.back(), seen.front());

  // One tick: 0.1 s on every counter of a playing cue, 0.01 of progress for 10 s; an
  // unknown position stays unknown; a paused cue is redrawn but does not move.
  const double progress = a1->_play_progress.load();
  const double elapsed = a1->_elapsed.load();
  const double position = v2->_play_position_sec.load();
  const double paused_elapsed = p1->_elapsed.load();
  const int before_tick = counting->status_redraws;
  EXPECT_TRUE(replica()._cowork_interp_tick());
  EXPECT_EQ(counting->status_redraws, before_tick + 1);
  EXPECT_NEAR(a1->_play_progress.load(), progress + 0.01, 1e-9);
  EXPECT_NEAR(a1->_elapsed.load(), elapsed + 0.1, 1e-9);
  EXPECT_EQ(v1->_play_position_sec.load(), -1.0);
  EXPECT_NEAR(v2->_play_position_sec.load(), position + 0.1, 1e-9);
  EXPECT_EQ(p1->_elapsed.load(), paused_elapsed);
  EXPECT_EQ(p1->_play_progress.load(), 0.5);
  EXPECT_EQ(p1->status.load(), CueStatus::PAUSED);

  // Progress stops at the end; elapsed time goes on until the host says otherwise.
  a1->_play_progress.store(0.995);
  replica()._cowork_interp_tick();
  EXPECT_EQ(a1->_play_progress.load(), 1.0);
  replica()._cowork_interp_tick();
  EXPECT_EQ(a1->_play_progress.load(), 1.0);

  // A malformed record changes nothing and asks for no rebuild.
  QTest::qWait(2 * ui::CoworkClientSide::REFRESH_MS);
  const int rebuilds = counting->rebuilds;
  const Json shown = list->to_dict();
  const double kept_elapsed = a1->_elapsed.load();
  replica()._on_cowork_runtime(Json{{"cues", {{"a1", {{"st", "idle"}}}, {"v1", {{"pr", "beaucoup"}}}}}});
  replica()._on_cowork_runtime(Json::array());
  EXPECT_EQ(a1->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(a1->_elapsed.load(), kept_elapsed);
  EXPECT_EQ(list->to_dict(), shown);
  QTest::qWait(2 * ui::CoworkClientSide::REFRESH_MS);
  EXPECT_EQ(counting->rebuilds, rebuilds);

  // The host's cue ended: the client's shows the end.
  host->server->publish_runtime(record(1.0, "done"));
  ASSERT_TRUE(wait([&] { return a1->status.load() == CueStatus::DONE; }));
  EXPECT_EQ(a1->_play_progress.load(), 1.0);
}

TEST_F(CoworkClientSide, ConsoleMirrorsTheHostWhileItsWindowIsOpen) {
  MainWindow& w = join();
  const auto consoles_open = [&] { return host->server->counters().consoles_open.load(); };

  // The host's routing: kept for the inspector, and for the console when it opens.
  const Json routing{{"audio_outputs", Json::array()},
                     {"audio_patch", {{"1", {{"name", "Façade"}}}}},
                     {"video_surfaces", Json::array()}};
  host->server->publish_routing(routing);
  ASSERT_TRUE(wait([&] { return replica().host_routing() == routing; }));
  ASSERT_TRUE(inspector().cowork_routing());
  EXPECT_EQ(*inspector().cowork_routing(), routing);
  replica()._on_cowork_routing(Json::array());  // no object: dropped
  EXPECT_EQ(replica().host_routing(), routing);

  // Closed: the host's states are dropped and it is not told of a console.
  host->server->publish_console(Json{{"master", 0.5}});
  QTest::qWait(200);
  EXPECT_EQ(consoles_open(), 0);

  w._toggle_mixer_console();
  auto* console = dynamic_cast<ui::MixerConsoleWindow*>(w.mixer_console()->widget());
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->remote_mode());
  ASSERT_TRUE(wait([&] { return consoles_open() == 1; })) << "the host hears that the console opened";
  ui::MixerConsoleWindow reference(Settings::get(), hub);
  reference.set_patch_names(routing);
  EXPECT_EQ(console->_faders[1]->label, reference._faders[1]->label) << "named after the host's patch";

  // The host's gains are shown; the client's own console keeps its values.
  host->server->publish_console(Json{{"master", 0.5}, {"channels", {{"2", 0.25}}}, {"peaks", {{"0", 0.1}}}});
  ASSERT_TRUE(wait([&] { return console->_faders[2]->gain() == 0.25; }));
  EXPECT_EQ(console->_faders[0]->gain(), 0.5);
  EXPECT_EQ(console_state().channel_gain(2), 1.0);
  EXPECT_EQ(console_state().master(), 1.0);

  // A fader moved here reaches the host as a console command, and only there.
  console->_faders[3]->_slider->setValue(console->_faders[3]->_slider->minimum());
  ASSERT_TRUE(wait([&] {
    return std::any_of(host->received.begin(), host->received.end(), [](const std::string& r) {
      return r.rfind("console:", 0) == 0 && r.find("\"channel\":3") != std::string::npos;
    });
  }));
  EXPECT_EQ(console_state().channel_gain(3), 1.0);

  // Closed again: the host hears it, and its next state reaches no window.
  w._toggle_mixer_console();
  ASSERT_TRUE(wait([&] { return consoles_open() == 0; }));
  EXPECT_EQ(w.mixer_console(), nullptr);
  replica()._on_cowork_console(Json{{"master", 0.1}});
  EXPECT_EQ(console_state().master(), 1.0);

  // Stopped: the console opens on this machine's console again.
  controller->stop_cowork();
  w._toggle_mixer_console();
  console = dynamic_cast<ui::MixerConsoleWindow*>(w.mixer_console()->widget());
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->remote_mode());
  w._toggle_mixer_console();
}

}  // namespace
}  // namespace tvx::cowork_client_tests
