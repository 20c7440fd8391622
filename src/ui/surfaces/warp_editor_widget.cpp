/*
 * Shows one surface's warp grid and edits its offsets with mouse, arrow keys or typed coordinates.
 * Edits go straight into the shared surface's warp_points, followed by a repaint and warp_changed;
 * point_selected reports the selected point and its offset. Positions come from a
 * WarpCanvasMapping built anew for a paint or an event. Selection and drags are kept as indices,
 * so the editing handlers call sync_grid before using them, in case the grid was resized
 * elsewhere. Curved base lines and shape traces are cached between paints.
 */
#include "ui/surfaces/warp_editor_widget.h"

#include <algorithm>
#include <set>
#include <vector>

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "core/models/json_values.h"
#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"
#include "video/mapping/shape_traces.h"
#include "video/mapping/warp_mesh.h"

namespace tvx::ui {
namespace {

// Fixed colours: the canvas does not follow the theme; orange always marks the
// selection and green-cyan a moved point.
const QColor BACKDROP(30, 30, 30);
const QColor SURFACE_FILL(45, 45, 48);
const QColor SURFACE_OUTLINE(110, 110, 110);
const QColor LABEL(150, 150, 150);
const QColor GUIDE(75, 75, 80);
const QColor GRID_LINE(0, 200, 255);
const QColor SELECTED(255, 120, 0);
const QColor MOVED(0, 255, 180);
const QColor AT_REST(180, 180, 180);
const QColor SHAPE(255, 170, 60);
constexpr double MASK_OPACITY = 0.6;
// Shared by bent_base_lines, which takes the samples, and ligne_grille, which turns an index back
// into a grid coordinate: sample 12 stands at 12 / 8 = 1.5 cells. Both must use the same value.
constexpr int SAMPLES_PER_CELL = 8;

// "Courier New" is missing on Debian; fontconfig gives Liberation Mono, else any
// typewriter face.
QFont label_font() {
  QFont f(QStringLiteral("Courier New"), 9);
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

// The line sampled SAMPLES_PER_CELL times per cell, as the outputs bend it, from its
// base points (see bent_base_lines).
std::vector<QPointF> ligne_grille(const WarpCanvasMapping& map, GridLine line, bool decalages,
                                  const std::vector<QPointF>& base) {
  std::vector<QPointF> points;
  points.reserve(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLES_PER_CELL;
    QPointF p = base[i];
    // Along a row the column varies, along a column the row. The offset is added in surface
    // pixels, before to_widget scales the sum.
    if (decalages) p += line.kind == GridLine::ROW ? map.offset_at(t, line.n) : map.offset_at(line.n, t);
    points.push_back(map.to_widget(p));
  }
  return points;
}

void polyligne(QPainter& painter, const std::vector<QPointF>& points) {
  if (points.size() >= 2) painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// One Catmull-Rom curve through every point, end tangents from the repeated ends.
void draw_bezier_row(QPainter& painter, const std::vector<QPointF>& p) {
  const std::size_t n = p.size();
  if (n < 2) return;
  QPainterPath path(p[0]);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const QPointF& prev = i > 0 ? p[i - 1] : p[i];
    const QPointF& next = i + 2 < n ? p[i + 2] : p[i + 1];
    // The inner control points lie a sixth of the neighbours' distance from each end. For x = 0,
    // 6, 12 the first piece has prev = 0 and next = 12, so its controls are 0 + 6 / 6 = 1 and 6 -
    // 12 / 6 = 4.
    path.cubicTo(p[i] + (p[i + 1] - prev) / 6.0, p[i + 1] - (next - p[i]) / 6.0, p[i + 1]);
  }
  painter.drawPath(path);
}

}  // namespace

WarpEditorWidget::WarpEditorWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(360, 202);
  // Moves arrive without a pressed button too, so merely hovering runs sync_grid and drops an
  // outdated selection.
  setMouseTracking(true);
  // Arrow keys reach the widget only while it has the focus, which this policy lets it take by
  // click or Tab.
  setFocusPolicy(Qt::StrongFocus);
  _label_font = label_font();
}

// The number of points is part of the shape, so a list resized under unchanged columns and rows
// also counts as a new grid.
WarpEditorWidget::GridShape WarpEditorWidget::current_shape() const {
  if (!_surface) return {};
  return {_surface->_effective_cols(), _surface->_effective_rows(), _surface->warp_points.size()};
}

void WarpEditorWidget::set_surface(std::shared_ptr<VideoSurface> surface) {
  _surface = std::move(surface);
  // Comes before the shape is recorded, so whatever this does to the point list is not taken for a
  // later change from outside.
  if (_surface) _surface->ensure_warp_points();
  _shape = current_shape();
  clear_drags();
  clear_selection();
  _zoom = 1.0;
  update();
  _emit_point_selected();
}

void WarpEditorWidget::clear_surface() {
  _surface.reset();
  update();
}

// The mapping keeps a bare pointer to the surface and must not outlive the widget's hold on it.
WarpCanvasMapping WarpEditorWidget::mapping() const {
  return WarpCanvasMapping(_surface.get(), QSizeF(size()), _zoom);
}

void WarpEditorWidget::clear_drags() {
  _drag_idx = -1;
  _drag_line.reset();
  _drag_line_orig.clear();
  _drag_all = false;
  _drag_all_orig.clear();
}

void WarpEditorWidget::clear_selection() {
  _selected_idx = -1;
  _selected_line.reset();
  _selected_all = false;
}

// Indices are row-major, so a resized grid gives them other meanings: index 7 is column 2 of row 1
// with 4 columns, but column 0 of row 1 with 6. Drags and selection are therefore dropped rather
// than carried over.
void WarpEditorWidget::sync_grid() {
  if (!_surface || current_shape() == _shape) return;
  _shape = current_shape();
  // Read before the clearing below, so that listeners hear of a lost selection but get no signal
  // when there was nothing to lose.
  const bool had_any = _selected_idx >= 0 || _selected_line || _selected_all || _drag_idx >= 0 || _drag_line || _drag_all;
  clear_drags();
  clear_selection();
  if (had_any) {
    update();
    _emit_point_selected();
  }
}

// Index -1 with zero offsets means that no single point is selected. A selected line or the whole
// surface is reported this way too.
void WarpEditorWidget::_emit_point_selected() {
  if (_surface && _selected_idx >= 0 && static_cast<std::size_t>(_selected_idx) < _surface->warp_points.size()) {
    const WarpPoint& p = _surface->warp_points[static_cast<std::size_t>(_selected_idx)];
    emit point_selected(_selected_idx, p[0], p[1]);
  } else {
    emit point_selected(-1, 0.0, 0.0);
  }
}

// Needs a surface; the callers check for one. An index outside the list is ignored. It sends no
// signal, so a caller moving many points can emit warp_changed once after the last.
void WarpEditorWidget::set_offset(int idx, double dx, double dy) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= _surface->warp_points.size()) return;
  _surface->warp_points[static_cast<std::size_t>(idx)] = WarpPoint{dx, dy};
}

