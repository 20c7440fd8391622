// Moves of a previewed cue: drop halves, the move plan and its refusals, the door's one
// record, renumbering and the playhead.
#include <nlohmann/json.hpp>

#include "library_fixture.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {
namespace {

TEST(LibraryMoves, DropHalvesOfARow) {
  LibraryShow show;
  CueVector& cues = show.list("main")->cues;  // a b G[c d] e
  struct Case {
    std::string cue;
    int y;
    std::string group;  // "" for the list's top level
    int index;
  } cases[] = {
      {"b", 9, "", 1},    // upper half: before b
      {"b", 10, "", 2},   // the middle counts as lower: after b
      {"G", 9, "", 2},    // upper half of a group: before it
      {"G", 10, "G", 2},  // lower half of a group: into it, after its last member
      {"c", 19, "G", 1},  // a member's lower half: after it, in its group
  };
  for (const Case& c : cases) {
    const auto owner = find_owner(cues, c.cue);
    ASSERT_TRUE(owner) << c.cue;
    const LibraryDropTarget target = drop_target_on_cue("main", *owner, c.y, 0, 20);
    EXPECT_EQ(target.group ? target.group->id : "", c.group) << c.cue << " y=" << c.y;
    EXPECT_EQ(target.index, c.index) << c.cue << " y=" << c.y;
  }
}

// Each move through the door: one record, the lists afterwards.
TEST(LibraryMoves, MovesAsOneTable) {
  struct Case {
    const char* what;
    std::string cue, list, group;
    std::optional<int> drop;
    std::string main, other;
    int records;
  } cases[] = {
      {"down in one container lands at the line", "a", "main", "", 3, "b G[c d] a e", "x y", 1},
      {"up keeps the drop index", "e", "main", "", 1, "a e b G[c d]", "x y", 1},
      {"onto its own row changes nothing", "b", "main", "", 2, "a b G[c d] e", "x y", 1},
      {"into a group, after its members", "a", "main", "G", 2, "b G[c d a] e", "x y", 1},
      {"across lists, to the end", "x", "main", "", std::nullopt, "a b G[c d] e x", "y", 1},
      {"a member to another list", "c", "other", "", 0, "a b G[d] e", "c x y", 1},
      {"an index past the end", "a", "other", "", 99, "b G[c d] e", "x y a", 1},
      {"a negative index", "y", "main", "", -4, "y a b G[c d] e", "x", 1},
      {"a group into itself is refused", "G", "main", "G", 0, "a b G[c d] e", "x y", 0},
      {"an unknown list is refused", "a", "nowhere", "", 0, "a b G[c d] e", "x y", 0},
      {"an unknown cue is refused", "zz", "main", "", 0, "a b G[c d] e", "x y", 0},
  };
  for (const Case& c : cases) {
    LibraryPanelHarness h;
    int changes = 0;
    const Subscription heard = h.show->on_library_changed([&] { ++changes; });
    h.panel.move_cue_internal(c.cue, c.list, c.group.empty() ? nullptr : h.cue(c.group), c.drop);
    EXPECT_EQ(h.shape("main"), c.main) << c.what;
    EXPECT_EQ(h.shape("other"), c.other) << c.what;
    EXPECT_EQ(h.records("move_cue_cross_list"), c.records) << c.what;
    EXPECT_EQ(h.published.log().size(), static_cast<std::size_t>(c.records)) << c.what;
    EXPECT_EQ(changes, c.records) << c.what;
  }
}

TEST(LibraryMoves, BothListsRenumberedAndTheShownPlayheadClamped) {
  LibraryPanelHarness h("a b", "x y");
  h.show->switch_active_cuelist("other");
  CueListWidget table(h.list("other"));
  table.attach(*h.show);
  h.panel.cuelist_widget = &table;
  h.list("other")->set_playhead_index(2);  // the end position
  table.refresh();
  h.panel.move_cue_internal("y", "main", nullptr, 0);
  EXPECT_EQ(h.shape("main"), "y a b");
  EXPECT_EQ(h.cue("y")->number, "_auto_1");
  EXPECT_EQ(h.cue("b")->number, "_auto_3");
  // Held at the end of the shorter list, as the show's record holds it: nothing under it.
  EXPECT_EQ(h.list("other")->playhead_index(), 1);
  ASSERT_EQ(table.rowCount(), 1) << "the table follows the move";
  EXPECT_EQ(table.item(0, 0)->text(), QString()) << "no marker on x";
}

// The table's undo point used to be pushed before planning, so a refused move left an
// undo step that restored the same document; so did a move the bus then refused.
TEST(LibraryMoves, RefusedMoveLeavesNoUndoStep) {
  // A chain of groups down to the last level a group may have children on.
  std::string chain = "D" + std::to_string(MAX_CUE_DEPTH - 1) + "[]";
  for (int level = MAX_CUE_DEPTH - 2; level >= 1; --level) chain = "D" + std::to_string(level) + "[" + chain + "]";
  const std::string deepest = "D" + std::to_string(MAX_CUE_DEPTH - 1);
  LibraryPanelHarness h("a b G[c d] e " + chain);
  CueListWidget table(h.list("main"));
  table.attach(*h.show);
  h.panel.cuelist_widget = &table;
  const std::string before = h.shape("main");
  h.panel.move_cue_to_widget("G", 0, h.cue("G"));         // a group into itself
  h.panel.move_cue_to_widget("zz", 0, nullptr);            // no such cue
  h.panel.move_cue_to_widget("G", 0, h.cue(deepest));      // its member one level too deep
  EXPECT_EQ(h.show.undo_steps(), 0u);
  EXPECT_EQ(h.published.log().size(), 0u);
  EXPECT_EQ(h.shape("main"), before);
  h.panel.move_cue_to_widget("x", 1, nullptr);
  EXPECT_EQ(h.show.undo_steps(), 1u);
  EXPECT_EQ(h.shape("main").substr(0, 14), "a x b G[c d] e");
  h.panel.move_cue_to_widget("b", 0, h.cue(deepest));      // a leaf on the last level
  EXPECT_EQ(h.show.undo_steps(), 2u);
  EXPECT_EQ(h.shape("main").substr(0, 12), "a x G[c d] e");
  EXPECT_EQ(h.records("move_cue_cross_list"), 2);
}

}  // namespace
}  // namespace tvx::ui
