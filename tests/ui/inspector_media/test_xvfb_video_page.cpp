// Under the test script's X server (1280x800): what the video page changes shows in the
// pixels of the playing cue's output window and of its preview window, grabbed from the
// server. Skipped on any other platform.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "support/event_pump.h"
#include "support/screenshot.h"
#include "video/player/output_common.h"
#include "video_page_fixture.h"

namespace tvx::ui::testing {
namespace {

class XvfbVideoPage : public VideoPageFixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "runs under the X server that the test script starts";
    VideoPageFixture::SetUp();
  }

  QWidget* window_of(const std::string& key) {
    auto* common = dynamic_cast<OutputCommonMixin*>(video->picture_target(key).get());
    return common ? common->widget() : nullptr;
  }

  // What the server shows of the window, once two reads a little apart agree.
  static QImage shown(QWidget* w) {
    const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
    const auto grab = [&] {
      return QGuiApplication::primaryScreen()
          ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
          .toImage();
    };
    QImage last = grab();
    for (int i = 0; i < 50; ++i) {
      tvx::testing::pump_for(0.04);
      QImage now = grab();
      if (now == last) return now;
      last = std::move(now);
    }
    return last;
  }

  // Mean brightness (0 to 255) and the mean column of the lit pixels.
  struct Light {
    double mean = 0.0;
    double centre_x = 0.0;
  };
  static Light light_of(const QImage& image) {
    double sum = 0.0, lit = 0.0, lit_x = 0.0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        const int v = qGray(image.pixel(x, y));
        sum += v;
        if (v > 20) {
          lit += 1.0;
          lit_x += x;
        }
      }
    }
    const double n = (image.width() / 2.0) * (image.height() / 2.0);
    return {sum / n, lit > 0 ? lit_x / lit : 0.0};
  }
  // Waits until the grabbed pixels meet `pred`.
  static bool shows(QWidget* w, const std::function<bool(const Light&)>& pred) {
    return tvx::testing::pump_until([&] { return pred(light_of(shown(w))); }, 20.0);
  }
};

TEST_F(XvfbVideoPage, OpacityOfAPlayingVideoShowsInItsWindow) {
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = test_clip("320x240", "white");
  cue->fullscreen = false;
  cue->scale_x = 40.0;
  cue->scale_y = 40.0;
  show(cue);
  play(cue);
  QWidget* output = window_of(cue->id);
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(shows(output, [](const Light& l) { return l.mean > 10.0; })) << "the picture never showed";
  const Light full = light_of(shown(output));
  tvx::testing::keep_screenshot("video_page_opacity_before", shown(output));

  field<QDoubleSpinBox>("_vid_opacity")->setValue(0.25);
  EXPECT_TRUE(shows(output, [&](const Light& l) { return l.mean < full.mean * 0.5 && l.mean > 0.5; }))
      << "before " << full.mean << ", after " << light_of(shown(output)).mean;
  tvx::testing::keep_screenshot("video_page_opacity_after", shown(output));

  field<QSpinBox>("_vid_pos_x")->setValue(200);
  EXPECT_TRUE(shows(output, [&](const Light& l) { return l.centre_x > full.centre_x + 20.0; }))
      << "centre before " << full.centre_x << ", after " << light_of(shown(output)).centre_x;

  // The preview window follows a geometry change too. The output window stays above
  // every other window, so the preview is read from its own painting.
  field<QPushButton>("_vid_pos_reset")->click();
  preview(cue);
  QWidget* monitor = window_of(cue->id + "_preview");
  ASSERT_NE(monitor, nullptr);
  const auto painted = [monitor] { return light_of(monitor->grab().toImage()); };
  ASSERT_TRUE(tvx::testing::pump_until([&] { return painted().mean > 0.5; }, 20.0));
  const Light before = painted();
  field<QDoubleSpinBox>("_vid_opacity")->setValue(1.0);
  EXPECT_TRUE(tvx::testing::pump_until([&] { return painted().mean > before.mean * 1.8; }, 20.0))
      << "before " << before.mean << ", after " << painted().mean;
  tvx::testing::keep_screenshot("video_page_preview_after", monitor->grab().toImage());
}

}  // namespace
}  // namespace tvx::ui::testing
