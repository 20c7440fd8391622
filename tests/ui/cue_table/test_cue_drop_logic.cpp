// Where dragged cues land and how the list is rearranged, without a widget.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "support/cue_table_fixture.h"
#include "ui/cue_table/cue_drop_indicator.h"
#include "ui/cue_table/cue_drop_logic.h"

namespace tvx::ui::testing {
namespace {

// A list of named cues (a "G:" prefix makes an empty group) and its rows, every group
// open unless listed in `closed`.
struct Show {
  CueList list;
  // Ids of the open groups. A group stays closed until its id is put here; rows() reads the set,
  // and reorder_cues edits it, opening a group that receives cues and closing a moved one.
  std::set<std::string> expanded;

  CuePtr add(const std::string& name) {
    // "G:T" becomes a group named T with no children; a test that needs some fills them in
    // afterwards.
    CuePtr cue = name.rfind("G:", 0) == 0 ? CuePtr(make_group(name.substr(2), {})) : make_cue(CueType::AUDIO, name);
    list.add_cue(cue);
    return cue;
  }
  std::vector<VirtualRow> rows() const {
    std::vector<VirtualRow> out;
    // A lambda cannot name itself, so the recursion goes through a std::function that the lambda
    // captures by reference.
    std::function<void(const CueVector&, const CuePtr&, int)> walk = [&](const CueVector& cues, const CuePtr& parent,
                                                                         int depth) {
      for (const CuePtr& cue : cues) {
        // The group's row is pushed before the walk enters its children, so they follow directly
        // beneath it, with the group as parent and a depth one higher.
        out.push_back({cue, parent, depth});
        if (auto group = std::dynamic_pointer_cast<GroupCue>(cue); group && expanded.count(group->id))
          walk(group->children, cue, depth + 1);
      }
    };
    walk(list.cues, nullptr, 0);
    return out;
  }
  // Does not look at `expanded`, so children of closed groups are written too: G holding c1 and c2
  // reads "G(c1 c2)".
  std::string order() const {
    std::string text;
    std::function<void(const CueVector&)> walk = [&](const CueVector& cues) {
      for (const CuePtr& cue : cues) {
        // No space goes at the very start or right after an opening bracket, which keeps the
        // expected strings exact.
        if (!text.empty() && text.back() != '(') text += ' ';
        text += cue->name;
        if (auto group = std::dynamic_pointer_cast<GroupCue>(cue)) {
          text += '(';
          walk(group->children);
          text += ')';
        }
      }
    };
    walk(list.cues);
    return text;
  }
};

std::shared_ptr<GroupCue> as_group(const CuePtr& cue) { return std::dynamic_pointer_cast<GroupCue>(cue); }

// Rows of 30 pixels from y 0: row r spans r*30 .. r*30+29.
RowUnderPointer row_at(const std::vector<VirtualRow>& rows, int y) {
  // Integer division truncates toward zero, so -5 / 30 would give row 0; the test on y keeps a
  // pointer above the table at row -1.
  const int row = y < 0 ? -1 : y / 30;
  // The cast keeps the comparison signed: against the unsigned size, -1 would turn into a huge
  // number and count as past the end. With five rows, y 400 gives row 13 and so the default value.
  if (row >= static_cast<int>(rows.size())) return {};
  return {row, row * 30, 30};
}

// A spans 0..29, so its lower half begins at 15. The open group spans 60..89 and its upper third
// ends at 69. The last child spans 120..149, so 125 lands before it and 135 after it.
TEST(CueDropLogic, DropPositionSplitsRowsInHalvesGroupsInThirdsAndBoundariesCountBelow) {
  Show show;
  show.add("A");
  show.add("B");
  CuePtr g = show.add("G:G");
  auto group = as_group(g);
  group->children = {make_cue(CueType::AUDIO, "c1"), make_cue(CueType::AUDIO, "c2")};
  show.expanded.insert(g->id);
  // The rows are a snapshot: children and open state must be set before this call.
  const auto rows = show.rows();  // A B G c1 c2: G's row is 60..89
  struct Case {
    int y;
    InsertionPoint expected;
    const char* what;
  };
  const Case cases[] = {
      {-5, {0, nullptr}, "above the first row"},
      {14, {0, nullptr}, "upper half of A"},
      {15, {1, nullptr}, "middle of A counts below"},
      {69, {2, nullptr}, "upper third of an open group"},
      {70, {0, group}, "third of an open group: first inside"},
      {135, {2, group}, "lower half of the last child: end of the group"},
      {125, {1, group}, "upper half of the last child"},
      {400, {3, nullptr}, "below the last row, a child: end of the top level"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drop_position(show.list, rows, show.expanded, c.y, row_at(rows, c.y), 0), c.expected) << c.what;

  show.expanded.clear();
  const auto closed = show.rows();
  // Closed, the group splits in halves: 74 lands before it and 75 inside it. Index 2 there counts
  // its two children, although they have no rows.
  EXPECT_EQ(drop_position(show.list, closed, show.expanded, 74, row_at(closed, 74), 0), (InsertionPoint{2, nullptr}));
  EXPECT_EQ(drop_position(show.list, closed, show.expanded, 75, row_at(closed, 75), 0), (InsertionPoint{2, group}))
      << "lower half of a closed group: after its last child";
  EXPECT_EQ(drop_position(CueList{}, {}, {}, 10, {}, 0), (InsertionPoint{0, nullptr}));
}

// The index names a gap in the list as it stands before the move. For A and C to 4, the gap lies
// between D and E; taking out two cues ahead of it makes it 2 in "B D E", hence "B D A C E". A cue
// named twice moves once, and 99 is cut to the end.
TEST(CueDropLogic, ReorderMovesTheCuesToTheInsertionPointCountedBeforeTheMove) {
  struct Case {
    std::vector<std::string> moving;
    int index;
    const char* expected;
  };
  const Case cases[] = {
      {{"A"}, 2, "B A C D E"},
      {{"A"}, 1, "A B C D E"},
      {{"C"}, 0, "C A B D E"},
      {{"A", "C"}, 4, "B D A C E"},
      {{"A", "A", "E"}, 2, "B A E C D"},
      {{"E"}, 99, "A B C D E"},
  };
  for (const Case& c : cases) {
    // The move edits the list, so each case starts from a new one.
    Show show;
    std::map<std::string, CuePtr> by_name;
    for (const char* name : {"A", "B", "C", "D", "E"}) by_name[name] = show.add(name);
    CueVector moving;
    for (const std::string& name : c.moving) moving.push_back(by_name[name]);
    int undo_steps = 0;
    // A move that leaves the order as it was, such as A to 1 or E to 99, still returns true and
    // runs the callback once.
    EXPECT_TRUE(reorder_cues(show.list, moving, {c.index, nullptr}, show.expanded, [&] { ++undo_steps; }));
    EXPECT_EQ(show.order(), c.expected) << c.index;
    EXPECT_EQ(undo_steps, 1);
    EXPECT_EQ(show.list.cues.front()->number, "_auto_1") << "numbers follow the new order";
  }
}

TEST(CueDropLogic, ReorderKeepsThePlayheadOnItsCue) {
  Show show;
  CuePtr a = show.add("A");
  show.add("B");
  show.add("C");
  show.list.set_playhead_index(1);  // on B
  // A goes from the front to the end, so B slides from index 1 to 0 and the playhead index must
  // drop with it.
  reorder_cues(show.list, {a}, {3, nullptr}, show.expanded);
  EXPECT_EQ(show.order(), "B C A");
  EXPECT_EQ(show.list.playhead_index(), 0) << "the next GO still fires B";

  // A cue moved into a group leaves the playhead on the group that now holds it.
  Show nested;
  nested.add("A");
  CuePtr g = nested.add("G:G");
  CuePtr d = nested.add("D");
  CuePtr e = nested.add("E");
  nested.list.set_playhead_index(3);  // on E
  reorder_cues(nested.list, {d, e}, {0, as_group(g)}, nested.expanded);
  EXPECT_EQ(nested.order(), "A G(D E)");
  EXPECT_EQ(nested.list.playhead_index(), 1);

  // At the end of the list it stays at the end.
  Show end;
  CuePtr x = end.add("X");
  end.add("Y");
  // With two cues, index 2 is one past the last, so the playhead rests on no cue that the move
  // could carry along.
  end.list._playhead_index = 2;
  reorder_cues(end.list, {x}, {2, nullptr}, end.expanded);
  EXPECT_EQ(end.list.playhead_index(), 2);
}

TEST(CueDropLogic, GroupsMoveWholeAndNeverIntoThemselves) {
  Show show;
  show.add("A");
  CuePtr g = show.add("G:G");
  CuePtr inner = make_group("H", {make_cue(CueType::AUDIO, "h1")});
  CuePtr child = make_cue(CueType::AUDIO, "g1");
  as_group(g)->children = {child, inner};
  CuePtr b = show.add("B");
  int undo_steps = 0;
  // Counts callback runs over the three refused calls: a refusal must return false before the
  // callback, or an undo step would be left for a move that never happened.
  const auto count = [&] { ++undo_steps; };
  EXPECT_FALSE(reorder_cues(show.list, {g}, {0, as_group(g)}, show.expanded, count)) << "into itself";
  EXPECT_FALSE(reorder_cues(show.list, {g}, {0, as_group(inner)}, show.expanded, count)) << "into its descendant";
  EXPECT_FALSE(reorder_cues(show.list, {}, {0, nullptr}, show.expanded, count)) << "nothing to move";
  EXPECT_EQ(undo_steps, 0);
  EXPECT_EQ(show.order(), "A G(g1 H(h1)) B");

  // A group dragged with its own child: the child stays inside it.
  EXPECT_TRUE(reorder_cues(show.list, {g, child}, {3, nullptr}, show.expanded));
  // The child is not pulled out beside G although it was named too, because its group already
  // carries it.
  EXPECT_EQ(show.order(), "A B G(g1 H(h1))");

  // Into a closed group: the group opens, a moved group closes.
  show.expanded.insert(inner->id);
  CuePtr target = show.add("G:T");
  EXPECT_TRUE(reorder_cues(show.list, {inner, b}, {0, as_group(target)}, show.expanded));
  // Cues taken from different containers arrive in the order they were passed, H before B.
  EXPECT_EQ(show.order(), "A G(g1) T(H(h1) B)");
  EXPECT_TRUE(show.expanded.count(target->id));
  EXPECT_FALSE(show.expanded.count(inner->id));
}

TEST(CueDropLogic, DropLineFollowsTopLevelRowsAndGroupEnds) {
  Show show;
  show.add("A");
  CuePtr g = show.add("G:G");
  as_group(g)->children = {make_cue(CueType::AUDIO, "c1"), make_cue(CueType::AUDIO, "c2"),
                           make_cue(CueType::AUDIO, "c3")};
  show.add("B");
  show.add("C");
  show.expanded.insert(g->id);
  const auto rows = show.rows();  // A G c1 c2 c3 B C, rows of 30 pixels
  // The function gives the bottom edge of a row: row 1 ends at 60.
  RowEdges edges{[](int row) { return row * 30 + 30; }, 0};
  const GroupCue* group = as_group(g).get();
  EXPECT_EQ(drop_indicator_y(rows, 0, nullptr, edges, 500), 1) << "top edge, clamped into view";
  // A top-level index skips the children: the third top-level cue, B, is table row 5, whose bottom
  // edge is 180.
  EXPECT_EQ(drop_indicator_y(rows, 3, nullptr, edges, 500), 180) << "under the third top-level row, B";
  EXPECT_EQ(drop_indicator_y(rows, 0, group, edges, 500), 60) << "under the group's row";
  EXPECT_EQ(drop_indicator_y(rows, 2, group, edges, 500), 120) << "under its second child";
  EXPECT_EQ(drop_indicator_y(rows, 3, group, edges, 500), 150) << "under its last child";
  // C is row 6 and ends at 210, outside a view 100 high, so the line is held at 98, just inside
  // the bottom.
  EXPECT_EQ(drop_indicator_y(rows, 4, nullptr, edges, 100), 98) << "scrolled below the viewport";
}

}  // namespace
}  // namespace tvx::ui::testing
