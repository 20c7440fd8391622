// The GPU renderer's programs drawn for real (Mesa under Xvfb) into a float target, so
// that the shaders' arithmetic is read back unrounded; the OpenGL probe's outcomes, its
// cache and its notices; what a context must offer for the YUV textures.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "video/render/gl_probe.h"
#include "video/render/gl_programs.h"
#include "video/render/gpu_meshes.h"
#include "video/render/yuv_conversion.h"

namespace tvx::gl_video {
namespace {

using Rgba = std::array<float, 4>;

// Qt's platform plugin name decides whether the OpenGL tests run. Tests that draw or need a real
// context call this first and skip on any other platform, before creating a context.
bool under_x() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// Each search restarts one character after the last hit, so overlapping occurrences count
// separately: "aa" is found twice in "aaa". The log tests rely on it to tell one notice from a
// repeated one.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A context current on an offscreen surface, float textures and a float target.
class Gl {
 public:
  // A constructor cannot use ASSERT, so a failed step is recorded and construction goes on. The
  // surface takes its format from the context after create(), when that format is the one really
  // obtained, so that the two match in makeCurrent.
  Gl() {
    EXPECT_TRUE(ctx_.create());
    surface_.setFormat(ctx_.format());
    surface_.create();
    EXPECT_TRUE(ctx_.makeCurrent(&surface_));
    // The function table belongs to the context; it is not deleted here and must not be used once
    // ctx_ is gone.
    gl_ = ctx_.functions();
  }
  // Deleting textures needs their context current, hence before doneCurrent(). A program obtained
  // from program() also needs the context for its cleanup, so tests declare it after the Gl object
  // and it is destroyed first.
  ~Gl() {
    if (!textures_.empty()) gl_->glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    ctx_.doneCurrent();
  }
  // A copy would hold the same texture names and delete them a second time.
  Gl(const Gl&) = delete;
  Gl& operator=(const Gl&) = delete;

  // A failed build is reported with the compiler's log and yields null, so callers must check the
  // result with ASSERT_NE before drawing.
  std::unique_ptr<QOpenGLShaderProgram> program(const char* fragment) {
    BuiltProgram built = compile_program(fragment);
    EXPECT_NE(built.program, nullptr) << built.log.toStdString();
    return std::move(built.program);
  }

