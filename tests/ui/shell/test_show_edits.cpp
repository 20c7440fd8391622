// The open show's one door, seen from every caller, in the real main window with its
// real table, library, inspector and timeline: each kind of change is its records on
// the bus, one undo step where the operator made it, and one event every open view
// follows; on a collaboration client that may not make it (at "view", at "control",
// its link to the host down), every view and the document stay as they were and the
// window says why once.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assistant/tool_registry.h"
#include "assistant/tools/show_tools.h"
#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "core/settings.h"
#include "cowork/vocabulary.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/event_pump.h"
#include "support/net_peers.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_commands.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/open_show.h"
#include "ui/timeline/timeline_panel.h"

namespace tvx::ui {
namespace door {

constexpr int NAME_COLUMN = 3;

CuePtr named(const std::string& name) {
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = name;
  return cue;
}

// A window with every panel over the shown list A B C (and a list "other" holding X),
// solo, or joined to a host of this process at a level.
class ShowEdits : public ::testing::Test {
 public:
  void TearDown() override { close(); }

  MainWindow& open(bool collaborating = false) {
    Settings& s = quiet_window_settings();
    s.timeline_visible = true;
    s.click_sets_playhead = false;
    open_show = std::make_unique<OpenShow>(prompts, s);
    MainWindowServices services{open_show->prompts(), s};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    services.panels.cuelist_library = [this](ShowSession& session) {
      return make_cuelist_library_panel(session, prompts);
    };
    if (collaborating) {
      services.panels.cowork = [this](ShowSession& session, CoworkWindowInterface& inner) {
        auto made = std::make_unique<CoworkController>(session, inner, tvx::testing::quiet_cowork_services(admit));
        client = made.get();
        return made;
      };
    }
    window = open_show->open(std::move(services));
    status_hook = session().on_status([this](const QString& text, int) { said.push_back(text); });
    change_hook = session().edits().on_cue_changed([this](const CueChange& change) { changes.push_back(change); });
    library_hook = session().on_library_changed([this] { ++library_changes; });
    library().ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> {
      return QStringLiteral("Nouvelle");
    };
    window->resize(1280, 800);
    window->show();
    QApplication::processEvents();
    return *window;
  }
  // The solo show: A B C shown, "other" holding X, as records of the bus.
  void fill(ShowSession& show) {
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(show.op_bus().add_cue(named(name)));
    ASSERT_TRUE(show.op_bus().create_cuelist("other", "Autre", CueVector{named("X")}));
    show.undo().reset();
  }
  void close() {
    status_hook.reset();
    change_hook.reset();
    library_hook.reset();
    if (window) delete window.data();
    open_show.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  ShowSession& session() const { return window->session(); }
  CueListWidget& table() const { return *window->layout()._cuelist_widget; }
  CueListLibraryWidget& library() const {
    return dynamic_cast<CueListLibraryWidget&>(*window->layout()._cuelist_library->widget());
  }
  InspectorPanel& inspector() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }
  TimelinePanel& timeline() const { return dynamic_cast<TimelinePanel&>(*window->layout()._timeline); }
  CuePtr cue(const std::string& name) const {
    for (const CuePtr& c : session().cuelist()->cues)
      if (c->name == name) return c;
    return nullptr;
  }
  int row(const std::string& name) const { return table().row_of_cue(cue(name)->id); }
  void select(const std::vector<std::string>& names) {
    table().clearSelection();
    for (const std::string& name : names)
      table().selectionModel()->select(table().model()->index(row(name), 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  std::size_t undo_steps() const {
    session().undo().commit_timer().stop();
    session().undo().commit();
    return session().undo().undo_stack().size();
  }

  // What the table, the timeline and the library show, in one record (the inspector
  // follows the selection: it is checked against the cue it shows).
  std::vector<std::string> views() const {
    std::vector<std::string> shown;
    for (int r = 0; r < table().rowCount(); ++r)
      for (int c = 0; c < table().columnCount(); ++c)
        shown.push_back(table().item(r, c) ? table().item(r, c)->text().toStdString() : "<none>");
    for (const Block& block : timeline().view->timeline_layout()._blocks)
      for (const Clip& clip : block.clips) shown.push_back("clip " + clip.cue_id());
    const std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) {
      shown.push_back("library " + item->text(0).toStdString());
      for (int i = 0; i < item->childCount(); ++i) visit(item->child(i));
    };
    for (int i = 0; i < library()._list->topLevelItemCount(); ++i) visit(library()._list->topLevelItem(i));
    return shown;
  }
  // Each view shows the document as it is now.
  void expect_views_follow() const {
    const CueVector& cues = session().cuelist()->cues;
    std::vector<std::string> ids;
    int last_row = -1;
    for (const CuePtr& cue : cues) {
      if (cue->cue_type == CueType::SEPARATOR) continue;
      // In order, each with its name; a group's open children sit between.
      const int r = table().row_of_cue(cue->id);
      ASSERT_GT(r, last_row) << cue->name;
      last_row = r;
      const QTableWidgetItem* cell = table().item(r, NAME_COLUMN);
      ASSERT_TRUE(cell) << cue->name;
      EXPECT_TRUE(cell->text().endsWith(QString::fromStdString(cue->name))) << cue->name << " shown as " << cell->text().toStdString();
      ids.push_back(cue->id);
    }
    EXPECT_EQ(table().rowCount(), static_cast<int>(table().virtual_rows().size()));
    std::vector<std::string> clips;
    for (const Block& block : timeline().view->timeline_layout()._blocks)
      for (const Clip& clip : block.clips) clips.push_back(clip.cue_id());
    for (const std::string& id : ids) EXPECT_NE(std::find(clips.begin(), clips.end(), id), clips.end()) << id;
    int lists = library()._list->topLevelItemCount();
    EXPECT_EQ(lists, static_cast<int>(session().project().cuelists.size()));
    if (const auto id = inspector().current_cue_id()) {
      const CuePtr shown = session().cuelist()->get_by_id(*id);
      ASSERT_TRUE(shown);
      EXPECT_EQ(inspector().identity().name_edit()->text().toStdString(), shown->name);
    }
  }
  void press_shift_right_on_timeline(const std::string& name) {
    timeline().view->select_cue(cue(name)->id);
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(timeline().view, &ev);
  }
  void rename_in_inspector(const std::string& name, const QString& to) {
    inspector().load_cue(cue(name)->id);
    QLineEdit* field = inspector().identity().name_edit();
    field->setFocus();
    field->setText(to);
    emit field->textEdited(to);
    emit field->editingFinished();
  }

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  tvx::testing::TempFolder folder{"tvx-show-edits"};
  std::unique_ptr<OpenShow> open_show;
  QPointer<MainWindow> window;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> admit = std::make_shared<test::ScriptedAuthorisationPrompt>();
  CoworkController* client = nullptr;
  std::vector<QString> said;
  std::vector<CueChange> changes;
  int library_changes = 0;
  Subscription status_hook, change_hook, library_hook;
};

struct Caller {
  const char* what;
  std::function<void(ShowEdits&)> run;
  std::size_t records;   // on the bus
  std::size_t steps;     // of the history: the operator's own changes of the shown list
  std::size_t changes;   // on_cue_changed events
  int library_changes;   // on_library_changed events
};

std::vector<Caller> callers() {
  using T = ShowEdits;
  return {
      {"inspector field", [](T& t) { t.rename_in_inspector("A", QStringLiteral("Ouverture")); }, 1, 1, 1, 0},
      {"table: add", [](T& t) { t.table().commands().add_new_cue(CueType::WAIT); }, 1, 1, 1, 0},
      {"table: remove",
       [](T& t) {
         t.select({"B"});
         QTest::keyClick(&t.table(), Qt::Key_Delete);
       },
       1, 1, 1, 0},
      {"table: group",
       [](T& t) {
         t.select({"A", "B"});
         t.table()._group_selected();
       },
       1, 1, 1, 0},
      {"table: reorder",
       [](T& t) {
         t.select({"B"});  // the playhead stays on A: one record
         t.table()._perform_reorder(3, nullptr);
       },
       1, 1, 1, 0},
      {"timeline: pre-wait shift", [](T& t) { t.press_shift_right_on_timeline("B"); }, 1, 1, 1, 0},
      {"library: list created", [](T& t) { t.library()._on_add(); }, 1, 0, 0, 1},
      {"library: list renamed",
       [](T& t) {
         t.library()._list->setCurrentItem(t.library()._header_item("other"));
         t.library()._on_rename();
       },
       1, 0, 0, 1},
      {"library: list deleted",
       [](T& t) {
         t.library()._list->setCurrentItem(t.library()._header_item("other"));
         t.prompts.answers.push_back(0);  // yes
         t.library()._on_delete();
       },
       1, 0, 0, 1},
      {"table: cue to another list",
       [](T& t) { t.table()._move_cues_to_other_list({t.cue("C")}, {"other", nullptr, std::nullopt}); }, 1, 1, 1, 1},
      {"workspace import",
       [](T& t) {
         const std::string out = (t.folder.path() / "show.qlab5").string();
         const std::string command =
             "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "' kinds '" + out + "' >/dev/null";
         ASSERT_EQ(std::system(command.c_str()), 0);
         t.prompts.answers.push_back(1);  // no media folder
         ASSERT_TRUE(t.window->_import_conduite(QString::fromStdString(out)));
       },
       // Its lists, each one record; shown at once, so no step of the old list is left.
       0, 0, 0, 0},
      {"assistant tool",
       [](T& t) {
         assistant::ToolRegistry tools;
         assistant::register_show_tools(tools, t.session());
         (void)tools.find("update_cue")->run(t.session().op_bus(),
                                             Json{{"cue_id", t.cue("C")->id}, {"fields", {{"name", "Final"}}}});
       },
       1, 1, 1, 0},
      {"peer record",
       [](T& t) {
         Json data = t.cue("B")->to_dict();
         data["name"] = "Par le pair";
         ASSERT_TRUE(t.session().edits().apply_op(Json{{"type", "update_cue"}, {"cue_id", t.cue("B")->id}, {"data", data}},
                                                  EditOrigin::RemotePeer));
       },
       1, 0, 1, 0},
  };
}

TEST_F(ShowEdits, EveryCallerGoesThroughTheDoor) {
  for (const Caller& caller : callers()) {
    SCOPED_TRACE(caller.what);
    close();
    open();
    fill(session());
    QApplication::processEvents();
    const std::size_t records = session().op_bus().log().size();
    const std::size_t steps = undo_steps();
    changes.clear();
    library_changes = 0;
    const std::size_t lists = session().project().cuelists.size();
    caller.run(*this);
    QApplication::processEvents();
    if (std::string(caller.what) == "workspace import") {
      // Each new list is one record that carries its cues; the first is shown.
      const std::size_t made = session().project().cuelists.size() - lists;
      ASSERT_GT(made, 0u);
      EXPECT_EQ(session().op_bus().log().size(), records + made);
      EXPECT_EQ(library_changes, static_cast<int>(made));
    } else {
      EXPECT_EQ(session().op_bus().log().size(), records + caller.records);
      EXPECT_EQ(undo_steps(), steps + caller.steps);
      EXPECT_EQ(changes.size(), caller.changes);
      EXPECT_EQ(library_changes, caller.library_changes);
    }
    for (const CueChange& change : changes) {
      const EditOrigin expected = std::string(caller.what) == "peer record"      ? EditOrigin::RemotePeer
                                  : std::string(caller.what) == "assistant tool" ? EditOrigin::Assistant
                                                                                 : EditOrigin::ThisWindow;
      EXPECT_EQ(change.origin, expected);
    }
    expect_views_follow();
  }
}

// The gestures an operator makes on a client's window; a refused one leaves it all as it was.
struct Gesture {
  const char* what;
  std::function<void(ShowEdits&)> run;
};

std::vector<Gesture> gestures() {
  using T = ShowEdits;
  return {
      {"inspector field", [](T& t) { t.rename_in_inspector("A", QStringLiteral("Ouverture")); }},
      {"table: add", [](T& t) { t.table().commands().add_new_cue(CueType::WAIT); }},
      {"table: remove",
       [](T& t) {
         t.select({"B"});
         QTest::keyClick(&t.table(), Qt::Key_Delete);
       }},
      {"table: group",
       [](T& t) {
         t.select({"A", "B"});
         t.table()._group_selected();
       }},
      {"table: reorder",
       [](T& t) {
         t.select({"A"});
         t.table()._perform_reorder(3, nullptr);
       }},
      {"table: inline rename",
       [](T& t) {
         t.table()._edit_name_inline(t.row("A"), NAME_COLUMN, t.cue("A"));
         QLineEdit* editor = nullptr;
         for (auto* line : t.table().viewport()->findChildren<QLineEdit*>())
           if (line->isVisible()) editor = line;
         ASSERT_NE(editor, nullptr);
         editor->setText(QStringLiteral("Renommée"));
         QTest::keyClick(editor, Qt::Key_Return);
       }},
      {"timeline: pre-wait shift", [](T& t) { t.press_shift_right_on_timeline("B"); }},
      {"library: list created", [](T& t) { t.library()._on_add(); }},
  };
}

TEST_F(ShowEdits, ARefusedChangeLeavesTheCueAsItWas) {
  const struct {
    const char* level;  // granted by the host
    bool link_down;     // the host stopped after the client joined
    QString refusal;
  } cases[] = {
      {"view", false, QStringLiteral("Modification refusée : accès Lecture seule")},
      {"control", false, QStringLiteral("Modification refusée : accès Contrôle")},
      {"edit", true, QStringLiteral("Modification refusée : liaison avec l'hôte coupée")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    close();
    tvx::testing::reset_cowork_settings(Settings::get());
    // The host: a show of its own in this process, served on the loopback.
    test::ScriptedShowPrompts host_prompts;
    ShowSession host(SessionServices(host_prompts, Settings::get()));
    fill(host);
    tvx::testing::BareCoworkWindow host_window;
    CoworkController serving(host, host_window, tvx::testing::quiet_cowork_services(admit));
    const int port = test::free_port();
    ASSERT_TRUE(serving.start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(tvx::testing::pump_until([&] { return serving.server()->running(); }, 15.0));

    open(true);
    ASSERT_NE(client, nullptr);
    admit->immediate.push_back(QString::fromLatin1(c.level));
    client->start_cowork_client(QStringLiteral("127.0.0.1"), port, serving.session_code());
    ASSERT_TRUE(tvx::testing::pump_until([&] { return cue("C") != nullptr; }, 15.0)) << "the host's show never came";
    ASSERT_TRUE(tvx::testing::pump_until(
        [&] { return !session().edits().refusal(EditOrigin::ThisWindow, "set_playhead").has_value() ||
                     std::string(c.level) == "view"; },
        15.0));
    if (c.link_down) {
      serving.stop_cowork();
      ASSERT_TRUE(tvx::testing::pump_until([&] { return session().edits().refusal().has_value(); }, 15.0))
          << "the client never saw its link go";
    }
    QApplication::processEvents();

    for (const Gesture& gesture : gestures()) {
      SCOPED_TRACE(gesture.what);
      inspector().load_cue(cue("A")->id);
      QApplication::processEvents();
      const Json document = session().op_bus().snapshot();
      const Json hosts = host.op_bus().snapshot();
      const std::vector<std::string> shown = views();
      const std::size_t records = session().op_bus().log().size();
      said.clear();
      gesture.run(*this);
      QApplication::processEvents();
      QApplication::processEvents();  // the inspector shows the cue again at the next turn
      EXPECT_EQ(session().op_bus().snapshot(), document);
      EXPECT_EQ(host.op_bus().snapshot(), hosts);
      EXPECT_EQ(views(), shown);
      expect_views_follow();  // the inspector shows its cue as it is
      EXPECT_EQ(session().op_bus().log().size(), records);
      EXPECT_EQ(std::count(said.begin(), said.end(), c.refusal), 1) << ::testing::PrintToString(said);
      EXPECT_EQ(window->statusBar()->currentMessage(), c.refusal);
    }
    client->stop_cowork();
    serving.stop_cowork();
    close();
  }
}

}  // namespace door
}  // namespace tvx::ui
