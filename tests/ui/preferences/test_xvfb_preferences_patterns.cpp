// A surface's test pattern opened from the real preferences over the real main window,
// on the second monitor of the test script's two-monitor X server: Cancel takes a
// dragged corner back on the projector too, and the main window's Stop All takes the
// pattern down once the preferences are closed. Skipped on any other platform.
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/default_engines.h"
#include "audio/backends/backend_offline.h"
#include "preferences_fixture.h"
#include "support/log_capture.h"
#include "support/project_window_fixture.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "../surfaces/warp_fixture.h"
#include "ui/preferences/surfaces_subtab.h"
#include "ui/preferences/video_preferences_page.h"
#include "ui/shell/main_toolbars.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui {
namespace {

using ::tvx::testing::exposed;
using ::tvx::testing::settled;

// Pixels of two grabs of one size that differ by more than a few levels.
int differing(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      count += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 24;
    }
  }
  return count;
}

class XvfbTestPattern : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
      GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
    projector = QGuiApplication::screens().at(1)->geometry();
    Settings& s = Settings::get();
    auto output = std::make_shared<VideoOutput>();
    output->id = "sortie-lointain";
    output->name = "Lointain";
    output->screen_index = 1;
    surface = std::make_shared<VideoSurface>();
    surface->id = "surface-lointain";
    surface->name = "Lointain";
    surface->output_id = output->id;
    surface->surf_w = projector.width();
    surface->surf_h = projector.height();
    surface->warp_cols = 2;
    surface->warp_rows = 2;
    surface->warp_enabled = true;
    surface->reset_warp();
    s.video_outputs = {output};
    s.video_surfaces = {surface};
    // The program's wiring: the preferences' registries reach Stop All through the engines.
    register_surfaces_pages();
    pages.add(PreferencesTab::Video, [](PreferencesContext& c) {
      return std::make_unique<VideoPreferencesPage>(c, VideoPreferencesPageServices{application_screens, {}, {}});
    });
    configure = [this](MainWindowServices&) {
      open_show->session_services.make_engines = [] {
        return make_default_engines(std::make_shared<OfflineAudioBackend>());
      };
    };
    open().show();
  }
  void TearDown() override {
    if (dialog) delete dialog.data();
    (void)stop_all_mires();
    Settings::get().video_outputs.clear();
    Settings::get().video_surfaces.clear();
    ProjectWindowTest::TearDown();
  }

  // The preferences over the main window, on the surface's editor.
  SurfaceEditor& open_preferences() {
    PreferencesServices services(prompts, Settings::get());
    services.pages = &pages;
    services.test_patterns = app_test_patterns().get();
    dialog = new SettingsDialog(std::move(services), window.data());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    auto& page = static_cast<VideoPreferencesPage&>(*dialog->page(PreferencesTab::Video));
    page.surfaces()._surface_list->setCurrentRow(0);
    return *page.surfaces()._surface_editor;
  }
  void press(QDialogButtonBox::StandardButton which) {
    dialog->buttons()->button(which)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
  }

  QRect projector;
  std::shared_ptr<VideoSurface> surface;
  PreferencesPages pages;
  QPointer<SettingsDialog> dialog;
};

TEST_F(XvfbTestPattern, CancelAndStopAllReachAnOpenPattern) {
  SurfaceEditor& editor = open_preferences();
  ASSERT_EQ(editor._surface, surface);
  editor._mire_btn->click();
  QPointer<QWidget> pattern = _active_surface_mires().get(surface->id);
  ASSERT_TRUE(pattern);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(pattern) && pattern->geometry() == projector; }, 10000));
  const QImage restored_look = settled(projector);

  // The top-left corner dragged down and right on the warp canvas.
  WarpEditorWidget* canvas = editor._warp_editor;
  canvas->resize(448, 248);
  const QPointF corner = canvas->mapping()._point_display(0);
  QTest::mousePress(canvas, Qt::LeftButton, {}, corner.toPoint());
  for (int i = 1; i <= 30; ++i) ::tvx::testing::move_held(canvas, corner + QPointF(i, i));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, (corner + QPointF(30.0, 30.0)).toPoint());
  ASSERT_GT(surface->warp_points[0][0], 10.0) << "the drag moved the corner";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor._refresh_timer || !editor._refresh_timer->isActive(); }, 10000));
  const QImage dragged = settled(projector);
  tvx::testing::keep_screenshot("preferences_pattern_dragged.png", dragged);
  ASSERT_GT(differing(dragged, restored_look), projector.width()) << "the projector shows the drag";

  // Cancel: the settings take the corner back, and so does the pattern still on screen.
  press(QDialogButtonBox::Cancel);
  EXPECT_EQ(surface->warp_points[0][0], 0.0);
  ASSERT_TRUE(pattern) << "the pattern stays on its projector";
  const QImage cancelled = settled(projector);
  tvx::testing::keep_screenshot("preferences_pattern_cancelled.png", cancelled);
  EXPECT_LT(differing(cancelled, restored_look), 50) << "the pattern kept the cancelled corner";

  // Opened again, closed by OK: the pattern still runs; the main window's Stop All
  // takes it down and counts it.
  open_preferences();
  press(QDialogButtonBox::Ok);
  ASSERT_TRUE(pattern);
  LogCapture log;
  window->toolbars()._stop_btn->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return pattern.isNull(); }, 5000)) << "Stop All left the pattern on screen";
  EXPECT_TRUE(_active_surface_mires().empty());
  EXPECT_NE(log.text().find("mires=1"), std::string::npos) << log.text();
}

}  // namespace
}  // namespace tvx::ui
