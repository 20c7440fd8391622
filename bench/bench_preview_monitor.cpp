// The preview monitor's composition on a real X server with OpenGL (under Xvfb, Mesa's
// llvmpipe): one tick of the monitor on the GUI thread at a 1280 x 720 canvas, with
// four software output windows (a full-screen picture, a half-size one, one at half
// opacity, one under a shape mask) and one GPU window, each holding a 1920 x 1080
// picture on a 1920 x 1080 surface; then the ticks that run while the monitor is
// hidden and while it is minimised (the target is none).
// Run: DISPLAY=... build/bench/tvx_bench_preview_monitor [ticks] [canvas width, 1280 by default]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/core.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "core/gui_thread.h"
#include "core/logging.h"
#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "ui/preview_monitor/preview_composer.h"
#include "ui/preview_monitor/preview_link.h"
#include "ui/preview_monitor/preview_monitor_window.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

using ui::PreviewComposer;
using ui::PreviewMonitorLink;

QImage picture(int seed) {
  QImage img(1920, 1080, QImage::Format_RGB32);
  img.fill(QColor::fromHsv((seed * 67) % 360, 200, 220));
  for (int y = 0; y < img.height(); y += 8)
    for (int x = (y / 8) % 2 * 8; x < img.width(); x += 16) img.setPixel(x, y, qRgb(255, 255, 255));
  return img;
}

void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int run(int ticks, int canvas_w) {
  if (!gl_video::sonder_opengl().utilisable) {
    std::fprintf(stderr, "no OpenGL on this display\n");
    return 1;
  }
  Settings& settings = Settings::get();
  auto out = std::make_shared<VideoOutput>();
  out->id = "out-bench";
  out->name = "Plateau";
  settings.video_outputs = {out};
  const auto surface = [](bool masked) {
    auto s = std::make_shared<VideoSurface>();
    s->id = masked ? "masked" : "scene";
    s->output_id = "out-bench";
    s->surf_w = 1920;
    s->surf_h = 1080;
    if (masked) s->forme = "ellipse";
    return std::shared_ptr<const VideoSurface>(s);
  };
  std::vector<ListedWindow> windows;
  for (int i = 0; i < 4; ++i) {
    OutputWindowArgs args;
    args.surface = surface(i == 3);
    OutputWindowPtr w = make_software_window(args);
    if (i == 1) {
      w->_cue_fullscreen = false;
      w->_cue_scale_x = w->_cue_scale_y = 50.0;
      w->_cue_pos_x = 480;
      w->_cue_pos_y = 270;
    }
    if (i == 2) w->_cue_opacity = 0.5;
    w->set_static_image(picture(i));
    windows.push_back({"sw" + std::to_string(i), w});
  }
  OutputWindowArgs gpu_args;
  gpu_args.surface = surface(false);
  OutputWindowPtr gpu = make_gpu_window(gpu_args);
  gpu->_cue_fullscreen = false;
  gpu->_cue_scale_x = gpu->_cue_scale_y = 40.0;
  gpu->set_static_image(picture(9));
  windows.push_back({"gpu", gpu});
  pump(500);

  const auto read_settings = [&settings]() -> const SettingsValues& { return settings; };
  PreviewComposer composer([&windows] { return windows; }, read_settings);
  auto link = std::make_shared<PreviewMonitorLink>();
  ui::PreviewMonitorWindow monitor(std::move(composer), link, read_settings, nullptr);
  monitor._display->setFixedSize(canvas_w, canvas_w * 9 / 16);
  monitor.refresh_sources();
  monitor.show();
  pump(300);
  monitor._select_source(PreviewSource{"output", "out-bench"}, QStringLiteral("Plateau"));
  monitor._tick_timer->stop();  // ticks driven here, one at a time
  const QSize canvas = ui::preview_canvas_size(monitor._display->width(), monitor._display->height());

  std::vector<double> ms;
  for (int i = 0; i < ticks + 5; ++i) {
    QElapsedTimer t;
    t.start();
    monitor._tick();
    const double elapsed = t.nsecsElapsed() / 1e6;
    if (i >= 5) ms.push_back(elapsed);  // the first ticks make the buffers
    QCoreApplication::processEvents();
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
  fmt::print("one tick, {} software + 1 GPU window, canvas {}x{}, {} ticks: median {:.2f} ms, p90 {:.2f} ms, "
             "max {:.2f} ms\n",
             windows.size() - 1, canvas.width(), canvas.height(), ms.size(), at(0.5), at(0.9), ms.back());
  fmt::print("status: {}\n", monitor._info->text().toStdString());
  // Where the time goes: each window's own layer at the canvas size.
  for (const ListedWindow& w : windows) {
    std::vector<double> one;
    for (int i = 0; i < 30; ++i) {
      QElapsedTimer t;
      t.start();
      (void)w.window->render_preview(canvas.width(), canvas.height());
      one.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(one.begin(), one.end());
    fmt::print("  layer of {}: median {:.2f} ms\n", w.cue_id, one[one.size() / 2]);
  }

  // The timer is the monitor's own again: none while hidden, none while minimised.
  monitor.hide();
  monitor.show();
  pump(200);
  int before = monitor.tick_count();
  pump(1000);
  const int shown = monitor.tick_count() - before;
  monitor.hide();
  before = monitor.tick_count();
  pump(2000);
  const int hidden = monitor.tick_count() - before;
  monitor.show();
  monitor.showMinimized();
  pump(200);
  before = monitor.tick_count();
  pump(2000);
  const int minimised = monitor.tick_count() - before;
  fmt::print("ticks: {} in 1 s shown, {} in 2 s hidden, {} in 2 s minimised\n", shown, hidden, minimised);
  monitor.close();
  for (auto& w : windows) w.window->widget()->close();
  pump(100);
  return 0;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tvx-bench-preview-data-{}", ::getpid());
  fs::create_directories(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  tvx::init_logging();
  tvx::platform::install_secret_store();
  QApplication app(argc, argv);
  tvx::record_gui_thread(tvx::GuiThreadViolation::Log);
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const int canvas_w = argc > 2 ? std::max(160, std::atoi(argv[2])) : 1280;
  int status = 1;
  try {
    status = tvx::run(ticks, canvas_w);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return status;
}
