// The cue table's editing commands: the door to the document, keys, clipboard,
// duplicate, delete, grouping, the context menu and moves to another list.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "session/undo_history.h"
#include "support/cue_shapes.h"
#include "support/session_show.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_commands.h"
#include "ui/cue_table/cue_table_drops.h"
#include "ui/cue_table/cue_table_menu.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "session/show_commands.h"

namespace tvx::ui {
namespace {

using testing::group;
using testing::leaf;
using testing::list_of;
using testing::shape_of;

// The library as the table asks it: the show's own lists.
class FakeLibrary : public CueListLibraryInterface {
 public:
  CueListPtr find_cuelist(const std::string& id) const override {
    const CueListPtr* found = lists ? lists->find(id) : nullptr;
    return found ? *found : nullptr;
  }
  const CueListMap* lists = nullptr;
};

// A table on the shown list "main" of a real show, whose bus's transport records its
// calls, with a second list "other"; the records published and the undo steps taken
// are the show's.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { use("a G[b H[c]] d e"); }

  void use(const std::string& shape) {
    table.reset();
    show = std::make_unique<tvx::testing::SessionShow>();
    list = show->fill(shape);
    other = show->add_list("other", "x y", "Other");
    library.lists = &show->session->project().cuelists;
    table = std::make_unique<CueListWidget>(list);
    table->attach(**show);
    table->cuelist_library = &library;
    table->_expanded_groups = {"G", "H"};
    table->refresh();
    notices.clear();
    notices_hook = show->session->edits().on_cue_changed([this](const CueChange& change) { notices.push_back(change); });
  }

