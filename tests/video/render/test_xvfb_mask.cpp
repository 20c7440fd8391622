// The first paint of a surface with an image mask, on both renderers' windows under the
// test script's X server: the mask's work (keying its text, decoding it, stretching its
// black layer) is done by workers when the window is made, never by the GUI thread
// that paints, nor waited for there. Skipped on any other platform.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

#include "../player/support/fake_media_player.h"
#include "support/event_pump.h"
#include "support/screen_grab.h"
#include "video/mapping/image_mask.h"
#include "xvfb_windows.h"

namespace tvx {
namespace {

using ::tvx::testing::exposed;
using ::tvx::testing::pump_until;
using ::tvx::testing::settled;
using namespace ::tvx::xvfb_windows;

// Black on the left half, white on the right; `seed` makes each text its own, so no
// cache of an earlier case serves it.
std::string halves_mask(int seed) {
  QImage grey(64, 36, QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height(); ++y) {
    uchar* row = grey.scanLine(y);
    for (int x = 0; x < grey.width(); ++x) row[x] = x < grey.width() / 2 ? 0 : 255;
  }
  grey.scanLine(0)[0] = static_cast<uchar>(seed);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  grey.save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

std::string counts(const MaskWorkCounts& c) {
  return "keyed " + std::to_string(c.keyed) + ", decoded " + std::to_string(c.decoded) + ", stretched " +
         std::to_string(c.stretched) + ", waited " + std::to_string(c.waited);
}

TEST(XvfbMaskFirstPaint, TheGuiThreadNeitherMakesNorWaitsForTheMask) {
  if (!on_x_server()) GTEST_SKIP() << "runs under the X server that the test script starts";
  const QRect rect(100, 80, 640, 360);
  test::FakePlayers players;
  int seed = 1;
  for (const Renderer& r : renderers(OutputWindowServices{players.maker(), {}, {}, {}, {}})) {
    SCOPED_TRACE(r.name);
    auto surface = surface_at(rect);
    surface->masque_source = "image";
    surface->masque_image = halves_mask(seed++);
    OutputWindowArgs args;
    args.surface = surface;
    args.screen_rect = screen_rect();

    const MaskWorkCounts before = mask_work_on_painting_thread();
    OutputWindowPtr w;
    bool shown = false;
    {
      // The first frame comes while the workers are still at the mask.
      HeldMaskWorkers held;
      w = r.make(args);
      w->when_first_picture_shown([&] { shown = true; });
      ASSERT_TRUE(pump_until([&] { return exposed(w->widget()); }));
      w->_on_frame(test::solid_frame(320, 180, qRgb(0, 200, 0)));
      w->widget()->repaint();
      QCoreApplication::processEvents();
      EXPECT_FALSE(shown) << "the picture was shown before its mask was made";
    }
    ASSERT_TRUE(pump_until([&] { return shown; })) << "no picture once the mask was made";
    EXPECT_EQ(mask_work_on_painting_thread(), before)
        << "the GUI thread did mask work itself: " << counts(mask_work_on_painting_thread()) << " against "
        << counts(before);

    // And the layer the workers made is the one laid.
    const QImage shot = settled(screen_rect());
    EXPECT_TRUE(is_black(shot.pixel(rect.x() + 150, rect.center().y()))) << "the mask's black is missing";
    EXPECT_EQ(QColor(shot.pixel(rect.right() - 150, rect.center().y())), QColor(0, 200, 0)) << "no picture";
    w->widget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace tvx
