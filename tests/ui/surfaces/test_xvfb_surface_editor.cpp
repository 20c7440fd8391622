// The surface editor's test pattern on a real X server split into two monitors (the
// test script's): a surface spanning both shows its pattern over them, and a drag on
// the warp canvas moves the picture on the screens. Skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QWindow>

#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "surface_editor_fixture.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "warp_fixture.h"

namespace tvx::ui {
namespace {

using ::tvx::testing::exposed;
using ::tvx::testing::settled;

// Mean x of the white pixels of row y between x0 and x1: the pattern's centre cross.
double white_x(const QImage& shot, int y, int x0, int x1) {
  double sum = 0.0;
  int count = 0;
  for (int x = x0; x < x1; ++x) {
    const QColor c = shot.pixelColor(x, y);
    if (std::min({c.red(), c.green(), c.blue()}) > 200) {
      sum += x;
      ++count;
    }
  }
  return count > 0 ? sum / count : -1.0;
}

using XvfbSurfaceEditor = testing::SurfaceEditorTest;

TEST_F(XvfbSurfaceEditor, PatternFollowsADragOnTheRealScreen) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
    GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
  const QRect both =
      QGuiApplication::screens().at(0)->geometry().united(QGuiApplication::screens().at(1)->geometry());
  auto s = add_surface("Panorama", 0);
  s->multiscreen = true;
  s->extra_output_ids = {settings.video_outputs[1]->id};
  s->surf_w = both.width();
  s->surf_h = both.height();
  s->warp_cols = 2;
  s->warp_rows = 2;
  s->warp_enabled = true;
  s->reset_warp();
  // The real screens, the real clock.
  editor = std::make_unique<SurfaceEditor>(SurfaceEditorServices{settings, prompts, nullptr, {}});
  SurfaceEditor& e = *editor;
  e.load_surface(s);
  e._mire_btn->click();
  QPointer<QWidget> window = _active_surface_mires().get(s->id);
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(window) && window->geometry() == both; }, 10000))
      << "at " << window->geometry().x() << "," << window->geometry().y() << " " << window->width() << "x"
      << window->height();
  const QImage before = settled(both);
  tvx::testing::keep_screenshot("surface_editor_pattern_before.png", before);

  // The centre point dragged to the right on the canvas, in small moves.
  WarpEditorWidget* canvas = e._warp_editor;
  canvas->resize(448, 248);
  const QPointF centre = canvas->mapping()._point_display(4);
  QTest::mousePress(canvas, Qt::LeftButton, {}, centre.toPoint());
  for (int i = 1; i <= 20; ++i) ::tvx::testing::move_held(canvas, centre + QPointF(i, 0.0));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, (centre + QPointF(20.0, 0.0)).toPoint());
  ASSERT_GT(s->warp_points[4][0], 50.0) << "the drag moved the centre point";
  const double moved_px = s->warp_points[4][0] * s->surf_w / WARP_REF_W;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !e._refresh_timer || !e._refresh_timer->isActive(); }, 10000))
      << "the last move shown";
  const QImage after = settled(both);
  tvx::testing::keep_screenshot("surface_editor_pattern_after.png", after);

  // The cross at the centre follows the point; the picture's edges stay.
  const int y = both.height() / 2 - 20;
  const double cross_before = white_x(before, y, both.width() / 2 - 300, both.width() / 2 + 600);
  const double cross_after = white_x(after, y, both.width() / 2 - 300, both.width() / 2 + 600);
  ASSERT_GT(cross_before, 0.0);
  EXPECT_NEAR(cross_after - cross_before, moved_px, moved_px * 0.25);
  EXPECT_EQ(before.pixelColor(5, 5), after.pixelColor(5, 5));
}

}  // namespace
}  // namespace tvx::ui
