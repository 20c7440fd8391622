// The warp canvas: one surface's warp grid shown where the outputs put the picture,
// shaped by hand by its points, its grid lines or as a whole, with the previews of the
// surface's mask. Every change goes straight into the surface's warp_points.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QPointF>
#include <QWidget>

#include "core/settings_surface.h"
#include "ui/surfaces/warp_canvas_mapping.h"
#include "ui/surfaces/warp_mask_preview.h"
#include "video/mapping/image_mask.h"
#include "video/mapping/shape_traces.h"

class QLabel;
class QPainter;

namespace tvx::ui {

// The canvas's help line (the wheel, the centre handle, the keys, the colours), for a
// label under the canvas: drawn on it, it would hide the surface's bottom handles.
QLabel* make_warp_help_label();

// GUI thread only. The surface record is the editor's live one, shared with the settings
// and collaborators' operations, which may change it in place; it is never handed to a
// window (the test pattern draws a copy).
class WarpEditorWidget : public QWidget {
  Q_OBJECT

 public:
  explicit WarpEditorWidget(QWidget* parent = nullptr);

  // Shows the surface (completing its grid), clears the selection, the drags and the
  // zoom, and reports the empty selection.
  void set_surface(std::shared_ptr<VideoSurface> surface);
  // Shows no surface: the canvas goes inert until the next set_surface.
  void clear_surface();
  const std::shared_ptr<VideoSurface>& surface() const { return _surface; }

  void set_point_coords(double dx, double dy);
  // One axis of the selected point (0: dx, 1: dy); the other keeps its stored value.
  void set_point_coord(std::size_t axis, double value);
  void zoom_in();
  void zoom_out();
  void zoom_reset();
  double zoom() const { return _zoom; }
  bool a_selection() const;
  bool deplacer_selection(double ddx, double ddy);
  bool remettre_point_a_zero();

  // The selection, none while the grid was changed behind the canvas and no event has
  // dropped it yet.
  int selected_idx() const { return shape_unchanged() ? _selected_idx : -1; }
  std::optional<GridLine> selected_line() const { return shape_unchanged() ? _selected_line : std::nullopt; }
  bool selected_all() const { return shape_unchanged() && _selected_all; }
  // The current look of the surface on the canvas: mapping and hit tests.
  WarpCanvasMapping mapping() const;
  // Layers the image-mask preview keeps.
  std::size_t mask_layer_count() const { return _mask_preview.layer_count(); }

 signals:
  void warp_changed();
  void point_clicked();
  void point_selected(int index, double dx, double dy);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The grid's size as the selection and drag indices know it.
  struct GridShape {
    int cols = 0;
    int rows = 0;
    std::size_t count = 0;
    bool operator==(const GridShape&) const = default;
  };
  GridShape current_shape() const;
  bool shape_unchanged() const { return _surface && current_shape() == _shape; }
  // When the record's grid was resized or replaced behind the canvas, its indices no
  // longer name the same points: the selection and any drag are dropped.
  void sync_grid();
  void clear_drags();
  void clear_selection();
  void _emit_point_selected();
  void set_offset(int idx, double dx, double dy);
  void _dessiner_forme(QPainter& painter, const WarpCanvasMapping& map);
  // The base points of every sampled grid line of a bent grid, in surface pixels.
  const std::vector<std::vector<QPointF>>& bent_base_lines(const WarpCanvasMapping& map);
  void paint_mask_layer(QPainter& painter, const WarpCanvasMapping& map);

  std::shared_ptr<VideoSurface> _surface;
  GridShape _shape;
  int _drag_idx = -1;
  WarpPoint _drag_orig{0.0, 0.0};
  QPointF _drag_start;
  std::optional<GridLine> _drag_line;
  std::map<int, WarpPoint> _drag_line_orig;
  bool _drag_all = false;
  std::map<int, WarpPoint> _drag_all_orig;
  int _selected_idx = -1;
  std::optional<GridLine> _selected_line;
  bool _selected_all = false;
  double _zoom = 1.0;
  QFont _label_font;
  // What the bent base lines depend on: the shape, the surface's size and the grid's.
  struct BentKey {
    std::string forme, forme_axe;
    int forme_cotes = 0;
    double forme_rotation = 0, forme_force = 0, forme_largeur = 0, forme_hauteur = 0, forme_dx = 0, forme_dy = 0;
    int surf_w = 0, surf_h = 0, cols = 0, rows = 0;
    bool operator==(const BentKey&) const = default;
  };
  // Rows then columns; the shape's trigonometry is the costliest part of a paint, and
  // a drag changes only the offsets.
  std::optional<BentKey> _bent_key;
  std::vector<std::vector<QPointF>> _bent_lines;
  // The shape preview's traces, kept likewise (the force and grid size left at 0).
  std::optional<BentKey> _traces_key;
  ShapeTraces _traces;
  MaskText _mask_text;
  WarpMaskPreview _mask_preview;
};

}  // namespace tvx::ui
