// The GPU window's frame under a real OpenGL context (Xvfb and Mesa's llvmpipe): the
// same surfaces drawn by both renderers give the same pixels, the background rule, the
// fallback after a failed geometry pass, the computed-texture cache after failures, and
// the preview read back. Without an X display with OpenGL the tests skip.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../player/support/fake_media_player.h"
#include "gpu_window_fixture.h"
#include "support/event_pump.h"
#include "support/log_capture.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "surface_fixture.h"

namespace tvx {
namespace {

using test::surface_at;

constexpr int WIN_W = 320;
constexpr int WIN_H = 180;

bool gl_display() {
  static const bool usable =
      QGuiApplication::platformName() == QLatin1String("xcb") && gl_video::sonder_opengl().utilisable;
  return usable;
}

#define SKIP_WITHOUT_GL() \
  if (!gl_display()) GTEST_SKIP() << "no X display with OpenGL (run under Xvfb with QT_QPA_PLATFORM=xcb)"

// Smooth ramps with one hard edge: misplaced pieces, a wrong opacity or a missing
// mask change many pixels, while the two renderers' filtering differs by a level or two.
QImage source_image() {
  QImage img(160, 90, QImage::Format_RGBA8888);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const int b = x < 80 ? 40 : 200;
      img.setPixel(x, y, qRgb(x * 255 / 159, y * 255 / 89, b));
    }
  }
  return img;
}

std::string base64_png(const QImage& img) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  const QByteArray text = png.toBase64();
  return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

// White shows, black hides: a black left quarter and a grey disc.
std::string mask_text() {
  QImage mask(64, 36, QImage::Format_Grayscale8);
  mask.fill(255);
  QPainter p(&mask);
  p.fillRect(0, 0, 16, 36, Qt::black);
  p.setBrush(QColor(110, 110, 110));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(42, 18), 10, 10);
  p.end();
  return base64_png(mask);
}

struct Cue {
  double opacity = 1.0;
  bool fullscreen = true;
  double scale = 100.0;
  int pos_x = 0;
  int pos_y = 0;
  std::string sphere_format = "normale";
};

void apply(OutputCommonMixin& w, const Cue& cue) {
  w._cue_opacity = cue.opacity;
  w._cue_fullscreen = cue.fullscreen;
  w._cue_scale_x = w._cue_scale_y = cue.scale;
  w._cue_pos_x = cue.pos_x;
  w._cue_pos_y = cue.pos_y;
  w._geometry._cue_sphere.format = cue.sphere_format;
}

QImage premultiplied(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// How far two images of one size differ, channel by channel (alpha included).
struct Difference {
  int worst = 0;
  double mean = 0.0;
  double share_over = 0.0;  // pixels differing by more than the threshold
  QPoint worst_at;
};

Difference compare(const QImage& a_in, const QImage& b_in, int threshold) {
  const QImage a = premultiplied(a_in);
  const QImage b = premultiplied(b_in);
  Difference d;
  long long total = 0;
  long long over = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int diff = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                 std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
      total += diff;
      if (diff > threshold) ++over;
      if (diff > d.worst) {
        d.worst = diff;
        d.worst_at = QPoint(x, y);
      }
    }
  }
  const double n = double(a.width()) * a.height();
  d.mean = total / n;
  d.share_over = over / n;
  return d;
}

std::string describe(const Difference& d) {
  return "worst " + std::to_string(d.worst) + " at (" + std::to_string(d.worst_at.x()) + ", " +
         std::to_string(d.worst_at.y()) + "), mean " + std::to_string(d.mean) + ", share over threshold " +
         std::to_string(d.share_over);
}

// A software window and a GPU window of one size on one surface's settings, as the
// factory makes them for a real output. Each is a surface's only cue (the GPU one's
// surface is a copy under another id): a cue over another lays no black.
class Pair {
 public:
  explicit Pair(std::shared_ptr<const VideoSurface> surface) {
    OutputWindowArgs args;
    args.screen_rect = QRect(0, 0, WIN_W, WIN_H);
    auto alone = std::make_shared<VideoSurface>(*surface);
    alone->id += "-gpu";
    args.surface = std::move(surface);
    software = std::make_unique<VideoOutputWindow>(args, services());
    args.surface = std::move(alone);
    gpu = std::make_unique<GLVideoOutputWindow>(args, services());
    gpu_ready = gpu->initialise_gl() && gpu->programs_linked();
  }

