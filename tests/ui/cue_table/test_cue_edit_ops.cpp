// The cue table's edits that need no widget, on small trees written as shapes.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "i18n/i18n.h"
#include "support/cue_shapes.h"
#include "ui/cue_table/cue_edit_ops.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {
namespace {

using testing::cues_of;
using testing::group;
using testing::leaf;
using testing::list_of;
using testing::shape_of;

// Keeps the order and the repeats of `ids`, which the move cases rely on: {"c", "a"} must arrive
// as c then a, and {"a", "a"} must reach the planner twice.
CueVector cues_by_id(const CueList& list, const std::vector<std::string>& ids) {
  CueVector cues;
  for (const std::string& id : ids) cues.push_back(list.get_by_id(id));
  return cues;
}

std::vector<std::string> ids_of(const CueVector& cues) {
  std::vector<std::string> ids;
  for (const CuePtr& cue : cues) ids.push_back(cue->id);
  return ids;
}

// The answer is the id of the cue's own container, empty for the top level, and the index just
// after the cue: d is third in G, so {"G", 3}. A selected group gives the place after it, not
// inside it. An empty or unknown id gives the default position.
TEST(CueEditOps, InsertionPositionFollowsTheSelectedCueInItsOwnContainer) {
  const CueListPtr list = list_of("a G[b H[c] d] e");
  const std::vector<std::pair<std::string, InsertPosition>> cases{
      {"", {}},          {"nobody", {}},    {"a", {"", 1}},    {"G", {"", 2}},
      {"e", {"", 3}},    {"b", {"G", 1}},   {"c", {"H", 1}},   {"d", {"G", 3}},
  };
  for (const auto& [selected, expected] : cases) {
    EXPECT_EQ(insertion_position(*list, selected), expected) << selected;
  }
  const auto nested = locate_cue(*list, "c");
  ASSERT_TRUE(nested);
  // top_index is the place of the outermost ancestor, here G, while parent_group is the direct
  // holder, H.
  EXPECT_EQ(nested->top_index, 1);
  EXPECT_EQ(nested->parent_group->id, "H");
}

// Removing the last child leaves its group in place, empty, as H[] shows. An id that matches no
// cue is ignored.
TEST(CueEditOps, RemovalReachesEveryDepthAndReturnsEachSubtreeOnce) {
  const std::vector<std::tuple<std::set<std::string>, std::string, std::string>> cases{
      {{"b"}, "a G[c H[e]] d", "b"},
      {{"e"}, "a G[b c H[]] d", "e"},
      {{"G", "c"}, "a d", "G[b c H[e]]"},  // the child goes with its group, reported once
      {{"a", "d", "nobody"}, "G[b c H[e]]", "a d"},
      {{}, "a G[b c H[e]] d", ""},
  };
  for (const auto& [ids, shape, removed] : cases) {
    // The removal edits the vector and the groups in it, so the tree is built again for each case.
    CueVector cues = cues_of("a G[b c H[e]] d");
    const CueVector gone = remove_cues_recursive(cues, {ids.begin(), ids.end()});
    EXPECT_EQ(shape_of(cues), shape);
    EXPECT_EQ(shape_of(gone), removed);
  }
}

TEST(CueEditOps, RunningCuesAreFoundUnderEveryRoot) {
  CueVector cues = cues_of("a G[b H[c d]] e");
  // Walks exactly three levels, as deep as this tree goes; a cue placed deeper would not be
  // reached and its status would stay unset.
  auto set = [&](const std::string& id, CueStatus status) {
    for (const CuePtr& root : cues) {
      if (root->id == id) root->status = status;
      if (auto* g = dynamic_cast<GroupCue*>(root.get())) {
        for (const CuePtr& child : g->children) {
          if (child->id == id) child->status = status;
          if (auto* h = dynamic_cast<GroupCue*>(child.get())) {
            for (const CuePtr& leaf_cue : h->children)
              if (leaf_cue->id == id) leaf_cue->status = status;
          }
        }
      }
    }
  };
  set("a", CueStatus::DONE);
  set("c", CueStatus::PLAYING);
  set("d", CueStatus::PAUSED);
  set("e", CueStatus::LOADING);
  // PLAYING, PAUSED and LOADING count as running and DONE does not. The results come in tree
  // order, whatever their depth.
  EXPECT_EQ(ids_of(running_cues(cues)), (std::vector<std::string>{"c", "d", "e"}));
  // The DONE cue has no pre-wait yet; the same cue is asked about again below once its pre-wait is
  // active.
  EXPECT_TRUE(running_cues({cues[0]}).empty());
  cues[0]->_pre_wait_active = true;  // waiting to start counts: it would start after removal
  EXPECT_EQ(ids_of(running_cues({cues[0]})), std::vector<std::string>{"a"});
}

TEST(CueEditOps, CopiesGetFreshIdsAtEveryDepthAndOneSuffix) {
  auto inner = group("H", {leaf("c")});
  auto outer = group("G", {leaf("b"), inner});
  outer->name = "Intro";
  // Taken before any copy is made, so that the comparison below would show a change made to the
  // record or to the source.
  const Json record = outer->to_dict();

  const CuePtr first = make_copy(record);
  const CuePtr second = make_copy(record);
  EXPECT_EQ(record, outer->to_dict());  // the source record is left as it was
  EXPECT_EQ(first->name, "Intro (copie)");
  EXPECT_EQ(second->name, "Intro (copie)");

  // Seeded with the four source ids. Each copy adds four more, so twelve distinct ids are expected
  // at the end; one reused id would leave the set smaller than `count`.
  std::set<std::string> ids{"G", "H", "b", "c"};
  std::size_t count = 4;
  for (const CuePtr& copy : {first, second}) {
    // The static_cast below is unchecked, so the test must stop here if the copy is not a group.
    ASSERT_EQ(copy->cue_type, CueType::GROUP);
    const auto& children = static_cast<GroupCue&>(*copy).children;
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->name, "cue b");  // children keep their names
    const auto& grandchildren = static_cast<GroupCue&>(*children[1]).children;
    ASSERT_EQ(grandchildren.size(), 1u);
    for (const Cue* cue : {copy.get(), children[0].get(), children[1].get(), grandchildren[0].get()}) {
      ids.insert(cue->id);
      ++count;
      EXPECT_EQ(cue->id.size(), 36u);
    }
  }
  EXPECT_EQ(ids.size(), count);  // no id twice, none of the source's

