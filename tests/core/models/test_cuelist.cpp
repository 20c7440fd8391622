/*
 * Checks an ordered list of cues and its playhead, an index that may equal the list's size to mean
 * the end. Moving the playhead steps over separators and disarmed cues, and removing a cue applies
 * the same rule. Many tests write _playhead_index directly, since the setter would move off a
 * skipped cue before the case begins. Other tests cover automatic numbers, searches by id and
 * number, stopping, and the JSON record, where a stored playhead is kept as it is until it is
 * normalised or advanced.
 */
#include "core/models/cuelist.h"

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/record.h"

namespace tvx {
namespace {

// An empty id keeps the one generated by the constructor, so cues made without arguments stay
// distinct.
CuePtr audio(std::string id = "", std::string number = "") {
  auto cue = std::make_shared<AudioCue>();
  if (!id.empty()) cue->id = std::move(id);
  cue->number = std::move(number);
  return cue;
}

CuePtr separator() { return std::make_shared<Cue>(CueType::SEPARATOR); }

CuePtr disarmed() {
  CuePtr cue = audio();
  cue->armed = false;
  return cue;
}

// 0 A, 1 separator, 2 B disarmed, 3 C, 4 separator
CueList skipping_list() {
  CueList list;
  list.cues = {audio("A"), separator(), disarmed(), audio("C"), separator()};
  return list;
}

TEST(CueListPlayhead, MovesOffSkippedCues) {
  enum class Op { ASSIGN, ADVANCE };
  struct Case {
    int before;
    Op op;
    int value;
    int after;
  };
  // The direction depends on the current index. From 0, asking for 1 goes forward to 3; from 3,
  // asking for 2 goes back past 1 to 0. From 3, asking for 4 finds nothing playable ahead and
  // gives the end, 5. Requests outside the list are first brought into range: 99 ends at 5 and -4
  // at 0.
  const Case cases[] = {
      {0, Op::ASSIGN, 1, 3}, {3, Op::ASSIGN, 2, 0}, {3, Op::ASSIGN, 4, 5}, {5, Op::ASSIGN, 4, 3},
      {0, Op::ADVANCE, 0, 3}, {3, Op::ADVANCE, 0, 5}, {5, Op::ADVANCE, 0, 5},
      {0, Op::ASSIGN, 99, 5}, {3, Op::ASSIGN, -4, 0},
  };
  for (const auto& c : cases) {
    CueList list = skipping_list();
    list._playhead_index = c.before;
    if (c.op == Op::ASSIGN) {
      list.set_playhead_index(c.value);
    } else {
      list.advance_playhead();
    }
    EXPECT_EQ(list.playhead_index(), c.after) << c.before << " -> " << c.value;
  }

  // Nothing playable behind: back forward from the requested position.
  CueList list;
  // Going back from 1 meets just the separator at 0, so the search turns round and finds the cue
  // at 2.
  list.cues = {separator(), disarmed(), audio("C")};
  list._playhead_index = 2;
  list.set_playhead_index(1);
  EXPECT_EQ(list.playhead_index(), 2);

  // Only skipped cues: always the end.
  list.cues = {separator(), disarmed()};
  list.set_playhead_index(0);
  // The end is the list's size, where there is no cue to return. For an empty list this is 0.
  EXPECT_EQ(list.playhead_index(), 2);
  EXPECT_EQ(list.get_playhead_cue(), nullptr);

  CueList empty;
  empty.set_playhead_index(7);
  empty.advance_playhead();
  EXPECT_EQ(empty.playhead_index(), 0);
}

TEST(CueListPlayhead, EqualValueAfterDisarmMovesForward) {
  CueList list = skipping_list();
  list._playhead_index = 3;
  list.cues[3]->armed = false;
  // Assigning the current index counts as a forward move: 3 is now disarmed and 4 is a separator,
  // so the playhead goes to 5.
  list.set_playhead_index(3);
  EXPECT_EQ(list.playhead_index(), 5);
}

TEST(CueListPlayhead, SelectRemoveAndInsert) {
  CueList list = skipping_list();
  list.select_cue_id(list.cues[1]->id);  // a separator: the next playable cue
  EXPECT_EQ(list.get_playhead_cue()->id, "C");

  auto group = std::make_shared<GroupCue>();
  group->children = {audio("child")};
  list.cues.push_back(group);
  // The id exists, but inside a group, so the playhead stays where it was.
  list.select_cue_id("child");  // children are never under the playhead
  EXPECT_EQ(list.get_playhead_cue()->id, "C");

  // After the removal, index 3 holds the last separator, so the playhead moves on to the group at
  // 4. Removing the group then leaves it at the end.
  list.remove_cue("C");  // the playhead keeps its index: the next playable cue
  EXPECT_EQ(list.get_playhead_cue(), group);
  list.remove_cue(group->id);
  EXPECT_EQ(list.playhead_index(), static_cast<int>(list.cues.size()));

  // The playhead is a position, not a cue.
  CueList four;
  four.cues = {audio("a"), audio("b"), audio("c"), audio("d")};
  four._playhead_index = 2;
  // Index 2 pointed at "c" and now points at "d". Inserting at the front shifts the cues the other
  // way and brings "c" back under it.
  four.remove_cue("a");
  ASSERT_NE(four.get_playhead_cue(), nullptr);
  EXPECT_EQ(four.get_playhead_cue()->id, "d");
  four.add_cue(audio("z"), 0);
  EXPECT_EQ(four.playhead_index(), 2);
  EXPECT_EQ(four.get_playhead_cue()->id, "c");
}

TEST(CueList, InsertPositions) {
  struct Case {
    std::optional<int> index;
    int position;
  };
  // Without an index the cue is appended. A negative index counts from the end, so -1 inserts
  // before the last cue, at 2. Values out of range are brought to the nearest end. The 999 below
  // is just a label for the missing index in failure messages.
  for (const auto& c : std::vector<Case>{{std::nullopt, 3}, {0, 0}, {1, 1}, {9, 3}, {-1, 2}, {-3, 0}, {-9, 0}}) {
    CueList list;
    list.cues = {audio("a"), audio("b"), audio("c")};
    list.add_cue(audio("new"), c.index);
    EXPECT_EQ(list.get_index("new"), c.position) << (c.index ? *c.index : 999);
  }
  CueList list;
  list.add_cue(audio("x"));
  EXPECT_EQ(list.cues[0]->number, "_auto_1");
}

TEST(CueList, Moves) {
  CueList list;
  list.cues = {audio("a"), audio("b"), audio("c")};
  list._renumber();
  // Unlike an insertion, a move accepts only the index of an existing cue as its destination, so 3
  // is refused in a list of three.
  list.move_cue(0, 3);  // not a position: nothing
  EXPECT_EQ(list.cues[0]->id, "a");
  // The destination is the final position: the order becomes b, c, a. The move also renumbers, so
  // "a" then shows 3.
  list.move_cue(0, 2);
  EXPECT_EQ(list.cues[2]->id, "a");
  EXPECT_EQ(CueList::display_number(*list.cues[2]), "3");
  list.move_cue(2, 0);
  EXPECT_EQ(list.cues[0]->id, "a");
}

TEST(CueList, Renumbering) {
  auto group = std::make_shared<GroupCue>();
  group->children = {audio("", ""), audio("", "_auto_9")};
  CueList list;
  // Empty and "_auto_" numbers are rewritten from the position, counted from 1, while "10" and
  // "7b" are kept. A separator uses up a position too, so the cue after it gets 4. Children of a
  // group aren't renumbered.
  list.cues = {audio("", ""), audio("", "10"), separator(), audio("", "_auto_2"), audio("", "7b"), group};
  list._renumber();
  const std::vector<std::string> stored{"_auto_1", "10", "_auto_3", "_auto_4", "7b", "_auto_6"};
  const std::vector<std::string> shown{"1", "10", "3", "4", "7b", "6"};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(list.cues[i]->number, stored[i]);
    EXPECT_EQ(CueList::display_number(*list.cues[i]), shown[i]);
  }
  EXPECT_EQ(group->children[0]->number, "");
  EXPECT_EQ(CueList::display_number(*group->children[1]), "9");
  // The prefix alone leaves nothing to display.
  EXPECT_EQ(CueList::display_number(*audio("", "_auto_")), "");
}

TEST(CueList, SearchByNumber) {
  auto group = std::make_shared<GroupCue>();
  group->number = "20";
  group->children = {audio("child", "21")};
  CueList list;
  list.cues = {audio("a", "10"), audio("b", "_auto_4"), audio("c", "12.0"), audio("d", "10"), separator(), group};
  list.cues[4]->number = "S";

  struct Case {
    std::string request;
    std::string found;  // empty: nothing
  };
  // The request is trimmed, loses one final ".0" and is compared with the displayed number, so
  // "4.0" finds "_auto_4". "12.0" becomes "12" and misses the cue numbered "12.0", which "12.0.0"
  // does find. The first of two equal numbers wins, an empty request finds nothing, and children
  // of groups aren't searched.
  const std::vector<Case> cases{
      {" 10 ", "a"}, {"4.0", "b"}, {"4", "b"}, {"12", ""}, {"12.0", ""}, {"12.0.0", "c"},
      {"", ""},      {"  ", ""},   {".0", ""}, {"21", ""}, {"S", list.cues[4]->id}, {"20", group->id},
  };
  for (const auto& c : cases) {
    CuePtr cue = list.get_by_number(std::string_view(c.request));
    EXPECT_EQ(cue ? cue->id : "", c.found) << "'" << c.request << "'";
  }
  EXPECT_EQ(list.get_by_number(4.0)->id, "b");
  EXPECT_EQ(list.get_by_number(10)->id, "a");
}

TEST(CueList, SearchByIdThroughGroups) {
  auto inner = std::make_shared<GroupCue>();
  inner->id = "inner";
  inner->children = {audio("deep")};
  auto outer = std::make_shared<GroupCue>();
  outer->id = "outer";
  outer->children = {audio("first"), inner};
  CueList list;
  list.cues = {audio("top"), outer, audio("last")};
  EXPECT_EQ(list.get_by_id("deep"), inner->children[0]);
  EXPECT_EQ(list.get_by_id("inner"), inner);
  EXPECT_EQ(list.get_by_id("last"), list.cues[2]);
  EXPECT_EQ(list.get_by_id("none"), nullptr);
  // Searching by id goes down through nested groups, but an index exists just for top-level cues.
  // For a child the result is -1, which must be checked before indexing.
  EXPECT_EQ(list.get_index("deep"), -1);
  EXPECT_EQ(list.get_index("outer"), 1);
}

TEST(CueList, StopAllAndPlayingCues) {
  auto child = audio("child");
  child->status = CueStatus::PAUSED;
  auto inner = std::make_shared<GroupCue>();
  inner->children = {child};
  inner->status = CueStatus::PLAYING;
  auto outer = std::make_shared<GroupCue>();
  outer->children = {inner};
  CueList list;
  list.cues = {outer, audio("loading"), audio("playing"), audio("error")};
  list.cues[1]->status = CueStatus::LOADING;
  list.cues[2]->status = CueStatus::PLAYING;
  list.cues[3]->status = CueStatus::ERROR;

  // The playing group nested in "outer" isn't reported, since its parent is idle and the result
  // covers the top level.
  EXPECT_EQ(list.playing_cues(), CueVector{list.cues[2]});
  // Stopping does go down through groups, even below an idle one, and resets playing and paused
  // cues. Cues that are loading or in error keep their status.
  list.stop_all();
  EXPECT_EQ(child->status.load(), CueStatus::IDLE);
  EXPECT_EQ(inner->status.load(), CueStatus::IDLE);
  EXPECT_EQ(list.cues[1]->status.load(), CueStatus::LOADING);
  EXPECT_EQ(list.cues[2]->status.load(), CueStatus::IDLE);
  EXPECT_EQ(list.cues[3]->status.load(), CueStatus::ERROR);
}

TEST(CueListRecord, RoundTripKeepsStoredPlayhead) {
  CueList list;
  list.name = "Acte 2";
  list.cues = {audio("a"), separator(), audio("c")};
  list._renumber();
  list._playhead_index = 1;  // on the separator until the next normalisation
  Json record = list.to_dict();
  EXPECT_EQ(record.begin().key(), "name");
  CueList read = CueList::from_dict(record);
  EXPECT_EQ(read.name, "Acte 2");
  EXPECT_EQ(read.playhead_index(), 1);
  EXPECT_EQ(read.to_dict(), record);
  // Reading keeps the stored index even on a separator, so the record round trip is exact.
  // Normalising is a separate call, which moves it from 1 to 2.
  read.normalize_playhead();
  EXPECT_EQ(read.playhead_index(), 2);

  CueList defaults = CueList::from_dict(Json::object());
  EXPECT_EQ(defaults.name, "Main Cue List");
  EXPECT_TRUE(defaults.cues.empty());
  EXPECT_EQ(defaults.to_dict(), Json({{"name", "Main Cue List"}, {"playhead_index", 0}, {"cues", Json::array()}}));

  CueList far = CueList::from_dict({{"playhead_index", 40}, {"cues", {{{"cue_type", "Wait"}}}}});
  EXPECT_EQ(far.playhead_index(), 40);
  EXPECT_EQ(far.get_playhead_cue(), nullptr);
  // A position past the end is left alone by normalising, while advancing brings it to the list's
  // size, here 1. A negative stored index already becomes 0 on reading.
  far.normalize_playhead();
  EXPECT_EQ(far.playhead_index(), 40);
  far.advance_playhead();
  EXPECT_EQ(far.playhead_index(), 1);
  EXPECT_EQ(CueList::from_dict({{"playhead_index", -3}}).playhead_index(), 0);
}

TEST(CueListRecord, FailureNamesTheCueAndTheKey) {
  Json record = {{"name", "L"},
                 {"cues",
                  {{{"cue_type", "Wait"}},
                   {{"cue_type", "Group"},
                    {"id", "g1"},
                    {"children", {{{"cue_type", "Audio"}}, {{"id", "bad"}, {"cue_type", "Texte"}}}}}}}};
  try {
    CueList::from_dict(record);
    FAIL() << "read";
  } catch (const ReadError& e) {
    // The path runs from the outermost cue to the key, with positions counted from 1 and ids
    // quoted where the record has them. The nested reader's message must therefore be extended at
    // each level, not replaced.
    EXPECT_EQ(std::string(e.what()),
              "cue en position 2 (id \"g1\"), enfant en position 2 (id \"bad\"), clé \"cue_type\" : "
              "un texte de 5 caractères n'est pas un type de cue");
  }
  EXPECT_THROW(CueList::from_dict({{"cues", {1}}}), ReadError);
  EXPECT_THROW(CueList::from_dict({{"cues", "x"}}), ReadError);
  EXPECT_THROW(CueList::from_dict({{"playhead_index", "x"}}), ReadError);
}

}  // namespace
}  // namespace tvx
