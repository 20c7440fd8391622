// Image cue figures, measured in-process on a real X server (Xvfb, 1920 x 1080, Mesa
// for OpenGL) as an operator meets them: the program's engines (dispatcher, window
// factory with both renderers, the image engine's decoding threads and sizing), a GO
// made from a worker thread as the playback engine makes it, and the picture seen on
// the screen, read through a connection of its own on another thread.
//  - GO to picture on screen, with the cue prepared (decoded ahead) and without;
//  - the GUI thread's longest stall between the GO and the picture on screen (the gap
//    between two ticks of a 1 ms timer on it, less the millisecond), and the longest
//    step the engine itself handed the GUI thread meanwhile (its set-up), the rest
//    being the window's own map and first paint;
// for a 24-megapixel camera-like JPEG (6000 x 4000, made with ffmpeg), on the GPU
// window and on the software window.
// Run by hand: DISPLAY=... build/bench/tvx_bench_image [runs]  (scripts/bench.sh --image)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "gui_ticks.h"
#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "playback/dispatcher.h"
#include "support/x11_driver.h"
#include "video/image_text/image_engine.h"
#include "video/player/window_factory.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int SCREEN_W = 1920;
constexpr int SCREEN_H = 1080;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

void write_settings(const fs::path& data) {
  auto output = std::make_shared<VideoOutput>();
  output->id = "ecran-1";
  output->screen_index = 0;
  auto surface = std::make_shared<VideoSurface>();
  surface->id = "surface-1";
  surface->output_id = output->id;
  surface->surf_w = SCREEN_W;
  surface->surf_h = SCREEN_H;
  Json values = Json::object();
  values["video_outputs"] = Json::array({output->to_dict()});
  values["video_surfaces"] = Json::array({surface->to_dict()});
  fs::create_directories(data);
  std::ofstream(data / std::string(Settings::FILE_NAME)) << values.dump(2);
}

// A photograph's worth of detail: a test pattern with grain, as a camera writes it.
fs::path make_photo(const fs::path& dir) {
  const fs::path path = dir / "photo-24mp.jpg";
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=6000x4000 -vf noise=alls=24:allf=t -frames:v 1 "
      "-q:v 3 \"{}\"",
      path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg: photo-24mp.jpg");
  return path;
}

// Whether the screen shows a picture: most points of a grid are not black (the bare
// server's root is).
bool picture_on_screen(test::X11Driver& x) {
  int lit = 0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const QImage p = x.screen_image(SCREEN_W * (2 * i + 1) / 8, SCREEN_H * (2 * j + 1) / 8, 1, 1);
      if (p.isNull()) continue;
      const QRgb c = p.pixel(0, 0);
      lit += qRed(c) + qGreen(c) + qBlue(c) > 60;
    }
  }
  return lit >= 12;
}

// The longest step handed to the GUI thread through it since the last reset.
struct TimedHandOver {
  double longest_ms = 0.0;  // GUI thread only
  CallInMain call_in_main() {
    Dispatcher& dispatcher = Dispatcher::instance();
    return [this, &dispatcher](std::function<void()> fn) {
      dispatcher.call_in_main([this, fn = std::move(fn)] {
        const auto t0 = Clock::now();
        fn();
        longest_ms = std::max(longest_ms, ms_between(t0, Clock::now()));
      });
    };
  }
};

// The program's image engine (as the playback engine gets it), its hand-over timed.
std::unique_ptr<ImageEngine> program_image_engine(TimedHandOver& timed) {
  WindowMakers makers;
  OutputWindowServices window_services;
  window_services.apply_effect = video_effects::apply_effect;
  makers.software = [window_services](const OutputWindowArgs& args) {
    return make_software_window(args, window_services);
  };
  makers.gpu = [window_services](const OutputWindowArgs& args) { return make_gpu_window(args, window_services); };
  makers.probe = [] { return gl_video::sonder_opengl(); };
  auto windows = std::make_shared<const WindowFactory>(std::move(makers));
  return std::make_unique<ImageEngine>(ImageEngine::Services{timed.call_in_main(), factory_cue_windows(windows),
                                                             program_picture_sizing(windows), nullptr});
}

struct Go {
  double to_screen_ms = -1.0;
  double longest_stall_ms = -1.0;
  double setup_ms = -1.0;  // the engine's longest step on the GUI thread
  double prepare_stall_ms = -1.0;  // while the preparation decoded and made its window
  bool prepared = false;  // the picture shown came from the preparation
};

using Ticks = bench::GuiTicks;

