// The YUV plane textures on a real context (Mesa's llvmpipe under Xvfb): frames built
// by hand with known codes, drawn by the video program and read back, against the
// conversion parameters' own arithmetic. Without a usable context the tests skip.
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "video/render/gl_probe.h"
#include "video/render/gl_programs.h"
#include "video/render/gl_yuv_textures.h"
#include "video/render/gpu_meshes.h"
#include "video/render/yuv_conversion.h"

namespace tvx::gl_video {
namespace {

using F = QVideoFrameFormat;
using T = QOpenGLTexture;

// Codes at 8 bits with enough structure that a misplaced line or chroma texel shows;
// deeper formats add low bits that an 8-bit texture would lose.
int code_y(int x, int y, int bits) {
  const int c8 = 16 + (x * 7 + y * 5) % 220;
  return bits > 8 ? c8 * 4 + (x + y) % 4 : c8;
}
int code_cb(int cx, int cy, int bits) {
  const int c8 = 64 + (cx * 37 + cy * 11) % 128;
  return bits > 8 ? c8 * 4 + cx % 4 : c8;
}
int code_cr(int cx, int cy, int bits) {
  const int c8 = 200 - (cx * 13 + cy * 29) % 128;
  return bits > 8 ? c8 * 4 + cy % 4 : c8;
}

void put(uchar* line, int index, int code, int bits) {
  if (bits > 8) {
    const auto stored = static_cast<std::uint16_t>(code << (16 - bits));
    std::memcpy(line + 2 * index, &stored, 2);
  } else {
    line[index] = static_cast<uchar>(code);
  }
}

// A frame of Qt's own memory buffer (lines padded to 16 bytes), every byte beyond the
// picture set to a value no code above gives.
struct TestFrame {
  QVideoFrame frame;
  // Chroma lines the buffer holds: Qt's gives a planar frame of odd height one less
  // than its textures have.
  int chroma_rows = 0;
};

TestFrame make_frame(F::PixelFormat pixel_format, int w, int h, F::ColorSpace space, F::ColorRange range) {
  F fmt(QSize(w, h), pixel_format);
  fmt.setColorSpace(space);
  fmt.setColorRange(range);
  TestFrame made{QVideoFrame(fmt), (h + 1) / 2};
  QVideoFrame& frame = made.frame;
  const yuv_gpu::PlaneLayout layout = *yuv_gpu::disposition(fmt);
  const int bits = layout.bits;
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  for (int p = 0; p < frame.planeCount(); ++p) {
    std::memset(frame.bits(p), 0xF7, static_cast<std::size_t>(frame.mappedBytes(p)));
    if (p > 0) made.chroma_rows = std::min(made.chroma_rows, frame.mappedBytes(p) / frame.bytesPerLine(p));
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(frame.bits(0) + y * frame.bytesPerLine(0), x, code_y(x, y, bits), bits);
  for (int cy = 0; cy < made.chroma_rows; ++cy) {
    for (int cx = 0; cx < (w + 1) / 2; ++cx) {
      if (layout.layout == yuv_gpu::SEMI_PLANAIRE) {
        uchar* line = frame.bits(1) + cy * frame.bytesPerLine(1);
        put(line, 2 * cx, code_cb(cx, cy, bits), bits);
        put(line, 2 * cx + 1, code_cr(cx, cy, bits), bits);
      } else {
        put(frame.bits(1) + cy * frame.bytesPerLine(1), cx, code_cb(cx, cy, bits), bits);
        put(frame.bits(2) + cy * frame.bytesPerLine(2), cx, code_cr(cx, cy, bits), bits);
      }
    }
  }
  frame.unmap();
  return made;
}

// What linear filtering with clamp-to-edge gives for a half-size chroma plane sampled at
// the luma pixel's centre, as the video program samples it.
// Lines past those held repeat the last one.
double chroma_at(int (*code)(int, int, int), int x, int y, int w, int h, int rows, int bits) {
  const int cw = (w + 1) / 2;
  const int ch = (h + 1) / 2;
  const double u = (x + 0.5) / w * cw - 0.5;
  const double v = (y + 0.5) / h * ch - 0.5;
  const int u0 = static_cast<int>(std::floor(u));
  const int v0 = static_cast<int>(std::floor(v));
  const double fu = u - u0;
  const double fv = v - v0;
  auto at = [&](int cx, int cy) {
    return static_cast<double>(code(std::clamp(cx, 0, cw - 1), std::clamp(cy, 0, rows - 1), bits));
  };
  return (at(u0, v0) * (1 - fu) + at(u0 + 1, v0) * fu) * (1 - fv) +
         (at(u0, v0 + 1) * (1 - fu) + at(u0 + 1, v0 + 1) * fu) * fv;
}

// The conversion parameters applied on the CPU, as 8-bit output codes.
std::array<double, 3> expected_rgb(const F& fmt, int chroma_rows, int x, int y) {
  const yuv_gpu::PlaneLayout layout = *yuv_gpu::disposition(fmt);
  const int bits = layout.bits;
  const int w = fmt.frameWidth();
  const int h = fmt.frameHeight();
  const double code_max = std::pow(2.0, bits) - 1.0;
  const std::array<double, 3> yuv{code_y(x, y, bits) / code_max, chroma_at(code_cb, x, y, w, h, chroma_rows, bits) / code_max,
                                  chroma_at(code_cr, x, y, w, h, chroma_rows, bits) / code_max};
  const yuv_gpu::ParametresYuv p = yuv_gpu::parametres(fmt);
  std::array<double, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    double sum = 0;
    for (std::size_t j = 0; j < 3; ++j) sum += p.matrice[i][j] * (yuv[j] - p.decalage[j]);
    rgb[i] = std::clamp(sum, 0.0, 1.0) * 255.0;
  }
  return rgb;
}

class XvfbGpuYuv : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_.create();
    if (!surface_.isValid() || !context_.create() || !context_.makeCurrent(&surface_))
      GTEST_SKIP() << "no OpenGL context here";
    const YuvGpu support = yuv_gpu_possible(&context_);
    if (!support.huit_bits) GTEST_SKIP() << "this context has no R/RG textures";
    seize_bits_ = support.seize_bits;
    built_ = construire_programme(FRAG_SHADER);
    ASSERT_TRUE(built_.program) << built_.log.toStdString();
  }
  void TearDown() override {
    if (QOpenGLContext::currentContext() != &context_) return;
    set_.detruire();
    built_.program.reset();
    context_.doneCurrent();
  }

