/*
 * Paints one frame of the timeline and holds the colour, label and tick helpers it needs.
 * TimelinePainter reads positions from the view's layout and adds dx and dy to turn content
 * coordinates into viewport ones. paint fixes the stacking: bands, blocks, groups, clips and time
 * lines go under a clip region, then the ruler, the name column, the flags and the gesture's value
 * go over them. The playhead position is found once per frame in playhead_x_ and shared by its
 * line and its flag, so both show the same moment although progress is read from atomics.
 */
#include "ui/timeline/timeline_paint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "i18n/i18n.h"
#include "ui/timeline/timeline_widget.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// Parses the palette's text at each call, so code that needs one colour many times takes it once
// before its loop. The length is passed because a string_view need not end in a null character.
QColor pal(std::string_view key) {
  const std::string_view text = c(key);
  return QColor(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

QColor with_alpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

using M = TimelineMetrics;

// The dashes of a 2 px dashed pen (8 px on, 4 off), `height` tall, drawn once a frame:
// a show has a GO marker per block, and stroking a hundred dashed lines the viewport's
// height is most of a frame when the whole show is zoomed into view.
QImage go_dashes(const QColor& colour, int height) {
  // A height of 0 or less, in a viewport no taller than the bars above the tracks, would give a
  // null image; one row avoids it.
  QImage column(2, std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  column.fill(Qt::transparent);
  for (int y = 0; y < column.height(); ++y) {
    // Rows 0 to 7 are coloured, 8 to 11 stay transparent, and row 12 starts the next dash.
    if (y % 12 >= 8) continue;
    for (int x = 0; x < 2; ++x) column.setPixelColor(x, y, colour);
  }
  return column;
}

}  // namespace

QColor _type_color(const Cue& cue) {
  const CueTypeData* data = find_cue_type(to_value(cue.cue_type));
  // A type without an entry in the table gets a neutral grey instead of an invalid colour.
  if (!data) return QColor(0x88, 0x99, 0xaa);
  return QColor(QString::fromLatin1(data->colour.data(), static_cast<qsizetype>(data->colour.size())));
}

QString _short_label(const Cue& cue) {
  const std::string_view kind = to_value(cue.cue_type);
  if (const CueTypeData* data = find_cue_type(kind)) return QString::fromUtf8(data->short_tag.data(), data->short_tag.size());
  // Without a table entry, the first three bytes of the type's value in capitals serve as the tag;
  // a shorter value is used whole.
  return QString::fromUtf8(kind.data(), static_cast<qsizetype>(std::min<std::size_t>(3, kind.size()))).toUpper();
}

QColor _contrast_text(const QColor& bg) {
  // Green weighs most in perceived brightness: pure green gives about 150 and gets dark text, pure
  // red about 76 and gets light text.
  const double luminance = 0.299 * bg.red() + 0.587 * bg.green() + 0.114 * bg.blue();
  return luminance > 140.0 ? QColor(0x10, 0x10, 0x10) : QColor(0xf5, 0xf5, 0xf5);
}

QColor _conflit() { return pal("conflict"); }

double ruler_step(double px_per_sec) {
  for (const double step : TICK_STEPS) {
    // The first step wide enough wins, so TICK_STEPS has to run from short to long. When even the
    // longest is too narrow, it is used all the same.
    if (step * px_per_sec >= MIN_TICK_PX) return step;
  }
  return TICK_STEPS.back();
}

QString _fmt_ruler(double seconds, double step) {
  if (step < 1.0) {
    // Tenths, rounded: tick times are exact multiples of the step.
    const long long tenths = std::llround(std::max(0.0, seconds) * 10.0);
    // Rounding comes before the split, so 59.96 s is 600 tenths and reads "1:00.0", never "60.0s".
    // 65.3 s is 653 tenths and reads "1:05.3".
    const long long minutes = tenths / 600;
    const long long rest = tenths % 600;
    if (minutes != 0) {
      return QStringLiteral("%1:%2.%3").arg(minutes).arg(rest / 10, 2, 10, QLatin1Char('0')).arg(rest % 10);
    }
    return QStringLiteral("%1.%2s").arg(rest / 10).arg(rest % 10);
  }
  const double s = std::max(0.0, seconds);
  const long long minutes = static_cast<long long>(std::floor(s / 60.0));
  // Whole steps need no fraction: 45 reads "45s" and 125 reads "2:05".
  const long long secs = static_cast<long long>(std::fmod(s, 60.0));
  if (minutes != 0) return QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1s").arg(secs);
}

// Looks through all clips for the furthest one playing or in its pre-wait, and returns its block
// index with a time in seconds from that block's start. Empty when no clip is in either state.
std::optional<std::pair<int, double>> playhead_position(const std::vector<Block>& blocks) {
  std::optional<std::pair<int, double>> best;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (const Clip& clip : blocks[b].clips) {
      const Cue& cue = *clip.cue;
      double progress = cue._play_progress.load(std::memory_order_relaxed);
      // Clamping alone would let NaN through, so a progress that is not finite counts as 0.
      progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
      double time = 0.0;
      if (shown_status(cue) == CueStatus::PLAYING) {
        const int passes = std::max(0, cue._loops_done.load(std::memory_order_relaxed));
        // Each finished pass adds one duration. A clip at 10 s lasting 4 s, with two passes done
        // and half of the third, stands at 10 + 2.5 x 4 = 20 s.
        time = clip.start + (passes + progress) * clip.duration;
      } else if (cue._pre_wait_active.load(std::memory_order_relaxed) && cue.pre_wait > 0.0) {
        // During the pre-wait the progress runs over the wait itself: start 5, wait 2 and progress
        // 0.25 give 3.5 s.
        time = clip.start - cue.pre_wait + progress * cue.pre_wait;
      } else {
        continue;
      }
      const std::pair<int, double> here{static_cast<int>(b), time};
      // Pairs compare by block first, then by time, so a clip in a later block wins whatever its
      // time.
      if (!best || here > *best) best = here;
    }
  }
  return best;
}

// The view and the painter are kept by reference and must outlive this object. The viewport size
// is read once, so a frame uses the same bounds throughout.
TimelinePainter::TimelinePainter(const TimelineWidget& view, QPainter& p)
    : v_(view), p_(p), w_(view.viewport()->width()), h_(view.viewport()->height()) {}

// With a gutter of 100 and the bar at 250, dx is -150: content x 300 shows at 150.
int TimelinePainter::dx() const { return v_.timeline_layout()._gutter - v_.horizontalScrollBar()->value(); }
int TimelinePainter::dy() const { return TimelineWidget::_top() - v_.verticalScrollBar()->value(); }

void TimelinePainter::paint() {
  // Off by default to keep straight lines and fills sharp; the methods that draw curves or slanted
  // edges turn it on themselves.
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.fillRect(QRect(0, 0, w_, h_), pal("bg_base"));
  const TimelineLayout& layout = v_.timeline_layout();
  if (layout._blocks.empty()) {
    _paint_empty();
    return;
  }
  if (const auto playhead = playhead_position(layout._blocks)) {
    playhead_x_ = v_._x_of_time(playhead->first, playhead->second);
  }

  p_.save();
  // Keeps everything that scrolls out of the ruler and the name column. The GO lane lies inside
  // this region, as _paint_blocks draws there.
  p_.setClipRect(QRect(layout._gutter, M::RULER_H, w_ - layout._gutter, h_ - M::RULER_H));
  _paint_track_bands();
  _paint_blocks();
  _paint_groupes();
  _paint_clips();
  _paint_tete();
  _paint_curseur();
  // Lifts the clip region, and also resets the antialiasing that _paint_clip leaves on.
  p_.restore();

  // The ruler fills the full width, so the column has to come after it to cover the corner. The
  // flags stand on the ruler and would be erased if drawn before it.
  _paint_ruler();
  _paint_gutter();
  _paint_fanion_tete();
  _paint_fanion_curseur();
  _paint_valeur_geste();
  if (v_.hasFocus()) {
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(pal("orange"), 2));
    // Pulled in so that the 2 px pen stays wholly inside the viewport.
    p_.drawRect(QRect(0, 0, w_, h_).adjusted(1, 1, -2, -2));
  }
}

