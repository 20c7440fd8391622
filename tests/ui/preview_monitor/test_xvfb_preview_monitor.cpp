// The monitor's GPU path on the test script's X server, with Mesa's OpenGL: a GPU
// output window's layer composes over a software window's as on the real screen (see-
// through around its picture), and the monitor shows the picture without the surface's
// warp, which only the projector's own window applies. Skipped on any other platform.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "core/settings.h"
#include "preview_fixture.h"
#include "support/event_pump.h"
#include "support/x11_driver.h"
#include "support/screenshot.h"
#include "ui/preview_monitor/preview_composer.h"
#include "ui/preview_monitor/preview_link.h"
#include "ui/preview_monitor/preview_monitor_window.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

bool near(QRgb c, QColor want, int tolerance = 40) {
  return std::abs(qRed(c) - want.red()) <= tolerance && std::abs(qGreen(c) - want.green()) <= tolerance &&
         std::abs(qBlue(c) - want.blue()) <= tolerance;
}
QRgb at(const QImage& img, double fx, double fy) {
  return img.pixel(static_cast<int>(fx * (img.width() - 1)), static_cast<int>(fy * (img.height() - 1)));
}
QImage filled(QColor colour) {
  QImage img(320, 180, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}
// Mean difference of two images of one size, over the colour channels.
double mean_difference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  double sum = 0.0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * x.width() * x.height());
}

class XvfbPreviewMonitor : public testing::PreviewFixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "runs under the X server that the test script starts";
    PreviewFixture::SetUp();
  }
};

TEST_F(XvfbPreviewMonitor, GpuPreviewComposesOverASoftwareOneWithoutWarp) {
  if (!gl_video::sonder_opengl().utilisable) GTEST_SKIP() << "no OpenGL on this server";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  Settings& settings = Settings::get();
  const RecordList<VideoOutput> saved_outputs = settings.video_outputs;
  auto out = std::make_shared<VideoOutput>();
  out->id = "out-x";
  out->name = "Plateau";
  settings.video_outputs = {out};
  const auto surface = [&](bool warped) {
    auto s = std::make_shared<VideoSurface>();
    s->id = "scene";
    s->output_id = "out-x";
    s->surf_w = screen.width();
    s->surf_h = screen.height();
    if (warped) {
      // The whole grid pushed right and down: on the projector the picture moves.
      s->warp_enabled = true;
      s->warp_cols = 2;
      s->warp_rows = 2;
      s->reset_warp();
      for (auto& p : s->warp_points) {
        p[0] += screen.width() * 0.3;
        p[1] += screen.height() * 0.3;
      }
    }
    return std::shared_ptr<const VideoSurface>(s);
  };
  OutputWindowArgs args;
  args.surface = surface(true);
  OutputWindowPtr below = make_software_window(args);
  below->set_static_image(filled(Qt::red));
  OutputWindowPtr gpu = make_gpu_window(args);
  gpu->_cue_fullscreen = false;
  gpu->_cue_scale_x = gpu->_cue_scale_y = 50.0;
  gpu->set_static_image(filled(Qt::blue));
  ASSERT_TRUE(tvx::testing::pump_until([&] { return gpu->widget()->isVisible(); }));

  PreviewComposer composer([&] { return std::vector<ListedWindow>{{"red", below}, {"blue", gpu}}; },
                           [&settings]() -> const SettingsValues& { return settings; });
  const PreviewComposition frame = composer.compose(PreviewSource{"output", "out-x"}, QSize(640, 360));
  ASSERT_FALSE(frame.waiting);
  EXPECT_EQ(frame.media, 2);
  EXPECT_EQ(frame.failed, 0);
  ASSERT_EQ(frame.canvas.size(), QSize(640, 360));
  // The GPU picture where the cue puts it on its surface, unwarped, the software one
  // around it: the GPU layer is see-through outside its picture.
  EXPECT_TRUE(near(at(frame.canvas, 0.25, 0.25), Qt::blue));
  EXPECT_TRUE(near(at(frame.canvas, 0.45, 0.45), Qt::blue));
  EXPECT_TRUE(near(at(frame.canvas, 0.60, 0.60), Qt::red)) << "what the warp would move there is not shown";
  EXPECT_TRUE(near(at(frame.canvas, 0.75, 0.75), Qt::red));
  EXPECT_TRUE(near(at(frame.canvas, 0.75, 0.15), Qt::red));
  EXPECT_TRUE(near(at(frame.canvas, 0.15, 0.75), Qt::red));

  // The same layer with and without the warp; both renderers lay the same layer.
  const QImage warped = gpu->render_preview(320, 180);
  gpu->_surface = surface(false);
  EXPECT_LT(mean_difference(warped, gpu->render_preview(320, 180)), 1.0);
  below->_cue_fullscreen = false;
  below->_cue_scale_x = below->_cue_scale_y = 50.0;
  below->set_static_image(filled(Qt::blue));
  EXPECT_LT(mean_difference(warped, below->render_preview(320, 180)), 2.0);
  below->_cue_fullscreen = true;
  below->set_static_image(filled(Qt::red));
  gpu->_surface = surface(true);

  // The monitor itself over these windows, kept as the run's screenshot.
  auto link = std::make_shared<PreviewMonitorLink>();
  PreviewMonitorWindow monitor(std::move(composer), link, [&settings]() -> const SettingsValues& { return settings; },
                               nullptr);
  monitor.refresh_sources();
  monitor.show();
  monitor.raise();
  monitor._select_source(PreviewSource{"output", "out-x"}, QStringLiteral("Plateau"));
  ASSERT_TRUE(tvx::testing::pump_until([&] { return monitor._info->text().startsWith("Connecté - 2 médias"); }));
  const QImage shown = monitor._display->pixmap().toImage();
  EXPECT_TRUE(near(at(shown, 0.25, 0.25), Qt::blue));
  EXPECT_TRUE(near(at(shown, 0.75, 0.75), Qt::red));
  tvx::testing::pump_for(0.3);
  tvx::testing::keep_screenshot("preview-monitor-gpu.png", monitor.grab().toImage());
  monitor.close();
  below->widget()->close();
  gpu->widget()->close();
  settings.video_outputs = saved_outputs;
}

