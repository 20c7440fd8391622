// The time layout of a cue list: chain, groups, rows, depth, conflicts and queries.
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/timeline.h"

namespace tvx {
namespace {

TEST(Timeline, OccupiedDuration) {
  auto audio = std::make_shared<AudioCue>();
  audio->start_time = 10.0;
  audio->end_time = 70.0;
  EXPECT_DOUBLE_EQ(occupied_duration(*audio), 60.0);
  audio->armed = false;
  EXPECT_DOUBLE_EQ(occupied_duration(*audio), 0.0);

  auto unknown = std::make_shared<AudioCue>();  // file length not measured yet
  EXPECT_DOUBLE_EQ(occupied_duration(*unknown), 0.0);
  unknown->_file_duration = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ(occupied_duration(*unknown), 0.0);

  auto wait = std::make_shared<WaitCue>();
  wait->wait_duration = 2.5;
  EXPECT_DOUBLE_EQ(occupied_duration(*wait), 2.5);
  wait->wait_duration = -1.0;
  EXPECT_DOUBLE_EQ(occupied_duration(*wait), 0.0);
}


// A fade cue without a target: its duration is its own field, it has no output, and
// with auto-continue it does not hold the chain (a wait cue always does).
struct W {
  double dur = 1.0;
  double pre = 0.0;
  double post = 0.0;
  char flag = 0;  // 'c' auto-continue, 'f' auto-follow, 'b' both
  bool armed = true;
};

CuePtr timed(const W& w) {
  auto cue = std::make_shared<FadeCue>();
  cue->fade_duration = w.dur;
  cue->pre_wait = w.pre;
  cue->post_wait = w.post;
  cue->auto_continue = w.flag == 'c' || w.flag == 'b';
  cue->auto_follow = w.flag == 'f' || w.flag == 'b';
  cue->armed = w.armed;
  return cue;
}

CuePtr separator() { return std::make_shared<Cue>(CueType::SEPARATOR); }

std::shared_ptr<GroupCue> group(GroupMode mode, CueVector children, double pre = 0.0) {
  auto cue = std::make_shared<GroupCue>();
  cue->mode = mode;
  cue->children = std::move(children);
  cue->pre_wait = pre;
  return cue;
}

std::vector<std::vector<double>> starts(const std::vector<Block>& blocks) {
  std::vector<std::vector<double>> out;
  for (const Block& block : blocks) {
    out.emplace_back();
    for (const Clip& clip : block.clips) out.back().push_back(clip.start);
  }
  return out;
}

std::vector<double> durations(const std::vector<Block>& blocks) {
  std::vector<double> out;
  for (const Block& block : blocks) out.push_back(block.duration);
  return out;
}

TEST(TimelineModel, ChainedBlocks) {
  struct Case {
    const char* what;
    CueVector cues;
    std::vector<std::vector<double>> starts;
    std::vector<double> durations;
  };
  const W a{10, 1, 2, 'f'}, b{5, 0, 1, 'c'}, c{4, 3, 0}, d{1, 0.5, 0};
  W b_disarmed = b;
  b_disarmed.armed = false;
  const std::vector<Case> cases{
      {"empty list", {}, {}, {}},
      {"separators only", {separator(), separator()}, {}, {}},
      {"manual GOs", {timed({3, 1}), timed({3, 2}), timed({3, 0})}, {{1}, {2}, {0}}, {4, 5, 3}},
      {"follow, continue, manual", {timed(a), timed(b), timed(c), timed(d)}, {{1, 13, 17}, {0.5}}, {21, 1.5}},
      {"disarmed continue hands on alike", {timed(a), timed(b_disarmed), timed(c), timed(d)}, {{1, 13, 17}, {0.5}},
       {21, 1.5}},
      {"disarmed follow occupies nothing", {timed({10, 1, 2, 'f', false}), timed({1})}, {{1, 3}}, {11}},
      {"both flags act as continue", {timed({10, 0, 2, 'b'}), timed({1})}, {{0, 2}}, {10}},
      {"separator in a chain", {timed({10, 0, 0, 'f'}), separator(), timed({1})}, {{0, 10}}, {11}},
      {"separator after a manual cue", {timed({1}), separator(), timed({1})}, {{0}, {0}}, {1, 1}},
      {"trailing follow, post-wait left out", {timed({4, 0, 3, 'f'})}, {{0}}, {4}},
      {"instant follow hands on after post-wait", {timed({0, 0, 2, 'f'}), timed({1})}, {{0, 2}}, {3}},
  };
  for (const Case& k : cases) {
    const std::vector<Block> blocks = compute_blocks(k.cues);
    EXPECT_EQ(starts(blocks), k.starts) << k.what;
    EXPECT_EQ(durations(blocks), k.durations) << k.what;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].index, static_cast<int>(i)) << k.what;
      EXPECT_TRUE(blocks[i].manual) << k.what;
    }
  }
  const std::vector<Block> instant = compute_blocks({timed({0, 0, 2, 'f'})});
  EXPECT_TRUE(instant[0].clips[0].instant());
  const std::vector<Block> disarmed = compute_blocks({timed({10, 1, 2, 'f', false})});
  EXPECT_DOUBLE_EQ(disarmed[0].clips[0].duration, 10.0);
  EXPECT_DOUBLE_EQ(disarmed[0].clips[0].occupies, 0.0);
  EXPECT_FALSE(disarmed[0].clips[0].armed());
}

