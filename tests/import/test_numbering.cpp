// Numbers for unnumbered imported cues: after the last numbered cue, never one already
// taken, compared as exact texts, at the top level only.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "import/numbering.h"

namespace tvx {
namespace {

// Builds one cue per text, in order; an empty text stands for an unnumbered cue.
CueVector cues_numbered(const std::vector<std::string>& numbers, CueType kind = CueType::AUDIO) {
  CueVector cues;
  for (const auto& number : numbers) {
    cues.push_back(create_cue(kind));
    cues.back()->number = number;
  }
  return cues;
}

// Keeps list order, so that a number given to the wrong cue shows as well as a wrong number.
std::vector<std::string> numbers_of(const CueVector& cues) {
  std::vector<std::string> numbers;
  for (const auto& cue : cues) numbers.push_back(cue->number);
  return numbers;
}

TEST(ImportNumbering, UnnumberedCuesTakeTheNextFreeNumber) {
  struct Row {
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  // Numbers further down the list are already taken: in the first row 5.1 is free, but 5.2 belongs
  // to the last cue, so the second gap gets 5.3. Before any numbered cue the base is 0, giving
  // 0.1. Two spaces are a number, not an empty one.
  const std::vector<Row> rows = {
      {{"5", "", "", "5.2"}, {"5", "5.1", "5.3", "5.2"}},
      {{"", "", "1", "", "2"}, {"0.1", "0.2", "1", "1.1", "2"}},
      {{"5", "", "5.1", ""}, {"5", "5.2", "5.1", "5.1.1"}},
      {{"3", "", "", ""}, {"3", "3.1", "3.2", "3.3"}},
      {{"1", "", "1.1", "1.2"}, {"1", "1.3", "1.1", "1.2"}},
      {{"0.1", "", ""}, {"0.1", "0.1.1", "0.1.2"}},
      {{"", "0.1"}, {"0.2", "0.1"}},
      // Exact texts: 5.10 does not take 5.1, and 5.0 is not 5.
      {{"5", "", "5.10"}, {"5", "5.1", "5.10"}},
      {{"5.0", "", "5", ""}, {"5.0", "5.0.1", "5", "5.1"}},
      {{"4", "4", ""}, {"4", "4", "4.1"}},
      {{"  ", ""}, {"  ", "  .1"}},
      {{"A", "", "B", "", "A"}, {"A", "A.1", "B", "B.1", "A"}},
      {{}, {}},
  };
  for (const auto& row : rows) {
    // The vector is const but its cues are not; numeroter writes the numbers into the cues
    // themselves.
    const CueVector cues = cues_numbered(row.before);
    numeroter(cues);
    EXPECT_EQ(numbers_of(cues), row.after) << ::testing::PrintToString(row.before);
  }
}

TEST(ImportNumbering, EveryKindIsNumberedAndGroupChildrenAreLeftAlone) {
  CueVector cues;
  for (CueType kind : {CueType::SEPARATOR, CueType::WAIT, CueType::GROUP, CueType::FADE}) cues.push_back(create_cue(kind));
  cues[0]->number = "1";
  auto& group = dynamic_cast<GroupCue&>(*cues[2]);
  // If the child's 1.1 counted as taken, the wait cue after "1" would get 1.2 instead of 1.1.
  group.children = cues_numbered({"1.1", ""}, CueType::AUDIO);
  numeroter(cues);
  // A child's 1.1 is not taken at the top level; children stay as they were.
  EXPECT_EQ(numbers_of(cues), (std::vector<std::string>{"1", "1.1", "1.2", "1.3"}));
  EXPECT_EQ(numbers_of(group.children), (std::vector<std::string>{"1.1", ""}));
}

TEST(ImportNumbering, ALongRunOfUnnumberedCuesStaysDistinct) {
  std::vector<std::string> before(4999, "");
  before.front() = "5";
  // The taken numbers stand after the whole run, so they must be known before the first gap is
  // filled.
  before.push_back("5.3");
  before.push_back("5.4999");
  const CueVector cues = cues_numbered(before);
  numeroter(cues);
  const std::vector<std::string> after = numbers_of(cues);
  // A set drops duplicates, so equal sizes mean that no number occurs twice.
  EXPECT_EQ(std::set<std::string>(after.begin(), after.end()).size(), after.size());
  EXPECT_EQ(after[1], "5.1");
  // The third unnumbered cue gets 5.4, since 5.3 is held by a cue near the end.
  EXPECT_EQ(after[3], "5.4");
  EXPECT_EQ(after[4998], "5.5000");  // 4998 cues, two numbers skipped: 5.3 and 5.4999
  EXPECT_EQ(after[4999], "5.3");
}

}  // namespace
}  // namespace tvx
