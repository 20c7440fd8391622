// The timeline view's painting half: one frame per paint event, in a fixed order of
// layers (bands, GO markers, group bands, clips, playhead and cursor lines, ruler,
// name column, flags, gesture badge, focus frame), each layer one `_paint_` step.
// Painting reads the layout of the last rebuild and the cues' runtime fields; it
// never computes or changes the layout.
//
// GUI thread only, inside the view's paint event.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/timeline.h"
#include "ui/timeline/timeline_layout.h"

class QPainter;

namespace tvx::ui {

class TimelineWidget;

// The colour of a cue's kind, "#8899aa" for a kind without one; new at each call.
QColor _type_color(const Cue& cue);
// The kind's short tag, or the first three letters of its stored value in capitals.
QString _short_label(const Cue& cue);
// Near black over a light colour, near white over a dark one (perceived luminance
// above 140).
QColor _contrast_text(const QColor& bg);
// The red of output conflicts in the active theme; new at each call.
QColor _conflit();

inline constexpr std::array<double, 14> TICK_STEPS{0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1800};
inline constexpr int MIN_TICK_PX = 58;
// The smallest step that keeps ticks MIN_TICK_PX apart at this zoom, else the largest.
double ruler_step(double px_per_sec);
// A tick's label: "9s", "1:01"; under a one-second step with tenths ("0.5s", "1:00.5"),
// or several ticks in a row would read alike.
QString _fmt_ruler(double seconds, double step = 1.0);

// The text beside a row's name in the gutter: its destination's label, then a warning
// naming the screens it partly shares with another row; empty for neither.
QString row_label_text(const TimelineLayout& layout, std::string_view track, int row);

// One tick of the ruler: its viewport x and its label.
struct RulerTick {
  int x = 0;
  QString label;
  bool operator==(const RulerTick&) const = default;
};

// The timeline playhead: the most advanced of the cues that play or wait out their
// pre-wait, as (block index, seconds in the block); none when nothing runs. Reads the
// cues' runtime atomics.
std::optional<std::pair<int, double>> playhead_position(const std::vector<Block>& blocks);

// Paints one frame of `view` with `p`, open on its viewport.
class TimelinePainter {
 public:
  TimelinePainter(const TimelineWidget& view, QPainter& p);

  void paint();

  // The ruler's ticks in view, block after block; what _paint_ruler draws.
  std::vector<RulerTick> ruler_ticks() const;

  void _paint_empty();
  void _paint_track_bands();
  void _paint_gutter();
  void _paint_blocks();
  void _paint_groupes();
  void _paint_clips();
  void _paint_lead(const QRect& r);
  void _paint_clip(const Clip& clip, const QRect& r);
  void _paint_marqueur(const Cue& cue, const QColor& base, bool selected, const QRect& r);
  void _paint_fond_clip(const Cue& cue, const QColor& base, const QRect& r, double rayon);
  void _paint_progression(const Cue& cue, const QRect& r, double rayon);
  void _paint_contour_clip(const Clip& clip, const QColor& base, bool selected, const QRect& r, double rayon);
  void _paint_libelle_clip(const Cue& cue, const QColor& base, const QRect& r);
  void _paint_valeur_geste();
  void _paint_tete();
  void _paint_curseur();
  void _paint_fanion_tete();
  void _paint_fanion_curseur();
  void _paint_ruler();
  void _marque_conflit(const QRect& r);

 private:
  int dx() const;
  int dy() const;

  const TimelineWidget& v_;
  QPainter& p_;
  int w_;
  int h_;
  // The playhead of this frame: the line and the flag read the same moment.
  std::optional<int> playhead_x_;
};

}  // namespace tvx::ui