void TimelinePainter::_paint_empty() {
  p_.setPen(pal("text_muted"));
  p_.setFont(v_._police(11));
  p_.drawText(QRect(0, 0, w_, h_), Qt::AlignCenter, i18n::tr("Aucune cue à placer sur la timeline"));
}

void TimelinePainter::_paint_track_bands() {
  const TimelineLayout& layout = v_.timeline_layout();
  const int oy = dy();
  int i = 0;
  for (const auto& [track, place] : layout._track_y) {
    // Covers the rows and their gaps but not TRACK_PAD, which stays in the base colour and
    // separates the tracks. Two rows give a band of 58 px.
    p_.fillRect(QRect(layout._gutter, place.y + oy, w_ - layout._gutter, place.rows * (M::ROW_H + M::ROW_GAP)),
                pal(i % 2 == 0 ? "bg_surface" : "bg_base"));
    ++i;
  }
}

// Joins the row's name and the warning about its shared screens. Either may be absent; an empty
// result means that the row has nothing to show.
QString row_label_text(const TimelineLayout& layout, std::string_view track, int row) {
  const TimelineLayout::RowKey key{track, row};
  QString text;
  if (const auto it = layout._row_labels.find(key); it != layout._row_labels.end()) {
    text = QString::fromStdString(it->second);
  }
  if (const auto it = layout._shared_screens.find(key); it != layout._shared_screens.end()) {
    QStringList screens;
    for (const int screen : it->second) screens << QString::number(screen);
    const QString warning = i18n::tr("⚠ Écrans partagés :") + QLatin1Char(' ') + screens.join(QStringLiteral(", "));
    text = text.isEmpty() ? warning : text + QStringLiteral("  ") + warning;
  }
  return text;
}