// Replaces both offsets of the selected point. Unlike a move by mouse or keys, it does not send
// point_selected.
void WarpEditorWidget::set_point_coords(double dx, double dy) {
  sync_grid();
  if (!_surface || _selected_idx < 0) return;
  set_offset(_selected_idx, dx, dy);
  update();
  emit warp_changed();
}

// Writes one axis, 0 for x and 1 for y, and leaves the other as stored, so it needs no current
// value from the caller.
void WarpEditorWidget::set_point_coord(std::size_t axis, double value) {
  sync_grid();
  if (!_surface || _selected_idx < 0 || axis > 1) return;
  if (static_cast<std::size_t>(_selected_idx) >= _surface->warp_points.size()) return;
  _surface->warp_points[static_cast<std::size_t>(_selected_idx)][axis] = value;
  update();
  emit warp_changed();
}

void WarpEditorWidget::zoom_in() {
  // Steps multiply: from 1.0, nine steps give about 7.45 and the tenth is held at 8.0. One step
  // out from there gives 6.4, not 7.45 again.
  _zoom = std::min(WARP_ZOOM_MAX, _zoom * WARP_ZOOM_STEP);
  update();
}

void WarpEditorWidget::zoom_out() {
  _zoom = std::max(WARP_ZOOM_MIN, _zoom / WARP_ZOOM_STEP);
  update();
}

void WarpEditorWidget::zoom_reset() {
  _zoom = 1.0;
  update();
}

bool WarpEditorWidget::a_selection() const {
  // A selection made on another grid shape does not count, even before sync_grid has cleared it.
  return shape_unchanged() && (_selected_idx >= 0 || _selected_line || _selected_all);
}

