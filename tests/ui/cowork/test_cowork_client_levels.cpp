// A client's window at each access level, joined to a real host on the loopback in one
// process: what the level refuses is off in the real toolbars and panels, with the
// level in its tooltip, a refused key or gesture says why once, and the lengths of the
// host's media are shown from the snapshot on.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/models/cue_control.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "cowork/client_snapshot.h"
#include "i18n/i18n.h"
#include "media_info/media_probe.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "support/audio_media.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/net_peers.h"
#include "support/project_window_fixture.h"
#include "support/screenshot.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_menu.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/fmt_time.h"

// Outside tvx::ui: the fixture takes the name of what it tests.
namespace tvx::cowork_levels_tests {
namespace {

using ui::CoworkController;
using ui::InspectorPanel;
using ui::MainWindow;
using ui::MainWindowServices;

CuePtr audio_cue(const std::string& id, const std::string& path, double known_length) {
  CuePtr made = create_cue(CueType::AUDIO);
  made->id = id;
  made->name = id;
  auto& media = dynamic_cast<AudioCue&>(*made);
  media.file_path = path;
  media._file_duration = known_length;
  return made;
}

class CoworkClientLevels : public ui::ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    // Host and client share these settings: no token, level or pairing of an earlier test.
    testing::reset_cowork_settings(Settings::get());
    ui::register_media_pages();
  }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host_controller.reset();
    host.reset();
    ProjectWindowTest::TearDown();
  }

  // A host whose show holds `cues`; its own probe learns no length, so what the client
  // shows comes from the snapshot or from its own probe.
  void start_host(const CueVector& cues) {
    SessionServices services(show_prompts, Settings::get());
    services.read_media_header = [](const std::string&, CueType) { return media_info::HeaderReading{}; };
    host = std::make_unique<ShowSession>(std::move(services));
    for (const CuePtr& cue : cues) {
      const double known = dynamic_cast<const MediaFileFields&>(*cue)._file_duration.load();
      ASSERT_TRUE(host->edits().add_cue(cue));
      // What the host's engine or probe learnt; no record carries it.
      dynamic_cast<MediaFileFields&>(*host->cuelist()->get_by_id(cue->id))._file_duration = known;
    }
    host_controller = std::make_unique<CoworkController>(*host, host_window, testing::quiet_cowork_services(prompt));
    ASSERT_TRUE(host_controller->start_cowork_host(test::free_port(), QStringLiteral("Salle"),
                                                   QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(wait([this] { return host_controller->server()->running() && host_controller->host_listening().port; }));
  }

  // The client's window with its real panels joins at `level` and takes the snapshot.
  void join(const QString& level, const std::string& first_cue) {
    configure = [this](MainWindowServices& services) {
      services.panels.inspector = [this](ShowSession& s) { return ui::make_inspector_panel(s, prompts); };
      services.panels.cuelist_library = [this](ShowSession& s) { return ui::make_cuelist_library_panel(s, prompts); };
      services.panels.cowork = [this](ShowSession& session, CoworkWindowInterface& inner) {
        auto made = std::make_unique<CoworkController>(session, inner, testing::quiet_cowork_services());
        controller = made.get();
        return made;
      };
    };
    open();
    status_hook = session().on_status([this](const QString& text, int) { statuses.push_back(text); });
    prompt->immediate.push_back(level);
    controller->start_cowork_client(QStringLiteral("127.0.0.1"), host_controller->host_listening().port,
                                    host_controller->session_code());
    ASSERT_TRUE(wait([&] { return session().cuelist()->get_by_id(first_cue) != nullptr; }))
        << "the host's snapshot never reached the client";
    ASSERT_TRUE(wait([&] { return controller->client()->level() == level; }));
  }

  ShowSession& session() const { return window->session(); }
  InspectorPanel& inspector() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }
  ui::CueListWidget& table() const { return *window->layout()._cuelist_widget; }
  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20'000); }
  // How many status lines said `text` since `from`.
  long said(const QString& text, std::size_t from) const {
    return std::count(statuses.begin() + static_cast<std::ptrdiff_t>(from), statuses.end(), text);
  }

  test::ScriptedShowPrompts show_prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ShowSession> host;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<CoworkController> host_controller;
  CoworkController* controller = nullptr;
  Subscription status_hook;
  std::vector<QString> statuses;
};

