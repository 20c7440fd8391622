/*
 * Turns a cue list into blocks of timed clips, a block being a run of cues that chain into one
 * another. compute_blocks lays out one block after another, appending each cue's clip followed by
 * those of its descendants, then marks conflicts and measures the block. Rows are numbered next,
 * across all blocks, and depths last, because a depth is worked out within a row. relay_out_block
 * redoes a single block in place when its clips keep their rows. The remaining functions only read
 * the finished blocks, and several return pointers or views that last no longer than those blocks.
 */
#include "core/models/timeline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "core/models/cue_control.h"

namespace tvx {
namespace {

// Clips that only touch do not overlap.
constexpr double EPS = 1e-9;

// NaN, infinite and negative times count as zero: one of them in the running sum would shift or
// spoil every later start of the block.
double clamped(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

// An unknown track gets the last index, so the result can always index an array sized by
// TRACK_ORDER.
std::size_t track_index(std::string_view track) {
  for (std::size_t i = 0; i < TRACK_ORDER.size(); ++i) {
    if (TRACK_ORDER[i] == track) return i;
  }
  return TRACK_ORDER.size() - 1;
}

// Always a decimal point: snprintf would follow the C locale's (a comma in French).
std::string two_decimals(double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  // Also reached when the fixed form does not fit in the 64 characters, as for 1e300.
  return ec == std::errc{} ? std::string(text, end) : std::string("nan");
}

// A disarmed cue keeps its drawn length here but occupies nothing, so it shows on the timeline
// without delaying what follows.
Clip clip_of(const CuePtr& cue, double start, const SurfaceResolver& resolver, std::string parent_id) {
  return Clip(cue, track_of(*cue), start, drawn_duration(*cue), clamped(cue->pre_wait), occupied_duration(*cue),
              destination_of(*cue, resolver), std::move(parent_id));
}

// Depth first: a child's clip comes just before those of its own children. Starts count from the
// block's start, not the group's. The depth limit also ends a group that contains itself.
void append_children(std::vector<Clip>& out, const CuePtr& groupe, double depart, const SurfaceResolver& resolver,
                     int profondeur) {
  const CueVector* children = children_of(*groupe);
  if (!children || children->empty() || profondeur >= MAX_IMBRICATION) return;
  const auto* group = dynamic_cast<const GroupCue*>(groupe.get());
  // Children of a cue that is not a GroupCue play one after the other.
  const bool simultaneous = group && group->mode == GroupMode::SIMULTANEOUS;
  double t = depart;
  for (const CuePtr& child : *children) {
    if (!child || child->cue_type == CueType::SEPARATOR) continue;
    const double pre = clamped(child->pre_wait);
    const double post = clamped(child->post_wait);
    // With depart 10, a first child (pre 1, occupying 4, post 2) starts at 11 and moves t to 17,
    // so a second with pre 0.5 starts at 17.5. In a simultaneous group that second child starts at
    // 10.5.
    const double start = (simultaneous ? depart : t) + pre;
    out.push_back(clip_of(child, start, resolver, groupe->id));
    // Taken before the recursion, which appends more clips: back() would then be a descendant, and
    // a reference could dangle.
    const double occupies = out.back().occupies;
    append_children(out, child, start, resolver, profondeur + 1);
    // A playlist child waits for the previous one's end, unless that one does not block.
    if (!simultaneous) t = continues_at_start(*child) ? start + post : start + occupies + post;
  }
}

}  // namespace

double drawn_duration(const Cue& cue) {
  try {
    return clamped(cue.duration());
  } catch (...) {
    // A cue whose duration cannot be told is drawn with no length instead of failing the whole
    // layout.
    return 0.0;
  }
}

double occupied_duration(const Cue& cue) { return cue.armed ? drawn_duration(cue) : 0.0; }

Clip::Clip(CuePtr cue_, std::string_view track_, double start_, double duration_, double lead_in_,
           double occupies_, Destination dest_, std::string parent_id_)
    : cue(std::move(cue_)),
      track(track_),
      start(start_),
      duration(duration_),
      lead_in(lead_in_),
      occupies(occupies_),
      dest(std::move(dest_)),
      parent_id(std::move(parent_id_)) {}

std::string repr(const Clip& clip) {
  return "<Clip " + std::string(to_value(clip.cue->cue_type)) + " start=" + two_decimals(clip.start) +
         " dur=" + two_decimals(clip.duration) + " track=" + std::string(clip.track) + ">";
}

std::string repr(const Block& block) {
  return "<Block " + std::to_string(block.index) + " " + std::to_string(block.clips.size()) + " clips " +
         two_decimals(block.duration) + "s>";
}

// `profondeur` is the nesting level already reached: from MAX_IMBRICATION on, the result is empty,
// as it is for a null group.
std::vector<Clip> _clips_enfants(const CuePtr& groupe, double depart, const SurfaceResolver& resolver,
                                 int profondeur) {
  std::vector<Clip> out;
  if (groupe) append_children(out, groupe, depart, resolver, profondeur);
  return out;
}

namespace {

// Lays out the block that opens at cues[from] (separators skipped): its clips, in
// layout order, into `out`. Returns the index past its last cue.
std::size_t lay_block(const CueVector& cues, std::size_t from, const SurfaceResolver& resolver,
                      std::vector<Clip>& out) {
  // The earliest time the next cue may begin its pre-wait.
  double t = 0.0;
  for (std::size_t i = from; i < cues.size(); ++i) {
    const CuePtr& cue = cues[i];
    if (!cue || cue->cue_type == CueType::SEPARATOR) continue;
    const double start = t + clamped(cue->pre_wait);
    const double post = clamped(cue->post_wait);
    out.push_back(clip_of(cue, start, resolver, {}));
    const double occupies = out.back().occupies;
    append_children(out, cue, start, resolver, 0);
    // For a cue starting at 0, occupying 5 with a post-wait of 1, the next one counts from 1 if it
    // continues at start, or from 6 if it follows the end. The first test wins when both hold.
    if (continues_at_start(*cue)) {
      t = start + post;
    } else if (cue->auto_follow || cue->auto_continue) {
      t = start + occupies + post;
    } else {
      return i + 1;
    }
  }
  // The list ran out before a cue closed the block. If only separators or null cues were left,
  // `out` is still empty.
  return cues.size();
}

// The block of those clips, its conflicts marked (rows and depths are set after).
Block block_of(std::vector<Clip> clips, int index) {
  double duration = 0.0;
  // The last clip need not end last: an earlier one or a child may outlast it. Both ends count,
  // since a disarmed clip has a drawn length but occupies nothing.
  for (const Clip& clip : clips) duration = std::max({duration, clip.end(), clip.start + clip.occupies});
  _marquer_conflits(clips);
  Block block;
  block.index = index;
  block.clips = std::move(clips);
  block.duration = duration;
  return block;
}

}  // namespace

std::vector<Block> compute_blocks(const CueVector& cues, const SurfaceResolver& resolver) {
  std::vector<Block> blocks;
  for (std::size_t from = 0; from < cues.size();) {
    std::vector<Clip> clips;
    // The index returned is always past `from`, so the loop ends.
    from = lay_block(cues, from, resolver, clips);
    // Numbered by the blocks kept, so indexes stay contiguous when a run of separators gives no
    // clip.
    if (!clips.empty()) blocks.push_back(block_of(std::move(clips), static_cast<int>(blocks.size())));
  }
  _assign_rows(blocks);
  for (Block& block : blocks) _assign_depth(block.clips);
  return blocks;
}

// Returns false with `blocks` untouched when the edit reaches beyond its block; the caller then
// needs compute_blocks. The edited cue is matched by address, not by id.
bool relay_out_block(std::vector<Block>& blocks, const CueVector& cues, const Cue& edited,
                     const SurfaceResolver& resolver) {
  // Times count from their block's start: an edit moves its own block's clips, and the
  // blocks after it only by their offsets, which are not stored here.
  const auto block = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
    return std::any_of(b.clips.begin(), b.clips.end(), [&](const Clip& clip) { return clip.cue.get() == &edited; });
  });
  if (block == blocks.end()) return false;
  // Layout order puts the block's first top-level cue in front, so it can be looked up in `cues`,
  // where a child could not.
  const Cue* opening = block->clips.front().cue.get();
  const auto from = std::find_if(cues.begin(), cues.end(), [&](const CuePtr& cue) { return cue.get() == opening; });
  if (from == cues.end()) return false;
  std::vector<Clip> clips;
  lay_block(cues, static_cast<std::size_t>(from - cues.begin()), resolver, clips);
  // The same clips of the same cues on the same rows: the block still closes where it
  // did, and the rows, numbered across blocks, hold. Anything else is a whole rebuild.
  const std::vector<Clip>& held = block->clips;
  if (clips.size() != held.size()) return false;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].cue != held[i].cue || clips[i].track != held[i].track || clips[i].dest.key != held[i].dest.key ||
        clips[i].parent_id != held[i].parent_id) {
      return false;
    }
    clips[i].row = held[i].row;
  }
  // Conflicts and duration are computed afresh; only the rows are carried over, and the depths
  // below depend on them.
  Block relaid = block_of(std::move(clips), block->index);
  _assign_depth(relaid.clips);
  *block = std::move(relaid);
  return true;
}

