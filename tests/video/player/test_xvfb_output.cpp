// Output windows on a real X server split into two monitors (the test script's): the
// application's screens as the video windows read them, a surface spread over both
// monitors shown as one normal window across them, an index past the last screen.
// Skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "core/models/cue_media.h"
#include "support/surface_settings.h"
#include "video/player/plain_output_window.h"
#include "video/player/surfaces.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using ::tvx::testing::exposed;
using ::tvx::testing::settled;

using testing::keep_screenshot;

// Reads the geometries on a fresh thread. The join makes `seen` complete before it is returned,
// and it also blocks the caller, so a `geometries()` that needed the caller's event loop would
// hang here.
std::vector<QRect> read_elsewhere(const Screens& screens) {
  std::vector<QRect> seen;
  std::thread reader([&] { seen = screens.geometries(); });
  reader.join();
  return seen;
}

class XvfbOutputWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests may use screen 1 without
    // checking that it exists.
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
      GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
    left = QGuiApplication::screens().at(0)->geometry();
    right = QGuiApplication::screens().at(1)->geometry();
  }
  QRect left;
  QRect right;
};

TEST_F(XvfbOutputWindow, ASurfaceOverBothMonitorsIsOneNormalWindowAcrossThem) {
  const auto screens = app_screens();
  EXPECT_EQ(screens->geometries(), (std::vector<QRect>{left, right}));
  EXPECT_EQ(read_elsewhere(*screens), (std::vector<QRect>{left, right}));

  test::SurfaceSettings s;
  s.output("main", 0);
  s.output("side", 1);
  s.surface("wall", "main", {"side"}, true);
  VideoCue cue;
  cue.surface_id = "wall";
  const ResolvedSurface resolved = _resolve_surface(cue, s.values, *screens);
  ASSERT_TRUE(resolved.combined_rect.has_value());
  // `united` is the bounding rectangle: monitors of 1920x1080 at x 0 and x 1920 give 3840x1080 at
  // 0,0.
  EXPECT_EQ(*resolved.combined_rect, left.united(right));

  OutputWindowArgs args;
  args.screen_rect = resolved.combined_rect;
  PlainOutputWindow window(args);
  // Green on the left half of the picture, blue on the right: one picture over both.
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(0x20, 0xC0, 0x20));
  picture.setPixel(1, 0, qRgb(0x20, 0x20, 0xC0));
  window.set_static_image(picture);
  // The wait runs the event loop, without which the window would never be exposed. ASSERT, since
  // the pixels read below mean nothing without a shown window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(&window); }, 10000));
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == left.united(right); }, 10000))
      << window.geometry().x() << "," << window.geometry().y() << " " << window.geometry().width() << "x"
      << window.geometry().height();
  const QRect all = left.united(right);
  const QImage shot = settled(all);
  keep_screenshot("output_window_across_two_screens.png", shot);
  // Both samples keep away from the middle, where smooth scaling of two pixels would mix the
  // colours. On two 1920-wide monitors mid is 1920: green is read at x 960, blue at 2879 + 240 =
  // 3119. The blue point is in desktop coordinates, so it relies on the union starting at 0,0.
  const int mid = all.width() / 2;
  EXPECT_EQ(QColor(shot.pixel(mid / 2, left.height() / 2)), QColor(0x20, 0xC0, 0x20));
  EXPECT_EQ(QColor(shot.pixel(right.center().x() + mid / 8, right.center().y())), QColor(0x20, 0x20, 0xC0));
  window.close();
}

TEST_F(XvfbOutputWindow, AnIndexPastTheLastScreenFillsTheLastOne) {
  OutputWindowArgs args;
  // With two screens the valid indexes are 0 and 1; 5 must fall back to the last, `right`.
  args.screen_index = 5;
  PlainOutputWindow window(args);
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(QColor(0xE0, 0x20, 0x20));
  window.set_static_image(red);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(&window); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == right; }, 10000));
  EXPECT_TRUE(window.isFullScreen());
  const QImage shot = settled(right);
  // Relative to the grabbed monitor, not to the desktop.
  EXPECT_EQ(QColor(shot.pixel(right.width() / 2, right.height() / 2)), QColor(0xE0, 0x20, 0x20));
  window.close();
}

TEST_F(XvfbOutputWindow, OtherThreadsSeeAMonitorUnpluggedAndPluggedBack) {
  TVX_NEED_PROGRAM("xrandr", "x11-xserver-utils");
  const auto screens = app_screens();
  // Taken while the monitor is still there: once it is deleted, Qt no longer lists its name.
  const std::string name = QGuiApplication::screens().at(1)->name().toStdString();
  // xrandr's form is width/mm x height/mm + x + y, for example 1920/300x1080/200+1920+0.
  const std::string monitor = std::to_string(right.width()) + "/300x" + std::to_string(right.height()) + "/200+" +
                              std::to_string(right.x()) + "+" + std::to_string(right.y());
  // The monitor comes back whatever happens here: the other screen tests need it.
  struct PlugBack {
    std::string command;
    // Runs on a failed ASSERT too, since that returns from the test. The count avoids adding a
    // monitor that is already back.
    ~PlugBack() {
      if (QGuiApplication::screens().size() < 2) (void)std::system(command.c_str());
    }
  } plug_back{"xrandr --setmonitor " + name + " " + monitor + " none"};
  ASSERT_EQ(std::system(("xrandr --delmonitor " + name).c_str()), 0);
  // Each try reads from a new thread, while the wait handles this thread's events in between,
  // which is how Qt learns of the change.
  EXPECT_TRUE(QTest::qWaitFor([&] { return read_elsewhere(*screens) == std::vector<QRect>{left}; }, 10000));
  ASSERT_EQ(std::system(plug_back.command.c_str()), 0);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return read_elsewhere(*screens) == std::vector<QRect>{left, right}; }, 10000));
}

}  // namespace
}  // namespace tvx