TEST_F(CoworkClientLevels, WhatTheLevelRefusesIsDisabledAndSaid) {
  struct Case {
    const char* level;
    const char* label;  // as the program names the level
    bool runs;          // GO, stops, pauses, the playhead
    bool edits;
  };
  for (const Case& c : {Case{"view", "Lecture seule", false, false}, Case{"control", "Contrôle", true, false},
                        Case{"edit", "Édition", true, true}}) {
    SCOPED_TRACE(c.level);
    testing::reset_cowork_settings(Settings::get());
    start_host({audio_cue("a1", "/absent/a1.wav", 0.0), audio_cue("a2", "/absent/a2.wav", 0.0)});
    join(QString::fromUtf8(c.level), "a1");
    const QString level_tip = i18n::tr("Indisponible avec l'accès {niveau}")
                                  .replace(QStringLiteral("{niveau}"), i18n::tr(c.label));
    const auto off_saying_level = [&](QWidget* w) { return !w->isEnabled() && w->toolTip().contains(level_tip); };
    const auto on_without_level = [&](QWidget* w) { return w->isEnabled() && !w->toolTip().contains(level_tip); };
    const auto follows = [&](QWidget* w, bool allowed) {
      return allowed ? on_without_level(w) : off_saying_level(w);
    };

    ui::MainToolbars& bars = window->toolbars();
    for (QWidget* run : {static_cast<QWidget*>(bars._go_btn), static_cast<QWidget*>(bars._stop_btn),
                         static_cast<QWidget*>(bars._pause_btn), static_cast<QWidget*>(bars._pause_all_btn)}) {
      EXPECT_TRUE(follows(run, c.runs)) << run->objectName().toStdString() << " " << run->toolTip().toStdString();
    }
    for (QPushButton* head : bars._head_btns) EXPECT_TRUE(follows(head, c.runs)) << head->text().toStdString();
    for (const auto& kind : bars._cue_btns) EXPECT_TRUE(follows(kind.button, c.edits)) << kind.icon->lbl;
    EXPECT_TRUE(bars._go_btn->toolTip().startsWith(QStringLiteral("GO"))) << "its own tip stays first";

    // The inspector shows the cue read-only; its test buttons follow the transport.
    table().select_cue_by_id(QStringLiteral("a1"));
    inspector().load_cue("a1");
    EXPECT_TRUE(follows(inspector().tabs(), c.edits));
    EXPECT_TRUE(follows(inspector().test_button(), c.runs));
    EXPECT_TRUE(follows(inspector().stop_test_button(), c.runs));

    // The library's list buttons and the table's editing entries.
    auto* library = window->layout()._cuelist_library->widget();
    for (QPushButton* button : library->findChildren<QPushButton*>()) {
      EXPECT_TRUE(follows(button, c.edits)) << button->text().toStdString();
    }
    {
      // Built on the table, gone before it.
      const std::unique_ptr<QMenu> menu = table().context_menu().build();
      int editing_entries = 0;
      for (QAction* action : menu->actions()) {
        const QString text = action->text();
        if (text.startsWith(i18n::tr("Copier  Ctrl+C")) || action->isSeparator()) continue;
        const bool allowed = text == i18n::tr("Placer le playhead ici") ? c.runs : c.edits;
        EXPECT_EQ(action->isEnabled(), allowed) << text.toStdString();
        EXPECT_EQ(action->toolTip().contains(level_tip), !allowed) << text.toStdString();
        ++editing_entries;
      }
      EXPECT_GE(editing_entries, 5) << "add, paste, remove, duplicate, playhead";
    }

    // What no button can stop (a key, a controller, a gesture) says why once, and nothing changes.
    const QString command_refused = i18n::tr("Commande refusée : accès {niveau}")
                                        .replace(QStringLiteral("{niveau}"), i18n::tr(c.label));
    const QString edit_refused = i18n::tr("Modification refusée : accès {niveau}")
                                     .replace(QStringLiteral("{niveau}"), i18n::tr(c.label));
    std::size_t before = statuses.size();
    session().commands().go();
    EXPECT_EQ(said(command_refused, before), c.runs ? 0 : 1);
    if (!c.runs) {
      EXPECT_EQ(window->statusBar()->currentMessage(), command_refused);
    }

    before = statuses.size();
    window->_add_cue(CueType::WAIT);  // the kind's key
    EXPECT_EQ(said(edit_refused, before), c.edits ? 0 : 1);
    if (c.edits) {
      ASSERT_TRUE(wait([&] { return host->cuelist()->cues.size() == 3; })) << "the edit reached the host";
    } else {
      QTest::qWait(200);
      EXPECT_EQ(host->cuelist()->cues.size(), 2u);
    }

    // The session's end gives every control back, with its own tooltip.
    controller->stop_cowork();
    EXPECT_TRUE(on_without_level(bars._go_btn));
    EXPECT_EQ(bars._go_btn->toolTip(), QStringLiteral("GO"));
    for (const auto& kind : bars._cue_btns) EXPECT_TRUE(on_without_level(kind.button)) << kind.icon->lbl;
    EXPECT_TRUE(on_without_level(inspector().tabs()));
    EXPECT_TRUE(on_without_level(inspector().test_button()));

    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host_controller.reset();
    host.reset();
  }
}