Go one_go(ImageEngine& engine, TimedHandOver& timed, const fs::path& photo, int n, bool prepare) {
  auto cue = std::make_shared<ImageCue>();
  cue->id = fmt::format("photo-{}-{}", prepare ? "prepared" : "cold", n);
  cue->file_path = photo.string();
  cue->surface_id = "surface-1";
  Ticks ticks;
  QTest::qWait(50);
  double prepare_stall = -1.0;
  if (prepare) {
    ticks.from_now();
    engine.prepare(cue, cue->snapshot());
    if (!QTest::qWaitFor([&] { return engine.prepared_landed(cue->id); }, 10000)) return {};
    QTest::qWait(50);
    prepare_stall = ticks.stop();
  }
  QTest::qWait(200);

  std::atomic<bool> seen{false};
  Clock::time_point t_seen{};
  const auto t0 = Clock::now();
  std::thread watcher([&] {
    test::X11Driver x;
    while (Clock::now() - t0 < 10s) {
      if (picture_on_screen(x)) {
        t_seen = Clock::now();
        seen = true;
        return;
      }
      std::this_thread::sleep_for(500us);
    }
  });
  ticks.from_now();
  timed.longest_ms = 0.0;
  // As a GO does: on its worker thread.
  std::thread([&] { engine.play(cue, cue->snapshot(), {}, {}); }).join();
  while (!seen && Clock::now() - t0 < 10s) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);

  Go go;
  go.longest_stall_ms = ticks.stop();
  go.prepare_stall_ms = prepare_stall;
  go.setup_ms = timed.longest_ms;
  watcher.join();
  if (seen) go.to_screen_ms = ms_between(t0, t_seen);
  if (auto player = engine.player(cue->id)) go.prepared = player->took_prepared();
  engine.stop(cue->id);
  // The screen black again before the next GO.
  test::X11Driver x;
  for (int i = 0; i < 200 && picture_on_screen(x); ++i) QTest::qWait(10);
  QTest::qWait(100);
  return go;
}

void report(const char* what, const std::vector<Go>& runs) {
  std::vector<double> screen, stall, preparing, setup;
  int prepared = 0;
  for (const Go& g : runs) {
    if (g.to_screen_ms >= 0) screen.push_back(g.to_screen_ms);
    stall.push_back(g.longest_stall_ms);
    setup.push_back(g.setup_ms);
    if (g.prepare_stall_ms >= 0) preparing.push_back(g.prepare_stall_ms);
    prepared += g.prepared;
  }
  if (screen.empty()) {
    fmt::print("{}: the picture never showed\n", what);
    return;
  }
  fmt::print("{}: GO to picture on screen p50 {:.1f} ms (min {:.1f}, max {:.1f}); GUI thread's longest stall "
             "p50 {:.1f} ms (max {:.1f}), of which the engine's set-up step p50 {:.1f} ms (max {:.1f}); {} of {} "
             "GOs took the prepared picture\n",
             what, median(screen), *std::min_element(screen.begin(), screen.end()),
             *std::max_element(screen.begin(), screen.end()), median(stall),
             *std::max_element(stall.begin(), stall.end()), median(setup), *std::max_element(setup.begin(), setup.end()),
             prepared, runs.size());
  if (!preparing.empty()) {
    fmt::print("    the preparation (decode on its thread, hidden window made): GUI thread's longest stall p50 "
               "{:.1f} ms (max {:.1f})\n",
               median(preparing), *std::max_element(preparing.begin(), preparing.end()));
  }
}

int run(int runs) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("tvx-bench-image-{}", ::getpid());
  fs::create_directories(dir);
  const fs::path photo = make_photo(dir);
  fmt::print("# photo {} ({:.1f} MB), {} runs per case, load average at start {}\n", photo.filename().string(),
             fs::file_size(photo) / 1e6, runs, load_average());

  {
    // What every GO cost the GUI thread before: the whole file decoded there.
    std::vector<double> whole;
    for (int i = 0; i < 3; ++i) {
      const auto t0 = Clock::now();
      const QImage full(QString::fromStdString(photo.string()));
      whole.push_back(ms_between(t0, Clock::now()));
      if (full.isNull()) break;
    }
    fmt::print("# the whole file decoded in one call (QImage), for comparison: p50 {:.1f} ms\n", median(whole));
  }
  TimedHandOver timed;
  std::unique_ptr<ImageEngine> made = program_image_engine(timed);
  ImageEngine& engine = *made;
  for (const bool gpu : {true, false}) {
    Settings& settings = Settings::get();
    settings.gpu_rendering = gpu;
    settings.publish();
    // The first window of each renderer (the OpenGL probe, the shaders) out of the figures.
    one_go(engine, timed, photo, -1, true);
    std::vector<Go> prepared, cold;
    for (int i = 0; i < runs; ++i) {
      prepared.push_back(one_go(engine, timed, photo, i, true));
      cold.push_back(one_go(engine, timed, photo, i, false));
    }
    const char* renderer = gpu ? "GPU window" : "software window";
    report(fmt::format("{}, prepared  ", renderer).c_str(), prepared);
    report(fmt::format("{}, unprepared", renderer).c_str(), cold);
  }
  fmt::print("# load average at end {}\n", load_average());
  engine.shutdown();
  QTest::qWait(300);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tvx-bench-image-data-{}", ::getpid());
  tvx::write_settings(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  tvx::platform::install_secret_store();
  QApplication app(argc, argv);
  tvx::record_gui_thread(tvx::GuiThreadViolation::Log);
  tvx::Settings::get();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int status = tvx::run(runs);
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return status;
}