  void show(const QImage& img, const Cue& cue) {
    apply(*software, cue);
    apply(*gpu, cue);
    software->set_static_image(img);
    gpu->set_static_image(img);
    // A masked surface's windows show their picture once its mask is made.
    EXPECT_TRUE(::tvx::testing::pump_until([&] { return !software->_mask_pending() && !gpu->_mask_pending(); }));
  }

  // What the software window paints on its translucent output.
  QImage software_pixels() {
    QImage out(gpu->size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    software->_composer.take_cue_fields(*software);
    software->_composer.paint(painter, out.size(), software->_surface_rect());
    painter.end();
    return out;
  }
  // The window's framebuffer after a paint, alpha included (the toolkit's grab of a
  // context without an alpha size reads it as opaque).
  QImage gpu_pixels() {
    (void)gpu->grabFramebuffer();
    gpu->makeCurrent();
    QOpenGLFunctions& gl = *gpu->context()->functions();
    const QSize size = gpu->_taille_device();
    QImage pixels(size, QImage::Format_RGBA8888_Premultiplied);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, gpu->defaultFramebufferObject());
    gl.glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
    gpu->doneCurrent();
    return premultiplied(pixels.mirrored());
  }

  std::unique_ptr<VideoOutputWindow> software;
  std::unique_ptr<GLVideoOutputWindow> gpu;
  bool gpu_ready = false;

 private:
  OutputWindowServices services() {
    OutputWindowServices s;
    s.make_media_player = players.maker();
    s.screens = screens;
    return s;
  }
  test::FakePlayers players;
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 1920, 1080)});
};

TEST_F(XvfbGpu, BothRenderersDrawTheSamePixels) {
  SKIP_WITHOUT_GL();
  const QRect rect(16, 12, 288, 156);
  struct Case {
    const char* name;
    std::function<void(VideoSurface&)> set;
    Cue cue;
  };
  const std::vector<Case> cases = {
      {"plain", [](VideoSurface&) {}, {}},
      {"moved out of the surface, faded, no black",
       [](VideoSurface& s) { s.bg_black = false; },
       {.opacity = 0.5, .fullscreen = false, .scale = 60.0, .pos_x = 150, .pos_y = -20}},
      {"warp",
       [](VideoSurface& s) {
         s.warp_enabled = true;
         s.warp_cols = 2;
         s.warp_rows = 2;
         s.reset_warp();
         s.warp_points[4] = {150.0, -90.0};
         s.warp_points[0] = {60.0, 40.0};
       },
       {}},
      {"keystone, faded",
       [](VideoSurface& s) {
         s.ks_tl = {120.0, 60.0};
         s.ks_br = {-90.0, -50.0};
       },
       {.opacity = 0.7}},
      {"edge blend", [](VideoSurface& s) {
         s.blend_left = 0.2;
         s.blend_top = 0.15;
         s.bg_black = false;
       },
       {}},
      {"shape mask, faded",
       [](VideoSurface& s) {
         s.forme = "triangle";
         s.forme_rotation = 10.0;
       },
       {.opacity = 0.6}},
      {"image mask over a keystone",
       [](VideoSurface& s) {
         s.masque_source = "image";
         s.masque_image = mask_text();
         s.ks_tr = {-100.0, 50.0};
       },
       {}},
      {"shape mapping under a keystone",
       [](VideoSurface& s) {
         s.forme = "boule";
         s.forme_force = 0.8;
         s.ks_bl = {80.0, -40.0};
       },
       {}},
      {"sphere", [](VideoSurface& s) { s.forme = "boule"; }, {.sphere_format = "equirect"}},
  };
  const QImage img = source_image();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto surface = surface_at(rect, true);
    c.set(*surface);
    Pair pair(surface);
    ASSERT_TRUE(pair.gpu_ready) << pair.gpu->program_failure().toStdString();
    pair.show(img, c.cue);
    const QImage expected = pair.software_pixels();
    const QImage drawn = pair.gpu_pixels();
    ASSERT_EQ(drawn.size(), expected.size());
    const Difference d = compare(drawn, expected, 24);
    EXPECT_LT(d.mean, 1.5) << describe(d);
    EXPECT_LT(d.share_over, 0.002) << describe(d);
    EXPECT_FALSE(pair.gpu->_geometrie_en_echec);

    // The preview is the software window's, at exactly the size asked: the cue's layer
    // on its surface, see-through around it, without warp, keystone or blend bands, so
    // that the monitor lays both renderers' layers alike.
    const QImage preview = pair.gpu->render_preview(160, 90);
    ASSERT_EQ(preview.size(), QSize(160, 90));
    const Difference p = compare(preview, pair.software->render_preview(160, 90), 24);
    EXPECT_LT(p.mean, 2.0) << "preview: " << describe(p);
  }
}