  // Row-major texels, nearest filtering, clamped at the edges; bound to unit at each
  // draw (making the target's framebuffer rebinds the active unit).
  void texture(int unit, int w, int h, const std::vector<Rgba>& texels) {
    GLuint name = 0;
    gl_->glGenTextures(1, &name);
    textures_.push_back(name);
    // The unit must be 0, 1 or 2, the slots units_ has. Giving a unit a new texture replaces the
    // name bound at the next draw, while the older texture stays in textures_ until the
    // destructor.
    units_[unit] = name;
    gl_->glBindTexture(GL_TEXTURE_2D, name);
    // 32-bit float storage keeps values such as 940 * 64 / 65535 from being rounded to 8 bits. The
    // vector must hold at least w * h texels, since GL reads that many from the pointer.
    gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, w, h, 0, GL_RGBA, GL_FLOAT, texels.data());
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete. Nearest sampling also means that any blend between texels seen in a result was
    // computed by the shader.
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  // What the program writes into a cleared w × h target, blending off; row y of the
  // result is target row y (the offscreen form of uCible).
  std::vector<Rgba> draw(QOpenGLShaderProgram& program, const std::vector<float>& vertices, int w, int h,
                         const std::function<void(QOpenGLShaderProgram&)>& uniforms) {
    // The target is as large as the viewport below and lives for one draw, so nothing from an
    // earlier case can show in the pixels read.
    QOpenGLFramebufferObject target(QSize(w, h), QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                    GL_RGBA32F);
    EXPECT_TRUE(target.bind());
    // Binding happens after the target is made, for the reason given at texture(). A unit that
    // never received a texture gets name 0, which unbinds whatever was there.
    for (std::size_t unit = 0; unit < units_.size(); ++unit) {
      gl_->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      gl_->glBindTexture(GL_TEXTURE_2D, units_[unit]);
    }
    gl_->glActiveTexture(GL_TEXTURE0);
    gl_->glViewport(0, 0, w, h);
    // Without blending, the value read back is exactly what the fragment wrote, its alpha
    // included. A pixel that no fragment writes stays at the four zeros of the clear.
    gl_->glDisable(GL_BLEND);
    gl_->glClearColor(0, 0, 0, 0);
    gl_->glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(program.bind());
    // Scale, then offset, from target pixels to clip space: with w = 3, x = 0 gives -1 and x = 3
    // gives 3 * 2/3 - 1 = 1. The positive vertical scale puts row 0 at the bottom, the row
    // glReadPixels returns first.
    program.setUniformValue("uCible", QVector4D(2.0f / w, 2.0f / h, -1.0f, -1.0f));
    // The callback runs once the program is bound, because uniform values go to the program in
    // use.
    uniforms(program);
    QOpenGLBuffer buffer(QOpenGLBuffer::VertexBuffer);
    buffer.create();
    buffer.bind();
    buffer.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(float)));
    // setAttributeBuffer records an offset into the buffer currently bound, so the buffer must be
    // bound and filled before this loop.
    for (const VertexAttribute& a : VERTEX_ATTRIBUTES) {
      program.enableAttributeArray(a.location);
      program.setAttributeBuffer(a.location, GL_FLOAT, a.offset_bytes, a.floats, VERTEX_STRIDE_BYTES);
    }
    // The number of vertices follows from the float count, so the vector must hold whole vertices,
    // three for each triangle.
    gl_->glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / FLOTTANTS_PAR_SOMMET));
    std::vector<Rgba> pixels(static_cast<std::size_t>(w) * h);
    // The read takes the framebuffer still bound, so it has to come before target.release(). Rows
    // arrive packed, which makes pixel (x, y) the element y * w + x.
    gl_->glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, pixels.data());
    for (const VertexAttribute& a : VERTEX_ATTRIBUTES) program.disableAttributeArray(a.location);
    buffer.release();
    program.release();
    target.release();
    return pixels;
  }

 private:
  QOpenGLContext ctx_;
  QOffscreenSurface surface_;
  QOpenGLFunctions* gl_ = nullptr;
  // Every name ever generated, including those no longer assigned to a unit, kept for the
  // destructor.
  std::vector<GLuint> textures_;
  // The texture to bind on each unit at the next draw; 0 means none.
  std::array<GLuint, 3> units_{};
};

// The default tolerance is far below one 8-bit step (about 0.0039), so an error that an ordinary
// framebuffer would round away still fails.
void expect_rgba(const Rgba& got, const Rgba& want, float tolerance = 2e-4f) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
}

// One target pixel whose fragment reads the source at (s, t).
std::vector<float> one_pixel_at(double s, double t, const TexelBound& borne = SANS_BORNE) {
  // Both ends of s and of t are equal, so interpolation across the pixel leaves them constant.
  // Coordinates are in texels: 0.5 is the centre of the first one.
  return sommets_rect(0, 0, 1, 1, s, t, s, t, borne);
}

QVector3D row(const yuv_gpu::Matrix3& m, int i) {
  return QVector3D(static_cast<float>(m[i][0]), static_cast<float>(m[i][1]), static_cast<float>(m[i][2]));
}