// The engine runs a wait cue to its end whatever its auto-continue says, so the next
// cue, at the top level as in a playlist, starts after the wait.
TEST(TimelineModel, AWaitHoldsTheChainWhateverItsAutoContinue) {
  const auto wait_of = [](double seconds, double post) {
    auto cue = std::make_shared<WaitCue>();
    cue->wait_duration = seconds;
    cue->post_wait = post;
    cue->auto_continue = true;
    return cue;
  };
  const std::vector<Block> top = compute_blocks({wait_of(3.0, 1.0), timed({2})});
  EXPECT_EQ(starts(top), (std::vector<std::vector<double>>{{0, 4}}));
  EXPECT_EQ(durations(top), (std::vector<double>{6}));

  auto playlist = group(GroupMode::PLAYLIST, {wait_of(3.0, 0.0), timed({2})});
  const std::vector<Block> inside = compute_blocks({playlist});
  EXPECT_EQ(starts(inside), (std::vector<std::vector<double>>{{0, 0, 3}}));
  EXPECT_DOUBLE_EQ(playlist->duration(), 5.0);
}

TEST(TimelineModel, GroupChildren) {
  struct Case {
    const char* what;
    std::shared_ptr<GroupCue> group;
    std::vector<double> starts;  // the group's clip, then its children's
  };
  const CueVector flagged{timed({2, 0, 7, 'f'}), timed({2, 3, 9, 'c'})};
  W first{4, 0, 1}, second{6, 0, 0};
  W first_continue = first, first_disarmed = first;
  first_continue.flag = 'c';
  first_disarmed.armed = false;
  const std::vector<Case> cases{
      {"simultaneous ignores flags and post-waits", group(GroupMode::SIMULTANEOUS, flagged, 5.0), {5, 5, 8}},
      {"playlist chains by occupied time", group(GroupMode::PLAYLIST, {timed(first), timed(second)}, 2.0), {2, 2, 7}},
      {"playlist continue does not block", group(GroupMode::PLAYLIST, {timed(first_continue), timed(second)}, 2.0),
       {2, 2, 3}},
      {"playlist disarmed child occupies nothing",
       group(GroupMode::PLAYLIST, {timed(first_disarmed), separator(), timed(second)}, 2.0), {2, 2, 3}},
      {"auto-follow plays no part in a playlist", group(GroupMode::PLAYLIST, {timed({4, 0, 0, 'f'}), timed({1})}),
       {0, 0, 4}},
  };
  for (const Case& k : cases) {
    const std::vector<Block> blocks = compute_blocks({k.group});
    ASSERT_EQ(blocks.size(), 1u) << k.what;
    EXPECT_EQ(starts(blocks)[0], k.starts) << k.what;
    EXPECT_EQ(blocks[0].first_cue(), k.group) << k.what;
    EXPECT_DOUBLE_EQ(blocks[0].clips[0].duration, k.group->duration()) << k.what;
    for (std::size_t i = 1; i < blocks[0].clips.size(); ++i) EXPECT_EQ(blocks[0].clips[i].parent_id, k.group->id);
  }
}