// Openbox on the test's display while it lives, stopped by its process id.
class WindowManager {
 public:
  WindowManager() {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; pid_ > 0 && i < 100 && !running(); ++i) tvx::testing::pump_for(0.1);
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool running() const {
    return pid_ > 0 && std::system("id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $5}'); "
                                   "[ -n \"$id\" ] && xprop -id \"$id\" >/dev/null 2>&1") == 0;
  }

 private:
  pid_t pid_ = -1;
};

// With "Aperçu seul" on, the cues' windows are made off every screen, seen only here:
// none of them ever takes the keyboard from the operator's window, whose line goes on
// receiving what is typed after each visual GO.
TEST_F(XvfbPreviewMonitor, PreviewOnlyNeverTakesTheKeyboard) {
  // A window manager hands the keyboard to a window that shows unless it says otherwise.
  TVX_NEED_PROGRAM("openbox", "openbox");
  TVX_NEED_PROGRAM("xprop", "x11-utils");
  WindowManager manager;
  ASSERT_TRUE(manager.running()) << "openbox did not start";
  tvx::test::X11Driver keys;
  ASSERT_TRUE(keys.connected());
  PreviewMonitorWindow& w = open_monitor();
  choose(w, "Salle");
  w.set_rehearsal(true);
  QWidget operator_window;
  operator_window.setWindowTitle(QStringLiteral("Torvaline"));
  auto* line = new QLineEdit(&operator_window);
  operator_window.resize(400, 80);
  operator_window.show();
  operator_window.activateWindow();
  line->setFocus();
  ASSERT_TRUE(tvx::testing::pump_until([&] { return operator_window.isActiveWindow() && line->hasFocus(); }));
  struct Go {
    const char* what;
    std::function<void()> go;
    char typed;
  };
  const std::vector<Go> gos = {
      {"video", [&] { play(*video, video_cue("v1", "red", "s-a")); }, 'v'},
      {"image", [&] { play(*image, image_cue("i1", "blue", "s-a")); }, 'i'},
      {"text", [&] { play(*text, text_cue("t1", "s-a")); }, 't'},
      {"live video", [&] { play(*invideo, live_cue("l1", "s-a")); }, 'l'},
  };
  QString expected;
  int media = 0;
  for (const Go& g : gos) {
    SCOPED_TRACE(g.what);
    g.go();
    ++media;
    ASSERT_TRUE(tvx::testing::pump_until([&] {
      for (const auto& camera : cameras->opened) camera->push(Qt::green);
      return info(w).rfind("Connecté - " + std::to_string(media) + " média", 0) == 0;
    })) << info(w);
    tvx::testing::pump_for(0.3);
    EXPECT_EQ(QGuiApplication::focusWindow(), operator_window.windowHandle())
        << "the keyboard went to "
        << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "nobody");
    ASSERT_TRUE(keys.key(static_cast<std::uint32_t>(g.typed)));
    expected += QLatin1Char(g.typed);
    EXPECT_TRUE(tvx::testing::pump_until([&] { return line->text() == expected; }, 3.0))
        << "typed \"" << expected.toStdString() << "\", the line holds \"" << line->text().toStdString() << "\"";
    expected = line->text();
  }
  for (const OutputWindowPtr& win : [&] {
         std::vector<OutputWindowPtr> all;
         for (const PreviewEngines& e : {PreviewEngines{video, invideo, image, text}})
           for (ListedWindow& l : engine_windows(e)) all.push_back(l.window);
         return all;
       }())
    EXPECT_TRUE(win->_preview_only) << "a window on a screen";
  operator_window.close();
}

}  // namespace
}  // namespace tvx::ui