// Each case loads three 1 × 1 textures, sets the conversion that yuv_gpu gives for its format, and
// reads one pixel. The RGBA cases name a pixel format too, because the YUV uniforms are filled in
// for them as well.
TEST(XvfbGpuProgram, VideoProgramShowsRgbaAndYuvFrames) {
  if (!under_x()) GTEST_SKIP() << "needs the X server of the test script for OpenGL";
  using F = QVideoFrameFormat;
  struct Case {
    const char* what;
    int kind;
    bool premult;
    float opacity;
    Rgba tex;  // the RGBA texel, or the Y plane's sample in red
    Rgba c1;   // Cb (red) and Cr (green), or Cb alone (red)
    Rgba c2;   // Cr (red) of the planar kind
    F::PixelFormat pixel_format;
    F::ColorRange range;
    std::optional<Rgba> want;  // none: the CPU conversion of the same samples
  };
  const F::PixelFormat nv12 = F::Format_NV12;
  const F::ColorRange limited = F::ColorRange_Video;
  // Code 128 is the neutral chroma of 8-bit video, so with it R, G and B come out equal and only
  // luma matters.
  const float c128 = 128.0f / 255, off = 0.0f;
  const Rgba none{};
  // Premultiplied 0.4 with alpha 0.5 becomes 0.4 / 0.5 = 0.8, then 0.4 at opacity 0.5; 0.6 / 0.5 =
  // 1.2 saturates at 1. The alpha written is the opacity, not the texel's. The two coloured YUV
  // cases put 20/255 where the other layout keeps Cr, so reading the wrong plane changes the
  // result. P010 keeps its 10 bits at the top of a 16-bit word, hence the factor 64.
  const std::vector<Case> cases = {
      {"premultiplied texel is un-premultiplied", SRC_RGBA, true, 1.0f, {0.4f, 0.2f, 0, 0.5f}, none, none, nv12,
       limited, Rgba{0.8f, 0.4f, 0, 1}},
      {"... then drawn at the opacity", SRC_RGBA, true, 0.5f, {0.4f, 0.2f, 0, 0.5f}, none, none, nv12, limited,
       Rgba{0.4f, 0.2f, 0, 0.5f}},
      {"a transparent premultiplied texel is black", SRC_RGBA, true, 1.0f, {0.3f, 0.3f, 0.3f, 0}, none, none, nv12,
       limited, Rgba{0, 0, 0, 1}},
      {"colour above its alpha saturates", SRC_RGBA, true, 1.0f, {0.6f, 0.2f, 0, 0.5f}, none, none, nv12, limited,
       Rgba{1, 0.4f, 0, 1}},
      {"a straight texel keeps its colour, alpha is the opacity", SRC_RGBA, false, 0.75f, {0.4f, 0.2f, 0, 0.5f},
       none, none, nv12, limited, Rgba{0.3f, 0.15f, 0, 0.75f}},
      {"opacity 0 writes nothing", SRC_RGBA, false, 0.0f, {1, 1, 1, 1}, none, none, nv12, limited, Rgba{0, 0, 0, 0}},
      {"limited Y 16 is black", SRC_SEMI_PLANAIRE, false, 1.0f, {16.0f / 255, off, off, 0}, {c128, c128, 0, 0}, none,
       nv12, limited, Rgba{0, 0, 0, 1}},
      {"Y below 16 stays black", SRC_SEMI_PLANAIRE, false, 1.0f, {5.0f / 255, off, off, 0}, {c128, c128, 0, 0}, none,
       nv12, limited, Rgba{0, 0, 0, 1}},
      {"limited Y 235 is white", SRC_SEMI_PLANAIRE, false, 1.0f, {235.0f / 255, 0, 0, 0}, {c128, c128, 0, 0}, none,
       nv12, limited, Rgba{1, 1, 1, 1}},
      {"semi-planar colour, Cr from the CbCr plane", SRC_SEMI_PLANAIRE, false, 1.0f, {81.0f / 255, 0, 0, 0},
       {90.0f / 255, 200.0f / 255, 0, 0}, {20.0f / 255, 0, 0, 0}, nv12, limited, std::nullopt},
      {"planar colour, Cr from its own plane", SRC_PLANAIRE, false, 1.0f, {81.0f / 255, 0, 0, 0},
       {90.0f / 255, 20.0f / 255, 0, 0}, {200.0f / 255, 0, 0, 0}, F::Format_YUV420P, F::ColorRange_Full,
       std::nullopt},
      {"10-bit codes in 16-bit words, white", SRC_SEMI_PLANAIRE, false, 1.0f, {940.0f * 64 / 65535, 0, 0, 0},
       {512.0f * 64 / 65535, 512.0f * 64 / 65535, 0, 0}, none, F::Format_P010, limited, Rgba{1, 1, 1, 1}},
      {"YUV at half opacity", SRC_PLANAIRE, false, 0.5f, {235.0f / 255, 0, 0, 0}, {c128, 0, 0, 0}, {c128, 0, 0, 0},
       F::Format_YUV420P, limited, Rgba{0.5f, 0.5f, 0.5f, 0.5f}},
  };
  Gl gl;
  auto program = gl.program(FRAG_SHADER);
  ASSERT_NE(program, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVideoFrameFormat fmt(QSize(1920, 1080), c.pixel_format);
    // The matrix depends on colour space and range, so both are set here and nothing is left to a
    // default that could vary with the frame size.
    fmt.setColorSpace(F::ColorSpace_BT709);
    fmt.setColorRange(c.range);
    const yuv_gpu::YuvParameters p = yuv_gpu::parametres(fmt);
    // The layout is dereferenced unchecked: a format added to the table must be one that
    // disposition() knows.
    const int bits = yuv_gpu::disposition(fmt)->bits;
    // Samples deeper than 8 bits travel in 16-bit words, so P010 asks for the scale of 10 bits
    // held in 16.
    const float echelle = static_cast<float>(yuv_gpu::echelle_echantillon(bits == 8 ? 8 : 16, bits));
    gl.texture(TEX_UNIT, 1, 1, {c.tex});
    gl.texture(TEX_UNIT_C1, 1, 1, {c.c1});
    gl.texture(TEX_UNIT_C2, 1, 1, {c.c2});
    const auto pixels = gl.draw(*program, one_pixel_at(0.5, 0.5), 1, 1, [&](QOpenGLShaderProgram& prog) {
      prog.setUniformValue("uTex", TEX_UNIT);
      prog.setUniformValue("uTexC1", TEX_UNIT_C1);
      prog.setUniformValue("uTexC2", TEX_UNIT_C2);
      // The inverse of the texture's size, which turns texel coordinates into GL's 0 to 1 range;
      // the planes here are 1 × 1.
      prog.setUniformValue("uTexInv", QVector2D(1, 1));
      prog.setUniformValue("uYuv", c.kind);
      prog.setUniformValue("uYuvEchelle", echelle);
      prog.setUniformValue("uYuvOff", QVector3D(static_cast<float>(p.decalage[0]), static_cast<float>(p.decalage[1]),
                                                static_cast<float>(p.decalage[2])));
      prog.setUniformValue("uYuvR", row(p.matrice, 0));
      prog.setUniformValue("uYuvG", row(p.matrice, 1));
      prog.setUniformValue("uYuvB", row(p.matrice, 2));
      prog.setUniformValue("uPremult", c.premult ? 1 : 0);
      prog.setUniformValue("uOpacity", c.opacity);
    });
    Rgba want;
    if (c.want) {
      want = *c.want;
    } else {
      // Same order as the CPU conversion: scale, subtract the offsets, apply the matrix, clamp,
      // then multiply by the opacity. Clamping must come before the opacity: 1.2 at opacity 0.5 is
      // 0.5, not 0.6.
      const float cr = c.kind == SRC_SEMI_PLANAIRE ? c.c1[1] : c.c2[0];
      const std::array<double, 3> yuv{c.tex[0] * echelle - p.decalage[0], c.c1[0] * echelle - p.decalage[1],
                                      cr * echelle - p.decalage[2]};
      for (int i = 0; i < 3; ++i) {
        const double v = p.matrice[i][0] * yuv[0] + p.matrice[i][1] * yuv[1] + p.matrice[i][2] * yuv[2];
        want[i] = static_cast<float>(std::clamp(v, 0.0, 1.0) * c.opacity);
      }
      want[3] = c.opacity;
    }
    // Wider than the default tolerance, yet still about a quarter of an 8-bit step.
    expect_rgba(pixels[0], want, 1e-3f);
  }
}

