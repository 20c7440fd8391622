// Every pixel format the decoder meets shows its picture: for each, a file made by
// ffmpeg with colour bars over a gradient is played by the program's media player in
// a real software output window, and in the OpenGL window when OpenGL is usable, under
// the test script's Xvfb; the screen is grabbed and compared with the file's own first
// picture as ffmpeg decodes it (over black where it has alpha). A failure keeps both
// pictures as artefacts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QVideoSink>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "support/audio_media.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "support/test_files.h"
#include "video/player/media_player.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "support/need_program.h"

namespace tvx {
namespace {

constexpr int W = 320;
constexpr int H = 240;
const QRect AREA(64, 48, W, H);

struct Format {
  const char* name;     // the pixel format the file's decoder hands over
  const char* file;     // its container by extension
  bool alpha;
  const char* encoder;  // ffmpeg's output options
};

// Lossless where the codec allows it: only the conversion to the screen differs.
const std::vector<Format> FORMATS = {
    {"yuv420p", "yuv420p.mp4", false, "-c:v libx264 -qp 0 -colorspace bt709 -color_range tv"},
    {"yuv422p", "yuv422p.mp4", false, "-c:v libx264 -qp 0"},
    {"yuv444p", "yuv444p.mp4", false, "-c:v libx264 -qp 0"},
    {"yuv420p10le", "yuv420p10le.mkv", false, "-c:v libvpx-vp9 -lossless 1"},
    {"yuv422p10le", "yuv422p10le.mov", false, "-c:v prores_ks -profile:v 2"},
    {"yuv444p10le", "yuv444p10le.mkv", false, "-c:v ffv1"},
    {"nv12", "nv12.nut", false, "-c:v rawvideo"},
    {"gbrp", "gbrp.mkv", false, "-c:v libvpx-vp9 -lossless 1"},
    {"rgba", "rgba.nut", true, "-c:v rawvideo"},
    {"yuva420p", "yuva420p.mkv", true, "-c:v ffv1"},
    {"gray", "gray.mkv", false, "-c:v ffv1"},
};

void run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("échec de : " + command);
}

// Bars over a gradient in `f`'s pixel format; with alpha, the gradient fades out
// towards the left.
std::filesystem::path make_file(const testing::TempFolder& dir, const Format& f) {
  const auto path = dir / f.file;
  const std::string alpha = f.alpha ? ",format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='if(lt(Y,120),255,64+191*X/W)'" : "";
  run(fmt::format("ffmpeg -nostdin -v error -y -f lavfi -i smptebars=size={0}x{1}:rate=25:duration=0.4 -f lavfi -i "
                  "gradients=size={0}x{1}:rate=25:duration=0.4:c0=0x102040:c1=0xf0c080:x0=0:y0=0:x1={2}:y1=0:"
                  "nb_colors=2:speed=0.00001 -filter_complex \"[0:v][1:v]vstack=inputs=2{3},format={4}[v]\" -map \"[v]\" "
                  "{5} \"{6}\"",
                  W, H / 2, W - 1, alpha, f.name, f.encoder, path.string()));
  return path;
}

// The file's first picture as ffmpeg decodes it, over black.
QImage reference(const testing::TempFolder& dir, const std::filesystem::path& file) {
  const auto png = dir / (file.filename().string() + ".png");
  run(fmt::format("ffmpeg -nostdin -v error -y -i \"{}\" -frames:v 1 -vf "
                  "\"scale=flags=bicubic+accurate_rnd+full_chroma_int,format=rgba\" \"{}\"",
                  file.string(), png.string()));
  const QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_ARGB32);
  // By hand: Qt's own RGB32 conversion would drop the alpha.
  QImage over_black(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const auto weigh = [&](int c) { return (c * qAlpha(p) + 127) / 255; };
      over_black.setPixel(x, y, qRgb(weigh(qRed(p)), weigh(qGreen(p)), weigh(qBlue(p))));
    }
  }
  return over_black;
}

struct Difference {
  double mean = 0.0;  // over every channel of every pixel
  int p95 = 0;        // the error that 95 % of the channels stay within
};

Difference compare(const QImage& shown, const QImage& expected) {
  std::vector<int> errors;
  errors.reserve(static_cast<std::size_t>(W * H * 3));
  double total = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const QRgb a = shown.pixel(x, y);
      const QRgb b = expected.pixel(x, y);
      for (const int e : {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) {
        errors.push_back(e);
        total += e;
      }
    }
  }
  const std::size_t at = errors.size() * 95 / 100;
  std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(at), errors.end());
  return {total / static_cast<double>(errors.size()), errors[at]};
}

class XvfbVideoFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs a real X server (the test script's Xvfb)";
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  }

  static OutputWindowArgs args() {
    OutputWindowArgs a;
    a.screen_rect = AREA;
    return a;
  }

  // What `window` shows of `file` once its media player has loaded it and shown its
  // first picture; null when it never did.
  static QImage shown(OutputCommonMixin& window, const std::filesystem::path& file) {
    int frames = 0;
    QObject::connect(window.sink(), &QVideoSink::videoFrameChanged, window.widget(), [&frames] { ++frames; });
    MediaPlayer& media = *window.player();
    media.set_source(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    const bool loaded = QTest::qWaitFor([&] { return frames > 0 && testing::exposed(window.widget()); }, 20000);
    if (!loaded) return {};
    window.widget()->update();
    return testing::settled(AREA);
  }

  testing::TempFolder dir{"tvx-video-formats"};
};

TEST_F(XvfbVideoFormats, EveryPixelFormatShowsItsPicture) {
  const bool gl = gl_video::sonder_opengl().utilisable;
  if (!gl) std::cout << "OpenGL is not usable here: the software window alone is checked\n";
  for (const Format& f : FORMATS) {
    const auto file = make_file(dir, f);
    const QImage expected = reference(dir, file);
    ASSERT_EQ(expected.size(), QSize(W, H)) << f.name;
    for (const bool on_gl : {false, true}) {
      if (on_gl && !gl) continue;
      const std::string what = std::string(f.name) + (on_gl ? " (OpenGL)" : " (software)");
      SCOPED_TRACE(what);
      std::unique_ptr<OutputCommonMixin> window;
      if (on_gl) {
        window = std::make_unique<GLVideoOutputWindow>(args());
      } else {
        window = std::make_unique<VideoOutputWindow>(args());
      }
      const QImage picture = shown(*window, file);
      ASSERT_FALSE(picture.isNull()) << "no picture came";
      const Difference d = compare(picture, expected);
      std::cout << what << ": mean error " << d.mean << ", 95th percentile " << d.p95 << '\n';
      // Only the bars' edges differ, by how each path takes the chroma between samples
      // (the software window's converter takes the nearest one).
      const bool close = d.mean < 2.0 && d.p95 <= 6;
      EXPECT_TRUE(close) << "mean error " << d.mean << ", 95th percentile " << d.p95;
      if (!close) {
        const std::string stem = std::string("video_format_") + f.name + (on_gl ? "_gl" : "_software");
        testing::keep_screenshot((stem + ".png").c_str(), picture);
        testing::keep_screenshot((stem + "_expected.png").c_str(), expected);
      }
      window->player()->set_source(QUrl());
      window->widget()->close();
    }
  }
}

}  // namespace
}  // namespace tvx