  void select(const std::vector<std::string>& ids) {
    table->clearSelection();
    for (const std::string& id : ids) {
      const int row = table->row_of_cue(id);
      ASSERT_GE(row, 0) << id;
      table->selectionModel()->select(table->model()->index(row, 1),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  std::string shape() const { return shape_of(list->cues); }
  std::vector<std::string> types() const { return show->record_types(); }
  // The cues the show was told to stop, by the records published since the `from`th.
  std::vector<std::string> stopped(std::size_t from = 0) const {
    std::vector<std::string> ids;
    const auto& log = published();
    for (std::size_t i = from; i < log.size(); ++i) {
      if (log[i].value("type", std::string()) == "stop_cue") ids.push_back(log[i].value("cue_id", std::string()));
    }
    return ids;
  }
  const std::deque<Json>& published() const { return show->session->records().log(); }
  std::size_t undo_steps() const { return show->undo_steps(); }
  // The shown list as the newest undo step would put it back.
  std::string undo_shape() const {
    const auto& steps = show->session->undo().undo_stack();
    if (steps.empty()) return "<none>";
    CueList restored;
    UndoHistory::restore_into(restored, steps.back());
    return shape_of(restored.cues);
  }
  int heard(CueChange::Kind kind) const {
    int count = 0;
    for (const CueChange& change : notices) count += change.kind == kind ? 1 : 0;
    return count;
  }

  FakeLibrary library;
  std::unique_ptr<tvx::testing::SessionShow> show;
  CueListPtr list, other;
  std::unique_ptr<CueListWidget> table;
  std::vector<CueChange> notices;
  Subscription notices_hook;
};

// ---------------------------------------------------------------- the door

// Every change is the show's record: a table attached to no show changes nothing.
TEST_F(CommandsTest, ATableWithoutAShowChangesNothing) {
  CueListWidget alone(list);
  alone.cuelist_library = &library;
  alone._expanded_groups = {"G", "H"};
  alone.refresh();
  const auto select_in = [&](const std::vector<std::string>& ids) {
    alone.clearSelection();
    for (const std::string& id : ids)
      alone.selectionModel()->select(alone.model()->index(alone.row_of_cue(id), 1),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  select_in({"a"});
  alone._copy_selected();
  alone._paste_cue();
  alone._duplicate_selected();
  alone.commands().add_new_cue(CueType::TEXT);
  alone.commands().place_playhead_on("d");
  alone._toggle_auto(alone.row_of_cue("a"), 7);
  EXPECT_EQ(drop_media_files(alone, {{QStringLiteral("/show/x.wav"), CueType::AUDIO}}, 0), 0);
  select_in({"a", "d"});
  alone._group_selected();
  alone._move_cues_to_other_list({list->get_by_id("d")}, {"other", nullptr, std::nullopt});
  alone._perform_reorder(0, nullptr);
  alone._delete_selected();
  EXPECT_EQ(shape(), "a G[b H[c]] d e");
  EXPECT_EQ(shape_of(other->cues), "x y");
  EXPECT_FALSE(list->cues[0]->auto_follow);
  EXPECT_EQ(list->playhead_index(), 0);
  EXPECT_TRUE(published().empty());
  EXPECT_EQ(undo_steps(), 0u);
}

TEST_F(CommandsTest, EditsAreTheShowsRecords) {
  use("a G[b H[c]] d");
  table->setCurrentCell(-1, -1);
  const std::string added = table->commands().add_new_cue(CueType::TEXT);
  ASSERT_FALSE(added.empty());
  EXPECT_EQ(list->cues.back()->id, added);
  EXPECT_EQ(list->cues.back()->number, "_auto_4");
  ASSERT_EQ(types(), std::vector<std::string>{"add_cue"});
  EXPECT_TRUE(published()[0]["index"].is_null());
  EXPECT_EQ(published()[0]["cue"]["number"], "_auto_4");
  table->commands().delete_cue("");
  select({"c", "a"});  // a nested one too
  table->_delete_selected();
  EXPECT_EQ(shape(), "G[b H[]] d " + added);
  table->commands().place_playhead_on("d");
  EXPECT_EQ(list->playhead_index(), 1);
  EXPECT_EQ(types(), (std::vector<std::string>{"add_cue", "remove_cues", "set_playhead"}));
  EXPECT_EQ(undo_steps(), 2u);  // the playhead is no undo step
}

TEST_F(CommandsTest, AClientAddsNothingBeforeTheHostsEcho) {
  std::vector<Json> sent;
  Subscription forward = show->session->records().forward_to([&](const Json& op) { sent.push_back(op); });
  select({"a"});
  table->setCurrentCell(table->row_of_cue("a"), 3, QItemSelectionModel::NoUpdate);
  table->commands().add_new_cue(CueType::TEXT);
  EXPECT_EQ(shape(), "a G[b H[c]] d e");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "add_cue");
}

// ---------------------------------------------------------------- keys and clipboard

TEST_F(CommandsTest, KeysOfTheTable) {
  select({"d"});
  QTest::keyClick(table.get(), Qt::Key_C);  // without Ctrl: the base table's
  EXPECT_FALSE(table->commands().clipboard());
  QTest::keyClick(table.get(), Qt::Key_V, Qt::ControlModifier);  // nothing copied yet
  EXPECT_EQ(undo_steps(), 0u);
  QTest::keyClick(table.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(table->commands().clipboard());
  EXPECT_EQ((*table->commands().clipboard())["id"], "d");

  QTest::keyClick(table.get(), Qt::Key_Greater);
  EXPECT_TRUE(table->_expanded_groups.empty());
  EXPECT_EQ(table->rowCount(), 4);  // a G d e
  QTest::keyClick(table.get(), Qt::Key_Less);
  EXPECT_EQ(table->_expanded_groups, (std::set<std::string>{"G", "H"}));
  EXPECT_EQ(table->rowCount(), 7);
  EXPECT_TRUE(published().empty());  // open or closed groups are a view state

  for (const auto& [key, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
           {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::ControlModifier}}) {
    const std::size_t before = list->cues.size();
    select({list->cues.back()->id});
    QTest::keyClick(table.get(), key, mods);
    EXPECT_EQ(list->cues.size(), before - 1);
  }
  EXPECT_EQ(shape(), "a");
}

TEST_F(CommandsTest, CopyAndPaste) {
  select({"d", "a", "e"});  // the first selected row gives the cue
  table->_copy_selected();
  ASSERT_TRUE(table->commands().clipboard());
  EXPECT_EQ((*table->commands().clipboard())["id"], "a");
  table->_paste_cue();
  table->_paste_cue();
  EXPECT_EQ(list->cues.size(), 6u) << shape();
  const CuePtr first = list->cues[1];
  const CuePtr second = list->cues[2];
  EXPECT_EQ(first->name, "cue a (copie)");
  EXPECT_EQ(second->name, "cue a (copie)");
  EXPECT_NE(first->id, second->id);
  EXPECT_EQ((*table->commands().clipboard())["name"], "cue a");
  EXPECT_EQ(undo_steps(), 2u);

  // Nothing selected: at the end; in another list shown by the same table too.
  table->clearSelection();
  table->_paste_cue();
  EXPECT_EQ(list->cues.back()->name, "cue a (copie)");
  const CueListPtr empty = show->add_list("empty", "", "Empty");
  show->session->switch_active_cuelist("empty");
  table->_paste_cue();
  ASSERT_EQ(empty->cues.size(), 1u);
  EXPECT_EQ(empty->cues[0]->name, "cue a (copie)");
}

TEST_F(CommandsTest, DuplicateCopiesAGroupWithFreshIdsJustAfterIt) {
  select({"G"});
  table->_duplicate_selected();
  EXPECT_EQ(undo_steps(), 1u);
  ASSERT_EQ(list->cues.size(), 5u);
  EXPECT_EQ(shape_of({list->cues[1]}), "G[b H[c]]");  // the source is unchanged
  const auto& copy = static_cast<GroupCue&>(*list->cues[2]);
  EXPECT_EQ(copy.name, "Groupe (copie)");
  ASSERT_EQ(copy.children.size(), 2u);
  const auto& inner = static_cast<GroupCue&>(*copy.children[1]);
  for (const std::string& id : {copy.id, copy.children[0]->id, inner.id, inner.children[0]->id}) {
    EXPECT_EQ(id.size(), 36u);
  }
  EXPECT_FALSE(table->commands().clipboard());  // duplicate leaves the clipboard alone
}

// A new cue never lands at the front because the selected row is nested: it goes
// after that row in its own group, from every command that adds one.
TEST_F(CommandsTest, NewCuesGoAfterTheSelectedRowInItsGroup) {
  const std::vector<std::pair<const char*, std::function<void(CueListWidget&)>>> adders{
      {"paste", [](CueListWidget& t) { t._copy_selected(), t._paste_cue(); }},
      {"duplicate", [](CueListWidget& t) { t._duplicate_selected(); }},
      {"menu add", [](CueListWidget& t) { t.commands().add_new_cue(CueType::TEXT); }},
  };
  for (const auto& [label, add] : adders) {
    SCOPED_TRACE(label);
    use("a G[b H[c] f] d");
    select({"c"});
    table->setCurrentCell(table->row_of_cue("c"), 3, QItemSelectionModel::NoUpdate);
    add(*table);
    const auto& h = static_cast<GroupCue&>(*list->get_by_id("H"));
    ASSERT_EQ(h.children.size(), 2u);
    EXPECT_EQ(h.children[0]->id, "c");
    EXPECT_EQ(shape_of({list->cues[0]}), "a");
    EXPECT_EQ(published().back()["group_id"], "H");
    EXPECT_EQ(undo_steps(), 1u);
  }
}

// ---------------------------------------------------------------- delete

TEST_F(CommandsTest, DeleteRemovesEverySelectedCueInOneRecord) {
  select({"G", "c", "e"});
  table->_delete_selected();
  EXPECT_EQ(shape(), "a d");
  EXPECT_EQ(types(), std::vector<std::string>{"remove_cues"});
  EXPECT_EQ(undo_steps(), 1u);
  table->clearSelection();
  table->_delete_selected();
  EXPECT_EQ(undo_steps(), 1u);
}

// Once removed (or in another list) a playing cue is out of every command's reach.
TEST_F(CommandsTest, RunningCuesAreStoppedBeforeTheyLeaveTheList) {
  list->get_by_id("c")->status = CueStatus::PLAYING;
  list->get_by_id("e")->status = CueStatus::PAUSED;
  list->get_by_id("d")->status = CueStatus::DONE;
  select({"G", "d"});
  table->_delete_selected();
  EXPECT_EQ(stopped(), std::vector<std::string>{"c"});
  EXPECT_EQ(types(), (std::vector<std::string>{"stop_cue", "remove_cues"}));

  const std::size_t before = published().size();
  table->_move_cues_to_other_list({list->get_by_id("e")}, {"other", nullptr, std::nullopt});
  EXPECT_EQ(stopped(before), std::vector<std::string>{"e"});
  EXPECT_EQ(shape_of(other->cues), "x y e");

  // Into a group of the same list it stays reachable and keeps playing.
  use("a G[b] c");
  list->get_by_id("a")->status = CueStatus::PLAYING;
  table->_move_cues_to_other_list({list->get_by_id("a")}, {"main", list->get_by_id("G"), std::nullopt});
  EXPECT_TRUE(stopped().empty());
  EXPECT_EQ(shape(), "G[b a] c");
}

// ---------------------------------------------------------------- the playhead keeps its cue

// Paste, add, duplicate and delete around the playhead (on c): a cue added above it
// or removed from above it leaves it on c; deleting c itself moves it to the next
// cue, or to the end when nothing follows.
TEST_F(CommandsTest, EditsAroundThePlayheadKeepItsCue) {
  struct Case {
    const char* command;
    std::string selected;  // the new cue goes just after it; delete removes it
    std::string head;      // the cue the playhead is on before the edit
    std::string expected;  // "" for the end
  };
  const std::map<std::string, std::function<void(CueListWidget&)>> commands{
      {"paste", [](CueListWidget& t) { t._copy_selected(), t._paste_cue(); }},
      {"add", [](CueListWidget& t) { t.commands().add_new_cue(CueType::TEXT); }},
      {"duplicate", [](CueListWidget& t) { t._duplicate_selected(); }},
      {"delete", [](CueListWidget& t) { t._delete_selected(); }},
  };
  std::vector<Case> cases;
  for (const char* adder : {"paste", "add", "duplicate"}) {
    for (const char* selected : {"a", "b", "c", "d"}) cases.push_back({adder, selected, "c", "c"});
  }
  cases.insert(cases.end(), {{"delete", "a", "c", "c"},
                             {"delete", "b", "c", "c"},
                             {"delete", "c", "c", "d"},
                             {"delete", "d", "c", "c"},
                             {"delete", "e", "e", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " on " + c.selected);
    use("a b c d e");
    list->set_playhead_index(list->get_index(c.head));
    table->refresh();
    select({c.selected});
    table->setCurrentCell(table->row_of_cue(c.selected), 3, QItemSelectionModel::NoUpdate);
    commands.at(c.command)(*table);
    ASSERT_EQ(undo_steps(), 1u);
    const CuePtr head = list->get_playhead_cue();
    EXPECT_EQ(head ? head->id : std::string(), c.expected) << shape();
    std::vector<int> marked;  // rows with the playhead marker
    for (int row = 0; row < table->rowCount(); ++row) {
      if (table->item(row, 0) && table->item(row, 0)->text() == QStringLiteral("▶")) marked.push_back(row);
    }
    EXPECT_EQ(marked, head ? std::vector<int>{table->row_of_cue(head->id)} : std::vector<int>{});
  }
}

// ---------------------------------------------------------------- grouping

TEST_F(CommandsTest, GroupingIsOneUndoStepAndOneRecord) {
  select({"e", "a"});
  table->_group_selected();
  ASSERT_EQ(list->cues.size(), 3u);
  const CuePtr made = list->cues[0];
  EXPECT_EQ(made->name, i18n::tr("Groupe").toStdString());
  EXPECT_EQ(shape_of(static_cast<GroupCue&>(*made).children), "a e");
  EXPECT_EQ(shape_of({list->cues[1], list->cues[2]}), "G[b H[c]] d");
  EXPECT_TRUE(table->_expanded_groups.contains(made->id));
  EXPECT_EQ(types(), std::vector<std::string>{"group_cues"});
  EXPECT_EQ(undo_steps(), 1u);
  EXPECT_EQ(undo_shape(), "a G[b H[c]] d e");  // taken before the new group existed

  for (const auto& ids : std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}, {}}) {
    select(ids);
    EXPECT_TRUE(table->_groupable_selection().empty());
    table->_group_selected();
  }
  EXPECT_EQ(undo_steps(), 1u);
}

// A client's grouping travels whole to the host: no cue leaves the client's list
// before the host's echo brings the group.
TEST_F(CommandsTest, GroupingOnAClientKeepsEveryCue) {
  std::vector<Json> sent;
  Subscription forward = show->session->records().forward_to([&](const Json& op) { sent.push_back(op); });
  select({"a", "d"});
  table->_group_selected();
  EXPECT_EQ(shape(), "a G[b H[c]] d e");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], "group_cues");
  EXPECT_EQ(sent[0]["cue_ids"], Json({"a", "d"}));
  forward = {};
  ASSERT_TRUE(show->session->edits().apply_op(sent[0], EditOrigin::RemotePeer));
  EXPECT_EQ(list->cues.size(), 3u);
  EXPECT_EQ(shape_of(static_cast<GroupCue&>(*list->cues[0]).children), "a d");
}

// ---------------------------------------------------------------- context menu

std::vector<QString> entries(const QMenu& menu) {
  std::vector<QString> texts;
  for (const QAction* action : menu.actions()) texts.push_back(action->isSeparator() ? "-" : action->text());
  return texts;
}

TEST_F(CommandsTest, ContextMenuEntriesFollowTheSelection) {
  const QString add = i18n::tr("Ajouter Cue");
  const std::vector<QString> one{add,
                                 "-",
                                 i18n::tr("Copier  Ctrl+C"),
                                 i18n::tr("Coller  Ctrl+V"),
                                 i18n::tr("Supprimer"),
                                 i18n::tr("Dupliquer"),
                                 "-",
                                 i18n::tr("Placer le playhead ici")};
  std::vector<QString> two = one;
  two.insert(two.end(), {"-", i18n::tr("Grouper la sélection")});
  const std::vector<std::pair<std::vector<std::string>, std::vector<QString>>> cases{
      {{}, {add, "-"}}, {{"a"}, one}, {{"a", "d"}, two}, {{"a", "b"}, one}};
  for (const auto& [selected, expected] : cases) {
    select(selected);
    const std::unique_ptr<QMenu> menu = table->context_menu().build();
    EXPECT_EQ(entries(*menu), expected) << ::testing::PrintToString(selected);
    for (const QAction* action : menu->actions()) {
      EXPECT_TRUE(action->isEnabled());
      EXPECT_FALSE(action->isCheckable());
    }
    const QMenu* kinds = menu->actions()[0]->menu();
    ASSERT_TRUE(kinds);
    ASSERT_EQ(kinds->actions().size(), 23);
    EXPECT_EQ(kinds->actions()[0]->text(), "Audio");
    EXPECT_EQ(kinds->actions()[22]->text(), "Séparateur");
  }
  // The kinds in the interface's language; protocol and transport names as they are.
  for (const char* language : {"fr", "de"}) {
    i18n::set_language(language);
    const std::unique_ptr<QMenu> menu = table->context_menu().build();
    std::vector<QString> kinds;
    for (const QAction* action : menu->actions()[0]->menu()->actions()) kinds.push_back(action->text());
    const std::vector<QString> expected =
        std::string_view(language) == "fr"
            ? std::vector<QString>{"Audio", "Vidéo", "Image", "Flux", "MIDI", "OSC", "Groupe", "Fondu", "Stop",
                                   "Attente", "Aller à", "Play", "Pause", "PJLink", "HTTP", "VISCA", "ONVIF",
                                   "TCP/UDP", "MQTT", "Entrée vidéo", "Entrée audio", "Texte", "Séparateur"}
            : std::vector<QString>{"Audio", "Video", "Bild", "Stream", "MIDI", "OSC", "Gruppe", "Blende", "Stop",
                                   "Warten", "Gehe zu", "Play", "Pause", "PJLink", "HTTP", "VISCA", "ONVIF",
                                   "TCP/UDP", "MQTT", "Videoeingang", "Audioeingang", "Text", "Trenner"};
    EXPECT_EQ(kinds, expected) << language;
  }
  i18n::set_language(i18n::FRENCH);
}

TEST_F(CommandsTest, ContextMenuChoices) {
  auto choose = [&](const QString& text) {
    const std::unique_ptr<QMenu> menu = table->context_menu().build();
    const QAction* chosen = nullptr;
    for (const QAction* action : menu->actions()[0]->menu()->actions() + menu->actions()) {
      if (action->text() == text) chosen = action;
    }
    ASSERT_TRUE(chosen) << text.toStdString();
    table->context_menu().run(chosen);
  };

  // No current row: a new cue goes to the end.
  table->clearSelection();
  table->setCurrentCell(-1, -1);
  choose(i18n::tr("Texte"));
  EXPECT_EQ(list->cues.back()->cue_type, CueType::TEXT);
  EXPECT_EQ(undo_steps(), 1u);

  // "Supprimer" removes only the cue the table reports as selected.
  select({"a", "d", "e"});
  choose(i18n::tr("Supprimer"));
  EXPECT_EQ(list->cues.size(), 4u);
  EXPECT_FALSE(list->get_by_id("a"));

  // The playhead: nothing on a child row; on a disarmed cue, the next one that plays.
  std::vector<int> heads;
  QObject::connect(table.get(), &CueListWidget::playhead_changed, [&](int index) { heads.push_back(index); });
  select({"c"});
  choose(i18n::tr("Placer le playhead ici"));
  EXPECT_TRUE(heads.empty());
  list->get_by_id("d")->armed = false;
  table->refresh();
  select({"d"});
  choose(i18n::tr("Placer le playhead ici"));
  EXPECT_EQ(heads, std::vector<int>{2});
  EXPECT_EQ(list->playhead_index(), 2);
  EXPECT_EQ(undo_steps(), 2u);  // the playhead is no undo step

  // Closed without a choice, or a paste with nothing copied: nothing at all.
  const std::size_t records = published().size();
  table->context_menu().run(nullptr);
  choose(i18n::tr("Coller  Ctrl+V"));
  EXPECT_EQ(undo_steps(), 2u);
  EXPECT_EQ(published().size(), records);
}

// ---------------------------------------------------------------- other lists

TEST_F(CommandsTest, MoveToAnotherListIsOneUndoStepAndOneRecordPerCue) {
  int cleared = 0;
  table->on_cues_moved_out = [&] { ++cleared; };
  list->set_playhead_index(4);  // on e, which leaves
  table->_move_cues_to_other_list({list->get_by_id("d"), list->get_by_id("e")}, {"other", nullptr, std::nullopt});
  EXPECT_EQ(shape_of(other->cues), "x y d e");
  EXPECT_EQ(shape(), "a G[b H[c]]");
  EXPECT_EQ(types(), (std::vector<std::string>{"move_cue_cross_list", "move_cue_cross_list"}));
  EXPECT_EQ(undo_shape(), "a G[b H[c]] d e");
  EXPECT_TRUE(published()[0]["index"].is_null());
  EXPECT_EQ(undo_steps(), 1u);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(heard(CueChange::Kind::Moved), 2) << "the views hear each record, the library too";
  EXPECT_LE(list->playhead_index(), 2);

  // Refused: the shown list's own top level, a group into itself, no library.
  const LibraryDropTarget refused[] = {{"main", nullptr, 0}, {"main", list->get_by_id("H"), 0}, {"gone", nullptr, 0}};
  for (const LibraryDropTarget& target : refused) table->_move_cues_to_other_list({list->get_by_id("G")}, target);
  table->cuelist_library = nullptr;
  table->_move_cues_to_other_list({list->get_by_id("a")}, {"other", nullptr, 0});
  EXPECT_EQ(undo_steps(), 1u);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(shape(), "a G[b H[c]]");
  EXPECT_FALSE(table->_library_item_at_global(QPoint(1, 1)));
}

// The toolbar's kind buttons place a new cue by the same rule as the table.
TEST(CueTableToolbar, AddsAfterTheCurrentChildInsideItsGroup) {
  Settings::get().autosave_enabled = false;
  Settings::get().osc_server_enabled = false;
  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  auto window = std::unique_ptr<MainWindow>(open_show->open(std::move(services)));
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->session().cuelist()->cues = testing::cues_of("a G[b c] d");
  CueListWidget& table = *window->layout()._cuelist_widget;
  table._expanded_groups = {"G"};
  table.refresh();
  table.setCurrentCell(table.row_of_cue("b"), 1);
  window->_add_cue(CueType::WAIT);
  const auto& g = static_cast<GroupCue&>(*window->session().cuelist()->get_by_id("G"));
  ASSERT_EQ(g.children.size(), 3u);
  EXPECT_EQ(g.children[1]->cue_type, CueType::WAIT);
  EXPECT_EQ(window->session().cuelist()->cues[0]->id, "a");
  window->_shutdown_cleanup();
}

}  // namespace
}  // namespace tvx::ui
