// Records that would break the document: nesting deeper than a show file may hold,
// and ids the project already has. Each is refused whole, before anything changes,
// and whatever is accepted can be saved and opened again.
#include <string>
#include <vector>

#include "bus/ops.h"
#include "core/project.h"
#include "ops_fixture.h"
#include "support/test_files.h"

namespace tvx::testing {
namespace {

// {"id": prefix+"0", "children": [{"id": prefix+"1", ...}]}, `levels` nodes deep.
Json nested_order(int levels, const std::string& prefix) {
  Json node = {{"id", prefix + std::to_string(levels - 1)}, {"children", Json::array()}};
  for (int level = levels - 2; level >= 0; --level) {
    Json outer = {{"id", prefix + std::to_string(level)}, {"children", Json::array()}};
    outer["children"].push_back(std::move(node));
    node = std::move(outer);
  }
  return Json::array({std::move(node)});
}

// A group record holding a chain of groups, `levels` cue levels in all.
Json nested_group_record(int levels, const std::string& prefix) {
  Json record = {{"cue_type", "Group"}, {"id", prefix + std::to_string(levels - 1)}, {"children", Json::array()}};
  for (int level = levels - 2; level >= 0; --level) {
    Json outer = {{"cue_type", "Group"}, {"id", prefix + std::to_string(level)}, {"children", Json::array()}};
    outer["children"].push_back(std::move(record));
    record = std::move(outer);
  }
  return record;
}

CueVector flat_groups(int count, const std::string& prefix) {
  CueVector cues;
  for (int i = 0; i < count; ++i) cues.push_back(group(prefix + std::to_string(i)));
  return cues;
}

int depth_of(const CueVector& cues) {
  int deepest = 0;
  for (const CuePtr& cue : cues) {
    const CueVector* children = children_of(*cue);
    deepest = std::max(deepest, 1 + (children ? depth_of(*children) : 0));
  }
  return deepest;
}

// What the bus accepted must open again: the depth rule is the reader's.
void expect_reopens(const Project& project) {
  TempFolder folder("tvx-bus-limits");
  project.save(folder / "show.tvx");
  EXPECT_NO_THROW(Project::load(folder / "show.tvx"));
}

TEST_F(BusTest, ReorderRefusesANestingDeeperThanAShowFileHolds) {
  main()->cues = flat_groups(70, "g");
  const Json before = document();
  EXPECT_FALSE(bus.apply_op({{"type", "reorder"}, {"order", nested_order(MAX_CUE_DEPTH + 1, "g")}}));
  // Far deeper records are refused as well, without walking them recursively.
  EXPECT_FALSE(bus.apply_op({{"type", "reorder"}, {"order", nested_order(100000, "g")}}));
  EXPECT_EQ(document(), before);
  EXPECT_EQ(bus.revision(), 0);

  ASSERT_TRUE(bus.apply_op({{"type", "reorder"}, {"order", nested_order(MAX_CUE_DEPTH, "g")}}));
  EXPECT_EQ(depth_of(main()->cues), MAX_CUE_DEPTH);
  expect_reopens(project);
}

TEST_F(BusTest, MovesIntoGroupsStopAtTheDepthAShowFileHolds) {
  main()->cues = flat_groups(70, "g");
  // Each group dragged into the one before, as an operator would build a chain.
  std::vector<int> refused;
  for (int i = 1; i < 70; ++i) {
    const std::string into = "g" + std::to_string(i - 1);
    if (!bus.move_cue_cross_list("g" + std::to_string(i), "main", "main", into)) refused.push_back(i);
  }
  // The 64th would be a 65th level; the ones after start a chain of their own.
  EXPECT_EQ(refused, std::vector<int>{MAX_CUE_DEPTH});
  EXPECT_EQ(depth_of(main()->cues), MAX_CUE_DEPTH);
  expect_reopens(project);

  // A tall group does not fit under a deep one either; a refusal changes nothing.
  const Json before = document();
  EXPECT_FALSE(bus.move_cue_cross_list("g0", "main", "b", "H"));
  EXPECT_EQ(document(), before);
  EXPECT_TRUE(bus.move_cue_cross_list("g1", "main", "b", std::nullopt));  // 63 levels on a top level
}

TEST_F(BusTest, UpdateCueRefusesADeeperGroup) {
  main()->cues = cues_of("a P[G[b]]");
  const Json before = document();
  Json record = nested_group_record(MAX_CUE_DEPTH, "n");
  record["id"] = "G";
  EXPECT_FALSE(bus.apply_op({{"type", "update_cue"}, {"cue_id", "G"}, {"data", record}}));
  EXPECT_EQ(document(), before);

  record = nested_group_record(MAX_CUE_DEPTH - 1, "n");
  record["id"] = "G";
  ASSERT_TRUE(bus.apply_op({{"type", "update_cue"}, {"cue_id", "G"}, {"data", record}}));
  EXPECT_EQ(depth_of(main()->cues), MAX_CUE_DEPTH);
  expect_reopens(project);
}

// Ids name cues in every record, player and panel: no record may bring in a second one.
TEST_F(BusTest, UpdateAndReplaceKeepIdsUniqueAcrossTheProject) {
  auto update = [](std::vector<std::string> children) {
    Json record = {{"cue_type", "Group"}, {"id", "G"}, {"children", Json::array()}};
    for (const std::string& id : children) record["children"].push_back(leaf(id)->to_dict());
    return Json{{"type", "update_cue"}, {"cue_id", "G"}, {"data", record}};
  };
  const Json before = document();
  const std::vector<std::pair<const char*, std::vector<std::string>>> clashes{
      {"a cue of the same list", {"b", "a"}},
      {"a cue of another list", {"b", "y"}},
      {"the group's own id", {"G"}},
      {"twice in the record", {"n", "n"}},
  };
  for (const auto& [label, children] : clashes) EXPECT_FALSE(bus.apply_op(update(children))) << label;
  EXPECT_EQ(document(), before);
  // Its own children, reordered, and new ids are welcome.
  ASSERT_TRUE(bus.apply_op(update({"c", "b", "n"})));
  EXPECT_EQ(shape_of(main()->cues), "a G[c b n] d");

  const Json kept = document();
  for (const char* shape : {"p p", "p Q[p]", "p y"}) {
    EXPECT_FALSE(bus.apply_op({{"type", "replace_cuelist"}, {"cuelist", list_of(shape)->to_dict()}})) << shape;
  }
  EXPECT_EQ(document(), kept);
  // The shown list's own ids may come back: it is the list being replaced.
  ASSERT_TRUE(bus.apply_op({{"type", "replace_cuelist"}, {"cuelist", list_of("a d n")->to_dict()}}));
  EXPECT_EQ(shape_of(bus.cuelist()->cues), "a d n");
}

}  // namespace
}  // namespace tvx::testing