TEST(TimelineModel, NestingStopsAtFourLevels) {
  // g0 holds g1 ... holds g5, which holds a wait: levels 1 to 4 have clips, level 5 none.
  std::vector<std::shared_ptr<GroupCue>> groups;
  CuePtr inner = timed({3});
  for (int level = 5; level >= 0; --level) {
    groups.insert(groups.begin(), group(GroupMode::PLAYLIST, {inner}));
    inner = groups.front();
  }
  const std::vector<Block> blocks = compute_blocks({groups[0]});
  ASSERT_EQ(blocks.size(), 1u);
  const std::vector<Clip>& clips = blocks[0].clips;
  ASSERT_EQ(clips.size(), 5u);
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(clips[level].cue, groups[level]);
    EXPECT_EQ(clips[level].parent_id, level ? groups[level - 1]->id : "");
    EXPECT_DOUBLE_EQ(clips[level].duration, 3.0);  // the deepest clip still covers its content
  }
  EXPECT_EQ(find_clip(blocks, groups[5]->id), nullptr);
  EXPECT_TRUE(_clips_enfants(groups[0], 0.0, {}, MAX_IMBRICATION).empty());
}

TEST(TimelineModel, GroupExtent) {
  // Simultaneous, no pre-waits, the longest child disarmed.
  auto g = group(GroupMode::SIMULTANEOUS, {timed({4}), timed({9, 0, 0, 0, false}), timed({6})}, 2.0);
  const std::vector<Block> blocks = compute_blocks({g});
  const auto drawn = etendue_groupe(blocks[0].clips, g->id);
  const auto occupied = etendue_groupe(blocks[0].clips, g->id, true);
  ASSERT_TRUE(drawn && occupied);
  EXPECT_EQ(*drawn, (std::pair<double, double>{2, 11}));
  EXPECT_EQ(*occupied, (std::pair<double, double>{2, 8}));
  EXPECT_FALSE(etendue_groupe(blocks[0].clips, "no such group"));
}

// Over generated groups, the extent that counts for chaining is the group's own
// duration: the view's group band and the engine's chaining agree.
TEST(TimelineModel, OccupiedExtentIsGroupDuration) {
  std::mt19937 random(46);
  auto pick = [&](double high) { return std::uniform_real_distribution<double>(0.0, high)(random); };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
  std::function<CueVector(int)> children = [&](int level) {
    CueVector out;
    const int n = 1 + static_cast<int>(pick(5.0));
    for (int i = 0; i < n; ++i) {
      if (chance(0.1)) {
        out.push_back(separator());
        continue;
      }
      CuePtr child;
      if (level < 3 && chance(0.2)) {
        child = group(chance(0.5) ? GroupMode::SIMULTANEOUS : GroupMode::PLAYLIST, children(level + 1));
      } else {
        child = timed({chance(0.2) ? 0.0 : pick(8.0)});
      }
      child->pre_wait = chance(0.2) ? -pick(2.0) : pick(3.0);
      child->post_wait = pick(2.0);
      child->auto_continue = chance(0.3);
      child->auto_follow = chance(0.3);
      child->armed = chance(0.8);
      out.push_back(child);
    }
    return out;
  };
  for (int trial = 0; trial < 400; ++trial) {
    const GroupMode mode = chance(0.5) ? GroupMode::SIMULTANEOUS : GroupMode::PLAYLIST;
    auto g = group(mode, children(0), pick(4.0));
    // A trailing post-wait lengthens a playlist past its content; the extent leaves it out.
    for (auto it = g->children.rbegin(); it != g->children.rend(); ++it) {
      if ((*it)->cue_type == CueType::SEPARATOR) continue;
      if (mode == GroupMode::PLAYLIST) (*it)->post_wait = 0.0;
      break;
    }
    const std::vector<Block> blocks = compute_blocks({g});
    ASSERT_EQ(blocks.size(), 1u);
    const Clip& own = blocks[0].clips[0];
    const auto extent = etendue_groupe(blocks[0].clips, g->id, true);
    if (!extent) {
      EXPECT_DOUBLE_EQ(g->duration(), 0.0) << "trial " << trial;
      continue;
    }
    EXPECT_NEAR(extent->first, own.start, 1e-9) << "trial " << trial;
    EXPECT_NEAR(extent->second - extent->first, g->duration(), 1e-9) << "trial " << trial;
    const auto drawn = etendue_groupe(blocks[0].clips, g->id);
    EXPECT_GE(drawn->second, extent->second) << "trial " << trial;
  }
}