// Adds the step to the stored offsets, in reference pixels and without the rounding a drag
// applies. Returns false, with nothing changed or signalled, when there is no selection.
bool WarpEditorWidget::deplacer_selection(double ddx, double ddy) {
  sync_grid();
  if (!a_selection()) return false;
  const WarpCanvasMapping map = mapping();
  std::vector<int> indices;
  if (_selected_idx >= 0) {
    indices = {_selected_idx};
  } else if (_selected_line) {
    indices = map._line_indices(*_selected_line);
  } else {
    for (int i = 0; i < map.point_count(); ++i) indices.push_back(i);
  }
  for (const int i : indices) {
    // The indices of a line come from the columns and rows, so they can run past a point list that
    // does not match the grid.
    if (i < 0 || static_cast<std::size_t>(i) >= _surface->warp_points.size()) continue;
    const WarpPoint p = _surface->warp_points[static_cast<std::size_t>(i)];
    set_offset(i, p[0] + ddx, p[1] + ddy);
  }
  update();
  emit warp_changed();
  // The offset of a selected point has changed, so listeners get the new values.
  _emit_point_selected();
  return true;
}

// Works on a single selected point; a selected line or the whole surface gives false and stays as
// it is.
bool WarpEditorWidget::remettre_point_a_zero() {
  sync_grid();
  if (!_surface || _selected_idx < 0) return false;
  set_offset(_selected_idx, 0.0, 0.0);
  update();
  emit warp_changed();
  _emit_point_selected();
  return true;
}

void WarpEditorWidget::wheelEvent(QWheelEvent* event) {
  // One step per event, whatever its size; a sideways scroll zooms out.
  if (event->angleDelta().y() > 0) {
    zoom_in();
  } else {
    zoom_out();
  }
  event->accept();
}

void WarpEditorWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  // Runs before the hit tests, so the new selection is made on the recorded shape and the next
  // event does not discard it.
  sync_grid();
  const QPointF pos = event->position();
  if (_surface) {
    const WarpCanvasMapping map = mapping();
    const auto& points = _surface->warp_points;
    // Points come before lines because they lie on them: tested later, a point would lose its
    // press to a line through it. The centre comes last and yields to both where they overlap.
    if (const int idx = map._hit_test(pos); idx >= 0) {
      clear_drags();
      _drag_idx = idx;
      // The offset and pointer position at the press stay fixed for the whole drag; mouseMoveEvent
      // works from them, not from the previous move.
      _drag_orig = points[static_cast<std::size_t>(idx)];
      _drag_start = pos;
      clear_selection();
      _selected_idx = idx;
      update();
      emit point_clicked();
      _emit_point_selected();
      return;
    }
    if (const std::optional<GridLine> line = map._hit_test_line(pos)) {
      clear_drags();
      _drag_line = line;
      for (const int i : map._line_indices(*line)) {
        // An index past the end of the point list is left out, so the drag moves the points that
        // exist.
        if (static_cast<std::size_t>(i) < points.size()) _drag_line_orig[i] = points[static_cast<std::size_t>(i)];
      }
      _drag_start = pos;
      clear_selection();
      _selected_line = line;
      update();
      emit point_clicked();
      _emit_point_selected();
      return;
    }
    if (map._hit_test_center(pos)) {
      clear_drags();
      _drag_all = true;
      for (std::size_t i = 0; i < points.size(); ++i) _drag_all_orig[static_cast<int>(i)] = points[i];
      _drag_start = pos;
      clear_selection();
      _selected_all = true;
      update();
      emit point_clicked();
      _emit_point_selected();
      return;
    }
  }
  // Reached when the press hit nothing or there is no surface: a click on the empty canvas
  // deselects.
  clear_selection();
  update();
  _emit_point_selected();
}

void WarpEditorWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!_surface) return;
  // Comes before the drag test, so a grid resized in mid-drag ends the drag instead of moving
  // points that now mean something else.
  sync_grid();
  const bool dragging = _drag_idx >= 0 || _drag_line || _drag_all;
  if (!dragging) return;
  const QPointF d = mapping()._widget_delta_to_warp_delta(event->position() - _drag_start);
  const auto moved = [&](const WarpPoint& orig) {
    // Rounding applies to the start offset plus the whole displacement, so errors do not add up.
    // From 3.0, displacements of 0.26 and then 0.52 give 3.3 and 3.5; rounding move by move would
    // reach 3.6.
    return WarpPoint{round_half_even(orig[0] + d.x(), 1), round_half_even(orig[1] + d.y(), 1)};
  };
  if (_drag_idx >= 0) {
    const WarpPoint p = moved(_drag_orig);
    set_offset(_drag_idx, p[0], p[1]);
    update();
    emit warp_changed();
    _emit_point_selected();
    return;
  }
  // The same displacement goes to each saved offset, so a line or the whole grid keeps its form
  // apart from the rounding. No point_selected follows, as no single point is selected.
  for (const auto& [idx, orig] : _drag_line ? _drag_line_orig : _drag_all_orig) {
    const WarpPoint p = moved(orig);
    set_offset(idx, p[0], p[1]);
  }
  update();
  emit warp_changed();
}

// The moves have already written the offsets, so the release just ends the drag and the selection
// stays.
void WarpEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clear_drags();
}

// Qt sends the second press of a double click here instead of to mousePressEvent; the first press
// has been handled there as an ordinary click.
void WarpEditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_surface) return;
  sync_grid();
  const int idx = mapping()._hit_test(event->position());
  if (idx < 0) return;
  set_offset(idx, 0.0, 0.0);
  // Without a drag, a small movement before the release cannot shift the point that was just set
  // to zero.
  _drag_idx = -1;
  _selected_idx = idx;
  update();
  emit warp_changed();
  _emit_point_selected();
}

void WarpEditorWidget::keyPressEvent(QKeyEvent* event) {
  int dx = 0;
  int dy = 0;
  switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: break;
  }
  sync_grid();
  // Other keys, and arrows with nothing to move, go to the base class, so a parent widget can
  // still use them.
  if (!_surface || (dx == 0 && dy == 0) || !a_selection()) {
    QWidget::keyPressEvent(event);
    return;
  }
  // The step is in reference pixels, so the distance seen on screen depends on zoom and surface
  // size.
  const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
  deplacer_selection(dx * step, dy * step);
  event->accept();
}

