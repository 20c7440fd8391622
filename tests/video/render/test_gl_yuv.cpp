// The YUV plane textures on a real context (Mesa's llvmpipe under Xvfb): frames built
// by hand with known codes, drawn by the video program and read back, against the
// conversion parameters' own arithmetic. Without a usable context the tests skip.
#include <gtest/gtest.h>

#include <QGuiApplication>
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
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../player/support/fake_media_player.h"
#include "support/log_capture.h"
#include "video/player/screens.h"
#include "video/render/gl_output_window.h"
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
  // The sum wraps at 220, so luma stays within 16 to 235, the video-range limits. At x = 10, y = 3
  // it is 16 + 85 = 101.
  const int c8 = 16 + (x * 7 + y * 5) % 220;
  // Four codes at 10 bits span one at 8 bits, and the remainder fills the two low bits: the 101
  // above becomes 404 + 13 % 4 = 405. The factor is fixed, so any depth above 8 is treated as 10
  // bits.
  return bits > 8 ? c8 * 4 + (x + y) % 4 : c8;
}
// Takes chroma texel coordinates, not luma ones. Codes run from 64 to 191 and change fastest along
// a line, whereas the Cr codes below change fastest from line to line.
int code_cb(int cx, int cy, int bits) {
  const int c8 = 64 + (cx * 37 + cy * 11) % 128;
  return bits > 8 ? c8 * 4 + cx % 4 : c8;
}
// Counts down from 200 to 73, so that Cb and Cr taken for each other show at once: at texel (0, 0)
// they are 64 and 200.
int code_cr(int cx, int cy, int bits) {
  const int c8 = 200 - (cx * 13 + cy * 29) % 128;
  return bits > 8 ? c8 * 4 + cy % 4 : c8;
}