  // An unnamed cue's copy is named by its kind, in the interface's language.
  Json unnamed = leaf("x")->to_dict();
  // With the name gone, the copy is named from the cue_type text in the record, which is why
  // changing that one field is enough to change the result.
  unnamed.erase("name");
  EXPECT_EQ(copy_with_fresh_ids(unnamed)["name"], "Texte (copie)");
  unnamed["cue_type"] = "Video";
  EXPECT_EQ(copy_with_fresh_ids(unnamed)["name"], "Vidéo (copie)");
  i18n::set_language("de");
  EXPECT_EQ(copy_with_fresh_ids(unnamed)["name"], "Video (Kopie)");
  // The language is shared by the whole program, so it is put back for the tests that run after
  // this one.
  i18n::set_language(i18n::FRENCH);
}

// Selected numbers are table rows, not places in the cue list. The result is in row order, so {4,
// 0} gives "a d". Repeats and rows past the end are dropped before the count, so {0, 0} and {0, 9}
// leave one cue and give nothing, while one child row, as in {0, 2, 4}, refuses the whole
// selection.
TEST(CueEditOps, GroupableSelectionNeedsTwoTopLevelRows) {
  const CueVector cues = cues_of("a G[b] c d");
  const CuePtr child = static_cast<GroupCue&>(*cues[1]).children[0];
  // The child takes row 2, so cue c, third in the list, is row 3.
  const std::vector<VirtualRow> rows{{cues[0], nullptr, 0}, {cues[1], nullptr, 0}, {child, cues[1], 1},
                                     {cues[2], nullptr, 0}, {cues[3], nullptr, 0}};
  const std::vector<std::pair<std::vector<int>, std::string>> cases{
      {{0}, ""},          {{4, 0}, "a d"},   {{0, 1, 3}, "a G[b] c"}, {{0, 2, 4}, ""},
      {{0, 0}, ""},       {{0, 9}, ""},      {{3, 4, 9, 3}, "c d"},   {{}, ""},
  };
  for (const auto& [selected, shape] : cases) {
    EXPECT_EQ(shape_of(groupable_selection(rows, selected)), shape) << ::testing::PrintToString(selected);
  }
}