// Video cues of one block placed at given action starts and pre-waits, chained by
// auto-continue (post-waits make up the gaps).
struct V {
  double start;
  double dur;
  double lead = 0.0;
  std::string surface = "s1";
  bool armed = true;
  CueType type = CueType::VIDEO;
};

CueVector placed(const std::vector<V>& specs) {
  CueVector cues;
  double previous = 0.0;
  for (const V& v : specs) {
    CuePtr cue;
    if (v.type == CueType::AUDIO) {
      auto audio = std::make_shared<AudioCue>();
      audio->faders = {{"1", 0.0}, {"2", 0.0}};
      audio->end_time = v.dur;
      cue = audio;
    } else if (v.type == CueType::TEXT) {
      auto text = std::make_shared<TextCue>();
      text->surface_id = v.surface;
      text->hold_time = v.dur;
      cue = text;
    } else {
      auto video = std::make_shared<VideoCue>();
      video->surface_id = v.surface;
      video->end_time = v.dur > 0.0 ? v.dur : -1.0;  // no end and no known file: instant
      cue = video;
    }
    cue->armed = v.armed;
    cue->pre_wait = v.lead;
    cue->auto_continue = true;
    if (!cues.empty()) cues.back()->post_wait = v.start - v.lead - previous;
    previous = v.start;
    cues.push_back(cue);
  }
  return cues;
}

const SurfaceResolver SCREENS = [](const std::string& id) -> std::optional<SurfaceScreens> {
  if (id == "s1" || id == "s2") return SurfaceScreens{"FACE", {1}};
  return std::nullopt;
};

TEST(TimelineModel, DepthAndConflicts) {
  struct Case {
    const char* what;
    std::vector<V> clips;
    std::vector<bool> conflict;
    std::vector<int> depth;
    std::vector<int> row;
  };
  const std::vector<Case> cases{
      {"overlap on one screen", {{0, 10}, {5, 7, 0, "s2"}}, {true, true}, {0, 1}, {0, 0}},
      {"touching", {{0, 10}, {10, 2}}, {false, false}, {0, 0}, {0, 0}},
      {"touching after a pre-wait: inset only", {{0, 10}, {10, 2, 2}}, {false, false}, {0, 1}, {0, 0}},
      {"sounds mix", {{0, 10, 0, "", true, CueType::AUDIO}, {5, 10, 0, "", true, CueType::AUDIO}},
       {false, false}, {0, 1}, {0, 0}},
      {"surtitles cross-fade", {{0, 10, 0, "s1", true, CueType::TEXT}, {5, 10, 0, "s1", true, CueType::TEXT}},
       {false, false}, {0, 1}, {0, 0}},
      {"disarmed still competes", {{0, 10, 0, "s1", false}, {5, 10}}, {true, true}, {0, 1}, {0, 0}},
      {"instant clip on a busy row", {{0, 10}, {5, 0}}, {false, false}, {0, 0}, {0, 0}},
      {"four at once", {{0, 10}, {1, 10}, {2, 10}, {3, 10}}, {true, true, true, true}, {0, 1, 2, 2},
       {0, 0, 0, 0}},
      {"a chain of overlaps", {{0, 10}, {8, 12}, {18, 12}}, {true, true, true}, {0, 1, 0}, {0, 0, 0}},
      {"other screens", {{0, 10}, {5, 10, 0, "s9"}}, {false, false}, {0, 0}, {0, 1}},
  };
  for (const Case& k : cases) {
    const std::vector<Block> blocks = compute_blocks(placed(k.clips), SCREENS);
    ASSERT_EQ(blocks.size(), 1u) << k.what;
    std::vector<bool> conflict;
    std::vector<int> depth, row;
    for (std::size_t i = 0; i < blocks[0].clips.size(); ++i) {
      const Clip& clip = blocks[0].clips[i];
      EXPECT_NEAR(clip.start, k.clips[i].start, 1e-9) << k.what;
      conflict.push_back(clip.conflict);
      depth.push_back(clip.depth);
      row.push_back(clip.row);
    }
    EXPECT_EQ(conflict, k.conflict) << k.what;
    EXPECT_EQ(depth, k.depth) << k.what;
    EXPECT_EQ(row, k.row) << k.what;
  }

  // Two blocks have no time relation: neither conflicts nor depths carry over.
  CueVector two = placed({{0, 10}});
  two.back()->auto_continue = false;
  for (const CuePtr& cue : placed({{0, 10}})) two.push_back(cue);
  const std::vector<Block> blocks = compute_blocks(two, SCREENS);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(conflicts(blocks).empty());
  EXPECT_EQ(blocks[1].clips[0].depth, 0);
  EXPECT_EQ(blocks[1].clips[0].row, blocks[0].clips[0].row);
}

