// Output windows on the test script's X server (1280x800), grabbed from the server:
// black is (0, 0, 0) in every theme, with the application's style sheet applied as the
// program applies it, on a black-background window and on a cue window's surface.
// Skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "../player/support/fake_media_player.h"
#include "support/event_pump.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "ui/toolkit/stylesheet.h"
#include "video/player/black_background.h"
#include "xvfb_windows.h"

namespace tvx {
namespace {

using ::tvx::testing::exposed;
using ::tvx::testing::settled;
using namespace ::tvx::xvfb_windows;

// The application's style sheet as it stood, back at the end.
struct ThemeBack {
  QString sheet = qApp->styleSheet();
  ~ThemeBack() { qApp->setStyleSheet(sheet); }
};

class XvfbVideoBlack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_x_server()) GTEST_SKIP() << "runs under the X server that the test script starts";
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(XvfbVideoBlack, BlackIsBlackInEveryTheme) {
  ThemeBack back;
  const QRect screen = screen_rect();
  // A surface inside the screen, its picture at 40 % in its corner: the rest is its black.
  const QRect surface(200, 150, 640, 400);
  const std::vector<QPoint> surface_black = {{700, 450}, {830, 540}, {210, 540}, {830, 160}};
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(QColor(220, 30, 30));
  for (const char* theme : {"dark", "grey", "day"}) {
    ui::apply_theme(theme);
    {
      FenetreFondNoir black(screen, false);
      black.afficher();
      ASSERT_TRUE(::tvx::testing::pump_until([&] { return exposed(&black); }));
      const QImage shot = settled(screen);
      for (const QPoint p : {QPoint(5, 5), screen.center(), QPoint(screen.width() - 5, screen.height() - 5)}) {
        EXPECT_TRUE(is_black(shot.pixel(p))) << theme << ": the black background shows "
                                             << QColor(shot.pixel(p)).name().toStdString();
      }
      black.close();
    }
    test::FakePlayers players;
    for (const Renderer& r : renderers(OutputWindowServices{players.maker(), {}, {}, {}, {}})) {
      OutputWindowArgs args;
      args.surface = surface_at(surface);
      OutputWindowPtr w = r.make(args);
      w->_cue_fullscreen = false;
      w->_cue_scale_x = w->_cue_scale_y = 40.0;
      w->set_static_image(red);
      ASSERT_TRUE(::tvx::testing::pump_until([&] { return exposed(w->widget()); }));
      const QImage shot = settled(screen);
      ::tvx::testing::keep_screenshot(("black_" + std::string(theme) + "_" + r.name + ".png").c_str(), shot);
      EXPECT_EQ(QColor(shot.pixel(260, 200)), QColor(220, 30, 30)) << theme << ", " << r.name << ": no picture";
      for (const QPoint p : surface_black) {
        EXPECT_TRUE(is_black(shot.pixel(p))) << theme << ", " << r.name << ": the surface's black shows "
                                             << QColor(shot.pixel(p)).name().toStdString();
      }
      w->widget()->close();
    }
  }
}

}  // namespace
}  // namespace tvx