// Counts direct children only, lead-in included; empty when the group has none. With `occupee`, a
// child at 3 with a lead-in of 1 that occupies 4 spans 2 to 7.
std::optional<std::pair<double, double>> etendue_groupe(const std::vector<Clip>& clips, std::string_view group_id,
                                                        bool occupee) {
  std::optional<std::pair<double, double>> extent;
  for (const Clip& clip : clips) {
    if (clip.parent_id != group_id) continue;
    const double from = clip.start - clip.lead_in;
    const double to = occupee ? clip.start + clip.occupies : clip.end();
    if (!extent) {
      extent.emplace(from, to);
    } else {
      extent->first = std::min(extent->first, from);
      extent->second = std::max(extent->second, to);
    }
  }
  return extent;
}

// Sets flags and never clears them, so it expects freshly made clips. The map holds views and
// pointers into `clips`, which must not be resized meanwhile.
void _marquer_conflits(std::vector<Clip>& clips) {
  std::unordered_map<std::string_view, std::vector<Clip*>> by_key;
  for (Clip& clip : clips) {
    if (clip.dest.exclusive && !clip.instant()) by_key[clip.dest.key].push_back(&clip);
  }
  for (auto& [key, candidates] : by_key) {
    // Sorted by start, a clip can only overlap the ones that start before it ends.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Clip* a, const Clip* b) { return a->start < b->start; });
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      Clip& a = *candidates[i];
      for (std::size_t j = i + 1; j < candidates.size(); ++j) {
        Clip& b = *candidates[j];
        // Later candidates start no earlier than this one, so none of them can overlap `a` either.
        // A clip starting at 5 when `a` ends at 5 is no conflict.
        if (!(b.start < a.end() - EPS)) break;
        if (a.start < b.end() - EPS) a.conflict = b.conflict = true;
      }
    }
  }
}

