// The surface editor's test pattern on a real X server split into two monitors (the
// test script's): a surface spanning both shows its pattern over them, and a drag on
// the warp canvas moves the picture on the screens. Skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QWindow>

#include "../../video/player/support/fake_media_player.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "surface_editor_fixture.h"
#include "core/models/cue_media.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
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

// Mean grey of an area of a screen shot.
double mean_grey(const QImage& shot, const QRect& area) {
  double sum = 0.0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) sum += qGray(shot.pixel(x, y));
  }
  return sum / (static_cast<double>(area.width()) * area.height());
}

// A mask picture in `folder`: white (shown) on the left quarter, or on the right one.
QString mask_file(const std::filesystem::path& folder, const char* name, bool shows_left) {
  QImage img(64, 36, QImage::Format_RGB32);
  img.fill(Qt::black);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (shows_left ? x < 16 : x >= 48) img.setPixel(x, y, qRgb(255, 255, 255));
    }
  }
  const QString path = QString::fromStdString((folder / name).string());
  EXPECT_TRUE(img.save(path, "PNG"));
  return path;
}

// A mask loaded while the pattern runs, over the one loaded before it: the pattern
// shows the new one, and so does a cue's window made afterwards on the surface (a GO's,
// on the published settings) on the other monitor.
TEST_F(XvfbSurfaceEditor, AMaskLoadedUnderThePatternReachesThePatternAndTheNextGo) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
    GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
  const QRect left = QGuiApplication::screens().at(0)->geometry();
  const QRect right = QGuiApplication::screens().at(1)->geometry();
  prompts.paths = {mask_file(dir.path(), "a.png", false), mask_file(dir.path(), "b.png", true)};
  auto s = add_surface("Tulle", 0);
  s->surf_w = 960;
  s->surf_h = 540;
  editor = std::make_unique<SurfaceEditor>(SurfaceEditorServices{settings, prompts, nullptr, {}});
  SurfaceEditor& e = *editor;
  e.load_surface(s);
  e._masque_source->setCurrentIndex(e._masque_source->findData(QStringLiteral("image")));
  ASSERT_TRUE(testing::mask_read(e));
  choisir_motif(e._mire_combo, "light");  // white ground: what the mask hides is black
  e._mire_btn->click();
  QPointer<QWidget> window = _active_surface_mires().get(s->id);
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(window); }, 10000));
  const QRect shows_a(s->surf_w * 13 / 16, s->surf_h / 4, s->surf_w / 8, s->surf_h / 2);
  const QRect shows_b(s->surf_w / 16, s->surf_h / 4, s->surf_w / 8, s->surf_h / 2);
  const QImage with_a = settled(left);
  ASSERT_GT(mean_grey(with_a, shows_a), 128.0) << "the pattern shows through A";
  ASSERT_LT(mean_grey(with_a, shows_b), 16.0) << "A hides the left";

  e._masque_choisir->click();
  ASSERT_TRUE(testing::mask_read(e));
  ASSERT_EQ(s->masque_nom, "b.png");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !e._refresh_timer || !e._refresh_timer->isActive(); }, 10000));
  const QImage with_b = settled(left);
  tvx::testing::keep_screenshot("surface_editor_pattern_mask_b.png", with_b);
  EXPECT_GT(mean_grey(with_b, shows_b), 128.0) << "the pattern does not show through B";
  EXPECT_LT(mean_grey(with_b, shows_a), 16.0) << "the pattern still shows through A";

  // A GO on the surface: a window on the settings as published, a green picture.
  test::FakePlayers players;
  OutputWindowServices services;
  services.make_media_player = players.maker();
  OutputWindowArgs args;
  args.surface = settings.published()->video_surfaces.at(0);
  args.screen_index = 1;
  OutputWindowPtr go = make_software_window(args, services);
  bool shown = false;
  go->when_first_picture_shown([&] { shown = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(go->widget()); }, 10000));
  go->_on_frame(test::solid_frame(320, 180, qRgb(0, 200, 0)));
  go->widget()->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000)) << "no picture on the projector";
  const QImage projector = settled(right);
  tvx::testing::keep_screenshot("surface_editor_go_mask_b.png", projector);
  EXPECT_EQ(QColor(projector.pixel(shows_b.center())), QColor(0, 200, 0)) << "B does not show the picture";
  EXPECT_EQ(QColor(projector.pixel(shows_a.center())), QColor(0, 0, 0)) << "the GO took A's mask";
  go->widget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The playhead's video prepared on the projector (the second monitor) with mask A, then