// The index counts samples, not bytes, so in an interleaved chroma line Cb is at 2 * cx and Cr at
// 2 * cx + 1.
void put(uchar* line, int index, int code, int bits) {
  // Deeper samples sit in the high bits of a 16-bit word, as P010 stores them: 405 at 10 bits
  // becomes 405 << 6 = 25920. The copy goes through memcpy because the line is only a byte
  // pointer.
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

// The format has to be one that disposition knows, since its result is dereferenced unchecked. If
// the buffer cannot be mapped, the returned frame is a default one, which isValid() tells apart.
TestFrame make_frame(F::PixelFormat pixel_format, int w, int h, F::ColorSpace space, F::ColorRange range) {
  F fmt(QSize(w, h), pixel_format);
  fmt.setColorSpace(space);
  fmt.setColorRange(range);
  // Halves are rounded up, as for the textures: a height of 361 asks for 181 chroma lines. The
  // loop over the planes below lowers this to what the buffer really holds.
  TestFrame made{QVideoFrame(fmt), (h + 1) / 2};
  QVideoFrame& frame = made.frame;
  const yuv_gpu::PlaneLayout layout = *yuv_gpu::disposition(fmt);
  const int bits = layout.bits;
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  for (int p = 0; p < frame.planeCount(); ++p) {
    // The fill covers whole mapped planes, line padding included, and has to come before the codes
    // are written. An upload that ignored the stride would then pull 0xF7 into the picture: at 700
    // wide with 704-byte lines, each line would drift by four more bytes.
    std::memset(frame.bits(p), 0xF7, static_cast<std::size_t>(frame.mappedBytes(p)));
    // The smallest chroma plane decides, so the writes below stay inside every one of them. For
    // the 641x361 planar frame this gives 180 lines against 181 in the textures.
    if (p > 0) made.chroma_rows = std::min(made.chroma_rows, frame.mappedBytes(p) / frame.bytesPerLine(p));
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(frame.bits(0) + y * frame.bytesPerLine(0), x, code_y(x, y, bits), bits);
  // Bounded by the lines held and not by (h + 1) / 2, which could run past the end of the mapped
  // memory.
  for (int cy = 0; cy < made.chroma_rows; ++cy) {
    for (int cx = 0; cx < (w + 1) / 2; ++cx) {
      // Semi-planar frames interleave both chroma samples in plane 1, while planar ones keep Cb in
      // plane 1 and Cr in plane 2.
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
  // The upload has to map the frame itself, and a frame still mapped for writing refuses that.
  frame.unmap();
  return made;
}

// What linear filtering with clamp-to-edge gives for a half-size chroma plane sampled at
// the luma pixel's centre, as the video program samples it.
// Lines past those held repeat the last one.
double chroma_at(int (*code)(int, int, int), int x, int y, int w, int h, int rows, int bits) {
  // The texture's own size, rounded up. It scales the coordinates even when the buffer holds fewer
  // lines, because the shader samples the whole texture.
  const int cw = (w + 1) / 2;
  const int ch = (h + 1) / 2;
  // Maps the luma pixel's centre to chroma texels, whose centres lie at half positions. With w =
  // 64, x = 1 gives 1.5 / 64 * 32 - 0.5 = 0.25: three quarters of texel 0 and one quarter of texel
  // 1.
  const double u = (x + 0.5) / w * cw - 0.5;
  const double v = (y + 0.5) / h * ch - 0.5;
  // Floor and not a plain cast, because the first pixel falls below zero: x = 0 gives u = -0.25,
  // hence u0 = -1 and fu = 0.75. A cast would give texel 0 with a negative weight.
  const int u0 = static_cast<int>(std::floor(u));
  const int v0 = static_cast<int>(std::floor(v));
  const double fu = u - u0;
  const double fv = v - v0;
  auto at = [&](int cx, int cy) {
    return static_cast<double>(code(std::clamp(cx, 0, cw - 1), std::clamp(cy, 0, rows - 1), bits));
  };
  // Blends along each of the two lines first, then between them. The four weights add up to one,
  // so equal neighbours give back their own code.
  return (at(u0, v0) * (1 - fu) + at(u0 + 1, v0) * fu) * (1 - fv) +
         (at(u0, v0 + 1) * (1 - fu) + at(u0 + 1, v0 + 1) * fu) * fv;
}

// The conversion parameters applied on the CPU, as 8-bit output codes.
std::array<double, 3> expected_rgb(const F& fmt, int chroma_rows, int x, int y) {
  // Rebuilds the colour from the code functions and not from the frame's bytes, so a mistake in
  // reading the planes cannot slip into the expectation too.
  const yuv_gpu::PlaneLayout layout = *yuv_gpu::disposition(fmt);
  const int bits = layout.bits;
  const int w = fmt.frameWidth();
  const int h = fmt.frameHeight();
  // Codes are normalised by the largest one of their depth, 255 or 1023. Sampled 16-bit textures
  // need the set's scale to reach this same range.
  const double code_max = std::pow(2.0, bits) - 1.0;
  const std::array<double, 3> yuv{code_y(x, y, bits) / code_max, chroma_at(code_cb, x, y, w, h, chroma_rows, bits) / code_max,
                                  chroma_at(code_cr, x, y, w, h, chroma_rows, bits) / code_max};
  const yuv_gpu::YuvParameters p = yuv_gpu::parametres(fmt);
  std::array<double, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    double sum = 0;
    // The offset is subtracted before the matrix is applied, in the normalised range of the codes.
    for (std::size_t j = 0; j < 3; ++j) sum += p.matrice[i][j] * (yuv[j] - p.decalage[j]);
    // Codes chosen freely can convert to colours outside the RGB cube. They are clamped as an
    // 8-bit render target clamps what is written to it.
    rgb[i] = std::clamp(sum, 0.0, 1.0) * 255.0;
  }
  return rgb;
}

// Holds an offscreen context, the compiled video program and one texture set. A test uploads a
// frame into the set, then either calls draw() or reads the uniforms back. The context stays
// current from SetUp to TearDown, which the set and the program both rely on.
class XvfbGpuYuv : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_.create();
    if (!surface_.isValid() || !context_.create() || !context_.makeCurrent(&surface_))
      GTEST_SKIP() << "no OpenGL context here";
    // Asked once the context is current. Missing 8-bit plane textures skip the test, while missing
    // 16-bit ones are only noted, and the P010 cases look at the flag themselves.
    const YuvGpu support = yuv_gpu_possible(&context_);
    if (!support.eight_bit) GTEST_SKIP() << "this context has no R/RG textures";
    sixteen_bit_ = support.sixteen_bit;
    built_ = compile_program(FRAG_SHADER);
    // A fatal failure here keeps the test body from running, so program() is not dereferenced
    // without a program.
    ASSERT_TRUE(built_.program) << built_.log.toStdString();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even after a skipped SetUp, so the context may never have been
    // created.
    if (!context_.isValid() || !context_.makeCurrent(&surface_)) return;
    // Textures and program are GL objects: they are freed here, with their context current, and
    // not left to the member destructors that run after doneCurrent().
    set_.detruire();
    built_.program.reset();
    context_.doneCurrent();
  }

  QOpenGLShaderProgram& program() { return *built_.program; }

  // The set's frame drawn at its own size, read back top row first.
  QImage draw() {
    // The size is that of the last frame uploaded with success, so televerser has to have returned
    // true before this.
    const QSize size = set_.taille();
    QOpenGLFramebufferObject fbo(size);
    fbo.bind();
    QOpenGLFunctions* gl = context_.functions();
    gl->glViewport(0, 0, size.width(), size.height());
    // Cleared to transparent, so that a pixel the rectangle fails to cover is caught by the test's
    // opacity check and not taken for black.
    gl->glClearColor(0, 0, 0, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    program().bind();
    program().setUniformValue("uCible", 2.0f / size.width(), 2.0f / size.height(), -1.0f, -1.0f);
    // Texture positions are given in pixels, and these inverses bring them to the 0 to 1 range.
    program().setUniformValue("uTexInv", 1.0f / size.width(), 1.0f / size.height());
    program().setUniformValue("uOpacity", 1.0f);
    program().setUniformValue("uPremult", 0);
    set_.lier();
    // Writes into the program bound above, and passes the set's own plane layout as the source to
    // draw.
    set_.uniformes(program(), set_.disposition());
    // Target and source rectangles have the same size, so each output pixel samples the luma texel
    // of the same position and the comparison can be made pixel by pixel.
    const std::vector<float> vertices =
        sommets_rect(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height());
    QOpenGLBuffer vbo(QOpenGLBuffer::VertexBuffer);
    vbo.create();
    vbo.bind();
    vbo.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)));
    // The attribute pointers refer to the buffer bound at this moment, so the buffer has to be
    // bound and filled first.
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
    // RGBA lines of four bytes per pixel are always a multiple of four, so this alignment adds no
    // padding.
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int y = 0; y < size.height(); ++y)
      gl->glReadPixels(0, y, size.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, image.scanLine(y));
    fbo.release();
    return image;
  }

  // Declared before the objects that use them: members are destroyed in reverse order, so the
  // context and its surface outlive the program and the texture set.
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  BuiltProgram built_;
  bool sixteen_bit_ = false;
  TexturesYuv set_;
};