  QOpenGLShaderProgram& program() { return *built_.program; }

  // The set's frame drawn at its own size, read back top row first.
  QImage draw() {
    const QSize size = set_.taille();
    QOpenGLFramebufferObject fbo(size);
    fbo.bind();
    QOpenGLFunctions* gl = context_.functions();
    gl->glViewport(0, 0, size.width(), size.height());
    gl->glClearColor(0, 0, 0, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    program().bind();
    program().setUniformValue("uCible", 2.0f / size.width(), 2.0f / size.height(), -1.0f, -1.0f);
    program().setUniformValue("uTexInv", 1.0f / size.width(), 1.0f / size.height());
    program().setUniformValue("uOpacity", 1.0f);
    program().setUniformValue("uPremult", 0);
    set_.lier();
    set_.uniformes(program(), set_.disposition());
    const std::vector<float> vertices =
        sommets_rect(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height());
    QOpenGLBuffer vbo(QOpenGLBuffer::VertexBuffer);
    vbo.create();
    vbo.bind();
    vbo.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)));
    for (const VertexAttribute& a : VERTEX_ATTRIBUTES) {
      program().enableAttributeArray(a.location);
      program().setAttributeBuffer(a.location, GL_FLOAT, a.offset_bytes, a.floats, VERTEX_STRIDE_BYTES);
    }
    gl->glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / FLOTTANTS_PAR_SOMMET));
    for (const VertexAttribute& a : VERTEX_ATTRIBUTES) program().disableAttributeArray(a.location);
    vbo.release();
    vbo.destroy();
    set_.delier();
    program().release();
    QImage image(size, QImage::Format_RGBA8888);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int y = 0; y < size.height(); ++y)
      gl->glReadPixels(0, y, size.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, image.scanLine(y));
    fbo.release();
    return image;
  }

  QOffscreenSurface surface_;
  QOpenGLContext context_;
  BuiltProgram built_;
  bool seize_bits_ = false;
  TexturesYuv set_;
};