// mask B loaded in the editor and GO at once: the projector shows B. Then the surface's
// pattern, open on the projector, goes to the first monitor when the panel gives the
// surface that output (as Appliquer saves it).
TEST_F(XvfbSurfaceEditor, AMaskLoadedAfterTheVideoWasPreparedShowsAtGoAndThePatternFollowsItsOutput) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
    GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
  const QRect left = QGuiApplication::screens().at(0)->geometry();
  const QRect right = QGuiApplication::screens().at(1)->geometry();
  prompts.paths = {mask_file(dir.path(), "a.png", false), mask_file(dir.path(), "b.png", true)};
  settings.gpu_rendering = false;
  auto s = add_surface("Tulle", 1);
  s->surf_w = right.width();
  s->surf_h = right.height();
  settings.publish();
  editor = std::make_unique<SurfaceEditor>(SurfaceEditorServices{settings, prompts, nullptr, {}});
  SurfaceEditor& e = *editor;
  e.load_surface(s);
  e._masque_source->setCurrentIndex(e._masque_source->findData(QStringLiteral("image")));
  ASSERT_TRUE(testing::mask_read(e));
  ASSERT_EQ(s->masque_nom, "a.png");

  // The program's video engine on the settings the editor edits; pictures from fake players.
  test::FakePlayers players;
  const SettingsProvider published = [this] { return settings.published(); };
  WindowMakers makers;
  makers.software = [&players, published](const OutputWindowArgs& args) {
    return make_software_window(args, OutputWindowServices{players.maker(), {}, {}, {}, published});
  };
  makers.settings = published;
  WindowPlacement placement;
  placement.settings = published;
  placement.watch = [this](std::function<void()> listener) { return settings.when_published(std::move(listener)); };
  const CallInMain call_in_main = [](std::function<void()> fn) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::AutoConnection);
  };
  VideoEngine video(video_engine_services(call_in_main, std::make_shared<const WindowFactory>(makers), placement));
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = "/media/clip.mp4";
  cue->surface_id = s->id;
  video.preload_video(cue, cue->snapshot());
  ASSERT_TRUE(QTest::qWaitFor([&] { return players.made.size() == 1; }, 10000)) << "not prepared";

  e._masque_choisir->click();
  ASSERT_TRUE(testing::mask_read(e));
  ASSERT_EQ(s->masque_nom, "b.png");
  video.play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  QWidget* shown = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        auto* window = dynamic_cast<OutputCommonMixin*>(video.picture_target(cue->id).get());
        shown = window ? window->widget() : nullptr;
        return shown != nullptr;
      },
      10000));
  players.made.back()->deliver(test::solid_frame(320, 180, qRgb(0, 200, 0)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(shown) && shown->geometry() == right; }, 10000));
  const QRect shows_a(right.x() + s->surf_w * 13 / 16, s->surf_h / 4, s->surf_w / 8, s->surf_h / 2);
  const QRect shows_b(right.x() + s->surf_w / 16, s->surf_h / 4, s->surf_w / 8, s->surf_h / 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QColor(settled(right).pixel(shows_b.center() - right.topLeft())) ==
                                           QColor(0, 200, 0); },
                              10000))
      << "B does not show the picture on the projector";
  const QImage projector = settled(right);
  tvx::testing::keep_screenshot("surface_editor_prepared_go_mask_b.png", projector);
  EXPECT_EQ(QColor(projector.pixel(shows_a.center() - right.topLeft())), QColor(0, 0, 0))
      << "the prepared GO showed the mask from before";
  video.shutdown();
  QTest::qWait(300);

  choisir_motif(e._mire_combo, "light");
  e._mire_btn->click();
  const QPointer<QWidget> pattern = _active_surface_mires().get(s->id);
  ASSERT_TRUE(pattern);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(pattern) && pattern->geometry() == right; }, 10000));
  e._output_combo->setCurrentIndex(e._output_combo->findData(QString::fromStdString(settings.video_outputs[0]->id)));
  e.save_surface();
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(pattern) && pattern->geometry() == left; }, 10000))
      << "the pattern stayed at " << pattern->geometry().x() << "," << pattern->geometry().y();
  const QRect left_b(s->surf_w / 16, s->surf_h / 4, s->surf_w / 8, s->surf_h / 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mean_grey(settled(left), left_b) > 128.0; }, 10000))
      << "the pattern does not show on the first monitor";
  tvx::testing::keep_screenshot("surface_editor_pattern_moved_left.png", settled(left));
  tvx::testing::keep_screenshot("surface_editor_pattern_moved_right.png", settled(right));
}

}  // namespace
}  // namespace tvx::ui