void TimelinePainter::_paint_gutter() {
  const TimelineLayout& layout = v_.timeline_layout();
  const int gutter = layout._gutter;
  p_.fillRect(QRect(0, 0, gutter, h_), pal("bg_elevated"));
  p_.setPen(pal("bg_border"));
  p_.drawLine(gutter - 1, 0, gutter - 1, h_);
  const int oy = dy();
  const int top = TimelineWidget::_top();
  for (const auto& [track, place] : layout._track_y) {
    const std::string_view label = track_label(track);
    // A track without a label is shown by its id.
    const QString name = i18n::tr(label.empty() ? track : label);
    p_.setFont(v_._police(8, true));
    const int name_w = p_.fontMetrics().horizontalAdvance(name);
    const QRect name_rect(M::GUTTER_PADDING, place.y + oy, name_w + 2, M::ROW_H);
    if (name_rect.bottom() >= top && name_rect.top() <= h_) {
      p_.setPen(pal("text_sec"));
      p_.drawText(name_rect, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    p_.setFont(v_._police(7));
    for (int r = 0; r < place.rows; ++r) {
      const QString text = row_label_text(layout, track, r);
      if (text.isEmpty()) continue;
      // The first row shares its line with the track's name, so its text starts after it: a name
      // 50 px wide puts it at 8 + 50 + 8 = 66. The other rows start at 14.
      const int left = r == 0 ? M::GUTTER_PADDING + name_w + M::GUTTER_PADDING : 14;
      const int available = gutter - M::GUTTER_PADDING - left;
      // Too little room for readable text. In a gutter of 100 the example above leaves 100 - 8 -
      // 66 = 26 px, and the row name is dropped.
      if (available < 28) continue;
      const QRect rect(left, place.y + oy + r * (M::ROW_H + M::ROW_GAP), available, M::ROW_H);
      if (rect.bottom() < top || rect.top() > h_) continue;
      // A partly shared row is told in orange: its cues may show over another's.
      const bool shared = layout._shared_screens.contains(TimelineLayout::RowKey{track, r});
      p_.setPen(pal(shared ? "orange" : "text_muted"));
      // Cut in the middle, so that both the start of the name and the end of the screen list
      // remain.
      p_.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, p_.fontMetrics().elidedText(text, Qt::ElideMiddle, available));
    }
  }
}

void TimelinePainter::_paint_blocks() {
  const TimelineLayout& layout = v_.timeline_layout();
  const int gutter = layout._gutter;
  const int lane = M::RULER_H;
  const int top = TimelineWidget::_top();
  p_.fillRect(QRect(gutter, lane, w_ - gutter, M::GO_LANE_H), pal("bg_base"));
  const QColor orange = pal("orange");
  const QImage dashes = go_dashes(orange, h_ - top);
  p_.setFont(v_._police(7, true));
  for (std::size_t bi = 0; bi < layout._blocks.size(); ++bi) {
    const int x0 = static_cast<int>(layout._block_x[bi]) + dx();
    // The same minimum as the layout's on the ruler per block, so a very short block is not
    // skipped while its place is still in view.
    const int x1 = x0 + std::max(static_cast<int>(layout._blocks[bi].duration * v_.px_per_sec), int{M::BLOC_MIN_PX});
    if (x1 < gutter || x0 > w_) continue;
    // On the ruler per block the marker stands in the middle of the gap before the block, 18 px
    // left of its edge.
    const int mx = v_.cumulative ? x0 : x0 - M::BLOCK_GAP / 2;
    // Shifted by one so that the 2 px column lines up with the 2 px pen of the solid stroke above
    // it.
    p_.drawImage(mx - 1, top, dashes);
    p_.setPen(QPen(orange, 2));
    p_.drawLine(mx, lane + 2, mx, top);
    if (v_.cumulative) {
      p_.drawText(QRect(mx + 4, lane + 1, 24, M::GO_LANE_H - 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("GO"));
    } else {
      p_.drawText(QRect(x0 - M::BLOCK_GAP, lane + 1, M::BLOCK_GAP - 4, M::GO_LANE_H - 2), Qt::AlignCenter,
                  QStringLiteral("GO"));
    }
  }
}

void TimelinePainter::_paint_groupes() {
  const TimelineLayout& layout = v_.timeline_layout();
  const int gutter = layout._gutter;
  const int top = TimelineWidget::_top();
  for (std::size_t bi = 0; bi < layout._blocks.size(); ++bi) {
    const Block& block = layout._blocks[bi];
    // Several clips may name the same group; the set makes sure its tint is laid once, as repeated
    // translucent fills would darken.
    std::set<std::string_view> groups;
    for (const Clip& clip : block.clips) {
      if (!clip.parent_id.empty()) groups.insert(clip.parent_id);
    }
    for (const std::string_view g : groups) {
      const auto extent = etendue_groupe(block.clips, g);
      if (!extent) continue;
      // The extent is in seconds from the block's start. For a block at x 200 and 10 px per
      // second, 3 to 8 s become 230 to 280 before scrolling.
      const int x0 = static_cast<int>(layout._block_x[bi] + extent->first * v_.px_per_sec) + dx();
      const int x1 = static_cast<int>(layout._block_x[bi] + extent->second * v_.px_per_sec) + dx();
      if (x1 < gutter || x0 > w_) continue;
      // The group takes the colour of its own cue when that has a clip in this block, and a muted
      // one otherwise.
      const auto own = std::find_if(block.clips.begin(), block.clips.end(), [&](const Clip& c) { return c.cue_id() == g; });
      const QColor base = own != block.clips.end() ? _type_color(*own->cue) : pal("text_muted");
      // Nearly transparent and painted before the clips, so it tints the tracks without hiding
      // them. At least 2 px wide, to be seen at any zoom.
      p_.fillRect(QRect(x0, top, std::max(2, x1 - x0), h_ - top), with_alpha(base, 28));
      p_.setPen(QPen(with_alpha(base, 120), 1, Qt::DashLine));
      p_.drawLine(x0, top, x0, h_);
      p_.drawLine(x1, top, x1, h_);
    }
  }
}

void TimelinePainter::_paint_clips() {
  const TimelineLayout& layout = v_.timeline_layout();
  for (std::size_t b = 0; b < layout._blocks.size(); ++b) {
    const int index = static_cast<int>(b);
    for (const Clip& clip : layout._blocks[b].clips) {
      const QRect body = v_._to_viewport(v_._clip_rect(clip, index));
      if (body.right() < layout._gutter || body.left() > w_) continue;
      const QRect lead = v_._lead_rect(clip, index);
      // The lead goes first, so the clip's body covers it wherever rounding makes the two overlap.
      if (!lead.isNull()) _paint_lead(v_._to_viewport(lead));
      _paint_clip(clip, body);
    }
  }
}

void TimelinePainter::_paint_lead(const QRect& r) { p_.fillRect(r, QBrush(pal("text_muted"), Qt::FDiagPattern)); }

void TimelinePainter::_paint_clip(const Clip& clip, const QRect& r) {
  const Cue& cue = *clip.cue;
  const QColor base = _type_color(cue);
  // An empty selection matches no cue, not even one whose id is empty.
  const bool selected = !v_.selected_cue_id().empty() && cue.id == v_.selected_cue_id();
  if (clip.instant()) {
    _paint_marqueur(cue, base, selected, r);
    return;
  }
  // Limited to half the shorter side: a clip 3 px wide gets a radius of 1.5.
  const double rayon = std::min({static_cast<double>(M::CLIP_RADIUS), r.width() / 2.0, r.height() / 2.0});
  p_.setRenderHint(QPainter::Antialiasing, true);
  // The order matters: the outline and the conflict hatching lie over the fill and the progress
  // bar, and the text over all of them.
  _paint_fond_clip(cue, base, r, rayon);
  _paint_progression(cue, r, rayon);
  _paint_contour_clip(clip, base, selected, r, rayon);
  _paint_libelle_clip(cue, base, r);
}

void TimelinePainter::_paint_marqueur(const Cue& cue, const QColor& base, bool selected, const QRect& r) {
  const QPoint centre = r.center();
  // 11 / 2 + 2 = 7, so the diamond spans 14 px and leaves a margin inside the 22 px zone that
  // answers clicks.
  const int d = M::MARKER_PX / 2 + 2;
  const QPolygon diamond({QPoint(centre.x(), centre.y() - d), QPoint(centre.x() + d, centre.y()),
                          QPoint(centre.x(), centre.y() + d), QPoint(centre.x() - d, centre.y())});
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setBrush(cue.armed ? base : pal("text_muted"));
  p_.setPen(QPen(selected ? QColor(Qt::white) : base.darker(150), 1));
  p_.drawPolygon(diamond);
  p_.setRenderHint(QPainter::Antialiasing, false);
}

void TimelinePainter::_paint_fond_clip(const Cue& cue, const QColor& base, const QRect& r, double rayon) {
  p_.setPen(Qt::NoPen);
  // An armed cue is a translucent fill, denser while it plays, which lets overlapping clips and
  // group tints show through.
  if (cue.armed) {
    const bool playing = shown_status(cue) == CueStatus::PLAYING;
    p_.setBrush(with_alpha(base, playing ? 210 : 165));
    p_.drawRoundedRect(r, rayon, rayon);
    return;
  }
  p_.setBrush(pal("bg_elevated"));
  p_.drawRoundedRect(r, rayon, rayon);
  // A pattern brush leaves the space between its lines unpainted, hence the plain ground laid
  // first.
  p_.setBrush(QBrush(base.darker(130), Qt::BDiagPattern));
  p_.drawRoundedRect(r, rayon, rayon);
}

void TimelinePainter::_paint_progression(const Cue& cue, const QRect& r, double rayon) {
  if (shown_status(cue) != CueStatus::PLAYING) return;
  const double progress = cue._play_progress.load(std::memory_order_relaxed);
  // Also false for NaN. A value outside the range draws no bar, whereas playhead_position brings
  // it back into range.
  if (!(progress > 0.0 && progress <= 1.0)) return;
  p_.save();
  QPainterPath body;
  body.addRoundedRect(QRectF(r), rayon, rayon);
  // Intersecting keeps the region set by paint; replacing it would let the bar spill over the
  // ruler and the name column.
  p_.setClipPath(body, Qt::IntersectClip);
  // A clip 200 px wide at 0.25 gets a bar of 50 px, 3 px high, just above the bottom row of
  // pixels.
  p_.fillRect(QRect(r.left(), r.bottom() - 3, static_cast<int>(r.width() * progress), 3), pal("green_bright"));
  p_.restore();
}

void TimelinePainter::_paint_contour_clip(const Clip& clip, const QColor& base, bool selected, const QRect& r,
                                          double rayon) {
  p_.setBrush(Qt::NoBrush);
  // One pixel in, so that a 2 px outline does not spread outside the clip's rectangle.
  const QRect inner = r.adjusted(1, 1, -1, -1);
  if (!clip.conflict) {
    p_.setPen(selected ? QPen(QColor(Qt::white), 2) : QPen(base.darker(160), 1));
    p_.drawRoundedRect(inner, rayon, rayon);
    return;
  }
  // The conflict colour takes the outline even on a selected clip; the selection then shows as the
  // dotted white frame further in.
  p_.setPen(QPen(_conflit(), 2));
  p_.drawRoundedRect(inner, rayon, rayon);
  p_.save();
  QPainterPath path;
  path.addRoundedRect(QRectF(inner), rayon, rayon);
  p_.setClipPath(path, Qt::IntersectClip);
  p_.fillRect(r, QBrush(with_alpha(_conflit(), 70), Qt::FDiagPattern));
  p_.restore();
  _marque_conflit(r);
  if (selected) {
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(QColor(Qt::white), 1, Qt::DotLine));
    p_.drawRoundedRect(r.adjusted(3, 3, -3, -3), rayon, rayon);
  }
}

void TimelinePainter::_paint_libelle_clip(const Cue& cue, const QColor& base, const QRect& r) {
  // Below 26 px no text is drawn; from 96 px the cue's name joins the type tag and the number.
  if (r.width() < 26) return;
  QString text = _short_label(cue) + QLatin1Char(' ') + i18n::isolated(CueList::display_number(cue));
  const QString name = QString::fromStdString(cue.name).trimmed();
  if (!name.isEmpty() && r.width() >= 96) text += QStringLiteral(" · ") + i18n::isolated(name);
  // The contrast is worked out against the type colour, which fills armed clips only. An unarmed
  // one is mostly dull ground and takes the secondary text colour.
  p_.setPen(cue.armed ? _contrast_text(base) : pal("text_sec"));
  p_.setFont(v_._police(8));
  // The 5 px margins on each side match the 10 px taken off for the ellipsis.
  p_.drawText(r.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter,
              p_.fontMetrics().elidedText(text, Qt::ElideRight, r.width() - 10));
}

void TimelinePainter::_paint_valeur_geste() {
  const QString& info = v_._drag_info;
  // The text doubles as the switch: while it is empty no badge is drawn.
  if (info.isEmpty()) return;
  p_.setFont(v_._police(8, true));
  const int bw = p_.fontMetrics().horizontalAdvance(info) + 14;
  const int bh = p_.fontMetrics().height() + 8;
  int x = v_._drag_pos.x() + 14;
  int y = v_._drag_pos.y() - 6 - bh;
  // In a viewport of 800, a badge 70 wide with the pointer at 780 would start at 794 and is moved
  // back to 728. The left bound is applied last, so in a very narrow viewport the badge still
  // stays clear of the name column.
  x = std::max(v_.timeline_layout()._gutter + 2, std::min(x, w_ - bw - 2));
  y = std::max(M::RULER_H + 2, std::min(y, h_ - bh - 2));
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(QPen(pal("orange"), 1));
  p_.setBrush(pal("bg_elevated"));
  const QRect badge(x, y, bw, bh);
  p_.drawRoundedRect(badge, 4, 4);
  p_.setPen(pal("text_pri"));
  p_.drawText(badge, Qt::AlignCenter, info);
  p_.restore();
}

void TimelinePainter::_paint_tete() {
  // The dotted line marks the start of the cue the list's playhead points to, which may be null or
  // have no clip. The solid line below follows what is running.
  if (const CuePtr next = v_.cuelist->get_playhead_cue()) {
    const auto [clip, block] = v_.clip_of_cue(next->id);
    if (clip) {
      if (const auto x = v_._x_of_time(block, clip->start)) {
        p_.setPen(QPen(pal("text_muted"), 1, Qt::DotLine));
        p_.drawLine(*x, TimelineWidget::_top(), *x, h_);
      }
    }
  }
  // Empty when nothing plays or waits, and when the view gave no x for that time.
  if (!playhead_x_) return;
  p_.setPen(QPen(pal("green_bright"), 2));
  p_.drawLine(*playhead_x_, M::RULER_H, *playhead_x_, h_);
}

void TimelinePainter::_paint_curseur() {
  const auto x = v_._x_curseur();
  if (!x) return;
  p_.setPen(QPen(pal("orange"), 2, Qt::DashLine));
  p_.drawLine(*x, M::RULER_H, *x, h_);
}

void TimelinePainter::_paint_fanion_tete() {
  if (!playhead_x_) return;
  const int x = *playhead_x_;
  // The last pixel row of the ruler: the flag's tip rests there, where it meets the line drawn
  // below it.
  const int b = M::RULER_H - 1;
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(Qt::NoPen);
  p_.setBrush(pal("green_bright"));
  p_.drawPolygon(QPolygon({QPoint(x - 5, b - 9), QPoint(x + 5, b - 9), QPoint(x, b)}));
  p_.restore();
}

void TimelinePainter::_paint_fanion_curseur() {
  const auto cx = v_._x_curseur();
  if (!cx) return;
  const int x = *cx;
  const int b = M::RULER_H - 1;
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(Qt::NoPen);
  p_.setBrush(pal("orange"));
  // Wider and 3 px taller than the playhead's flag and painted after it, so it covers that flag
  // when both stand at the same x.
  p_.drawPolygon(QPolygon({QPoint(x - 6, b - 12), QPoint(x + 6, b - 12), QPoint(x + 6, b - 6), QPoint(x, b),
                           QPoint(x - 6, b - 6)}));
  p_.restore();
}

std::vector<RulerTick> TimelinePainter::ruler_ticks() const {
  const TimelineLayout& layout = v_.timeline_layout();
  const double pps = v_.px_per_sec;
  const double step = ruler_step(pps);
  const int gutter = layout._gutter;
  const double shift = dx();
  std::vector<RulerTick> ticks;
  for (std::size_t bi = 0; bi < layout._blocks.size(); ++bi) {
    const double x0 = layout._block_x[bi] + shift;
    // Blocks run from left to right, so the first one past the right edge ends the search; one
    // wholly left of the column is merely skipped.
    if (x0 > w_) break;
    const double duration = layout._blocks[bi].duration;
    if (x0 + duration * pps < gutter) continue;
    const double offset = bi < layout._offsets.size() ? layout._offsets[bi] : 0.0;
    // k x step, never a running sum: a sum drifts a hair under a whole second.
    long long k = std::max(0LL, static_cast<long long>(std::floor((gutter - x0) / pps / step)));
    // k starts at the last tick at or before the column: with the gutter at 100, x0 at -400, 10 px
    // per second and a step of 5, k is 10 and the tick falls at x 100. The small tolerance keeps
    // the tick on the block's end when the duration falls a hair short.
    for (double t = k * step; t <= duration + 0.000001; t = static_cast<double>(++k) * step) {
      const int x = static_cast<int>(x0 + t * pps);
      if (x > w_) break;
      if (x < gutter) continue;
      // The position comes from the time within the block, the label from the ruler's time: an
      // offset of 60 s and t = 5 read "1:05".
      ticks.push_back({x, _fmt_ruler(offset + t, step)});
    }
  }
  return ticks;
}

void TimelinePainter::_paint_ruler() {
  const int gutter = v_.timeline_layout()._gutter;
  p_.fillRect(QRect(0, 0, w_, M::RULER_H), pal("bg_elevated"));
  const QColor border = pal("bg_border");
  const QColor muted = pal("text_muted");
  p_.setPen(QPen(border, 1));
  p_.drawLine(0, M::RULER_H - 1, w_, M::RULER_H - 1);
  p_.setFont(v_._police(7));
  p_.save();
  p_.setClipRect(QRect(gutter, 0, w_ - gutter, M::RULER_H));
  for (const RulerTick& tick : ruler_ticks()) {
    p_.setPen(border);
    p_.drawLine(tick.x, M::RULER_H - 6, tick.x, M::RULER_H - 1);
    p_.setPen(muted);
    p_.drawText(QRect(tick.x + 2, 2, 52, 12), Qt::AlignLeft | Qt::AlignTop, tick.label);
  }
  p_.restore();
}

void TimelinePainter::_marque_conflit(const QRect& r) {
  // The triangle is 11 px wide, starting 14 px from the right edge, and ends 13 px below the top;
  // a smaller clip has no room for it and keeps only the outline and hatching.
  if (r.width() < 17 || r.height() < 13) return;
  const double x = r.right() - 14;
  const double y = r.top() + 2;
  QPainterPath triangle;
  triangle.moveTo(x + 5.5, y);
  triangle.lineTo(x + 11, y + 11);
  triangle.lineTo(x, y + 11);
  triangle.closeSubpath();
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  const QColor red = _conflit();
  p_.setPen(QPen(red, 1));
  p_.setBrush(QColor(Qt::white));
  p_.drawPath(triangle);
  // Brought to a whole coordinate so that the bar and the dot of the exclamation mark share one
  // column: with the right edge at 200, x is 186 and the column 191.
  const double column = std::floor(x + 5.5);
  p_.setPen(QPen(red, 1.4));
  p_.drawLine(QPointF(column, y + 4), QPointF(column, y + 7));
  p_.drawPoint(QPointF(column, y + 9));
  p_.restore();
}

}  // namespace tvx::ui