// Later layers cover earlier ones: surface, guides, grid lines, points, shape, mask, and last the
// centre handle, which therefore stays visible over a mask.
void WarpEditorWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int w = width();
  const int h = height();
  painter.fillRect(0, 0, w, h, BACKDROP);
  if (!_surface) return;

  const VideoSurface& s = *_surface;
  const WarpCanvasMapping map = mapping();
  const int cols = map.cols();
  const int rows = map.rows();
  const bool bezier = s.warp_mode == "bezier";
  // A grid changed behind the canvas is drawn with no selection until the next event.
  const bool selection_valid = shape_unchanged();
  const std::optional<GridLine> selected_line = selection_valid ? _selected_line : std::nullopt;
  const int selected_idx = selection_valid ? _selected_idx : -1;
  const bool selected_all = selection_valid && _selected_all;

  const QRectF r = map._surface_display_rect();
  painter.fillRect(r, SURFACE_FILL);
  painter.setPen(QPen(SURFACE_OUTLINE, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r);

  painter.setPen(LABEL);
  painter.setFont(_label_font);
  painter.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft,
                   QStringLiteral("%1 x %2").arg(s.surf_w).arg(s.surf_h));

  const bool bent = plaquage_grille_actif(&s);
  // Null for an unbent grid; base_of reads through it and may be called only where bent is true.
  const std::vector<std::vector<QPointF>>* bent_lines = bent ? &bent_base_lines(map) : nullptr;
  const auto base_of = [&](GridLine line) -> const std::vector<QPointF>& {
    // The cache holds the rows + 1 row lines first, then the columns: with 3 rows, column 2 is at
    // 3 + 1 + 2 = 6.
    return (*bent_lines)[static_cast<std::size_t>(line.kind == GridLine::ROW ? line.n : rows + 1 + line.n)];
  };
  painter.setPen(QPen(GUIDE, 1, Qt::DotLine));
  if (bent) {
    for (int row = 0; row <= rows; ++row) {
      polyligne(painter, ligne_grille(map, {GridLine::ROW, row}, false, base_of({GridLine::ROW, row})));
    }
    for (int col = 0; col <= cols; ++col) {
      polyligne(painter, ligne_grille(map, {GridLine::COL, col}, false, base_of({GridLine::COL, col})));
    }
  } else {
    for (int c = 0; c <= cols; ++c) {
      // The cast keeps the fraction: column 1 of 4 lies a quarter of the way across, where integer
      // division would give 0.
      const double x = r.left() + static_cast<double>(c) / cols * r.width();
      painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (int row = 0; row <= rows; ++row) {
      const double y = r.top() + static_cast<double>(row) / rows * r.height();
      painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
  }

  // Displayed positions of the points, computed once for the lines, points and handle.
  const int count = map.point_count();
  std::vector<QPointF> shown(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) shown[static_cast<std::size_t>(i)] = map._point_display(i);
  const auto pt = [&](int c, int row) {
    const int i = row * (cols + 1) + c;
    // When the list is shorter than the grid, the remaining positions come from the mapping, which
    // has no offsets then and gives the base point.
    return i < count ? shown[static_cast<std::size_t>(i)] : map._grille_display(c, row);
  };
  const QPen grid_pen(GRID_LINE, 1);
  const QPen selected_pen(SELECTED, 2);
  const auto draw_line = [&](GridLine line) {
    // An empty selection compares unequal to every line, so no separate test is needed.
    painter.setPen(selected_line == line ? selected_pen : grid_pen);
    const int last = line.kind == GridLine::ROW ? cols : rows;
    // Bent lines are drawn from their samples in both warp modes, since offset_at already
    // interpolates according to the mode. Unbent lines need just their grid points, joined by
    // curves or straight pieces.
    if (bent) {
      polyligne(painter, ligne_grille(map, line, true, base_of(line)));
      return;
    }
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(last + 1));
    for (int k = 0; k <= last; ++k) points.push_back(line.kind == GridLine::ROW ? pt(k, line.n) : pt(line.n, k));
    if (bezier) {
      draw_bezier_row(painter, points);
    } else {
      for (std::size_t k = 0; k + 1 < points.size(); ++k) painter.drawLine(points[k], points[k + 1]);
    }
  };
  for (int row = 0; row <= rows; ++row) draw_line({GridLine::ROW, row});
  for (int c = 0; c <= cols; ++c) draw_line({GridLine::COL, c});

  std::set<int> line_members;
  if (selected_line) {
    const std::vector<int> members = map._line_indices(*selected_line);
    line_members.insert(members.begin(), members.end());
  }
  painter.setPen(QPen(Qt::black, 1));
  for (int i = 0; i < count; ++i) {
    // Reads the stored offsets, not the effective ones, so a corner displaced by the keystone
    // alone keeps the colour of a point at rest.
    const WarpPoint& off = s.warp_points[static_cast<std::size_t>(i)];
    QColor fill = AT_REST;
    if (i == selected_idx || line_members.count(i) || selected_all) {
      fill = SELECTED;
    } else if (off[0] != 0.0 || off[1] != 0.0) {
      fill = MOVED;
    }
    painter.setBrush(fill);
    painter.drawEllipse(shown[static_cast<std::size_t>(i)], PT_RADIUS, PT_RADIUS);
  }

  if (s.forme != "aucune") _dessiner_forme(painter, map);
  if (s.masque_source == "image" && !s.masque_image.empty()) paint_mask_layer(painter, map);

  // The same centroid as _center_display, taken from the positions already computed, so the handle
  // is drawn where _hit_test_center looks for it. The count test avoids dividing by zero on an
  // empty grid.
  QPointF centre(0.0, 0.0);
  if (count > 0) {
    for (const QPointF& p : shown) centre += p;
    centre /= count;
  }
  // Half the side: 5 + 3 = 8 pixels, well inside the 16 pixels that _hit_test_center accepts.
  const double k = PT_RADIUS + 3;
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(selected_all ? SELECTED : QColor(255, 255, 255));
  painter.drawRect(QRectF(centre.x() - k, centre.y() - k, 2 * k, 2 * k));
  painter.drawLine(QPointF(centre.x() - k + 2, centre.y()), QPointF(centre.x() + k - 2, centre.y()));
  painter.drawLine(QPointF(centre.x(), centre.y() - k + 2), QPointF(centre.x(), centre.y() + k - 2));
}

