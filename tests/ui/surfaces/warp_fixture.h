// Surfaces of known sizes and grids, canvases of known sizes, and the operator's
// pointer and keys sent straight to a canvas.
#pragma once

#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "core/settings_surface.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::testing {

inline std::shared_ptr<VideoSurface> make_surface(int cols, int rows, int w = 1920, int h = 1080) {
  auto s = std::make_shared<VideoSurface>();
  s->surf_w = w;
  s->surf_h = h;
  s->warp_cols = cols;
  s->warp_rows = rows;
  s->reset_warp();
  return s;
}

// A 448 x 248 canvas shows a 400 x 200 surface at scale 1, its top-left at (24, 24).
inline constexpr int CANVAS_W = 448;
inline constexpr int CANVAS_H = 248;
inline std::unique_ptr<ui::WarpEditorWidget> make_canvas(std::shared_ptr<VideoSurface> surface, int w = CANVAS_W,
                                                         int h = CANVAS_H) {
  auto canvas = std::make_unique<ui::WarpEditorWidget>();
  canvas->resize(w, h);
  if (surface) canvas->set_surface(std::move(surface));
  return canvas;
}

inline void move_held(QWidget* w, QPointF pos) {
  QMouseEvent event(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}
// What Qt delivers for a double-click: press, release, double-click, release.
inline void double_click(QWidget* w, QPoint pos) {
  QTest::mouseClick(w, Qt::LeftButton, {}, pos);
  QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
  QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}
inline void wheel(QWidget* w, QPoint angle) {
  const QPointF at(10.0, 10.0);
  QWheelEvent event(at, w->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &event);
}

}  // namespace tvx::testing