struct MoveCase {
  const char* label;
  std::string source, target;  // target "" means the source list itself
  std::vector<std::string> dragged;
  // Empty means the top level of the target.
  std::string group;
  // The place in the target container counted before anything is taken out; no value means the
  // end. Moving c to 3 in G[c d e f] aims between e and f, which gives G[d e c f].
  std::optional<int> index;
  std::string source_after, target_after;  // "" when refused
};

// Each case runs without a bus and through the bus's records; both must agree.
TEST(CueEditOps, CrossListMovesPlaceCuesWholeAndInOrder) {
  const std::vector<MoveCase> cases{
      {"append at the end", "a b c d", "x y", {"b", "c"}, "", std::nullopt, "a d", "x y b c"},
      {"before a cue", "a b c d", "x y", {"c", "a"}, "", 1, "b d", "x c a y"},
      {"index past the end", "a b", "x y", {"a"}, "", 9, "b", "x y a"},
      {"into a group's end", "a b", "x H[y]", {"b"}, "H", std::nullopt, "a", "x H[y b]"},
      {"a group with one of its children moves whole", "a G[b c] d", "x y", {"b", "G"}, "", 1, "a d",
       "x G[b c] y"},
      {"a child alone leaves its group", "a G[b c] d", "x", {"c"}, "", 0, "a G[b] d", "c x"},
      {"into a group of the same list", "a G[b c] d", "", {"a", "d"}, "G", 1, "G[b a d c]", ""},
      {"same container, place counted after removal", "a G[c d e] f", "", {"c", "d"}, "G", 2, "a G[c d e] f", ""},
      {"same container, toward the end", "a G[c d e f] g", "", {"c"}, "G", 3, "a G[d e c f] g", ""},
      {"a cue twice counts once", "a b", "x", {"a", "a"}, "", std::nullopt, "b", "x a"},
  };
  for (const MoveCase& c : cases) {
    for (const bool with_bus : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (with_bus ? " (bus)" : ""));
      // Both lists are built again for each run, because the moves edit them and the run through
      // the bus must start from the same state as the direct one.
      const CueListPtr source = list_of(c.source);
      // For a move within one list, both names share the same object, so a removal from the source
      // is also seen in the target.
      const CueListPtr target = c.target.empty() ? source : list_of(c.target, "Other");
      const CuePtr group_cue = c.group.empty() ? nullptr : target->get_by_id(c.group);
      // The plan already settles repeats and children dragged along with their group, so both runs
      // below carry out the same steps.
      const auto steps = plan_cross_list_move(*source, *target, group_cue, c.index, cues_by_id(*source, c.dragged));
      ASSERT_TRUE(steps);
      if (with_bus) {
        CueListMap lists;
        lists.set("src", source);
        if (target != source) lists.set("dst", target);
        OpBus bus;
        bus.set_context(source, nullptr, &lists, "src");
        // The bus is given the cue, the lists and the group by id, so these must match the keys
        // set in `lists` above.
        for (const CrossListStep& step : *steps) {
          ASSERT_TRUE(bus.move_cue_cross_list(step.cue->id, "src", target == source ? "src" : "dst",
                                              group_cue ? std::optional<std::string>(c.group) : std::nullopt,
                                              step.index));
        }
      } else {
        apply_cross_list_move(*source, *target, group_cue, *steps);
      }
      EXPECT_EQ(shape_of(source->cues), c.source_after);
      if (target != source) {
        EXPECT_EQ(shape_of(target->cues), c.target_after);
      }
    }
  }
}

