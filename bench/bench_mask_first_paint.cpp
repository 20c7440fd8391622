// The first paint of a surface whose mask has full entropy (4,096 x 4,096, a random grey
// in every pixel: a PNG that does not pack), on both renderers' windows on a real X
// server (under Xvfb, the GPU window on Mesa's llvmpipe), a 1920 x 1080 surface:
//  - unprepared: the window made at the GO (through the window factory, as a cold GO
//    makes it), its first frame handed over at once;
//  - prepared: the window made ahead and its mask's work finished, then at the GO its
//    first frame handed over and the window shown.
// Figures: the GUI thread's longest stall from the GO to the first picture on the
// output (a 1 ms timer's longest gap), the GO to that picture, and the stall of each of
// the three frames after it (what any paint of that surface costs). Each trial has a
// mask of its own, so that no cache of an earlier one serves it.
// Run: DISPLAY=... build/bench/tvx_bench_mask_first_paint [trials]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/core.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include "core/gui_thread.h"
#include "core/logging.h"
#include "core/models/cue_media.h"
#include "gui_ticks.h"
#include "platform/secret_store_linux.h"
#include "video/mapping/image_mask.h"
#include "video/player/support/fake_media_player.h"
#include "video/player/window_factory.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

std::string full_entropy_mask(unsigned seed, std::size_t& png_bytes) {
  QImage grey(COTE_MAX, COTE_MAX, QImage::Format_Grayscale8);
  std::mt19937 random(seed);
  for (int y = 0; y < grey.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(grey.scanLine(y));
    for (int x = 0; x < grey.width() / 4; ++x) row[x] = random();
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  grey.save(&buffer, "PNG");
  png_bytes = static_cast<std::size_t>(png.size());
  return png.toBase64().toStdString();
}

bool pump_until(const std::function<bool()>& done, double cap_s = 20.0) {
  const auto end = Clock::now() + std::chrono::duration<double>(cap_s);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Trial {
  double stall_ms;
  double picture_ms;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

int run(int trials) {
  using Maker = std::function<OutputWindowPtr(const OutputWindowArgs&)>;
  test::FakePlayers players;
  const OutputWindowServices services{players.maker(), {}, {}, {}, {}};
  std::vector<std::pair<const char*, Maker>> renderers{
      {"software", [services](const OutputWindowArgs& a) { return make_software_window(a, services); }}};
  if (gl_video::sonder_opengl().utilisable) {
    renderers.emplace_back("GPU", [services](const OutputWindowArgs& a) { return make_gpu_window(a, services); });
  } else {
    std::fprintf(stderr, "OpenGL unusable here (%s): software window only\n", gl_video::sonder_opengl().pourquoi.c_str());
  }
  const QVideoFrame frame = test::solid_frame(1920, 1080, qRgb(40, 160, 90));
  const std::vector<QVideoFrame> next{test::solid_frame(1920, 1080, qRgb(50, 150, 90)),
                                      test::solid_frame(1920, 1080, qRgb(60, 140, 90))};
  VideoCue cue;
  cue.name = "masked";
  unsigned seed = 1;
  std::size_t png_bytes = 0;
  std::size_t text_bytes = 0;
  for (const auto& [name, maker] : renderers) {
    // The renderer's window as the factory makes it for a cue.
    const WindowFactory factory(WindowMakers{maker, {}, {}, {}});
    for (const bool masked : {false, true})
    for (const bool prepared : {false, true}) {
      std::vector<double> stalls;
      std::vector<double> pictures;
      std::vector<double> later;
      for (int i = 0; i < trials; ++i) {
        auto surface = std::make_shared<VideoSurface>();
        surface->id = "scene";
        surface->surf_w = 1920;
        surface->surf_h = 1080;
        surface->bg_black = true;
        if (masked) {
          surface->masque_source = "image";
          surface->masque_image = full_entropy_mask(seed++, png_bytes);
          text_bytes = surface->masque_image.size();
        }
        OutputWindowArgs args;
        args.surface = surface;
        args.screen_rect = QRect(0, 0, 1920, 1080);
        args.prepared = prepared;
        bench::GuiTicks ticks;
        OutputWindowPtr w;
        bool shown = false;
        if (prepared) {
          w = factory.make_output_window(cue, args);
          if (auto* gl = dynamic_cast<GLVideoOutputWindow*>(w->widget())) (void)gl->initialise_gl();
          // The mask's work done, as it is long before an operator's GO.
          if (masked) (void)MaskCache().noir(MaskText(surface->masque_image), 1920, 1080);
          pump_until([] { return false; }, 0.3);
        }
        const auto go = Clock::now();
        ticks.from_now();
        if (!prepared) w = factory.make_output_window(cue, args);
        w->when_first_picture_shown([&] { shown = true; });
        w->_on_frame(frame);
        if (prepared) w->show_on_output();
        if (!pump_until([&] { return shown; })) {
          std::fprintf(stderr, "%s: no first picture\n", name);
          return 1;
        }
        const double picture = ms_since(go);
        const double stall = ticks.stop();
        stalls.push_back(stall);
        pictures.push_back(picture);
        // The frames after it, each painted on its own, for what any paint of the surface costs.
        for (int k = 0; k < 3; ++k) {
          const auto shown_before = w->frame_counters().shown.load();
          ticks.from_now();
          w->_on_frame(next[k % 2]);
          (void)pump_until([&] { return w->frame_counters().shown.load() > shown_before; });
          later.push_back(ticks.stop());
        }
        w->widget()->close();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pump_until([] { return false; }, 0.2);
      }
      fmt::print("{:9} {:12} {:10}  GUI thread's longest stall p50 {:6.1f} ms (max {:6.1f}); GO to picture p50 {:6.1f} ms "
                 "(max {:6.1f}); a later frame's stall p50 {:6.1f} ms\n",
                 name, masked ? "masked" : "no mask", prepared ? "prepared" : "unprepared", median(stalls),
                 *std::max_element(stalls.begin(), stalls.end()), median(pictures),
                 *std::max_element(pictures.begin(), pictures.end()), median(later));
    }
  }
  fmt::print("mask: {} x {} random grey, PNG {:.1f} MB, stored text {:.1f} MB; {} trials each\n", COTE_MAX, COTE_MAX,
             png_bytes / 1e6, text_bytes / 1e6, trials);
  return 0;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tvx-bench-mask-data-{}", ::getpid());
  fs::create_directories(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  // The factory's software slot makes each renderer's window: no GPU to try first.
  setenv("TVX_RENDU_LOGICIEL", "1", 1);
  tvx::init_logging();
  tvx::platform::install_secret_store();
  QApplication app(argc, argv);
  tvx::record_gui_thread(tvx::GuiThreadViolation::Log);
  const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  int status = 1;
  try {
    status = tvx::run(trials);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return status;
}
