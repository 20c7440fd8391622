// The timeline view's layout half: the time layout of a cue list turned into pixels
// (block positions, track bands, row names, content size) and the rectangles every
// clip is drawn, hit and announced with. Content coordinates: x from the left edge
// of the first block, y from the top of the track area.
//
// GUI thread. Everything here is replaced whole at each rebuild and never changed
// between two rebuilds.
#pragma once

#include <QRect>
#include <QSize>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/timeline.h"

namespace tvx::ui {

// The fixed geometry of the view, in whole pixels, its zoom bounds and keyboard steps.
struct TimelineMetrics {
  static constexpr int GUTTER_MIN = 72;
  static constexpr int GUTTER_MAX = 230;
  static constexpr int RULER_H = 24;
  static constexpr int GO_LANE_H = 16;
  static constexpr int ROW_H = 26;
  static constexpr int ROW_GAP = 3;
  static constexpr int TRACK_PAD = 7;
  static constexpr int BLOCK_GAP = 36;
  static constexpr int EDGE = 6;
  static constexpr int MIN_CLIP_PX = 3;
  static constexpr int MARKER_PX = 11;
  static constexpr int CLIP_RADIUS = 3;
  static constexpr int DEPTH_INSET = 5;
  static constexpr int BLOC_MIN_PX = 40;
  static constexpr int SNAP_PX = 7;
  static constexpr double MIN_PX_PER_SEC = 0.02;
  static constexpr double MAX_PX_PER_SEC = 600.0;
  static constexpr double PAS_CLAVIER = 0.1;
  static constexpr double PAS_CLAVIER_FIN = 0.01;

  // Margins of the content: above the first and below the last track, and right of
  // the last block on each ruler.
  static constexpr int TRACKS_MARGIN = 6;
  static constexpr int RIGHT_MARGIN_CUMULATIVE = 60;
  static constexpr int RIGHT_MARGIN_PER_BLOCK = 40;
  // The name column: margins around its texts, and the widest a row name may count.
  static constexpr int GUTTER_PADDING = 8;
  static constexpr int ROW_LABEL_MAX = 90;
};

// A used track's band: content y of its first row and its number of rows.
struct TrackPlace {
  int y = 0;
  int rows = 0;

  bool operator==(const TrackPlace&) const = default;
};

class TimelineLayout : public TimelineMetrics {
 public:
  // A row of a track: the track id (one of TRACK_ORDER) and the row number.
  using RowKey = std::pair<std::string_view, int>;

  std::vector<Block> _blocks;
  std::vector<double> _offsets;  // start of each block on the ruler, seconds
  std::vector<double> _block_x;  // left edge of each block, content x, not rounded
  std::map<RowKey, std::string> _row_labels;  // only rows with a name
  // The screens a row shares with another row without being a conflict, for the
  // warning beside its name; only rows with such screens.
  std::map<RowKey, std::vector<int>> _shared_screens;
  std::vector<std::pair<std::string_view, TrackPlace>> _track_y;  // used tracks, top to bottom
  int _gutter = GUTTER_MIN;
  QSize _content{0, 0};

  // Every field but the name column, which needs the view's fonts.
  void lay_out(const CueVector& cues, const SurfaceResolver& resolver, double px_per_sec, bool cumulative);
  // The same after `edited` changed in place: its block laid out again, the blocks
  // after it moved (a whole lay_out when the change reaches further). The index of
  // the block laid out again, whose clips are new objects; none: every block is new.
  std::optional<std::size_t> relay_out(const CueVector& cues, const Cue& edited, const SurfaceResolver& resolver, double px_per_sec,
                 bool cumulative);

  // The band of a used track; null for another.
  const TrackPlace* track(std::string_view track) const;
  // The clip's rectangle; `block_index` is the index in _blocks of its block.
  QRect clip_rect(const Clip& clip, int block_index, double px_per_sec) const;
  // The strip of the clip's pre-wait; a null rectangle without pre-wait.
  QRect lead_rect(const Clip& clip, int block_index, double px_per_sec) const;

 private:
  // Everything but the blocks, from them.
  void place(double px_per_sec, bool cumulative);
  // Content y of the clip's row and content x of its block.
  std::pair<double, int> origin(const Clip& clip, int block_index) const;
};

// Width of the name column for its widest track name and widest row name (0: none),
// within GUTTER_MIN and GUTTER_MAX and at most a third of a wide viewport.
int gutter_width(int widest_name, int widest_label, int viewport_width);

}  // namespace tvx::ui
