// Where a painter-drawn window's frames are converted, in figures: a 1080p clip plays
// through the program's media player into a real software window and a plain one,
// each once with the frames handed over as decoded (the GUI thread converts them at its
// paint, as before) and once as RGB32 converted on the decoding side:
//  - GUI thread time per frame shown: the GUI thread's own CPU time while the clip
//    plays, over the frames shown (the paint's drawing and everything else that thread
//    does included), with the frames converted on it and the frames dropped;
//  - the decoding side's conversion of one 1080p picture to RGB32, in one thread and in
//    the threads it uses;
//  - the GPU window's upload of one 1080p frame's planes, which stays on the GUI thread
//    (when an OpenGL context can be made on this display).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/tvx_bench_video_frames [seconds]
// (or under an X server with DISPLAY=...); clips made with ffmpeg.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QUrl>
#include <QVideoFrame>

#include "core/gui_thread.h"
#include "video/decoder/picture_conversion.h"
#include "video/player/frame_conversion.h"
#include "video/player/plain_output_window.h"
#include "video/player/screens.h"
#include "video/render/gl_yuv_textures.h"
#include "video/render/software_output_window.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

fs::path make_clip(const fs::path& dir, int rate, double seconds) {
  const fs::path path = dir / fmt::format("1080p{}.mp4", rate);
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1920x1080:rate={}:duration={} "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p \"{}\"",
      rate, seconds, path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg: " + path.string());
  return path;
}

struct Played {
  double gui_ms_per_shown = 0;
  std::uint64_t shown = 0;
  std::uint64_t on_gui = 0;
  std::uint64_t dropped = 0;
};

using Maker = std::function<std::unique_ptr<OutputCommonMixin>(const OutputWindowArgs&, OutputWindowServices)>;

Played play(const Maker& make, const fs::path& clip, MediaPlayer::FrameForm form) {
  OutputWindowServices services;
  services.screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 1920, 1080)});
  OutputWindowArgs args;
  args.screen_rect = QRect(0, 0, 1920, 1080);
  auto window = make(args, services);
  const FrameCounters& counted = window->frame_counters();
  window->player()->set_frame_form(form);
  window->player()->set_source(QUrl::fromLocalFile(QString::fromStdString(clip.string())));
  window->player()->play();
  if (!QTest::qWaitFor([&] { return counted.shown.load() >= 1; }, 10000)) throw std::runtime_error("no frame shown");
  const double cpu0 = thread_cpu_ms();
  const std::uint64_t shown0 = counted.shown.load();
  if (!QTest::qWaitFor([&] { return window->player()->media_status() == MediaPlayer::Status::EndOfMedia; }, 120000))
    throw std::runtime_error("the clip did not end");
  const double cpu1 = thread_cpu_ms();
  Played p;
  p.shown = counted.shown.load() - shown0;
  p.gui_ms_per_shown = p.shown ? (cpu1 - cpu0) / static_cast<double>(p.shown) : 0;
  p.on_gui = counted.converted_on_gui.load();
  p.dropped = counted.dropped.load();
  window->_arreter_conversion();
  window->widget()->close();
  return p;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A 1080p frame of `format` in the form the media player hands over, filled with a grey.
QVideoFrame hd_frame(PictureFormat format) {
  QVideoFrame frame(qt_frame_format({format, 1920, 1080, {ColourMatrix::BT709, ColourRange::Limited}}));
  if (frame.map(QVideoFrame::WriteOnly)) {
    for (int i = 0; i < frame.planeCount(); ++i) std::fill_n(frame.bits(i), frame.mappedBytes(i), 120);
    frame.unmap();
  }
  return frame;
}

// The GUI thread's own part of one frame in a software window, without the paint's
// drawing: the frame taken and made the window's picture (median of `runs`, wall).
double hand_off_ms(const QVideoFrame& frame, int runs) {
  OutputWindowServices services;
  services.screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 1920, 1080)});
  OutputWindowArgs args;
  args.preview_only = true;  // never paints: the hand-off alone is timed
  VideoOutputWindow window(args, services);
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    window._on_frame(frame);
    const auto t0 = Clock::now();
    window._convertir_frame_en_attente();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  window.close();
  return median(times);
}

