// Output windows on the test script's X server (1280x800), grabbed from the server: a
// second cue on a surface lies over the first, which shows around it and, while it
// fades in, through it; a cue alone looks as it always did. Windows show through each
// other only where a compositor composes them: the test runs one (xcompmgr), started
// and stopped by itself. Skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "support/audio_media.h"
#include "support/compositor.h"
#include "support/event_pump.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "support/test_files.h"
#include "xvfb_windows.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using ::tvx::test::Compositor;
using ::tvx::testing::settled;
using namespace ::tvx::xvfb_windows;

class XvfbVideoLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_x_server()) GTEST_SKIP() << "runs under the X server that the test script starts";
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::string clip(const char* colour) {
    const std::string path = (media / (std::string(colour) + ".mp4")).string();
    const std::string command = std::string("ffmpeg -nostdin -v error -y -f lavfi -i color=c=") + colour +
                                ":size=320x240:rate=25:duration=20 -c:v mpeg4 -q:v 2 \"" + path + "\"";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "ffmpeg could not make " << path;
    return path;
  }
  static OutputWindowPtr play(const Renderer& r, const std::string& path, const std::function<void(OutputCommonMixin&)>& fields) {
    OutputWindowArgs args;
    args.surface = surface_at(screen_rect());
    OutputWindowPtr w = r.make(args);
    if (fields) fields(*w);
    w->player()->set_source(QUrl::fromLocalFile(QString::fromStdString(path)));
    w->player()->play();
    return w;
  }
  static QColor at(const QPoint& p) { return QColor(settled(screen_rect()).pixel(p)); }
  static bool reddish(const QColor& c) { return c.red() > 180 && c.green() < 60 && c.blue() < 60; }
  static bool bluish(const QColor& c) { return c.blue() > 180 && c.red() < 60 && c.green() < 60; }

  testing::TempFolder media{"tvx-layers"};
};

TEST_F(XvfbVideoLayers, ASecondCueOnTheSurfaceCrossFadesOverTheFirst) {
  TVX_NEED_PROGRAM("xcompmgr", "xcompmgr");
  Compositor compositor;
  ASSERT_TRUE(compositor.running()) << "xcompmgr did not start";
  const std::string red = clip("red");
  const std::string blue = clip("blue");
  // The second picture at 60 % of the 1280 x 800 surface, centred: 768 x 480 at (256, 160).
  const QPoint around(100, 100);
  const QPoint inside(640, 400);
  const QPoint beside(1200, 760);
  const auto small = [](OutputCommonMixin& w) {
    w._cue_fullscreen = false;
    w._cue_scale_x = w._cue_scale_y = 60.0;
    w._cue_pos_x = 256;
    w._cue_pos_y = 160;
  };
  for (const Renderer& r : renderers()) {
    SCOPED_TRACE(r.name);
    // Alone, each cue looks as it always did: the full picture, or the small one on
    // its surface's black.
    {
      OutputWindowPtr alone = play(r, blue, small);
      ASSERT_TRUE(::tvx::testing::pump_until([&] { return bluish(at(inside)); }, 20.0)) << "the clip never showed";
      EXPECT_TRUE(is_black(at(around).rgb()));
      EXPECT_TRUE(is_black(at(beside).rgb()));
      alone->widget()->close();
    }
    OutputWindowPtr first = play(r, red, {});
    ASSERT_TRUE(::tvx::testing::pump_until([&] { return reddish(at(inside)) && reddish(at(around)); }, 20.0))
        << "the first clip never showed";

    // The second fades in over 1 s, from transparent.
    OutputWindowPtr second = play(r, blue, [&](OutputCommonMixin& w) {
      small(w);
      w._cue_opacity = 0.0;
    });
    ::tvx::testing::pump_for(1.0);  // its first frames, still unseen
    EXPECT_TRUE(reddish(at(inside))) << "the second cue covers the first with black before it shows";
    bool mixed = false;
    const auto start = std::chrono::steady_clock::now();
    for (double t = 0.0; t < 1.0;) {
      t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      PictureFields f = second->picture();
      f.opacity = std::min(1.0, t);
      second->set_picture(f);
      const QImage shot = settled(screen_rect());
      const QColor in(shot.pixel(inside));
      const QColor out(shot.pixel(around));
      EXPECT_TRUE(reddish(out)) << "at " << t << " s the first cue is hidden around the second: "
                                << out.name().toStdString();
      // Red through blue: never the black of an empty surface.
      EXPECT_GT(in.red() + in.blue(), 180) << "at " << t << " s the fade starts from black: " << in.name().toStdString();
      if (in.red() > 50 && in.blue() > 50 && !mixed) {
        mixed = true;
        ::tvx::testing::keep_screenshot((std::string("layers_crossfade_") + r.name + ".png").c_str(), shot);
      }
    }
    EXPECT_TRUE(mixed) << "the first picture never showed through the second";
    EXPECT_TRUE(::tvx::testing::pump_until([&] { return bluish(at(inside)); }, 5.0));
    EXPECT_TRUE(reddish(at(around)));

    // The second gone, the first is whole again.
    second->widget()->close();
    EXPECT_TRUE(::tvx::testing::pump_until([&] { return reddish(at(inside)); }, 5.0));
    first->widget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace tvx