TEST(CueEditOps, CrossListMovesRefused) {
  const CueListPtr source = list_of("a G[b H[c]] d");
  const CueListPtr other = list_of("x");
  const CuePtr g = source->get_by_id("G");
  const CuePtr h = source->get_by_id("H");
  EXPECT_FALSE(plan_cross_list_move(*source, *other, nullptr, std::nullopt, {}));
  // One list with no target group would be a plain reorder of the top level, which the planner
  // turns down.
  EXPECT_FALSE(plan_cross_list_move(*source, *source, nullptr, 0, {source->get_by_id("a")}));  // own top level
  EXPECT_FALSE(plan_cross_list_move(*source, *source, g, 0, {g}));                             // into itself
  // One cue that cannot go refuses the whole plan, although a alone could move into H.
  EXPECT_FALSE(plan_cross_list_move(*source, *source, h, 0, {source->get_by_id("a"), g}));     // into its own child
  EXPECT_TRUE(plan_cross_list_move(*source, *source, g, 0, {source->get_by_id("d")}));

  // Into a group on the last level a group may have children on: a leaf goes, a
  // group would nest one level deeper than the bus accepts.
  std::string chain = "D" + std::to_string(MAX_CUE_DEPTH - 1) + "[]";
  // Wraps from the inside out. Were MAX_CUE_DEPTH 4, the chain would be D1[D2[D3[]]], with D3 the
  // deepest group.
  for (int level = MAX_CUE_DEPTH - 2; level >= 1; --level) chain = "D" + std::to_string(level) + "[" + chain + "]";
  const CueListPtr deep = list_of("a G[b] " + chain);
  const CuePtr deepest = deep->get_by_id("D" + std::to_string(MAX_CUE_DEPTH - 1));
  EXPECT_FALSE(plan_cross_list_move(*source, *deep, deepest, 0, {g}));
  EXPECT_FALSE(plan_cross_list_move(*deep, *deep, deepest, 0, {deep->get_by_id("G")}));
  EXPECT_TRUE(plan_cross_list_move(*deep, *deep, deepest, 0, {deep->get_by_id("a")}));
}

TEST(CueEditOps, CrossListMoveBringsTheSourcePlayheadBackOnly) {
  const CueListPtr source = list_of("a b c");
  const CueListPtr target = list_of("x y z");
  source->set_playhead_index(2);
  target->set_playhead_index(1);
  const auto steps = plan_cross_list_move(*source, *target, nullptr, 0, {source->get_by_id("c")});
  ASSERT_TRUE(steps);
  apply_cross_list_move(*source, *target, nullptr, *steps);
  // The source playhead was on c, the last cue. With c gone index 2 is past the end, so it comes
  // back to 1.
  EXPECT_EQ(source->playhead_index(), 1);
  // The target playhead keeps its number, not its cue: index 1 was y and is x once c stands in
  // front.
  EXPECT_EQ(target->playhead_index(), 1);
  EXPECT_EQ(target->cues[0]->number, "_auto_1");  // renumbered in its new list
}

// The first argument is the possible ancestor, and a cue counts as its own descendant. A leaf as
// ancestor, as in the last check, has nothing below it to search.
TEST(CueEditOps, IsDescendantWalksTheWholeTree) {
  const CueVector cues = cues_of("G[b H[c]] d");
  const Cue& g = *cues[0];
  const CuePtr c = static_cast<const GroupCue&>(*static_cast<const GroupCue&>(g).children[1]).children[0];
  EXPECT_TRUE(is_descendant(g, g));
  EXPECT_TRUE(is_descendant(g, *c));
  EXPECT_FALSE(is_descendant(g, *cues[1]));
  EXPECT_FALSE(is_descendant(*c, g));
}

}  // namespace
}  // namespace tvx::ui