// One w x h YUV420P picture to BGRX, median wall time of `runs`.
double bgrx_ms(int w, int h, int threads, int runs) {
  HeapPictureAllocator heap;
  const PictureShape shape{PictureFormat::YUV420P, w, h, {ColourMatrix::BT709, ColourRange::Limited}};
  auto planes = heap.allocate(shape);
  PictureView view;
  view.shape = shape;
  for (int i = 0; i < 3; ++i) {
    const PicturePlane p = planes->plane(i);
    for (int y = 0; y < p.lines; ++y)
      for (int x = 0; x < plane_row_bytes(shape, i); ++x) p.data[y * p.stride + x] = static_cast<std::uint8_t>(x + y);
    view.data[i] = p.data;
    view.stride[i] = p.stride;
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  BgrxConverter converter(threads);
  converter.convert(view, out.data(), w * 4);  // the context made once
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = Clock::now();
    converter.convert(view, out.data(), w * 4);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return median(times);
}

// The GPU window's upload of one 1080p frame's planes, with glFinish; negative when no
// context can be made here.
double upload_ms(int runs) {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) return -1;
  PictureShape shape{PictureFormat::YUV420P, 1920, 1080, {ColourMatrix::BT709, ColourRange::Limited}};
  QVideoFrame frame(qt_frame_format(shape));
  if (frame.map(QVideoFrame::WriteOnly)) {
    for (int i = 0; i < frame.planeCount(); ++i) std::fill_n(frame.bits(i), frame.mappedBytes(i), 100);
    frame.unmap();
  }
  std::vector<double> times;
  {
    gl_video::TexturesYuv textures;
    for (int r = 0; r <= runs; ++r) {
      const auto t0 = Clock::now();
      if (!textures.televerser(frame)) return -1;
      context.functions()->glFinish();
      if (r > 0) times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    textures.detruire();
  }
  context.doneCurrent();
  return median(times);
}

int run(int argc, char** argv) {
  record_gui_thread(GuiThreadViolation::Log);
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 6.0;
  const fs::path dir = fs::temp_directory_path() / "tvx-bench-frames";
  fs::create_directories(dir);
  const std::vector<std::pair<int, fs::path>> clips = {{30, make_clip(dir, 30, seconds)},
                                                       {60, make_clip(dir, 60, seconds)}};
  const std::vector<std::pair<const char*, Maker>> windows = {
      {"software window",
       [](const OutputWindowArgs& a, OutputWindowServices s) { return std::make_unique<VideoOutputWindow>(a, s); }},
      {"plain window",
       [](const OutputWindowArgs& a, OutputWindowServices s) { return std::make_unique<PlainOutputWindow>(a, s); }},
  };
  std::printf("# platform %s, %g s clips (testsrc2, H.264 yuv420p), window 1920x1080\n",
              QGuiApplication::platformName().toUtf8().constData(), seconds);
  std::printf("GUI thread time per frame shown (its CPU time over the frames shown; paint and drawing included)\n");
  std::printf("  %-22s %-6s %-30s %10s %8s %12s %8s\n", "window", "clip", "frames", "GUI ms", "shown",
              "GUI-converted", "dropped");
  for (const auto& [rate, clip] : clips) {
    for (const auto& [name, make] : windows) {
      for (const auto form : {MediaPlayer::FrameForm::Decoded, MediaPlayer::FrameForm::Rgb32}) {
        const Played p = play(make, clip, form);
        std::printf("  %-22s %-6s %-30s %10.2f %8llu %12llu %8llu\n", name, fmt::format("{}p", rate).c_str(),
                    form == MediaPlayer::FrameForm::Decoded ? "as decoded, converted at paint"
                                                            : "RGB32 from the decoding side",
                    p.gui_ms_per_shown, static_cast<unsigned long long>(p.shown),
                    static_cast<unsigned long long>(p.on_gui), static_cast<unsigned long long>(p.dropped));
      }
    }
  }
  std::printf("GUI thread, one 1080p frame taken and made the software window's picture, no drawing (median of 50)\n");
  std::printf("  YUV420P frame, converted there (as before)    %7.3f ms\n", hand_off_ms(hd_frame(PictureFormat::YUV420P), 50));
  std::printf("  RGB32 frame from the decoding side            %7.3f ms\n", hand_off_ms(hd_frame(PictureFormat::BGRX), 50));
  std::printf("Decoding side: one YUV420P picture to RGB32 (median of 50, wall); * = the threads it uses\n");
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    const int used = rgb32_conversion_threads(PictureShape{PictureFormat::YUV420P, w, h, {}});
    std::printf("  %dx%d", w, h);
    for (int threads = 1; threads <= 4; ++threads)
      std::printf("   %d thread(s)%s %6.2f ms", threads, threads == used ? "*" : " ", bgrx_ms(w, h, threads, 50));
    std::printf("\n");
  }
  const double upload = upload_ms(30);
  if (upload >= 0) {
    std::printf("GPU window, on the GUI thread: one 1080p YUV420P frame's planes uploaded (median of 30, glFinish)\n");
    std::printf("  upload  %6.2f ms\n", upload);
  } else {
    std::printf("GPU window upload: no OpenGL context on this display\n");
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) { return tvx::run(argc, argv); }
