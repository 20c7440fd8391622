// Test patterns on a real X server split into two monitors (the test script's): one
// opens full screen on each monitor, and one Escape on either closes both. Skipped on
// any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/test_pattern_window.h"

namespace tvx::ui {
namespace {

using ::tvx::testing::exposed;
using ::tvx::testing::settled;

TEST(XvfbTestPattern, OneEscapeStopsPatternsOnBothScreens) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
    GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
  const QRect left = QGuiApplication::screens().at(0)->geometry();
  const QRect right = QGuiApplication::screens().at(1)->geometry();
  QPointer<TestPatternWindow> dark = new TestPatternWindow(0, "dark");
  QPointer<TestPatternWindow> rainbow = new TestPatternWindow(1, "rainbow");
  _active_routing_mires().add("face", dark);
  _active_routing_mires().add("lointain", rainbow);
  struct Shown {
    QPointer<TestPatternWindow> window;
    QRect screen;
    const char* file;
  };
  for (const Shown& s : {Shown{dark, left, "test_pattern_dark_left.png"},
                         Shown{rainbow, right, "test_pattern_rainbow_right.png"}}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(s.window) && s.window->geometry() == s.screen; }, 10000))
        << s.file << " at " << s.window->geometry().x() << "," << s.window->geometry().y();
    EXPECT_TRUE(s.window->isFullScreen());
    const QImage shot = settled(s.screen);
    tvx::testing::keep_screenshot(s.file, shot);
    if (s.window == dark) {
      // The red square centred on the top-left bracket, a margin of min(w, h) / 15 in.
      const int margin = std::min(s.screen.width(), s.screen.height()) / 15;
      EXPECT_EQ(QColor(shot.pixel(margin, margin)), QColor(255, 0, 0)) << s.file;
    } else {
      // Cyan half way across.
      const QColor mid = shot.pixelColor(s.screen.width() / 2 + 4, s.screen.height() / 4);
      EXPECT_GT(std::min(mid.green(), mid.blue()), mid.red() + 100) << s.file;
    }
  }
  rainbow->activateWindow();
  QTest::keyClick(rainbow, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dark.isNull() && rainbow.isNull(); }, 10000));
  EXPECT_TRUE(_active_routing_mires().empty());
}

}  // namespace
}  // namespace tvx::ui