QRgb pixel(const QImage& img, int x, int y) { return img.pixel(x, y); }

TEST_F(XvfbGpu, BlackIsLaidOnlyOnASurfaceThatAsksForIt) {
  SKIP_WITHOUT_GL();
  // A small picture in a surface smaller than the window: around the surface the window
  // stays see-through, inside it black shows only when the surface asks for black.
  struct Case {
    const char* name;
    bool bg_black;
    QRgb inside_surface;
  };
  const std::vector<Case> cases = {
      {"black asked", true, qRgba(0, 0, 0, 255)},
      {"no black", false, qRgba(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair(surface_at(QRect(40, 30, 160, 90), c.bg_black));
    ASSERT_TRUE(pair.gpu_ready);
    QImage red(32, 32, QImage::Format_RGBA8888);
    red.fill(QColor(255, 0, 0));
    pair.show(red, {.fullscreen = false, .scale = 25.0});
    const QImage drawn = pair.gpu_pixels();
    EXPECT_EQ(pixel(drawn, 5, 5), qRgba(0, 0, 0, 0)) << "outside the surface";
    EXPECT_EQ(pixel(drawn, 300, 170), qRgba(0, 0, 0, 0)) << "outside the surface";
    EXPECT_EQ(pixel(drawn, 150, 100), c.inside_surface) << "in the surface, beside the picture";
    EXPECT_EQ(pixel(drawn, 50, 40), qRgb(255, 0, 0)) << "the picture";
  }
}

TEST_F(XvfbGpu, AFailedGeometryPassLeavesNoStateBehindForTheUnwarpedPicture) {
  SKIP_WITHOUT_GL();
  auto surface = surface_at(QRect(0, 0, WIN_W, WIN_H), true);
  surface->forme = "boule";
  Pair pair(surface);
  ASSERT_TRUE(pair.gpu_ready);
  QImage green(32, 32, QImage::Format_RGBA8888);
  green.fill(QColor(0, 200, 0));
  pair.show(green, {.opacity = 0.5});
  // The masked final draw fails midway, with its own state bound and more left astray.
  GLVideoOutputWindow& w = *pair.gpu;
  int failures = 0;
  w.draw_fault_for_tests = [&](const QOpenGLShaderProgram& prog) {
    if (&prog != w._prog_surface.get()) return;
    ++failures;
    QOpenGLFunctions& gl = *QOpenGLContext::currentContext()->functions();
    gl.glDisable(GL_BLEND);
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(0, 0, 1, 1);
    gl.glActiveTexture(GL_TEXTURE1);
    throw std::runtime_error("draw refused");
  };
  LogCapture log;
  QImage drawn;
  for (int frame = 0; frame < 2; ++frame) drawn = pair.gpu_pixels();
  ASSERT_EQ(failures, 2);
  EXPECT_TRUE(w._geometrie_en_echec);
  // The picture without its mask, at half opacity over the surface's opaque black.
  for (const QPoint at : {QPoint(160, 90), QPoint(3, 3), QPoint(316, 176)}) {
    SCOPED_TRACE(at.x());
    const QRgb p = pixel(drawn, at.x(), at.y());
    EXPECT_EQ(qAlpha(p), 255);
    EXPECT_NEAR(qGreen(p), 100, 2);
    EXPECT_EQ(qRed(p), 0);
  }
  const std::string text = log.text();
  const std::string warning = "[GLVideo] géométrie de surface sur GPU impossible";
  const auto first = text.find(warning);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("draw refused", first), std::string::npos);
  EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << "warned twice in one window";
}

TEST_F(XvfbGpu, ComputedTexturesAreNeverHandedOutDeadAfterAFailure) {
  SKIP_WITHOUT_GL();
  Pair pair(surface_at(QRect(0, 0, WIN_W, WIN_H), true));
  ASSERT_TRUE(pair.gpu_ready);
  GLVideoOutputWindow& w = *pair.gpu;
  w.makeCurrent();
  using Cle = GLVideoOutputWindow::TextureKey;
  using Image = GLVideoOutputWindow::PlacedImage;
  const Cle a = GLVideoOutputWindow::ImageMaskKey{"a", 0, 0, 8, 8};
  const Cle b = GLVideoOutputWindow::ImageMaskKey{"b", 0, 0, 8, 8};
  int calls = 0;
  QImage square(8, 8, QImage::Format_RGBA8888);
  square.fill(Qt::white);
  auto gives = [&](QImage img) {
    return [&calls, img]() -> std::optional<Image> {
      ++calls;
      return Image{img, 3, 4};
    };
  };
  auto nothing = [&]() -> std::optional<Image> {
    ++calls;
    return std::nullopt;
  };
  auto fails = [&]() -> std::optional<Image> {
    ++calls;
    throw std::runtime_error("layer failed");
  };

  struct Step {
    const char* name;
    Cle cle;
    std::function<std::optional<Image>()> fabrique;
    int calls_after;
    bool texture;  // a live texture comes back
    bool throws;
  };
  const std::vector<Step> steps = {
      {"first key", a, gives(square), 1, true, false},
      {"same key: cached", a, fails, 1, true, false},
      {"new key whose factory fails", b, fails, 2, false, true},
      {"the old key again is made anew", a, gives(square), 3, true, false},
      {"new key whose image cannot be uploaded", b, gives(QImage()), 4, false, true},
      {"that key again is tried anew", b, nothing, 5, false, false},
      {"nothing is remembered for the key", b, fails, 5, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    std::optional<GLVideoOutputWindow::TextureLayer> got;
    if (s.throws) {
      EXPECT_ANY_THROW(w._texture_image("t", s.cle, s.fabrique));
    } else {
      got = w._texture_image("t", s.cle, s.fabrique);
    }
    EXPECT_EQ(calls, s.calls_after);
    ASSERT_EQ(got.has_value(), s.texture);
    if (got) {
      EXPECT_TRUE(got->texture->isCreated());
      EXPECT_EQ(QRect(got->x, got->y, got->w, got->h), QRect(3, 4, 8, 8));
    }
  }
  w.doneCurrent();
}

TEST_F(XvfbGpu, MeshesAreKeptByTheIdentityOfTheirPieceList) {
  SKIP_WITHOUT_GL();
  Pair pair(surface_at(QRect(0, 0, WIN_W, WIN_H), true));
  ASSERT_TRUE(pair.gpu_ready);
  GLVideoOutputWindow& w = *pair.gpu;
  w.makeCurrent();
  auto two_pieces = [] {
    return std::make_shared<const PieceList>(PieceList{{QRectF(0, 0, 10, 10), QTransform(), std::nullopt},
                                                       {QRectF(10, 0, 10, 10), QTransform(), std::nullopt}});
  };
  const SharedPieces first = two_pieces();
  GLVideoOutputWindow::MeshEntry& entry = w._maillage("final", first);
  const GLuint buffer = entry.vbo->bufferId();
  EXPECT_EQ(entry.nb, 12);

  struct Step {
    const char* name;
    SharedPieces ops;
    int nb;
    int bytes;
  };
  const std::vector<Step> steps = {
      {"the same list", first, 12, 12 * VERTEX_STRIDE_BYTES},
      {"a new list of the same pieces", two_pieces(), 12, 12 * VERTEX_STRIDE_BYTES},
      {"a list without pieces", std::make_shared<const PieceList>(), 0, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    GLVideoOutputWindow::MeshEntry& e = w._maillage("final", s.ops);
    EXPECT_EQ(&e, &entry);
    EXPECT_EQ(e.vbo->bufferId(), buffer) << "one buffer object per name";
    EXPECT_EQ(e.ops, s.ops);
    EXPECT_EQ(e.nb, s.nb);
    ASSERT_TRUE(e.vbo->bind());
    EXPECT_EQ(e.vbo->size(), s.bytes);
    e.vbo->release();
  }
  w.doneCurrent();
}

}  // namespace
}  // namespace tvx
