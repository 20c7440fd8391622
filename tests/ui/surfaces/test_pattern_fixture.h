// Test patterns offscreen: pictures painted at a given size, windows on fixed screens,
// and registries emptied after each test.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings_surface.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/test_pattern_window.h"
#include "video/player/screens.h"

namespace tvx::ui::testing {

inline QImage paint_pattern(int w, int h, const std::string& pattern, const VideoSurface* surface = nullptr) {
  QImage image(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  paint_test_pattern(painter, w, h, pattern, surface);
  return image;
}

inline bool near(QColor got, QColor want, int tol = 3) {
  return std::abs(got.red() - want.red()) <= tol && std::abs(got.green() - want.green()) <= tol &&
         std::abs(got.blue() - want.blue()) <= tol;
}

// A flat grid of cols x rows with its warp on, on a 1920 x 1080 surface.
inline std::shared_ptr<VideoSurface> warped_surface(int cols, int rows) {
  auto s = std::make_shared<VideoSurface>();
  s->warp_cols = cols;
  s->warp_rows = rows;
  s->surf_w = 1920;
  s->surf_h = 1080;
  s->ensure_warp_points();
  s->warp_enabled = true;
  return s;
}

class PatternWindows : public ::testing::Test {
 protected:
  void TearDown() override {
    (void)stop_all_mires();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 640, 360), QRect(640, 0, 320, 180)});
};

}  // namespace tvx::ui::testing