TEST(TimelineModel, RowsFollowFirstAppearance) {
  auto sound = [](std::initializer_list<const char*> channels, bool chain) {
    auto cue = std::make_shared<AudioCue>();
    for (const char* ch : channels) cue->faders.set(ch, 0.0);
    cue->end_time = 1.0;
    cue->auto_continue = chain;
    return cue;
  };
  const std::vector<Block> blocks =
      compute_blocks({sound({"1", "2"}, true), sound({"3"}, true), sound({"1", "2"}, false), sound({"3"}, true),
                      timed({1})});
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].clips[0].row, 0);
  EXPECT_EQ(blocks[0].clips[1].row, 1);
  EXPECT_EQ(blocks[0].clips[2].row, 0);
  EXPECT_EQ(blocks[1].clips[0].row, 1);
  EXPECT_EQ(blocks[1].clips[1].row, 0);  // numbered within its own track
  EXPECT_EQ(track_rows(blocks, TRACK_AUDIO), 2);
  EXPECT_EQ(track_rows(blocks, TRACK_FLOW), 1);
  EXPECT_EQ(track_rows(blocks, TRACK_VIDEO), 1);
  EXPECT_EQ(used_tracks(blocks), (std::vector<std::string_view>{TRACK_AUDIO, TRACK_FLOW}));
  EXPECT_EQ(used_tracks(compute_blocks({sound({"1"}, false)})), (std::vector<std::string_view>{TRACK_AUDIO}));
  EXPECT_TRUE(used_tracks({}).empty());
}

TEST(TimelineModel, LayoutQueries) {
  const std::vector<Block> blocks = compute_blocks({timed({10}), timed({0}), timed({5})});
  EXPECT_EQ(block_offsets(blocks, false), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(block_offsets(blocks, true), (std::vector<double>{0, 10, 10}));
  EXPECT_DOUBLE_EQ(total_duration(blocks), 15.0);
  EXPECT_DOUBLE_EQ(total_duration({}), 0.0);

  // Conflicts in list order, children right after their group.
  CueVector cues = placed({{0, 10}});
  auto child_a = placed({{0, 10}}).front();
  auto child_b = placed({{0, 10}}).front();
  auto g = group(GroupMode::SIMULTANEOUS, {child_a, child_b});
  cues.push_back(g);
  const CuePtr last = placed({{0, 10}}).front();
  cues.back()->auto_continue = true;
  cues.push_back(last);
  const std::vector<Block> laid = compute_blocks(cues, SCREENS);
  ASSERT_EQ(laid.size(), 1u);
  std::vector<CuePtr> flagged;
  for (const Clip* clip : conflicts(laid)) flagged.push_back(clip->cue);
  EXPECT_EQ(flagged, (std::vector<CuePtr>{cues[0], child_a, child_b, last}));

  const auto [block, clip] = find_clip_block(laid, child_b->id);
  EXPECT_EQ(block, &laid[0]);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->cue, child_b);
  EXPECT_EQ(find_clip(laid, child_b->id), clip);
  EXPECT_EQ(find_clip_block(laid, "nobody"), (std::pair<const Block*, const Clip*>{nullptr, nullptr}));
}

// Everything a view reads of a layout, block by block.
std::vector<std::string> described(const std::vector<Block>& blocks) {
  std::vector<std::string> out;
  for (const Block& block : blocks) {
    out.push_back(repr(block) + " " + std::to_string(block.duration));
    for (const Clip& clip : block.clips) {
      out.push_back("  " + clip.cue_id() + " " + repr(clip) + " " + std::to_string(clip.start) + " " +
                    std::to_string(clip.duration) + " " + std::to_string(clip.lead_in) + " " +
                    std::to_string(clip.occupies) + " row " + std::to_string(clip.row) + " depth " +
                    std::to_string(clip.depth) + (clip.conflict ? " conflict " : " ") + clip.dest.key + " " +
                    clip.parent_id);
    }
  }
  return out;
}