TEST(XvfbGpuProgram, SurfaceProgramFiltersWithinThePieceAndMasks) {
  if (!under_x()) GTEST_SKIP() << "needs the X server of the test script for OpenGL";
  // Four texels in a row, told apart by red; column c's centre is at c + 0.5.
  const std::array<float, 4> reds{0.1f, 0.2f, 0.6f, 1.0f};
  // The bound is inclusive and stops at column 1. At s = 2.0 the shader would mix columns 1 and 2;
  // column 2 is replaced by column 1, which gives 0.2 instead of 0.4.
  const TexelBound first_two{0, 0, 1, 0};
  // The position in the mask is (0.5 - x) / width, and it covers from 0 included to 1 excluded.
  // With 1/width = 0.5, x = 0.5 gives 0, the first texel; x = -0.9 gives 0.7, the second; x = -1.5
  // gives 1, outside. Vertically, y = 0.6 gives -0.1, outside as well.
  struct Mask {
    QVector4D rect;  // x, y, 1/width, 1/height; the one fragment sits at (0.5, 0.5)
  };
  struct Case {
    const char* what;
    double s;
    TexelBound borne;
    float opacity;
    std::optional<Mask> mask;
    // Both expected values are those before the opacity, which the final check multiplies in.
    float want_red;
    float want_alpha;
  };
  // Blend weights are cut down to steps of 1/256. At s = 2.499 the fraction 0.999 is 255.7 steps,
  // so 255, and red is about 0.5984 instead of 0.5996. At s = 1.5039 the fraction 0.0039 is just
  // under one step, so the neighbour weighs nothing. Both gaps exceed the tolerance.
  const float w255 = 255.0f / 256;
  const std::vector<Case> cases = {
      {"near a texel centre: that texel alone", 1.5039, SANS_BORNE, 1, std::nullopt, 0.2f, 1},
      {"halfway between two texels", 2.0, SANS_BORNE, 1, std::nullopt, 0.4f, 1},
      {"a fraction of 0.999 weighs 255/256", 2.499, SANS_BORNE, 1, std::nullopt, 0.2f * (1 - w255) + 0.6f * w255, 1},
      {"half a texel past the bound: the last readable column twice", 2.0, first_two, 1, std::nullopt, 0.2f, 1},
      {"at the opacity, premultiplied", 2.0, SANS_BORNE, 0.5f, std::nullopt, 0.4f, 1},
      {"opacity 0 writes nothing", 2.0, SANS_BORNE, 0, std::nullopt, 0, 0},
      {"mask at its left edge lets its first texel's coverage through", 1.5039, SANS_BORNE, 1,
       Mask{{0.5f, 0.5f, 0.5f, 1}}, 0.2f * 0.25f, 0.25f},
      {"mask inside reads its texel", 1.5039, SANS_BORNE, 1, Mask{{-0.9f, 0.5f, 0.5f, 1}}, 0.2f * 0.75f, 0.75f},
      {"mask at its right edge hides", 1.5039, SANS_BORNE, 1, Mask{{-1.5f, 0.5f, 0.5f, 1}}, 0, 0},
      {"mask below hides", 1.5039, SANS_BORNE, 1, Mask{{0.5f, 0.6f, 0.5f, 1}}, 0, 0},
  };
  Gl gl;
  auto program = gl.program(FRAG_SURFACE);
  ASSERT_NE(program, nullptr);
  std::vector<Rgba> image;
  for (float r : reds) image.push_back({r, 0, 0, 1});
  gl.texture(TEX_UNIT, 4, 1, image);
  // Coverage sits in the mask's alpha; its red is 0, so a shader reading the wrong channel would
  // hide everything.
  gl.texture(MASK_TEX_UNIT, 2, 1, {{0, 0, 0, 0.25f}, {0, 0, 0, 0.75f}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pixels = gl.draw(*program, one_pixel_at(c.s, 0.5, c.borne), 1, 1, [&](QOpenGLShaderProgram& prog) {
      prog.setUniformValue("uTex", TEX_UNIT);
      prog.setUniformValue("uTexInv", QVector2D(0.25f, 1));
      prog.setUniformValue("uOpacity", c.opacity);
      // A program keeps its uniforms from one draw to the next, so the mask is switched off
      // explicitly for the cases without one.
      prog.setUniformValue("uMasque", c.mask ? 1 : 0);
      prog.setUniformValue("uMasqueTex", MASK_TEX_UNIT);
      prog.setUniformValue("uMasqueRect", c.mask ? c.mask->rect : QVector4D());
    });
    // The output is premultiplied: halfway between texels at opacity 0.5, red is 0.4 * 0.5 = 0.2
    // with alpha 0.5.
    expect_rgba(pixels[0], {c.want_red * c.opacity, 0, 0, c.want_alpha * c.opacity});
  }
}

TEST(XvfbGpuProgram, BlackProgramCoversFromAMaskOrAGradient) {
  if (!under_x()) GTEST_SKIP() << "needs the X server of the test script for OpenGL";
  struct Case {
    const char* what;
    // 0 takes the coverage from the gradient carried by the vertices, 1 from the alpha of the
    // texture.
    int calque;
    float opacity;
    std::array<float, 3> want_alpha;  // three pixels in a row
  };
  // The gradient goes from 1 at the left edge to 0 at the right; pixel centres at 1/6, 1/2, 5/6.
  const std::vector<Case> cases = {
      {"gradient at the cue's opacity: half way is half", 0, 0.6f, {0.6f * 5 / 6, 0.3f, 0.6f / 6}},
      {"mask layer from the texture's alpha", 1, 1, {0.25f, 0.5f, 1.0f}},
      {"opacity 0 writes nothing", 0, 0, {0, 0, 0}},
  };
  Gl gl;
  auto program = gl.program(FRAG_NOIR);
  ASSERT_NE(program, nullptr);
  // The texels are white, so any of the texture's colour leaking into the output fails the check
  // for black.
  gl.texture(TEX_UNIT, 3, 1, {{1, 1, 1, 0.25f}, {1, 1, 1, 0.5f}, {1, 1, 1, 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the mask case s runs from 0 to 3 over three pixels, so pixel x reads texel x at its
    // centre. In the gradient case at opacity 0.6 the three pixels expect 0.5, 0.3 and 0.1.
    const auto vertices = c.calque ? sommets_rect(0, 0, 3, 1, 0, 0, 3, 1) : sommets_degrade(0, 0, 3, 1, false, 1, 0);
    const auto pixels = gl.draw(*program, vertices, 3, 1, [&](QOpenGLShaderProgram& prog) {
      prog.setUniformValue("uTex", TEX_UNIT);
      prog.setUniformValue("uTexInv", QVector2D(1.0f / 3, 1));
      prog.setUniformValue("uCalque", c.calque);
      prog.setUniformValue("uOpacity", c.opacity);
    });
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(x);
      expect_rgba(pixels[x], {0, 0, 0, c.want_alpha[x]});
    }
  }
}

TEST(XvfbGpuProbe, ThreeProgramsLinkAndNoContextIsLeftCurrent) {
  if (!under_x()) GTEST_SKIP() << "needs the X server of the test script for OpenGL";
  std::vector<const char*> built;
  ProbeSteps steps;
  // This step notes the text and then builds it for real, so the probe runs its normal course
  // while the test sees what was asked, in which order, and that a context was current each time.
  steps.build = [&built](const char* fragment) {
    built.push_back(fragment);
    EXPECT_NE(QOpenGLContext::currentContext(), nullptr);
    return compile_program(fragment);
  };
  const OpenGlProbe probe = _sonder_opengl_une_fois(steps);
  EXPECT_TRUE(probe.utilisable);
  EXPECT_EQ(probe.pourquoi, "");
  // The vectors compare pointers, not characters: the probe has to pass on these very constants,
  // in this order.
  EXPECT_EQ(built, (std::vector<const char*>{FRAG_SHADER, FRAG_SURFACE, FRAG_NOIR}));
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
  // Xvfb has no graphics card: Mesa draws on the processor, and the probe says which.
  EXPECT_TRUE(software_rasteriser(probe.gl_renderer)) << probe.gl_renderer;
}

TEST(XvfbGpuProbe, EachFailureGivesItsReasonAndReleasesTheContext) {
  if (!under_x()) GTEST_SKIP() << "needs the X server of the test script for OpenGL";
  const std::string long_log(400, 'x');
  struct Case {
    const char* what;
    ProbeSteps steps;
    std::string reason_prefix;  // the whole reason unless exact is false
    bool exact;
    // How many programs are tried before the probe gives up: 0 when the context itself fails, 2
    // when the second text is the bad one.
    int builds;
  };
  const auto broken_surface = [] {
    ProbeSteps steps;
    // Entry 1 is the surface program, built after the video one. The undeclared name makes the
    // compiler reject the text with a log of its own.
    steps.programs[1].fragment = "#version 120\nvoid main() { gl_FragColor = nowhere; }\n";
    return steps;
  };
  const auto building = [](std::function<BuiltProgram(const char*)> build) {
    ProbeSteps steps;
    steps.build = std::move(build);
    return steps;
  };
  std::vector<Case> cases;
  cases.push_back({"no context", ProbeSteps{[](QOpenGLContext&) { return false; }, {}, {}, program_texts()},
                   "contexte OpenGL impossible à créer", true, 0});
  cases.push_back({"context not made current",
                   ProbeSteps{{}, [](QOpenGLContext&, QOffscreenSurface&) { return false; }, {}, program_texts()},
                   "contexte OpenGL impossible à activer", true, 0});
  cases.push_back({"surface text does not compile", broken_surface(), "shader « image de surface » : ", false, 2});
  // Trimming comes before cutting: the three leading blanks go first, leaving 300 letters. Cutting
  // first would leave 297. The lambda holds long_log by reference, which works because the string
  // outlives the cases.
  cases.push_back({"log trimmed and cut to 300 characters", building([&long_log](const char*) {
                     return BuiltProgram{nullptr, QString::fromStdString(" \n\t" + long_log + "\n")};
                   }),
                   "shader « vidéo » : " + std::string(300, 'x'), true, 1});
  // The return type is spelled out because a body that only throws would deduce void and would not
  // fit the build step. The reason expected holds the exception's type, then its message.
  cases.push_back({"an unexpected failure names its kind", building([](const char*) -> BuiltProgram {
                     throw std::runtime_error("plus de mémoire");
                   }),
                   "std::runtime_error : plus de mémoire", true, 1});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    int builds = 0;
    // The original step is copied before being replaced; the counting wrapper would otherwise call
    // itself. An empty step falls back to the real compiler, so the broken surface text is really
    // compiled.
    auto build = c.steps.build;
    c.steps.build = [&builds, build](const char* fragment) {
      ++builds;
      return build ? build(fragment) : compile_program(fragment);
    };
    const OpenGlProbe probe = _sonder_opengl_une_fois(c.steps);
    EXPECT_FALSE(probe.utilisable);
    if (c.exact) {
      EXPECT_EQ(probe.pourquoi, c.reason_prefix);
    } else {
      // rfind from position 0 matches at the very start or not at all. It is an ASSERT because
      // substr below needs a reason at least as long as the prefix.
      ASSERT_EQ(probe.pourquoi.rfind(c.reason_prefix, 0), 0u) << probe.pourquoi;
      const QString log = QString::fromStdString(probe.pourquoi.substr(c.reason_prefix.size()));
      EXPECT_FALSE(log.isEmpty());
      // The compiler's wording depends on the driver, so the limits are checked rather than the
      // text. The length is counted in QString units, not in UTF-8 bytes.
      EXPECT_LE(log.size(), 300);
      EXPECT_EQ(log, log.trimmed());
    }
    EXPECT_EQ(builds, c.builds) << "the programs after a failing one are not built";
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
  }
}

TEST(XvfbGpuProbe, ARealContextSamplesTheYuvTextures) {
  if (!under_x()) GTEST_SKIP() << "needs the X server of the test script for OpenGL";
  QOpenGLContext ctx;
  ASSERT_TRUE(ctx.create());
  QOffscreenSurface surface;
  surface.setFormat(ctx.format());
  surface.create();
  ASSERT_TRUE(ctx.makeCurrent(&surface));
  // Mesa's llvmpipe is a desktop context of at least 3.0.
  EXPECT_EQ(yuv_gpu_possible(&ctx), (YuvGpu{true, true}));
  // The context is released while its surface still exists; the surface, declared later, is
  // destroyed first.
  ctx.doneCurrent();
}

TEST(GlProbe, AnUnusableAnswerIsProbedAndLoggedOnce) {
  int runs = 0;
  ProbeSteps steps;
  // Failing at creation ends the probe before any drawing, so this test needs no X server. The
  // counter tells a cached answer from a second probe.
  steps.create = [&runs](QOpenGLContext&) {
    ++runs;
    return false;
  };
  // Resetting drops any answer cached by an earlier test; without that, the steps given here might
  // never run.
  detail::reset_sonde(steps);
  LogCapture log;
  const OpenGlProbe first = sonder_opengl();
  const OpenGlProbe second = sonder_opengl();
  // The installed step refers to the local counter, so it must not stay in place once this test
  // returns.
  detail::reset_sonde();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(first.utilisable);
  EXPECT_FALSE(second.utilisable);
  EXPECT_EQ(second.pourquoi, first.pourquoi);
  EXPECT_EQ(count(log.text(), "[GLVideo] OpenGL inutilisable ici, rendu logiciel : contexte OpenGL impossible à créer"),
            1u);
}

TEST(GlProbe, YuvTexturesByVersionAndExtensions) {
  struct Case {
    const char* what;
    int major;
    int minor;
    bool gles;
    std::vector<std::string> extensions;
    YuvGpu want;
    // The exact extensions queried, in order, so the table also checks that a question already
    // settled by the version or by an earlier refusal is not asked.
    std::vector<std::string> asked;
  };
  // Desktop GL needs version 3.0 or GL_ARB_texture_rg, and either gives both answers. On ES the
  // second answer also needs GL_EXT_texture_norm16, and it is looked up only once two-channel
  // textures are known to exist, by version 3.0 or by extension.
  const std::vector<Case> cases = {
      {"desktop 2.1 without texture_rg", 2, 1, false, {}, {false, false}, {"GL_ARB_texture_rg"}},
      {"desktop 2.1 with texture_rg", 2, 1, false, {"GL_ARB_texture_rg"}, {true, true}, {"GL_ARB_texture_rg"}},
      {"desktop 3.3 asks nothing", 3, 3, false, {}, {true, true}, {}},
      {"desktop 4.5 asks nothing", 4, 5, false, {}, {true, true}, {}},
      {"ES 3.0 without norm16", 3, 0, true, {}, {true, false}, {"GL_EXT_texture_norm16"}},
      {"ES 2.0 with texture_rg and norm16", 2, 0, true, {"GL_EXT_texture_rg", "GL_EXT_texture_norm16"}, {true, true},
       {"GL_EXT_texture_rg", "GL_EXT_texture_norm16"}},
      {"ES 2.0 without texture_rg never asks for norm16", 2, 0, true, {"GL_EXT_texture_norm16"}, {false, false},
       {"GL_EXT_texture_rg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> asked;
    // A plain function stands in for the context's extension lookup, so any version can be tried
    // without OpenGL. The names are compared by content, as std::string.
    const ContextTraits traits{c.major, c.minor, c.gles, [&](const char* extension) {
                                 asked.emplace_back(extension);
                                 return std::find(c.extensions.begin(), c.extensions.end(), extension) !=
                                        c.extensions.end();
                               }};
    EXPECT_EQ(yuv_gpu_possible(traits), c.want);
    EXPECT_EQ(asked, c.asked);
  }
  // No context at all is a valid question and answers no to both.
  EXPECT_EQ(yuv_gpu_possible(static_cast<QOpenGLContext*>(nullptr)), (YuvGpu{false, false}));
}

TEST(GlProbe, ANoticeIsWrittenOncePerKey) {
  // The keys already reported are shared by the whole process; they are cleared before, so that
  // each first notice is written, and after, so that later tests can write theirs.
  detail::reset_formats_signales();
  LogCapture log;
  for (int i = 0; i < 3; ++i)
    _signaler_une_fois(format_notice_key(QVideoFrameFormat::Format_NV21), "[GLVideo] format {} sans conversion GPU",
                       "NV21");
  // Same message template, other format, hence another key: this one must be written although NV21
  // was already reported.
  _signaler_une_fois(format_notice_key(QVideoFrameFormat::Format_UYVY), "[GLVideo] format {} sans conversion GPU",
                     "UYVY");
  _signaler_une_fois(NOTICE_16_BITS, "[GLVideo] pas de textures 16 bits");
  _signaler_une_fois(NOTICE_16_BITS, "[GLVideo] pas de textures 16 bits");
  detail::reset_formats_signales();
  const std::string text = log.text();
  EXPECT_EQ(count(text, "[GLVideo] format NV21 sans conversion GPU"), 1u);
  EXPECT_EQ(count(text, "[GLVideo] format UYVY sans conversion GPU"), 1u);
  EXPECT_EQ(count(text, "[GLVideo] pas de textures 16 bits"), 1u);
}

}  // namespace
}  // namespace tvx::gl_video