void _assign_rows(std::vector<Block>& blocks) {
  // Shared by all blocks, so a destination keeps the same row of its track from one block to the
  // next.
  std::array<std::unordered_map<std::string_view, int>, TRACK_ORDER.size()> rows;
  for (Block& block : blocks) {
    for (Clip& clip : block.clips) {
      auto& track_rows = rows[track_index(clip.track)];
      // The size is read before the insertion: destinations A, B, A get rows 0, 1, 0.
      const auto [at, added] = track_rows.try_emplace(clip.dest.key, static_cast<int>(track_rows.size()));
      clip.row = at->second;
    }
  }
}

// Each clip takes the first level free when its lead-in begins, in layout order. If level 0 is
// busy until 5, a clip beginning at 3 goes to level 1, and one beginning at 5 returns to level 0.
// When the others are busy, the last level is taken even if occupied.
void _assign_depth(std::vector<Clip>& clips) {
  using Levels = std::array<double, MAX_DEPTH>;
  constexpr double NONE = -std::numeric_limits<double>::infinity();
  std::unordered_map<long long, Levels> ends;  // (track, row) to the end recorded on each level
  for (Clip& clip : clips) {
    if (clip.instant()) continue;
    // Row 2 on track index 3 gives 19. Keys stay distinct only while track indexes are below 8.
    const long long key = static_cast<long long>(clip.row) * 8 + static_cast<long long>(track_index(clip.track));
    auto [at, added] = ends.try_emplace(key);
    Levels& levels = at->second;
    // A new level must read as free whatever the clip's start; zeroed ends would not say so for
    // negative times.
    if (added) levels.fill(NONE);
    const double debut = clip.start - clip.lead_in;
    int rang = 0;
    while (rang < MAX_DEPTH - 1 && levels[rang] > debut + EPS) ++rang;
    levels[rang] = clip.end();
    clip.depth = rang;
  }
}