// The texture expected for one plane of a case: its format and its size in texels, chroma sizes
// rounded up.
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
    // What brings a sampled value back to code / code_max. At 10 bits the largest code is stored
    // as 1023 << 6 = 65472, which a 16-bit texture reads as 65472 / 65535; the scale undoes that.
    // At 8 bits it is 1.
    double echelle;
  };
  const Case cases[] = {
      {"NV12 1080p", F::Format_NV12, 1920, 1080, F::ColorSpace_BT709, F::ColorRange_Video,
       {{T::R8_UNorm, 1920, 1080}, {T::RG8_UNorm, 960, 540}}, 1.0},
      {"NV12 700 wide: lines of 704 bytes", F::Format_NV12, 700, 41, F::ColorSpace_BT601, F::ColorRange_Video,
       {{T::R8_UNorm, 700, 41}, {T::RG8_UNorm, 350, 21}}, 1.0},
      {"planar, odd size, padded lines, a chroma line short", F::Format_YUV420P, 641, 361, F::ColorSpace_BT601, F::ColorRange_Full,
       {{T::R8_UNorm, 641, 361}, {T::R8_UNorm, 321, 181}, {T::R8_UNorm, 321, 181}}, 1.0},
      {"P010, odd height and padded lines", F::Format_P010, 700, 21, F::ColorSpace_BT2020, F::ColorRange_Video,
       {{T::R16_UNorm, 700, 21}, {T::RG16_UNorm, 350, 11}}, 65535.0 / 65472.0},
      {"P010 full range", F::Format_P010, 64, 36, F::ColorSpace_BT709, F::ColorRange_Full,
       {{T::R16_UNorm, 64, 36}, {T::RG16_UNorm, 32, 18}}, 65535.0 / 65472.0},
  };
  // The same set serves all the cases, so each one also checks that textures left by the previous
  // shape give way to the new ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves out only the P010 cases where 16-bit textures are missing, so the 8-bit ones still
    // count.
    if (c.pixel_format == F::Format_P010 && !sixteen_bit_) continue;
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
    // Counts every wrong value, but only the first five are printed. The final check on the count
    // still fails for the others.
    int off = 0;
    double worst = 0;
    for (int y = 0; y < c.h; ++y) {
      const uchar* line = drawn.constScanLine(y);
      for (int x = 0; x < c.w; ++x) {
        const std::array<double, 3> want = expected_rgb(frame.surfaceFormat(), made.chroma_rows, x, y);
        for (int k = 0; k < 3; ++k) {
          // RGBA8888 stores its bytes in the order red, green, blue, alpha, so channel k is at 4 *
          // x + k.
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

TEST_F(XvfbGpuYuv, TexturesLastAsLongAsTheFrameShape) {
  const auto nv12 = [](int w) {
    return make_frame(F::Format_NV12, w, 36, F::ColorSpace_BT709, F::ColorRange_Video).frame;
  };
  ASSERT_TRUE(set_.televerser(nv12(64)));
  const QOpenGLTexture* luma = set_.textures()[0].get();
  ASSERT_TRUE(set_.televerser(nv12(64)));
  // The count goes up once per set of textures made, not per texture: NV12 has two planes and
  // counts one.
  EXPECT_EQ(set_.allocation_count(), 1);
  EXPECT_EQ(set_.textures()[0].get(), luma);

  // A frame that refuses to map right after a size change: nothing drawn from it, but
  // the textures of its size exist and serve the next frame of that size.
  QVideoFrame busy = nv12(80);
  // Holding the write mapping is what makes the upload's own mapping fail.
  ASSERT_TRUE(busy.map(QVideoFrame::WriteOnly));
  EXPECT_FALSE(set_.televerser(busy));
  // The key follows the textures, already made for 80, while the size still describes the last
  // frame really uploaded, 64 wide.
  EXPECT_EQ(set_.cle(), (TexturesYuv::Cle{F::Format_NV12, 80, 36}));
  EXPECT_EQ(set_.taille(), QSize(64, 36));
  busy.unmap();
  EXPECT_TRUE(set_.televerser(busy));
  EXPECT_EQ(set_.allocation_count(), 2);
  EXPECT_EQ(set_.taille(), QSize(80, 36));

  // Same size but another pixel format: the shape includes the format, so three textures replace
  // the two.
  ASSERT_TRUE(set_.televerser(make_frame(F::Format_YUV420P, 80, 36, F::ColorSpace_BT709, F::ColorRange_Video).frame));
  EXPECT_EQ(set_.allocation_count(), 3);
  EXPECT_EQ(set_.textures().size(), 3u);

  set_.detruire();
  EXPECT_TRUE(set_.textures().empty());
  EXPECT_FALSE(set_.cle());
  EXPECT_EQ(set_.disposition(), yuv_gpu::PLANAIRE);  // the parameters stay
  const QVideoFrame planar = make_frame(F::Format_YUV420P, 80, 36, F::ColorSpace_BT709, F::ColorRange_Video).frame;
  ASSERT_TRUE(set_.televerser(planar));
  // Destroying the set does not reset the count, so the same shape made again counts as a fourth
  // allocation.
  EXPECT_EQ(set_.allocation_count(), 4);

  // A texture GL refuses throws; the key stays the former one with none of its
  // textures left, and a frame of that shape makes them again.
  GLint max_size = 0;
  context_.functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  EXPECT_THROW(set_.televerser(make_frame(F::Format_NV12, max_size + 16, 2, F::ColorSpace_BT709, F::ColorRange_Video).frame),
               std::runtime_error);
  EXPECT_EQ(set_.cle(), (TexturesYuv::Cle{F::Format_YUV420P, 80, 36}));
  // The key already matches this frame, so the upload succeeds only if a matching key without
  // textures is not taken for a reusable set.
  ASSERT_TRUE(set_.televerser(planar));
  EXPECT_EQ(set_.textures().size(), 3u);
}

TEST_F(XvfbGpuYuv, SourceUniformsFollowTheKindDrawn) {
  if (!sixteen_bit_) GTEST_SKIP() << "no 16-bit textures here";
  ASSERT_TRUE(set_.televerser(make_frame(F::Format_P010, 64, 36, F::ColorSpace_BT2020, F::ColorRange_Video).frame));
  const yuv_gpu::YuvParameters p010 = yuv_gpu::parametres(
      make_frame(F::Format_P010, 64, 36, F::ColorSpace_BT2020, F::ColorRange_Video).frame.surfaceFormat());
  // What a set that never received a frame writes: no offset and a matrix that leaves the values
  // as they are.
  const yuv_gpu::YuvParameters identity{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
  struct Case {
    const char* what;
    // A reference, so two cases share the set that holds P010. Its scale and matrix are written
    // even for an RGBA source, and only uYuv tells the two draws apart.
    const TexturesYuv& set;
    int source;
    double echelle;
    yuv_gpu::YuvParameters parametres;
  };
  const Case cases[] = {
      {"an RGBA frame without a set of the window's", TEXTURES_VIDES, SRC_RGBA, 1.0, identity},
      {"an RGBA frame on a window that showed P010", set_, SRC_RGBA, 65535.0 / 65472.0, p010},
      {"the P010 planes", set_, SRC_SEMI_PLANAIRE, 65535.0 / 65472.0, p010},
  };
  QOpenGLFunctions* gl = context_.functions();
  const GLuint id = program().programId();
  const auto int_of = [&](const char* name) {
    // Starts at a value no expected unit has, so a query that writes nothing fails the checks on
    // the samplers.
    GLint value = -1;
    gl->glGetUniformiv(id, program().uniformLocation(name), &value);
    return value;
  };
  const auto vec_of = [&](const char* name) {
    std::array<GLfloat, 3> value{};
    gl->glGetUniformfv(id, program().uniformLocation(name), value.data());
    return value;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program().bind();
    c.set.uniformes(program(), c.source);
    EXPECT_EQ(int_of("uTex"), 0);
    EXPECT_EQ(int_of("uTexC1"), 1);
    EXPECT_EQ(int_of("uTexC2"), 2);
    EXPECT_EQ(int_of("uYuv"), c.source);
    GLfloat echelle = 0;
    gl->glGetUniformfv(id, program().uniformLocation("uYuvEchelle"), &echelle);
    EXPECT_FLOAT_EQ(echelle, static_cast<float>(c.echelle));
    // Each matrix row is a uniform of its own, with element j weighting component j of the sampled
    // colour.
    const char* rows[] = {"uYuvR", "uYuvG", "uYuvB"};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(vec_of("uYuvOff")[i], static_cast<float>(c.parametres.decalage[i]));
      for (std::size_t j = 0; j < 3; ++j)
        EXPECT_FLOAT_EQ(vec_of(rows[i])[j], static_cast<float>(c.parametres.matrice[i][j])) << rows[i] << " " << j;
    }
    program().release();
  }
}

// The window's choice per frame, on windows of their own whose flags the test sets;
// the fixture's context is current, as the window's own is in a paint.
class XvfbGpuYuvWindow : public XvfbGpuYuv {
 protected:
  void SetUp() override {
    // Windows get their context from the platform: only a real X server gives one.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs OpenGL windows on a real X server (the test script's Xvfb)";
    XvfbGpuYuv::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    // The record of formats already logged is shared by the windows and would outlast a test.
    // Without this reset, a line written by an earlier test would be missing from this one's log.
    detail::reset_formats_signales();
  }
  void TearDown() override {
    if (context_.isValid() && context_.makeCurrent(&surface_)) {
      // Their textures are the fixture context's: freed while it is current.
      for (auto& w : windows_)
        if (w->_yuv) w->_yuv->detruire();
    }
    // The windows go before the base class releases the context their textures were made in.
    windows_.clear();
    detail::reset_formats_signales();
    XvfbGpuYuv::TearDown();
  }

  GLVideoOutputWindow& window(bool yuv_8, bool yuv_16) {
    OutputWindowServices services;
    services.make_media_player = players_.maker();
    services.screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 320, 180)});
    OutputWindowArgs args;
    args.screen_rect = QRect(0, 0, 320, 180);
    windows_.push_back(std::make_unique<GLVideoOutputWindow>(args, services));
    // The frame path is called directly, without a paint, so the fixture's context has to be
    // current again once the window is built.
    EXPECT_TRUE(context_.makeCurrent(&surface_));
    GLVideoOutputWindow& w = *windows_.back();
    w._yuv_8 = yuv_8;
    w._yuv_16 = yuv_16;
    return w;
  }

  test::FakePlayers players_;
  // Held by pointer, so a reference returned by window() stays valid when a later call makes the
  // vector grow.
  std::vector<std::unique_ptr<GLVideoOutputWindow>> windows_;
};

