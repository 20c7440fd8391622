/*
 * Paints a test pattern at a given size and shows it in a frameless window that covers one screen.
 * paint_test_pattern derives all sizes once, then layers background, grid or shape, centre cross,
 * corner marks and texts, each layer covering the one before. A surface is optional: without one
 * the grid is plain, with one it follows the warp or shape of that surface. The window keeps no
 * picture; each paint event draws again from its current size, pattern key and surface. The warp
 * functions work on any surface and size, and the window's own methods forward to them.
 */
#include "ui/surfaces/test_pattern_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

#include "core/settings_surface.h"
#include "i18n/i18n.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/toolkit/output_window.h"
#include "video/mapping/shape_traces.h"
#include "video/mapping/warp_mesh.h"
#include "video/mapping/warp_pieces.h"
#include "video/player/screens.h"
#include "video/player/surfaces.h"
#include "video/render/rainbow_pattern.h"

namespace tvx::ui {
namespace {

constexpr const char* LABEL_FAMILY = "Courier New";

// Every size of the picture, from whole pixels.
struct Measures {
  int w = 1;
  int h = 1;
  int nb_rows = 1;
  double cell_w = 1.0;
  double cell_h = 1.0;
  int cx = 0;
  int cy = 0;
  int arm = 0;
  int margin = 0;
  int arm_c = 0;
  int thick = 2;
  int sq = 0;
  int font_points = 10;
};

// For 1920x1080 the smaller side is 1080: 20 columns of 96 px, 11 rows (11.25 cut down) of about
// 98.2 px, cross arm 54, margin 72, corner arm 36, corner stroke 7, square 24, font 18 points.
Measures measures(int w, int h) {
  Measures m;
  // A window below one pixel either way is drawn as one pixel: the row count divides
  // by the width.
  const bool empty = w < 1 || h < 1;
  m.w = empty ? 1 : w;
  m.h = empty ? 1 : h;
  const int small = std::min(m.w, m.h);
  // Picks the row count that makes cells nearly square. A very wide window would get 0 rows
  // (4000x100 gives 0.5, cut to 0) and cell_h divides by this count, hence the minimum of 1.
  m.nb_rows = std::max(1, static_cast<int>(20.0 * m.h / m.w));
  m.cell_w = m.w / 20.0;
  m.cell_h = static_cast<double>(m.h) / m.nb_rows;
  m.cx = m.w / 2;
  m.cy = m.h / 2;
  m.arm = small / 20;
  m.margin = small / 15;
  m.arm_c = m.margin / 2;
  m.thick = std::max(2, small / 150);
  m.sq = m.margin / 3;
  m.font_points = std::max(10, small / 60);
  return m;
}

// A mark's position, and the direction (+1 or -1 on each axis) that leads from it towards the
// centre.
struct Corner {
  int px, py, dx, dy;
};

// Top left, top right, bottom left, bottom right: paint_grid_pattern pairs its colours with this
// order by index.
std::array<Corner, 4> corners(const Measures& m) {
  return {{{m.margin, m.margin, 1, 1},
           {m.w - m.margin, m.margin, -1, 1},
           {m.margin, m.h - m.margin, 1, -1},
           {m.w - m.margin, m.h - m.margin, -1, -1}}};
}

// False for a null surface, so callers may dereference `s` once this is true.
bool has_shape(const VideoSurface* s) { return s && s->forme != "aucune"; }

void draw_plain_grid(QPainter& p, const Measures& m) {
  for (int c = 0; c <= 20; ++c) {
    // Computed from the column number rather than by adding up rounded widths, so the rounding
    // does not accumulate: at 1366 px the cells are 68.3 wide and the lines fall at 0, 68, 136,
    // 204, 273.
    const int x = static_cast<int>(c * m.cell_w);
    p.drawLine(x, 0, x, m.h);
  }
  for (int r = 0; r <= m.nb_rows; ++r) {
    const int y = static_cast<int>(r * m.cell_h);
    p.drawLine(0, y, m.w, y);
  }
}

// Each cell side one segment, or `pas` segments that follow a bent grid.
void draw_warp_grid(QPainter& p, const VideoSurface& s, const Measures& m, int pas) {
  const int cols = s._effective_cols();
  const int rows = s._effective_rows();
  for (int r = 0; r <= rows; ++r) {
    // With 4 columns and `pas` 8 a row line has 32 segments; k = 9 runs from column 1.125 to 1.25.
    // The division must be in floating point, or most segments would shrink to a point and the
    // rest jump a whole cell.
    for (int k = 0; k < cols * pas; ++k) {
      p.drawLine(warp_point(s, m.w, m.h, static_cast<double>(k) / pas, r),
                 warp_point(s, m.w, m.h, static_cast<double>(k + 1) / pas, r));
    }
  }
  for (int c = 0; c <= cols; ++c) {
    for (int k = 0; k < rows * pas; ++k) {
      p.drawLine(warp_point(s, m.w, m.h, c, static_cast<double>(k) / pas),
                 warp_point(s, m.w, m.h, c, static_cast<double>(k + 1) / pas));
    }
  }
}

void draw_cross(QPainter& p, const Measures& m) {
  p.setBrush(Qt::NoBrush);
  p.drawLine(m.cx - m.arm, m.cy, m.cx + m.arm, m.cy);
  p.drawLine(m.cx, m.cy - m.arm, m.cx, m.cy + m.arm);
  p.drawEllipse(m.cx - m.arm / 2, m.cy - m.arm / 2, m.arm, m.arm);
}

void draw_corners(QPainter& p, const Measures& m) {
  for (const Corner& k : corners(m)) {
    p.drawLine(k.px, k.py, k.px + k.dx * m.arm_c, k.py);
    p.drawLine(k.px, k.py, k.px, k.py + k.dy * m.arm_c);
  }
}

QFont label_font(const Measures& m) {
  QFont font(LABEL_FAMILY);
  font.setPointSize(m.font_points);
  return font;
}

QString size_label(const Measures& m) { return QStringLiteral("%1 x %2").arg(m.w).arg(m.h); }

QPointF map_fraction(const Point2D& pt, const Measures& m) { return {pt.x * m.w, pt.y * m.h}; }

// The outside of the shape; the surface is taken to cover the whole window.
void fill_outside_shape(QPainter& p, const ShapeTraces& traces, const Measures& m, const QColor& fond) {
  QPolygonF inside_polygon;
  for (const Point2D& pt : traces.contour) inside_polygon << map_fraction(pt, m);
  QPainterPath inside;
  inside.addPolygon(inside_polygon);
  QPainterPath outside;
  outside.addRect(0, 0, m.w, m.h);
  p.fillPath(outside.subtracted(inside), fond);
}

// The interior lines, then the outline over them, with the painter's pen. The marks
// describe the object: the warp never moves them.
void draw_shape_lines(QPainter& p, const ShapeTraces& traces, const Measures& m) {
  auto draw_polyline = [&](const std::vector<Point2D>& line) {
    // Nothing closes the line: an outline is closed here if its last point repeats the first.
    // Lines of zero or one point draw nothing.
    for (std::size_t i = 1; i < line.size(); ++i) p.drawLine(map_fraction(line[i - 1], m), map_fraction(line[i], m));
  };
  for (const Polyline& line : traces.lignes) draw_polyline(line);
  draw_polyline(traces.contour);
}

// Paints over whatever lies outside the shape, so it has to come after the grid and before the
// cross, corner marks and texts.
void trace_shape(QPainter& p, const VideoSurface& s, const Measures& m, const QColor& fond, const QColor& trait) {
  const ShapeTraces traces = traces_forme_fractions(s);
  fill_outside_shape(p, traces, m, fond);
  p.setPen(QPen(trait, 1));
  draw_shape_lines(p, traces, m);
}

void draw_texts(QPainter& p, const Measures& m, const QPointF& shift = {}) {
  p.drawText(QPointF(m.cx + m.arm + 8, m.cy + 5) + shift, size_label(m));
  p.drawText(QPointF(10, m.h - 10) + shift, i18n::tr("Clic pour fermer"));
}

void paint_rainbow(QPainter& p, const VideoSurface* s, const Measures& m) {
  p.fillRect(0, 0, m.w, m.h, _rainbow_gradient(m.w));
  // A shape takes precedence over the warp here, and neither grid is drawn with it;
  // paint_grid_pattern, by contrast, keeps the grid inside the shape.
  if (has_shape(s)) {
    // The object stands out from a dimmed outside; its lines take the marks' double stroke.
    const ShapeTraces traces = traces_forme_fractions(*s);
    fill_outside_shape(p, traces, m, QColor(0, 0, 0, 128));
    _draw_outlined(p, [&] { draw_shape_lines(p, traces, m); }, 1);
  } else if (warp_in_use(s)) {
    _draw_outlined(p, [&] { draw_warp_grid(p, *s, m, 1); }, 1);
  } else {
    _draw_outlined(p, [&] { draw_plain_grid(p, m); }, 1);
  }
  _draw_outlined(p, [&] { draw_cross(p, m); }, 2);
  _draw_outlined(p, [&] { draw_corners(p, m); }, m.thick);
  p.setFont(label_font(m));
  p.setPen(QColor(0, 0, 0));
  // The pen's width has no effect on drawText, so _draw_outlined cannot outline text. Eight black
  // copies shifted by one pixel make the border, and the white text goes on top.
  for (const QPointF shift : {QPointF(-1, -1), QPointF(-1, 1), QPointF(1, -1), QPointF(1, 1), QPointF(0, 1),
                              QPointF(0, -1), QPointF(1, 0), QPointF(-1, 0)}) {
    draw_texts(p, m, shift);
  }
  p.setPen(QColor(255, 255, 255));
  draw_texts(p, m);
}

void paint_grid_pattern(QPainter& p, bool dark, const VideoSurface* s, const Measures& m) {
  const QColor background = dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
  const QColor foreground = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
  const QColor grid = dark ? QColor(80, 80, 80) : QColor(180, 180, 180);
  const QColor text = dark ? QColor(180, 180, 180) : QColor(80, 80, 80);
  p.fillRect(0, 0, m.w, m.h, background);
  const bool plaquage = plaquage_grille_actif(s);
  if (warp_in_use(s) || plaquage) {
    p.setPen(QPen(foreground, 1));
    // Eight segments per cell side when plaquage_grille_actif holds, so that the lines can follow
    // a curve; otherwise one straight segment between neighbouring grid points.
    draw_warp_grid(p, *s, m, plaquage ? 8 : 1);
  } else {
    p.setPen(QPen(grid, 1));
    draw_plain_grid(p, m);
  }
  if (has_shape(s)) trace_shape(p, *s, m, background, foreground);
  p.setPen(QPen(foreground, 2));
  draw_cross(p, m);
  p.setPen(QPen(foreground, m.thick));
  draw_corners(p, m);
  const std::array<QColor, 4> squares{QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
  const auto points = corners(m);
  for (std::size_t i = 0; i < points.size(); ++i) {
    p.fillRect(points[i].px - m.sq / 2, points[i].py - m.sq / 2, m.sq, m.sq, squares[i]);
  }
  p.setFont(label_font(m));
  p.setPen(QPen(text, 1));
  draw_texts(p, m);
}

}  // namespace

// Strokes the same drawing twice, black then white and two pixels narrower, which leaves a black
// edge of one pixel on each side and keeps the marks visible on any colour. `draw_fn` must not set
// a pen of its own. The painter keeps the white pen afterwards.
void _draw_outlined(QPainter& painter, const std::function<void()>& draw_fn, int width) {
  painter.setPen(QPen(QColor(0, 0, 0), width + 2));
  draw_fn();
  painter.setPen(QPen(QColor(255, 255, 255), width));
  draw_fn();
}

// Any key other than "rainbow" and "dark" gives the light grid. `surface` may be null.
void paint_test_pattern(QPainter& painter, int w, int h, std::string_view pattern, const VideoSurface* surface) {
  const Measures m = measures(w, h);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (pattern == "rainbow") {
    paint_rainbow(painter, surface, m);
  } else {
    paint_grid_pattern(painter, pattern == "dark", surface, m);
  }
}

// A grid of 4 by 3 cells needs 5 x 4 = 20 points. With any other number the warp counts as unused,
// and drawing falls back to the plain grid.
bool warp_in_use(const VideoSurface* s) {
  if (!s || !s->warp_enabled) return false;
  const auto points = static_cast<std::size_t>(s->_effective_cols() + 1) * (s->_effective_rows() + 1);
  return s->warp_points.size() == points;
}

// `c` and `r` count in cells, not in fractions of the surface, and may fall between grid points.
QPointF warp_point(const VideoSurface& surface, int w, int h, double c, double r) {
  return point_grille_warp(surface, std::max(1, w), std::max(1, h), c, r);
}

// Bilinear interpolation inside the cell that holds the point. On a grid of 4 by 3 cells, (0.6,
// 0.5) becomes column 2.4, row 1.5: cell (2, 1), 0.4 across and 0.5 down. With a warp in use,
// fractions outside 0 to 1 are held at the edge; without one they are scaled as they are.
QPointF point_through_warp(const VideoSurface* s, int w, int h, double fx, double fy) {
  if (!warp_in_use(s)) return {fx * w, fy * h};
  const int cols = s->_effective_cols();
  const int rows = s->_effective_rows();
  const double gx = std::max(0.0, std::min<double>(cols, fx * cols));
  const double gy = std::max(0.0, std::min<double>(rows, fy * rows));
  // The far edge belongs to the last cell: at fx = 1 with 4 columns, gx is 4, c0 stays 3 and tu
  // becomes 1, so no point beyond the grid is asked for.
  const int c0 = std::min(static_cast<int>(gx), cols - 1);
  const int r0 = std::min(static_cast<int>(gy), rows - 1);
  const double tu = gx - c0;
  const double tv = gy - r0;
  const QPointF p00 = warp_point(*s, w, h, c0, r0);
  const QPointF p10 = warp_point(*s, w, h, c0 + 1, r0);
  const QPointF p01 = warp_point(*s, w, h, c0, r0 + 1);
  const QPointF p11 = warp_point(*s, w, h, c0 + 1, r0 + 1);
  const QPointF top = p00 + (p10 - p00) * tu;
  const QPointF bottom = p01 + (p11 - p01) * tu;
  return top + (bottom - top) * tv;
}

TestPatternWindow::TestPatternWindow(int screen_index, std::string pattern, QWidget* parent,
                                     std::shared_ptr<const Screens> screens)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), _pattern(std::move(pattern)) {
  // Closing deletes the window, so it must be created with new, and holders need a guarded pointer
  // such as the registry's.
  setAttribute(Qt::WA_DeleteOnClose);
  mark_output_window(this);
  if (!screens) screens = app_screens();
  const std::vector<QRect> all = screens->geometries();
  // An index that matches no screen, negative or too large, falls back to the primary screen.
  const QRect geo = screen_index >= 0 && screen_index < static_cast<int>(all.size())
                        ? all[static_cast<std::size_t>(screen_index)]
                        : screens->primary_geometry();
  show_output_window(this, geo);
}

// The record is shared, not copied: a change made to it in place shows at the next repaint, which
// this call requests only once.
void TestPatternWindow::set_surface(std::shared_ptr<const VideoSurface> surface) {
  _surface = std::move(surface);
  update();
}

bool TestPatternWindow::_warp_actif() const { return warp_in_use(_surface.get()); }

// Needs a surface to have been set, unlike _par_warp, which accepts none.
QPointF TestPatternWindow::_warp_pt(double c, double r) const { return warp_point(*_surface, width(), height(), c, r); }

QPointF TestPatternWindow::_par_warp(double fx, double fy) const {
  return point_through_warp(_surface.get(), width(), height(), fx, fy);
}

void TestPatternWindow::closeEvent(QCloseEvent* event) {
  // Handlers run while the window still exists. close_quietly disconnects this signal beforehand
  // when they must not run.
  emit closed();
  QWidget::closeEvent(event);
}

void TestPatternWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // False means that no registered pattern was open, so this window is not in a registry and
      // has to close itself. Qt defers the deletion to the event loop, so the object is still
      // valid below.
      if (!stop_all_mires()) close();
      break;
    case Qt::Key_Return:
    case Qt::Key_Space:
      close();
      break;
    default:
      break;
  }
  // Escape may have closed this window: the base handler only forwards to the parent.
  QWidget::keyPressEvent(event);
}

void TestPatternWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  close();
}

void TestPatternWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_test_pattern(painter, width(), height(), _pattern, _surface.get());
}

}  // namespace tvx::ui