// The pointers lead into `blocks` and die with any rebuild or relayout of them.
std::vector<const Clip*> conflicts(const std::vector<Block>& blocks) {
  std::vector<const Clip*> found;
  for (const Block& block : blocks) {
    for (const Clip& clip : block.clips) {
      if (clip.conflict) found.push_back(&clip);
    }
  }
  return found;
}

// One offset per block: durations 4, 6 and 3 give 0, 4 and 10 when cumulative, otherwise all
// zeros.
std::vector<double> block_offsets(const std::vector<Block>& blocks, bool cumulative) {
  std::vector<double> offsets;
  offsets.reserve(blocks.size());
  double sum = 0.0;
  for (const Block& block : blocks) {
    offsets.push_back(cumulative ? sum : 0.0);
    sum += block.duration;
  }
  return offsets;
}

double total_duration(const std::vector<Block>& blocks) {
  double sum = 0.0;
  for (const Block& block : blocks) sum += block.duration;
  return sum;
}

// Listed in TRACK_ORDER's order, not in order of appearance.
std::vector<std::string_view> used_tracks(const std::vector<Block>& blocks) {
  std::array<bool, TRACK_ORDER.size()> used{};
  for (const Block& block : blocks) {
    for (const Clip& clip : block.clips) used[track_index(clip.track)] = true;
  }
  std::vector<std::string_view> tracks;
  for (std::size_t i = 0; i < TRACK_ORDER.size(); ++i) {
    if (used[i]) tracks.push_back(TRACK_ORDER[i]);
  }
  return tracks;
}

int track_rows(const std::vector<Block>& blocks, std::string_view track) {
  int highest = 0;
  for (const Block& block : blocks) {
    for (const Clip& clip : block.clips) {
      if (clip.track == track) highest = std::max(highest, clip.row);
    }
  }
  // Rows count from 0; a track without clips still gives one row.
  return highest + 1;
}

const Clip* find_clip(const std::vector<Block>& blocks, std::string_view cue_id) {
  return find_clip_block(blocks, cue_id).second;
}

// The first match in layout order wins; both pointers are null when there is none.
std::pair<const Block*, const Clip*> find_clip_block(const std::vector<Block>& blocks, std::string_view cue_id) {
  for (const Block& block : blocks) {
    for (const Clip& clip : block.clips) {
      if (clip.cue_id() == cue_id) return {&block, &clip};
    }
  }
  return {nullptr, nullptr};
}

// Finds rows whose destinations differ but have screens in common: rows on screens {1, 2} and {2,
// 3} are both marked with 2.
std::vector<SharedScreensRow> partly_shared_rows(const std::vector<Block>& blocks) {
  struct Row {
    std::string_view track;
    int row;
    std::string_view key;
    std::vector<int> screens;
  };
  std::vector<Row> rows;
  for (const Block& block : blocks) {
    for (const Clip& clip : block.clips) {
      if (!clip.dest.exclusive) continue;
      // One clip stands for its row, since clips on the same track and row have the same
      // destination key.
      const bool known = std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
        return r.track == clip.track && r.row == clip.row;
      });
      if (known) continue;
      std::vector<int> screens = screens_of_key(clip.dest.key);
      if (!screens.empty()) rows.push_back({clip.track, clip.row, clip.dest.key, std::move(screens)});
    }
  }
  std::vector<SharedScreensRow> marked;
  for (const Row& row : rows) {
    std::vector<int> shared;
    for (const Row& other : rows) {
      if (other.key == row.key) continue;  // the same screens: one row, or a conflict
      // Needs both screen lists in ascending order.
      std::set_intersection(row.screens.begin(), row.screens.end(), other.screens.begin(), other.screens.end(),
                            std::back_inserter(shared));
    }
    // Several other rows may share the same screen, which is then collected more than once.
    std::sort(shared.begin(), shared.end());
    shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
    if (!shared.empty()) marked.push_back({row.track, row.row, std::move(shared)});
  }
  std::sort(marked.begin(), marked.end(), [](const SharedScreensRow& a, const SharedScreensRow& b) {
    const std::size_t ta = track_index(a.track), tb = track_index(b.track);
    return ta != tb ? ta < tb : a.row < b.row;
  });
  return marked;
}

}  // namespace tvx