// Off is seen, not only said: at "Lecture seule" every control the level refuses is
// drawn otherwise than the same control on an "edit" client (its pixels as the window
// paints them), beside its tooltip.
TEST_F(CoworkClientLevels, WhatTheLevelRefusesIsDrawnDisabled) {
  std::map<std::string, std::map<std::string, QImage>> drawn;  // level, control
  for (const char* level : {"edit", "view"}) {
    SCOPED_TRACE(level);
    testing::reset_cowork_settings(Settings::get());
    start_host({audio_cue("a1", "/absent/a1.wav", 0.0), audio_cue("a2", "/absent/a2.wav", 0.0)});
    join(QString::fromUtf8(level), "a1");
    window->resize(1280, 750);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    table().select_cue_by_id(QStringLiteral("a1"));
    inspector().load_cue("a1");
    QCoreApplication::processEvents();
    ui::MainToolbars& bars = window->toolbars();
    std::map<std::string, QWidget*> controls{{"GO", bars._go_btn},
                                             {"Stop All", bars._stop_btn},
                                             {"Pause", bars._pause_btn},
                                             {"Pause All", bars._pause_all_btn},
                                             {"Tester", inspector().test_button()},
                                             {"inspector", inspector().tabs()}};
    for (QPushButton* button : window->layout()._cuelist_library->widget()->findChildren<QPushButton*>()) {
      controls["library " + button->text().toStdString()] = button;
    }
    for (const auto& [name, widget] : controls) {
      ASSERT_EQ(widget->isEnabled(), std::string(level) == "edit") << name;
      // Away from the pointer: no hover look on either.
      drawn[level][name] = widget->grab().toImage();
    }
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host_controller.reset();
    host.reset();
  }
  ASSERT_EQ(drawn["view"].size(), drawn["edit"].size());
  for (const auto& [name, off] : drawn["view"]) {
    const QImage& on = drawn["edit"][name];
    EXPECT_FALSE(off.isNull()) << name;
    EXPECT_NE(off, on) << name << " is drawn at \"Lecture seule\" exactly as on an \"edit\" client";
    const std::string file = "client_level_" + name + "_view.png";
    tvx::testing::keep_screenshot(file.c_str(), off);
  }
}