struct Plane {
  T::TextureFormat format;
  int w, h;
};

TEST_F(XvfbGpuYuv, FramesDrawnFromTheirPlanesGiveTheConversionsColours) {
  struct Case {
    const char* what;
    F::PixelFormat pixel_format;
    int w, h;
    F::ColorSpace space;
    F::ColorRange range;
    std::vector<Plane> planes;
    double echelle;
  };
  const Case cases[] = {
      {"NV12 1080p", F::Format_NV12, 1920, 1080, F::ColorSpace_BT709, F::ColorRange_Video,
       {{T::R8_UNorm, 1920, 1080}, {T::RG8_UNorm, 960, 540}}, 1.0},
      {"NV12 700 wide: lines of 704 bytes", F::Format_NV12, 700, 41, F::ColorSpace_BT601, F::ColorRange_Video,
       {{T::R8_UNorm, 700, 41}, {T::RG8_UNorm, 350, 21}}, 1.0},
      {"planar, odd size and padded lines", F::Format_YUV420P, 641, 361, F::ColorSpace_BT601, F::ColorRange_Full,
       {{T::R8_UNorm, 641, 361}, {T::R8_UNorm, 321, 181}, {T::R8_UNorm, 321, 181}}, 1.0},
      {"P010, odd height and padded lines", F::Format_P010, 700, 21, F::ColorSpace_BT2020, F::ColorRange_Video,
       {{T::R16_UNorm, 700, 21}, {T::RG16_UNorm, 350, 11}}, 65535.0 / 65472.0},
      {"P010 full range", F::Format_P010, 64, 36, F::ColorSpace_BT709, F::ColorRange_Full,
       {{T::R16_UNorm, 64, 36}, {T::RG16_UNorm, 32, 18}}, 65535.0 / 65472.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.pixel_format == F::Format_P010 && !seize_bits_) continue;
    const TestFrame made = make_frame(c.pixel_format, c.w, c.h, c.space, c.range);
    const QVideoFrame& frame = made.frame;
    ASSERT_TRUE(frame.isValid());
    ASSERT_TRUE(set_.televerser(frame));
    EXPECT_EQ(set_.disposition(), yuv_gpu::disposition(frame.surfaceFormat())->layout);
    EXPECT_EQ(set_.taille(), QSize(c.w, c.h));
    EXPECT_DOUBLE_EQ(set_.echelle(), c.echelle);
    ASSERT_EQ(set_.textures().size(), c.planes.size());
    for (std::size_t i = 0; i < c.planes.size(); ++i) {
      EXPECT_EQ(set_.textures()[i]->format(), c.planes[i].format) << "plane " << i;
      EXPECT_EQ(QSize(set_.textures()[i]->width(), set_.textures()[i]->height()),
                QSize(c.planes[i].w, c.planes[i].h))
          << "plane " << i;
    }

    const QImage drawn = draw();
    int off = 0;
    double worst = 0;
    for (int y = 0; y < c.h; ++y) {
      const uchar* line = drawn.constScanLine(y);
      for (int x = 0; x < c.w; ++x) {
        const std::array<double, 3> want = expected_rgb(frame.surfaceFormat(), made.chroma_rows, x, y);
        for (int k = 0; k < 3; ++k) {
          const double error = std::abs(line[4 * x + k] - want[static_cast<std::size_t>(k)]);
          worst = std::max(worst, error);
          if (error > 3.0 && off++ < 5)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << ": " << int(line[4 * x + k])
                          << " instead of " << want[static_cast<std::size_t>(k)];
        }
        if (line[4 * x + 3] != 255 && off++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") not opaque";
      }
    }
    EXPECT_EQ(off, 0) << "worst error " << worst;
  }
}

}  // namespace
}  // namespace tvx::gl_video
