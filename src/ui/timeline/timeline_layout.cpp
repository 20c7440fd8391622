/*
 * Turns the blocks of a cue list into content pixels and answers where each clip lies. lay_out
 * computes all blocks, relay_out tries to redo a single one, and both end in place, which derives
 * every position from _blocks. Block edges depend on the zoom, so the rectangle methods must be
 * given the px_per_sec of the last layout; another value would put clips out of step with their
 * blocks.
 */
#include "ui/timeline/timeline_layout.h"

#include <algorithm>

namespace tvx::ui {

void TimelineLayout::lay_out(const CueVector& cues, const SurfaceResolver& resolver, double px_per_sec,
                             bool cumulative) {
  _blocks = compute_blocks(cues, resolver);
  place(px_per_sec, cumulative);
}

std::optional<std::size_t> TimelineLayout::relay_out(const CueVector& cues, const Cue& edited,
                                                     const SurfaceResolver& resolver, double px_per_sec,
                                                     bool cumulative) {
  std::optional<std::size_t> relaid;
  if (relay_out_block(_blocks, cues, edited, resolver)) {
    // The block is found by the cue's address, not its id, so `edited` must be the object the
    // clips point to and not a copy.
    const auto held = std::find_if(_blocks.begin(), _blocks.end(), [&](const Block& block) {
      return std::any_of(block.clips.begin(), block.clips.end(),
                         [&](const Clip& clip) { return clip.cue.get() == &edited; });
    });
    relaid = static_cast<std::size_t>(held - _blocks.begin());
  } else {
    _blocks = compute_blocks(cues, resolver);
  }
  // Run in full even after a single block changed: a new duration moves all later blocks, and a
  // new row count moves the tracks below.
  place(px_per_sec, cumulative);
  return relaid;
}

void TimelineLayout::place(double px_per_sec, bool cumulative) {
  _offsets = block_offsets(_blocks, cumulative);

  // The first clip of a row in layout order names the row.
  _row_labels.clear();
  for (const Block& block : _blocks) {
    for (const Clip& clip : block.clips) {
      if (clip.dest.label.empty()) continue;
      const RowKey key{clip.track, clip.row};
      if (!_row_labels.contains(key)) _row_labels.emplace(key, clip.dest.label);
    }
  }
  _shared_screens.clear();
  // Taken by non-const reference so that the screen lists can be moved out of the temporary
  // result.
  for (SharedScreensRow& shared : partly_shared_rows(_blocks)) {
    _shared_screens.emplace(RowKey{shared.track, shared.row}, std::move(shared.screens));
  }

  // Continuous ruler: blocks end to end, each as wide as its duration; one ruler per
  // block: each at least BLOC_MIN_PX wide and followed by a gap, the last one too.
  _block_x.clear();
  _block_x.reserve(_blocks.size());
  double x = 0.0;
  for (const Block& block : _blocks) {
    _block_x.push_back(x);
    if (cumulative) {
      // A block without duration still gets 40 px here, while a short one keeps its true width: 2
      // s at 10 px per second take 20.
      x += block.duration <= 0.0 ? BLOC_MIN_PX : block.duration * px_per_sec;
    } else {
      // The same 2 s block takes 40 + 36 = 76 px on this ruler.
      x += std::max(block.duration * px_per_sec, static_cast<double>(BLOC_MIN_PX)) + BLOCK_GAP;
    }
  }
  const int width = static_cast<int>(x) + (cumulative ? RIGHT_MARGIN_CUMULATIVE : RIGHT_MARGIN_PER_BLOCK);

  _track_y.clear();
  int y = TRACKS_MARGIN;
  for (const std::string_view id : used_tracks(_blocks)) {
    const int rows = track_rows(_blocks, id);
    _track_y.emplace_back(id, TrackPlace{y, rows});
    // A track of two rows takes 2 x 29 + 7 = 65 px: with the first at y 6, the next starts at 71.
    y += rows * (ROW_H + ROW_GAP) + TRACK_PAD;
  }
  _content = QSize(width, y + TRACKS_MARGIN);
}

const TrackPlace* TimelineLayout::track(std::string_view track) const {
  const auto it = std::find_if(_track_y.begin(), _track_y.end(), [&](const auto& t) { return t.first == track; });
  return it == _track_y.end() ? nullptr : &it->second;
}

std::pair<double, int> TimelineLayout::origin(const Clip& clip, int block_index) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one. An
  // index outside the blocks gives x 0.
  const double bx = block_index >= 0 && static_cast<std::size_t>(block_index) < _block_x.size() ? _block_x[block_index]
                                                                                               : 0.0;
  const TrackPlace* place = track(clip.track);
  return {bx, (place ? place->y : 0) + clip.row * (ROW_H + ROW_GAP)};
}

QRect TimelineLayout::clip_rect(const Clip& clip, int block_index, double px_per_sec) const {
  const auto [bx, y] = origin(clip, block_index);
  const double x = bx + clip.start * px_per_sec;
  // A cue without duration: a zone reaching MARKER_PX each side of its time, the whole
  // row high, where its diamond is drawn and clicks hit it.
  if (clip.instant()) return {static_cast<int>(x - MARKER_PX), y, 2 * MARKER_PX, ROW_H};
  // The floor of 3 px keeps a very short clip visible and clickable when zoomed out.
  const int width = std::max(MIN_CLIP_PX, static_cast<int>(clip.duration * px_per_sec));
  // Overlapping clips of a row show as steps: an inset clip keeps its bottom edge.
  const int inset = clip.depth * DEPTH_INSET;
  // At depth 2 the clip starts 10 px lower and is 16 px high instead of 26.
  return {static_cast<int>(x), y + inset, width, ROW_H - inset};
}

QRect TimelineLayout::lead_rect(const Clip& clip, int block_index, double px_per_sec) const {
  if (clip.lead_in <= 0.0) return {};
  const auto [bx, y] = origin(clip, block_index);
  // The strip ends where the clip begins and fills the middle of the row: 8 px high, 8 px below
  // its top.
  const double x0 = bx + (clip.start - clip.lead_in) * px_per_sec;
  return {static_cast<int>(x0), y + ROW_H / 3, std::max(1, static_cast<int>(clip.lead_in * px_per_sec)), ROW_H / 3};
}

int gutter_width(int widest_name, int widest_label, int viewport_width) {
  using M = TimelineMetrics;
  const int label = std::min(widest_label, M::ROW_LABEL_MAX);
  const int need = M::GUTTER_PADDING + widest_name + (label > 0 ? M::GUTTER_PADDING + label : 0) + M::GUTTER_PADDING;
  // A name of 50 and a label of 120 need 8 + 50 + 8 + 90 + 8 = 164 px. A viewport of 900 allows
  // 230 and gives 164; one of 300 allows 100 and gives 100.
  const int ceiling = std::min(M::GUTTER_MAX, std::max(M::GUTTER_MIN, viewport_width / 3));
  return std::max(M::GUTTER_MIN, std::min(ceiling, need));
}

}  // namespace tvx::ui