TEST_F(CoworkClientLevels, DurationsComeWithTheSnapshotOrAreProbedAtOnce) {
  // a1's file is on the host alone, which knows its length; a2's is here too, and the
  // host does not know its length yet.
  const std::filesystem::path local =
      testing::make_float_wav(dir, "ici.wav", 36000, 1, 48000, [](std::size_t, int) { return 0.1f; });
  start_host({audio_cue("a1", "/absent/sur-l-hote.wav", 7.25), audio_cue("a2", local.string(), 0.0)});
  join(QStringLiteral("view"), "a1");

  const auto dur_text = [&](const std::string& id) {
    const int row = table().row_of_cue(id);
    return row >= 0 && table().item(row, 5) ? table().item(row, 5)->text() : QStringLiteral("(absent)");
  };
  // With the snapshot: no runtime state, no play on the host.
  EXPECT_DOUBLE_EQ(session().cuelist()->get_by_id("a1")->duration(), 7.25);
  EXPECT_EQ(dur_text("a1"), ui::fmt_time(7.25));
  // Read here at once.
  ASSERT_TRUE(wait([&] { return dur_text("a2") == ui::fmt_time(0.75); })) << dur_text("a2").toStdString();
  EXPECT_DOUBLE_EQ(host->cuelist()->get_by_id("a2")->duration(), 0.0) << "the host learnt nothing";

  // The inspector reads a1's file again: missing here, it keeps the host's length.
  const CuePtr a1 = session().cuelist()->get_by_id("a1");
  inspector().load_cue("a1");
  ASSERT_TRUE(wait([&] { return file_check_of(*a1)->for_path("/absent/sur-l-hote.wav") == FileCheck::MISSING; }));
  QTest::qWait(100);
  EXPECT_DOUBLE_EQ(a1->duration(), 7.25);
  table().refresh();
  EXPECT_EQ(dur_text("a1"), ui::fmt_time(7.25));
}

TEST(CoworkSnapshotLengths, TheHostsKnownLengthsTravelAndOnlyLengthsAreTaken) {
  // The host's side: every list, groups' children too, only what is known.
  Project show;
  auto group = std::dynamic_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
  group->children = {audio_cue("g1", "/m/g1.wav", 2.5), audio_cue("g2", "/m/g2.wav", 0.0)};
  auto list = std::make_shared<CueList>();
  list->cues = {group, audio_cue("a1", "/m/a1.wav", 61.125)};
  show.cuelists.set("main", list);
  EXPECT_EQ(collect_media_lengths(show), (Json{{"g1", 2.5}, {"a1", 61.12}}));

  // The client's side: a peer's value is a length only when it is one.
  struct Case {
    const char* name;
    Json lengths;
    double taken;
  };
  for (const Case& c : {Case{"length", Json{{"c1", 3.5}}, 3.5}, Case{"text", Json{{"c1", "3.5"}}, 0.0},
                        Case{"negative", Json{{"c1", -1.0}}, 0.0}, Case{"zero", Json{{"c1", 0}}, 0.0},
                        Case{"huge", Json{{"c1", 1e300}}, 0.0}, Case{"array", Json{{"c1", Json::array({1})}}, 0.0},
                        Case{"not an object", Json(5), 0.0}, Case{"absent", Json(), 0.0}}) {
    SCOPED_TRACE(c.name);
    CueList shown;
    shown.cues = {audio_cue("c1", "/m/c1.wav", 0.0)};
    Json message{{"type", "snapshot"}, {"revision", 1}, {"cuelist", shown.to_dict()},
                 {"cuelists", {{"main", shown.to_dict()}}}, {"main_cuelist_id", "main"}, {"active_cuelist_id", "main"}};
    if (!c.lengths.is_null()) message["media_lengths"] = c.lengths;
    const CoworkSnapshot read = read_snapshot(message);
    EXPECT_DOUBLE_EQ(read.cuelist->get_by_id("c1")->duration(), c.taken);
  }
}

}  // namespace
}  // namespace tvx::cowork_levels_tests
