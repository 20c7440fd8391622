// The open show's one door, seen from every caller, in the real main window with its
// real table, library, inspector, timeline and assistant tools: each kind of change is
// asked for before anything of the show changes, then made as its records, one undo
// step where the operator made it, and one event every open view follows; a replica
// fed those records alone holds the same show. On a collaboration client that may not
// make it (at "view", at "control", its link to the host down), every view and the
// document stay as they were, the window says why once, and the assistant's tool
// answers with the same reason.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "assistant/tool_registry.h"
#include "assistant/tools/show_tools.h"
#include "core/models/cue_control.h"
#include "core/settings.h"
#include "cowork/vocabulary.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_records.h"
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
    s.mcp_allow_transport = true;  // the assistant's transport tools reach the door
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
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(show.edits().add_cue(named(name)));
    ASSERT_TRUE(show.edits().create_list("other", "Autre", CueVector{named("X")}));
    show.undo().reset();
  }
  void close() {
    spy_hook.reset();
    mirror_hook.reset();
    mirror.reset();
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
  // What the assistant's tool answers: its value, or the text of its failure.
  std::string tool_answer(const char* tool, const Json& arguments) {
    assistant::ToolRegistry tools;
    assistant::register_show_tools(tools, session());
    try {
      return tools.find(tool)->run(arguments).value.dump();
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  // The lists of a show as records, by id (the shown one among them).
  static Json lists_of(const ShowSession& show) { return show.records().snapshot().at("cuelists"); }
  // A replica of the window's show fed only its records, as a collaborator's is, and a
  // rule of the window's show that, each time the door asks, finds the show still as
  // those records made it: a caller that changed something first, or beside the door,
  // leaves the two apart.
  void watch_the_door() {
    mirror_prompts = std::make_unique<test::ScriptedShowPrompts>();
    mirror = std::make_unique<ShowSession>(SessionServices(*mirror_prompts, Settings::get()));
    for (const Json& op : session().records().log()) ASSERT_TRUE(mirror->edits().apply_op(op, EditOrigin::RemotePeer));
    mirrored = session().records().revision();
    mirror_hook = session().records().on_published([this](const Json& op, std::int64_t revision) {
      if (!mirror->edits().apply_op(op, EditOrigin::RemotePeer)) around_the_door.push_back("replica refused " + op.dump());
      mirrored = revision;
    });
    ASSERT_EQ(lists_of(*mirror), lists_of(session()));
    around_the_door.clear();
    spy_hook = session().role().set({[] { return false; }, [] { return false; }, [this](std::string_view op_type) {
                                       // Asked between two records, not while one is being told.
                                       if (session().records().revision() == mirrored &&
                                           lists_of(*mirror) != lists_of(session())) {
                                         around_the_door.push_back("changed before the door was asked for " +
                                                                   std::string(op_type));
                                       }
                                       return std::optional<QString>();
                                     }});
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
  QString refusal;  // what the window says of the gesture under way, and the tool answers
  std::vector<QString> said;
  std::vector<CueChange> changes;
  int library_changes = 0;
  std::unique_ptr<test::ScriptedShowPrompts> mirror_prompts;
  std::unique_ptr<ShowSession> mirror;
  std::int64_t mirrored = 0;            // the window's revision the replica has followed
  std::vector<std::string> around_the_door;  // what the watch found
  Subscription status_hook, change_hook, library_hook, mirror_hook, spy_hook;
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
      {"assistant: update_cue",
       [](T& t) {
         EXPECT_NE(t.tool_answer("update_cue", {{"cue_id", t.cue("C")->id}, {"fields", {{"name", "Final"}}}})
                       .find("Final"),
                   std::string::npos);
       },
       1, 1, 1, 0},
      {"assistant: add_cue",
       [](T& t) { EXPECT_NE(t.tool_answer("add_cue", {{"cue_type", "Wait"}, {"name", "D"}}).find("\"D\""), std::string::npos); },
       1, 1, 1, 0},
      {"assistant: reorder_cues",
       [](T& t) {
         const Json order = Json::array({Json{{"id", t.cue("C")->id}}, Json{{"id", t.cue("B")->id}},
                                         Json{{"id", t.cue("A")->id}}});
         EXPECT_EQ(t.tool_answer("reorder_cues", {{"order", order}}), "true");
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
    const std::size_t records = session().records().log().size();
    const std::size_t steps = undo_steps();
    changes.clear();
    library_changes = 0;
    const std::size_t lists = session().project().cuelists.size();
    watch_the_door();
    caller.run(*this);
    QApplication::processEvents();
    // Every change of the show came through the door, asked for first, and its records
    // alone make it: a replica that followed them holds the same show.
    EXPECT_EQ(around_the_door, std::vector<std::string>{});
    EXPECT_EQ(lists_of(*mirror), lists_of(session())) << "the show changed beside its records";
    spy_hook.reset();
    if (std::string(caller.what) == "workspace import") {
      // Each new list is one record that carries its cues; the first is shown.
      const std::size_t made = session().project().cuelists.size() - lists;
      ASSERT_GT(made, 0u);
      EXPECT_EQ(session().records().log().size(), records + made);
      EXPECT_EQ(library_changes, static_cast<int>(made));
    } else {
      EXPECT_EQ(session().records().log().size(), records + caller.records);
      EXPECT_EQ(undo_steps(), steps + caller.steps);
      EXPECT_EQ(changes.size(), caller.changes);
      EXPECT_EQ(library_changes, caller.library_changes);
    }
    for (const CueChange& change : changes) {
      const std::string what = caller.what;
      const EditOrigin expected = what == "peer record"            ? EditOrigin::RemotePeer
                                  : what.starts_with("assistant:") ? EditOrigin::Assistant
                                                                   : EditOrigin::ThisWindow;
      EXPECT_EQ(change.origin, expected);
    }
    expect_views_follow();
  }
}

// The gestures an operator makes on a client's window, and the assistant's tools there;
// a refused one leaves it all as it was. A command is refused as one; some are the
// "control" level's to make.
struct Gesture {
  const char* what;
  std::function<void(ShowEdits&)> run;
  bool command = false;
  bool made_at_control = false;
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
      {"assistant: update_cue",
       [](T& t) {
         EXPECT_EQ(t.tool_answer("update_cue", {{"cue_id", t.cue("A")->id}, {"fields", {{"name", "Autre"}}}}),
                   t.refusal.toStdString());
       }},
      {"assistant: add_cue",
       [](T& t) { EXPECT_EQ(t.tool_answer("add_cue", {{"cue_type", "Wait"}}), t.refusal.toStdString()); }},
      {"assistant: remove_cues",
       [](T& t) {
         EXPECT_EQ(t.tool_answer("remove_cues", {{"cue_ids", {t.cue("B")->id}}}), t.refusal.toStdString());
       }},
      {"assistant: reorder_cues",
       [](T& t) {
         const Json order = Json::array({Json{{"id", t.cue("C")->id}}, Json{{"id", t.cue("A")->id}}});
         EXPECT_EQ(t.tool_answer("reorder_cues", {{"order", order}}), t.refusal.toStdString());
       }},
      {"assistant: set_playhead",
       [](T& t) { EXPECT_EQ(t.tool_answer("set_playhead", {{"index", 2}}), t.refusal.toStdString()); }, false,
       true},
      {"assistant: go", [](T& t) { EXPECT_EQ(t.tool_answer("go", Json::object()), t.refusal.toStdString()); }, true,
       true},
  };
}

TEST_F(ShowEdits, ARefusedChangeLeavesTheCueAsItWas) {
  const struct {
    const char* level;  // granted by the host
    bool link_down;     // the host stopped after the client joined
    QString refusal;
    QString command_refusal;
  } cases[] = {
      {"view", false, QStringLiteral("Modification refusée : accès Lecture seule"),
       QStringLiteral("Commande refusée : accès Lecture seule")},
      {"control", false, QStringLiteral("Modification refusée : accès Contrôle"), QString()},
      {"edit", true, QStringLiteral("Modification refusée : liaison avec l'hôte coupée"),
       QStringLiteral("Commande refusée : liaison avec l'hôte coupée")},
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
      // The link lost, not the session ended (that the client is told, and edits alone).
      serving.server()->stop();
      ASSERT_TRUE(tvx::testing::pump_until([&] { return session().edits().refusal().has_value(); }, 15.0))
          << "the client never saw its link go";
    }
    QApplication::processEvents();

    for (const Gesture& gesture : gestures()) {
      if (gesture.made_at_control && std::string(c.level) == "control") continue;
      SCOPED_TRACE(gesture.what);
      refusal = gesture.command ? c.command_refusal : c.refusal;
      ASSERT_NE(cue("A"), nullptr) << "a gesture before this one changed the show";
      inspector().load_cue(cue("A")->id);
      QApplication::processEvents();
      const Json document = session().records().snapshot();
      const Json hosts = host.records().snapshot();
      const std::vector<std::string> shown = views();
      const std::size_t records = session().records().log().size();
      said.clear();
      gesture.run(*this);
      QApplication::processEvents();
      QApplication::processEvents();  // the inspector shows the cue again at the next turn
      EXPECT_EQ(session().records().snapshot(), document);
      EXPECT_EQ(host.records().snapshot(), hosts);
      EXPECT_EQ(views(), shown);
      expect_views_follow();  // the inspector shows its cue as it is
      EXPECT_EQ(session().records().log().size(), records);
      EXPECT_EQ(std::count(said.begin(), said.end(), refusal), 1) << ::testing::PrintToString(said);
      EXPECT_EQ(window->statusBar()->currentMessage(), refusal);
    }
    client->stop_cowork();
    serving.stop_cowork();
    close();
  }
}

}  // namespace door
}  // namespace tvx::ui
