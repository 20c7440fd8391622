// GPU output window against the software window, on a real X server with OpenGL
// (under Xvfb, Mesa's llvmpipe: figures are relative, hence the ratio to the software
// window of the same case):
//  - one decoded NV12 frame handed over, converted, uploaded and painted, at 1080p and 4K:
//    software window (toImage + painter), GPU through toImage and the RGBA texture, GPU
//    from the YUV planes;
//  - a still RGBA image uploaded and painted;
//  - the keystoned surface (geometry path) with a new frame;
//  - the preview monitor's pull of a 640 x 360 preview.
// Each figure is the median of the runs of one paint (repaint, then glFinish on the GPU
// window so that the figure holds the GPU's work).
// Run: scripts/bench.sh --gpu [frames]  (starts its own Xvfb when there is no $DISPLAY).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/core.h>

#include <QApplication>
#include <QPaintEvent>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include "core/gui_thread.h"
#include "core/logging.h"
#include "platform/secret_store_linux.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"

namespace fs = std::filesystem;

namespace tvx {
namespace {

// A moving test picture as a decoder hands it over: NV12, limited-range BT.709 codes.
QVideoFrame nv12_frame(int w, int h, int seed) {
  QVideoFrameFormat format(QSize(w, h), QVideoFrameFormat::Format_NV12);
  format.setColorSpace(QVideoFrameFormat::ColorSpace_BT709);
  format.setColorRange(QVideoFrameFormat::ColorRange_Video);
  QVideoFrame frame(format);
  if (!frame.map(QVideoFrame::WriteOnly)) throw std::runtime_error("NV12 frame not mappable");
  for (int y = 0; y < h; ++y) {
    uchar* row = frame.bits(0) + y * frame.bytesPerLine(0);
    for (int x = 0; x < w; ++x) row[x] = static_cast<uchar>(16 + (x + y + seed) % 220);
  }
  for (int y = 0; y < h / 2; ++y) {
    uchar* row = frame.bits(1) + y * frame.bytesPerLine(1);
    for (int x = 0; x < w / 2; ++x) {
      row[2 * x] = static_cast<uchar>(64 + (x + seed) % 128);
      row[2 * x + 1] = static_cast<uchar>(64 + (y + seed) % 128);
    }
  }
  frame.unmap();
  return frame;
}

QImage rgba_image(int w, int h, int seed) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(QColor::fromHsv((seed * 37) % 360, 200, 220));
  return img;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// One paint of the window's own (conversion, upload, drawing), without presenting it
// on the screen: the software window painted into an image of its size, the GPU
// window's paintGL into its framebuffer, finished.
void paint_once(QWidget& w) {
  if (auto* gl = dynamic_cast<GLVideoOutputWindow*>(&w)) {
    QPaintEvent event(gl->rect());
    QCoreApplication::sendEvent(gl, &event);
    gl->makeCurrent();
    gl->context()->functions()->glFinish();
    gl->doneCurrent();
    return;
  }
  static QImage target;
  if (target.size() != w.size()) target = QImage(w.size(), QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  w.render(&target);
}

// Median milliseconds of `step` then one paint of `w`.
double time_paints(QWidget& w, int frames, const std::function<void(int)>& step) {
  std::vector<double> ms;
  for (int i = -2; i < frames; ++i) {  // two warm-up paints allocate the textures
    QElapsedTimer t;
    t.start();
    step(i + 100);
    paint_once(w);
    if (i >= 0) ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return median(ms);
}

double time_previews(int frames, const std::function<QImage()>& pull) {
  std::vector<double> ms;
  for (int i = -2; i < frames; ++i) {
    QElapsedTimer t;
    t.start();
    const QImage img = pull();
    if (i >= 0) ms.push_back(t.nsecsElapsed() / 1e6);
    if (img.isNull()) throw std::runtime_error("empty preview");
  }
  return median(ms);
}

struct Windows {
  std::unique_ptr<VideoOutputWindow> software;
  std::unique_ptr<GLVideoOutputWindow> gpu;
};

Windows make_windows(int w, int h, std::shared_ptr<const VideoSurface> surface) {
  OutputWindowArgs args;
  args.surface = std::move(surface);
  args.screen_rect = QRect(0, 0, w, h);
  Windows made{std::make_unique<VideoOutputWindow>(args), std::make_unique<GLVideoOutputWindow>(args)};
  if (!made.gpu->initialise_gl() || !made.gpu->programs_linked()) {
    throw std::runtime_error("GPU window without its programs: " + made.gpu->program_failure().toStdString());
  }
  (void)QTest::qWaitForWindowExposed(made.software.get(), 5000);
  (void)QTest::qWaitForWindowExposed(made.gpu.get(), 5000);
  return made;
}

std::shared_ptr<VideoSurface> surface_of(int w, int h) {
  auto s = std::make_shared<VideoSurface>();
  s->surf_w = w;
  s->surf_h = h;
  return s;
}

void row(const char* what, double software, double gpu) {
  std::printf("  %-44s %9.2f ms %9.2f ms %7.2f\n", what, software, gpu, software > 0 ? gpu / software : 0.0);
}

int run(int frames) {
  if (!gl_video::sonder_opengl().utilisable) {
    std::fprintf(stderr, "OpenGL unusable here: %s\n", gl_video::sonder_opengl().pourquoi.c_str());
    return 1;
  }
  std::printf("GPU window against the software window (median of %d paints; ratio = GPU / software)\n", frames);
  std::printf("  %-44s %12s %12s %7s\n", "case", "software", "GPU", "ratio");
  struct Size {
    const char* name;
    int w, h;
  };
  for (const Size size : {Size{"1080p", 1920, 1080}, Size{"4K", 3840, 2160}}) {
    std::printf("%s\n", size.name);
    std::vector<QVideoFrame> nv12{nv12_frame(size.w, size.h, 0), nv12_frame(size.w, size.h, 1)};
    std::vector<QImage> still{rgba_image(size.w, size.h, 0), rgba_image(size.w, size.h, 1)};

    Windows plain = make_windows(size.w, size.h, surface_of(size.w, size.h));
    auto hand_over = [&](OutputCommonMixin& w) { return [&](int i) { w._on_frame(nv12[i % 2]); }; };
    const double sw_frame = time_paints(*plain.software, frames, hand_over(*plain.software));
    plain.gpu->_yuv_8 = false;  // every frame through toImage and the RGBA texture
    const double gpu_rgba = time_paints(*plain.gpu, frames, hand_over(*plain.gpu));
    plain.gpu->_yuv_8 = true;
    const double gpu_yuv = time_paints(*plain.gpu, frames, hand_over(*plain.gpu));
    row("NV12 frame: software / GPU via toImage + RGBA", sw_frame, gpu_rgba);
    row("NV12 frame: software / GPU from YUV planes", sw_frame, gpu_yuv);

    auto show_still = [&](OutputCommonMixin& w) { return [&](int i) { w.set_static_image(still[i % 2]); }; };
    row("still RGBA image, new each paint", time_paints(*plain.software, frames, show_still(*plain.software)),
        time_paints(*plain.gpu, frames, show_still(*plain.gpu)));

    row("preview 640 x 360 (no new frame)",
        time_previews(frames, [&] { return plain.software->render_preview(640, 360); }),
        time_previews(frames, [&] { return plain.gpu->render_preview(640, 360); }));
    plain = {};

    auto keystoned = surface_of(size.w, size.h);
    keystoned->ks_tl = {120.0, 60.0};
    keystoned->ks_br = {-90.0, -50.0};
    Windows geo = make_windows(size.w, size.h, keystoned);
    row("keystone, NV12 frame (GPU from YUV planes)", time_paints(*geo.software, frames, hand_over(*geo.software)),
        time_paints(*geo.gpu, frames, hand_over(*geo.gpu)));
  }
  return 0;
}

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  const fs::path data = fs::temp_directory_path() / fmt::format("tvx-bench-gpu-data-{}", ::getpid());
  fs::create_directories(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  tvx::init_logging();
  tvx::platform::install_secret_store();
  QApplication app(argc, argv);
  tvx::record_gui_thread(tvx::GuiThreadViolation::Log);
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  int status = 1;
  try {
    status = tvx::run(frames);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return status;
}