// The search resumes one character after each match. An empty line would match at every position,
// so the caller counts one only when it expects a text.
int occurrences(const std::string& text, const std::string& line) {
  int n = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

QVideoFrame frame_of(F::PixelFormat pixel_format, F::ColorTransfer transfer = F::ColorTransfer_BT709) {
  F fmt(QSize(64, 36), pixel_format);
  fmt.setColorTransfer(transfer);
  QVideoFrame frame(fmt);
  // Every byte set, so that the planes hold known data whatever the buffer gave.
  if (frame.map(QVideoFrame::WriteOnly)) {
    for (int p = 0; p < frame.planeCount(); ++p)
      std::memset(frame.bits(p), 0x80, static_cast<std::size_t>(frame.mappedBytes(p)));
    frame.unmap();
  }
  return frame;
}

TEST_F(XvfbGpuYuvWindow, FastPathTakesTheTableFormatsAndLeavesTheRestToToImage) {
  const std::string format_line = "converti par toImage (pas de conversion GPU pour ce format)";
  const std::string bits_line = "[GLVideo] textures 16 bits indisponibles, vidéo 10 bits convertie par toImage";
  struct Case {
    const char* what;
    QVideoFrame frame;
    bool yuv_8, yuv_16;
    bool taken;
    int source;
    std::string line;  // written once however many frames and windows ask
  };
  const Case cases[] = {
      {"NV12", frame_of(F::Format_NV12), true, true, true, SRC_SEMI_PLANAIRE, ""},
      {"planar 4:2:0", frame_of(F::Format_YUV420P), true, false, true, SRC_PLANAIRE, ""},
      {"P010", frame_of(F::Format_P010), true, true, true, SRC_SEMI_PLANAIRE, ""},
      {"P010 without 16-bit textures", frame_of(F::Format_P010), true, false, false, SRC_RGBA, bits_line},
      {"NV12 in PQ", frame_of(F::Format_NV12, F::ColorTransfer_ST2084), true, true, false, SRC_RGBA, ""},
      {"NV12 in HLG", frame_of(F::Format_NV12, F::ColorTransfer_STD_B67), true, true, false, SRC_RGBA, ""},
      {"BGRA", frame_of(F::Format_BGRA8888), true, true, false, SRC_RGBA,
       "[GLVideo] format Format_BGRA8888 " + format_line},
      {"a context without R/RG textures", frame_of(F::Format_NV12), false, false, false, SRC_RGBA, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The P010 case with yuv_16 off still runs without 16-bit textures, since it expects the frame
    // to be refused before any are made.
    if (c.yuv_16 && c.frame.surfaceFormat().pixelFormat() == F::Format_P010 && !sixteen_bit_) continue;
    LogCapture log;
    // Two windows with two frames each make four requests, which is what shows that the log line
    // is written once and not per frame or per window.
    for (int n = 0; n < 2; ++n) {
      GLVideoOutputWindow& w = window(c.yuv_8, c.yuv_16);
      // Stands for a picture still waiting for its upload. A frame taken by the planes has to drop
      // it, or it would replace the newer picture; a refused frame has to leave it alone.
      const QImage waiting(8, 8, QImage::Format_RGBA8888);
      w._pending_image = waiting;
      w._image_courante = waiting;
      for (int k = 0; k < 2; ++k) EXPECT_EQ(w._televerser_yuv(c.frame), c.taken);
      EXPECT_EQ(w._source, c.source);
      EXPECT_EQ(w._pending_image.isNull(), c.taken);
      EXPECT_EQ(w._image_courante.isNull(), c.taken);
      EXPECT_EQ(w._frame_affichee.has_value(), c.taken);
      // A frame the path does not take touches no texture.
      EXPECT_EQ(w._yuv != nullptr, c.taken);
    }
    const std::string text = log.text();
    // Counting the prefix catches any other message of the renderer, and the next check makes sure
    // the one found is the expected line.
    EXPECT_EQ(occurrences(text, "[GLVideo]"), c.line.empty() ? 0 : 1) << text;
    if (!c.line.empty()) {
      EXPECT_EQ(occurrences(text, c.line), 1) << text;
    }
  }
}

TEST_F(XvfbGpuYuvWindow, ARefusedTextureSendsTheWindowsLaterFramesToToImage) {
  GLint max_size = 0;
  context_.functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  const int too_wide = max_size + 16;  // a few kilobytes of frame, beyond any texture
  LogCapture log;
  GLVideoOutputWindow& w = window(true, true);
  // The set throws for a texture this wide, and the window turns that into a plain refusal and a
  // log line.
  EXPECT_FALSE(w._televerser_yuv(make_frame(F::Format_NV12, too_wide, 2, F::ColorSpace_BT709, F::ColorRange_Video).frame));
  EXPECT_NE(log.text().find("[GLVideo] conversion YUV sur GPU abandonnée, retour à toImage : texture R8_UNorm " +
                            std::to_string(too_wide) + "x2 refusée"),
            std::string::npos)
      << log.text();
  // Both depths are given up, although the refused texture was an 8-bit one.
  EXPECT_FALSE(w._yuv_8);
  EXPECT_FALSE(w._yuv_16);
  EXPECT_EQ(w._source, SRC_RGBA);

  // The window's later frames go to toImage at the first test; another window is not
  // concerned.
  const QVideoFrame fine = frame_of(F::Format_NV12);
  // The set object survives the refusal, and its count, unchanged after the next frame, shows that
  // the window stopped before touching any texture.
  const int allocations = w._yuv->allocation_count();
  EXPECT_FALSE(w._televerser_yuv(fine));
  EXPECT_EQ(w._yuv->allocation_count(), allocations);
  EXPECT_TRUE(window(true, true)._televerser_yuv(fine));
}


// End to end on the window's own context: a frame handed over as a decoder hands it,
// painted, read back. The window's picture is the frame's, one pixel for one.
TEST_F(XvfbGpuYuvWindow, FramesReachTheWindowsPixelsByEitherPath) {
  constexpr int W = 320;
  constexpr int H = 180;
  QVideoFrame bgra(F(QSize(W, H), F::Format_BGRA8888));
  ASSERT_TRUE(bgra.map(QVideoFrame::WriteOnly));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Red is constant while blue follows x and green follows y, so swapped channels or a flipped
      // picture show. Blue wraps at 256: x = 300 gives 44.
      const uchar pixel[4] = {uchar(x % 256), uchar(y), uchar(200), 255};  // B, G, R, A
      std::memcpy(bgra.bits(0) + y * bgra.bytesPerLine(0) + 4 * x, pixel, 4);
    }
  bgra.unmap();
  const TestFrame nv12 = make_frame(F::Format_NV12, W, H, F::ColorSpace_BT709, F::ColorRange_Video);
  struct Case {
    const char* what;
    QVideoFrame frame;
    bool planes;
    std::function<std::array<double, 3>(int, int)> expected;
  };
  const Case cases[] = {
      {"NV12 from its planes", nv12.frame, true,
       [&](int x, int y) { return expected_rgb(nv12.frame.surfaceFormat(), nv12.chroma_rows, x, y); }},
      {"BGRA through toImage", bgra, false,
       [](int x, int y) { return std::array<double, 3>{200.0, double(y), double(x % 256)}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows_.clear();
    OutputWindowServices services;
    services.make_media_player = players_.maker();
    services.screens = std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, W, H)});
    OutputWindowArgs args;
    args.screen_rect = QRect(0, 0, W, H);
    // Built here and not through window(), because this test needs the window's own context and
    // the flags initialise_gl leaves, not ones set by hand.
    windows_.push_back(std::make_unique<GLVideoOutputWindow>(args, services));
    GLVideoOutputWindow& w = *windows_.back();
    ASSERT_TRUE(w.initialise_gl());
    ASSERT_EQ(w.size(), QSize(W, H));
    w._on_frame(c.frame);
    // The grab makes the window paint, and the frame handed over just before is converted or
    // uploaded during that paint.
    const QImage shown = w.grabFramebuffer();
    // After the planes path the window keeps the frame it shows. After toImage it holds an image,
    // so this tells which path was taken.
    EXPECT_EQ(w._frame_affichee.has_value(), c.planes);
    ASSERT_EQ(shown.size(), QSize(W, H));
    int off = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const QRgb got = shown.pixel(x, y);
        const std::array<double, 3> want = c.expected(x, y);
        const int channels[3] = {qRed(got), qGreen(got), qBlue(got)};
        for (std::size_t k = 0; k < 3; ++k)
          if (std::abs(channels[k] - want[k]) > 3.0 && off++ < 5)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << ": " << channels[k]
                          << " instead of " << want[k];
      }
    }
    EXPECT_EQ(off, 0);
    // Freed in the window's context, which is current after the grab.
    w.makeCurrent();
    // These textures belong to the window's context, unlike those of the other tests, which
    // TearDown frees in the fixture's.
    if (w._yuv) w._yuv->detruire();
    w.doneCurrent();
  }
  // Leaves TearDown no window to go through, as it would work with the fixture's context current.
  windows_.clear();
}

}  // namespace
}  // namespace tvx::gl_video
