// The fixtures of the GPU window's tests, in one header: the test files that add to the
// Xvfb suite must share its fixture class, as the test framework requires of a suite.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

#include "../player/support/fake_media_player.h"
#include "video/player/screens.h"
#include "video/render/gl_output_window.h"

namespace tvx {

inline const QRect FIRST(0, 0, 640, 360);
inline const QRect SECOND(640, 0, 320, 180);

class GpuWindow : public ::testing::Test {
 protected:
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{FIRST, SECOND});
  test::FakePlayers players;

  OutputWindowServices services() {
    OutputWindowServices s;
    s.make_media_player = players.maker();
    s.screens = screens;
    return s;
  }
  static OutputWindowArgs small() {
    OutputWindowArgs args;
    args.screen_rect = QRect(0, 0, 320, 180);
    return args;
  }
  std::unique_ptr<GLVideoOutputWindow> window(OutputWindowArgs args = small(), GlProgramTexts texts = {}) {
    return std::make_unique<GLVideoOutputWindow>(args, services(), texts);
  }
};

// Under Xvfb with a GL window; each test makes its own.
class XvfbGpu : public GpuWindow {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs OpenGL on a real X server (the test script's Xvfb)";
  }
  std::unique_ptr<GLVideoOutputWindow> gl_window() {
    auto w = window();
    if (!w->initialise_gl()) return nullptr;
    return w;
  }
  // What the window shows once a paint has taken everything handed over.
  static QImage shown(GLVideoOutputWindow& w) { return w.grabFramebuffer(); }
};

}  // namespace tvx