// An edit in place lays out its own block again: the blocks after it only move, and
// the result is the whole rebuild's; an edit that closes a block elsewhere or moves a
// clip to another row is left to the whole rebuild.
TEST(TimelineModel, AnEditMovesOnlyWhatFollowsAsAWholeRebuildWould) {
  struct Case {
    const char* what;
    std::size_t cue;  // top-level index of the edited cue (of its child with `child`)
    std::function<void(Cue&)> edit;
    bool partial;
    bool child = false;
  };
  const auto fade = [](double seconds) {
    return [seconds](Cue& cue) { static_cast<FadeCue&>(cue).fade_duration = seconds; };
  };
  const std::vector<Case> cases{
      {"a longer duration", 1, [](Cue& cue) { static_cast<VideoCue&>(cue).end_time = 30.0; }, true},
      {"a pre-wait", 1, [](Cue& cue) { cue.pre_wait = 4.0; }, true},
      {"a post-wait", 0, [](Cue& cue) { cue.post_wait = 9.0; }, true},
      {"the first block's last cue, longer", 2, fade(20.0), true},
      {"a group's child, shorter", 4, fade(0.5), true, true},
      {"disarmed", 5, [](Cue& cue) { cue.armed = false; }, true},
      {"out of the overlap: no conflict", 1, [](Cue& cue) { cue.pre_wait = 20.0; }, true},
      {"the block closes earlier", 0, [](Cue& cue) { cue.auto_continue = false; }, false},
      {"the block goes on into the next", 2, [](Cue& cue) { cue.auto_continue = true; }, false},
      {"another screen: another row", 1, [](Cue& cue) { static_cast<VideoCue&>(cue).surface_id = "s9"; }, false},
  };
  for (const Case& k : cases) {
    // Two videos and a fade close the first block; a group of fades and a video the
    // second; a separator, then a last block.
    CueVector cues = placed({{0, 10}, {5, 10, 2, "s2"}});
    cues.push_back(timed({3}));
    cues.push_back(separator());
    cues.push_back(group(GroupMode::PLAYLIST, {timed({2}), timed({3, 1})}, 1.0));
    cues.back()->auto_continue = true;
    cues.push_back(placed({{0, 6}}).front());
    cues.back()->auto_continue = false;
    cues.push_back(timed({4, 0.5}));
    std::vector<Block> blocks = compute_blocks(cues, SCREENS);
    ASSERT_EQ(blocks.size(), 3u) << k.what;
    const std::vector<Block> before = blocks;

    CuePtr edited = cues[k.cue];
    if (k.child) edited = children_of(*edited)->back();
    k.edit(*edited);
    const bool partial = relay_out_block(blocks, cues, *edited, SCREENS);
    ASSERT_EQ(partial, k.partial) << k.what;
    if (!partial) {
      EXPECT_EQ(described(blocks), described(before)) << k.what << ": untouched";
      continue;
    }
    EXPECT_EQ(described(blocks), described(compute_blocks(cues, SCREENS))) << k.what;
    EXPECT_NE(described(blocks), described(before)) << k.what << ": the edit shows";
  }
  // A cue the layout does not hold (a separator, another list's) is a whole rebuild.
  CueVector cues = placed({{0, 10}});
  std::vector<Block> blocks = compute_blocks(cues);
  EXPECT_FALSE(relay_out_block(blocks, cues, *separator()));
}

TEST(TimelineModel, DiagnosticTexts) {
  auto audio = std::make_shared<AudioCue>();
  audio->end_time = 10.0;
  audio->pre_wait = 1.0;
  audio->auto_continue = true;
  const std::vector<Block> blocks = compute_blocks({audio, timed({20, 0, 0}), timed({1})});
  EXPECT_EQ(repr(blocks[0].clips[0]), "<Clip Audio start=1.00 dur=10.00 track=audio>");
  EXPECT_EQ(repr(blocks[0]), "<Block 0 2 clips 21.00s>");
}

}  // namespace
}  // namespace tvx