// The label is returned without a parent; the caller places it in a layout or takes ownership.
QLabel* make_warp_help_label() {
  auto* label = new QLabel(i18n::tr("Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser "
                                    "ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné"));
  // Wrapped: a narrow window (a collaborator's routing window) shows it whole.
  label->setWordWrap(true);
  label->setFont(label_font());
  follow_theme_sheet(label, [] { return QStringLiteral("color:%1;").arg(QString::fromUtf8(c("text_dim").data())); });
  return label;
}

// Base points are in surface pixels, so zoom, widget size and offsets are not in the key, and
// zooming or dragging a point reuses the lines. A new setting that alters base_point must join the
// key, or the canvas keeps showing old curves. The returned reference is good until the next
// rebuild.
const std::vector<std::vector<QPointF>>& WarpEditorWidget::bent_base_lines(const WarpCanvasMapping& map) {
  const VideoSurface& s = *_surface;
  BentKey key{s.forme,         s.forme_axe,     s.forme_cotes, s.forme_rotation, s.forme_force, s.forme_largeur,
              s.forme_hauteur, s.forme_dx,      s.forme_dy,    s.surf_w,         s.surf_h,      map.cols(),
              map.rows()};
  if (_bent_key == key) return _bent_lines;
  _bent_lines.clear();
  const auto sample = [&](GridLine line) {
    const int cells = line.kind == GridLine::ROW ? map.cols() : map.rows();
    std::vector<QPointF> base;
    base.reserve(static_cast<std::size_t>(cells * SAMPLES_PER_CELL + 1));
    // Both ends are included: 4 cells give 4 * 8 + 1 = 33 samples.
    for (int i = 0; i <= cells * SAMPLES_PER_CELL; ++i) {
      const double t = static_cast<double>(i) / SAMPLES_PER_CELL;
      base.push_back(line.kind == GridLine::ROW ? map.base_point(t, line.n) : map.base_point(line.n, t));
    }
    _bent_lines.push_back(std::move(base));
  };
  // Rows before columns, the order on which base_of in paintEvent relies.
  for (int row = 0; row <= map.rows(); ++row) sample({GridLine::ROW, row});
  for (int col = 0; col <= map.cols(); ++col) sample({GridLine::COL, col});
  _bent_key = std::move(key);
  return _bent_lines;
}

void WarpEditorWidget::_dessiner_forme(QPainter& painter, const WarpCanvasMapping& map) {
  const VideoSurface& s = *_surface;
  // The force and the grid size are entered as 0, so changing them does not recompute the traces.
  BentKey key{s.forme,         s.forme_axe, s.forme_cotes, s.forme_rotation, 0.0, s.forme_largeur,
              s.forme_hauteur, s.forme_dx,  s.forme_dy,    s.surf_w,         s.surf_h, 0, 0};
  if (_traces_key != key) {
    _traces = traces_forme_fractions(s);
    _traces_key = std::move(key);
  }
  const ShapeTraces& traces = _traces;
  const QRectF r = map._surface_display_rect();
  const auto to_canvas = [&](const auto& poly) {
    std::vector<QPointF> out;
    out.reserve(poly.size());
    // Traces are fractions of the surface, so a zoom changes just this step: 0.5 in a rectangle
    // starting at 44 and 960 wide lands at 524. The warp offsets are not applied to them.
    for (const auto& p : poly) out.emplace_back(r.left() + p.x * r.width(), r.top() + p.y * r.height());
    return out;
  };
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(SHAPE.red(), SHAPE.green(), SHAPE.blue(), 140), 1, Qt::DashLine));
  for (const auto& line : traces.lignes) polyligne(painter, to_canvas(line));
  painter.setPen(QPen(SHAPE, 2, Qt::SolidLine));
  polyligne(painter, to_canvas(traces.contour));
}

void WarpEditorWidget::paint_mask_layer(QPainter& painter, const WarpCanvasMapping& map) {
  try {
    _mask_text.assign(_surface->masque_image);
    // Asked for before save(), so when this throws, the painter has no saved state left to
    // restore.
    const std::optional<MaskPreviewLayer> layer = _mask_preview.layer(_mask_text, map._surface_display_rect(), rect());
    if (!layer) return;
    // Save and restore confine the opacity to the mask; otherwise the centre handle painted next
    // would be translucent too.
    painter.save();
    painter.setOpacity(MASK_OPACITY);
    painter.drawImage(layer->top_left, layer->image);
    painter.restore();
  } catch (const std::invalid_argument&) {
    // A mask text that does not decode shows nothing, as on the outputs.
  }
}

}  // namespace tvx::ui
