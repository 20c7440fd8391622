// The GPU output window: its kind and placement, the frame and still-image hand-over,
// the current-image accessor and the picture rectangle (any platform), then under a
// real X server with Mesa's llvmpipe the RGBA texture, the target and buffer helpers,
// the release of the GL objects, live frames on screen and the software fall-back of a
// program that does not link. Without an OpenGL window the GL tests skip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QVideoFrame>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "../player/support/fake_media_player.h"
#include "core/models/cue_media.h"
#include "gpu_window_fixture.h"
#include "support/log_capture.h"
#include "ui/toolkit/output_window.h"
#include "video/player/surfaces.h"
#include "video/player/window_factory.h"
#include "video/render/gl_output_window.h"
#include "video/render/software_output_window.h"
#include "support/screenshot.h"

namespace tvx {
namespace {

using testing::keep_screenshot;

constexpr QRgb RED = 0xffff0000;
constexpr QRgb GREEN = 0xff00ff00;

QImage solid(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  img.fill(QColor::fromRgba(colour));
  return img;
}

QRgb opaque_at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xff000000; }

TEST_F(GpuWindow, ConstructionTitleFlagsAndPlacement) {
  struct Case {
    const char* name;
    int screen_index;
    std::optional<QRect> screen_rect;
    QRect geometry;
    bool full_screen;
  };
  const std::vector<Case> cases = {
      {"index past the last screen", 5, std::nullopt, SECOND, true},
      {"index below the first", -3, std::nullopt, FIRST, true},
      {"rectangle over several screens", 0, QRect(10, 20, 900, 200), QRect(10, 20, 900, 200), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputWindowArgs args;
    args.screen_index = c.screen_index;
    args.screen_rect = c.screen_rect;
    auto w = window(args);
    EXPECT_EQ(w->windowTitle(), "Torvaline Output (GPU)");
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::Window);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(w->autoFillBackground());
    EXPECT_TRUE(ui::is_output_window(w.get()));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->isFullScreen(), c.full_screen);
    // A full-screen window keeps the screen's rectangle it was given as its normal one.
    EXPECT_EQ(c.full_screen ? w->normalGeometry() : w->geometry(), c.geometry);
    EXPECT_EQ(w->player(), players.last());
    EXPECT_EQ(w->_source, gl_video::SRC_RGBA);
    EXPECT_EQ(QSurfaceFormat::defaultFormat().swapInterval(), 1);
  }
}


TEST_F(GpuWindow, PictureRectangleFollowsTheSoftwareRounding) {
  struct Case {
    const char* name;
    bool fullscreen;
    double scale;
    QRect expected;
  };
  const std::vector<Case> cases = {
      {"half size at its position", false, 50.0, QRect(10, 20, 960, 540)},
      {"a tiny scale keeps one pixel", false, 0.01, QRect(10, 20, 1, 1)},
      {"full surface whatever the fields", true, 50.0, QRect(0, 0, 1920, 1080)},
  };
  auto w = window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->_cue_fullscreen = c.fullscreen;
    w->_cue_scale_x = w->_cue_scale_y = c.scale;
    w->_cue_pos_x = 10;
    w->_cue_pos_y = 20;
    EXPECT_EQ(w->_rect_video(1920, 1080), c.expected);
  }
}

TEST_F(GpuWindow, StillImagesGoStraightAndANullOneChangesNothing) {
  auto w = window();
  w->set_static_image(solid(8, 4, RED, QImage::Format_RGBA8888_Premultiplied));
  EXPECT_EQ(w->_pending_image.format(), QImage::Format_RGBA8888);
  EXPECT_FALSE(w->_pending_premult);
  EXPECT_EQ(w->current_image().format(), QImage::Format_RGBA8888);
  EXPECT_EQ(opaque_at(w->current_image(), 0, 0), RED);
  w->set_static_image(QImage());
  EXPECT_EQ(w->_pending_image.size(), QSize(8, 4));
  EXPECT_EQ(opaque_at(w->current_image(), 0, 0), RED);
}

TEST_F(GpuWindow, TheCurrentImageAccessor) {
  auto w = window();
  // Readers never get the premultiplied form, and the stored image is converted once.
  w->set_current_image(solid(4, 4, GREEN, QImage::Format_RGBA8888_Premultiplied));
  const QImage first = w->current_image();
  EXPECT_EQ(first.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(w->current_image().cacheKey(), first.cacheKey()) << "the second read converted again";
  // A frame shown through the planes is converted when first read, then kept.
  w->_frame_affichee = test::solid_frame(6, 2, RED);
  const QImage from_frame = w->current_image();
  ASSERT_EQ(from_frame.size(), QSize(6, 2));
  EXPECT_EQ(opaque_at(from_frame, 5, 1), RED);
  EXPECT_FALSE(w->_frame_affichee.has_value());
  EXPECT_EQ(w->current_image().cacheKey(), from_frame.cacheKey());
  // Writing none clears what readers get, the shown frame included.
  w->_frame_affichee = test::solid_frame(6, 2, RED);
  w->set_current_image(QImage());
  EXPECT_TRUE(w->current_image().isNull());
}

TEST_F(GpuWindow, FramesAndLiveImagesBecomeTheRgbaImageOfTheNextUpload) {
  struct Case {
    const char* name;
    std::function<void(GLVideoOutputWindow&)> hand_over;
    std::optional<QImage::Format> uploaded;  // none: toImage's own form (premultiplied when Qt converts on the GPU)
  };
  const std::vector<Case> cases = {
      {"a decoded frame, converted at the paint",
       [](GLVideoOutputWindow& w) {
         w._on_frame(test::solid_frame(8, 8, GREEN));
         w._convertir_frame_en_attente();
       },
       std::nullopt},
      {"a live frame of another format", [](GLVideoOutputWindow& w) { w._commit_frame(solid(8, 8, GREEN), false); },
       QImage::Format_RGBA8888},
      {"a premultiplied live frame, uploaded as it is",
       [](GLVideoOutputWindow& w) {
         w._commit_frame(solid(8, 8, GREEN, QImage::Format_RGBA8888_Premultiplied), false);
       },
       QImage::Format_RGBA8888_Premultiplied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = window();
    c.hand_over(*w);
    ASSERT_FALSE(w->_pending_image.isNull());
    const QImage::Format format = w->_pending_image.format();
    if (c.uploaded) {
      EXPECT_EQ(format, *c.uploaded);
    }
    EXPECT_TRUE(format == QImage::Format_RGBA8888 || format == QImage::Format_RGBA8888_Premultiplied) << format;
    EXPECT_EQ(w->_pending_premult, format == QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(opaque_at(w->current_image(), 7, 7), GREEN);
  }
}

TEST_F(GpuWindow, AFrameThatDoesNotConvertKeepsThePreviousPicture) {
  auto w = window();
  w->_commit_frame(solid(8, 8, RED), false);
  QVideoFrame broken(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_Jpeg));
  w->_on_frame(broken);
  w->_convertir_frame_en_attente();
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value());
  EXPECT_EQ(opaque_at(w->current_image(), 0, 0), RED);
  EXPECT_EQ(opaque_at(w->_pending_image, 0, 0), RED);
}

TEST_F(GpuWindow, EscapeClosesOnceAndReleaseDropsThePicture) {
  int closes = 0;
  OutputWindowArgs args = small();
  args.on_close = [&closes] { ++closes; };
  auto w = window(args);
  QSignalSpy closed(w.get(), &GLVideoOutputWindow::closed);
  w->_commit_frame(solid(8, 8, RED), false);
  w->release_render_buffers();
  EXPECT_TRUE(w->current_image().isNull());
  EXPECT_TRUE(w->_pending_image.isNull()) << "a released window would still upload its last picture";
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(closes, 1);
  w->close();
  EXPECT_EQ(closes, 1) << "the close callback ran twice";
}

TEST_F(XvfbGpu, TheRgbaTextureIsKeptForOneSizeAndRemadeForAnother) {
  auto w = gl_window();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->programs_linked()) << w->program_failure().toStdString();
  w->makeCurrent();
  struct Step {
    QSize size;
    bool same_texture;
  };
  const std::array<Step, 3> steps{{{{1920, 1080}, false}, {{1920, 1080}, true}, {{1280, 720}, false}}};
  QOpenGLTexture* previous = nullptr;
  for (const auto& step : steps) {
    w->set_static_image(solid(step.size.width(), step.size.height(), RED));
    w->_upload_pending();
    EXPECT_TRUE(w->_pending_image.isNull());
    ASSERT_NE(w->_texture, nullptr);
    // A new texture may take the old one's address: only the reuse is told by identity.
    if (step.same_texture) {
      EXPECT_EQ(w->_texture.get(), previous);
    }
    EXPECT_EQ(QSize(w->_texture->width(), w->_texture->height()), step.size);
    EXPECT_EQ(QSize(w->_tex_w, w->_tex_h), step.size);
    EXPECT_EQ(w->_taille_source(), step.size);
    previous = w->_texture.get();
  }
  w->doneCurrent();
}

TEST_F(XvfbGpu, TargetUniformDynamicBufferAndIntermediateImages) {
  auto w = gl_window();
  ASSERT_NE(w, nullptr);
  w->makeCurrent();
  QOpenGLShaderProgram& prog = *w->_program;
  ASSERT_TRUE(prog.bind());
  const auto cible = [&](bool ecran) {
    w->_uniformes_cible(prog, ecran, 1920, 1080);
    std::array<GLfloat, 4> v{};
    w->_gl->glGetUniformfv(prog.programId(), prog.uniformLocation("uCible"), v.data());
    return v;
  };
  const std::array<GLfloat, 4> window_form{2.0f / 1920, -2.0f / 1080, -1.0f, 1.0f};
  const std::array<GLfloat, 4> image_form{2.0f / 1920, 2.0f / 1080, -1.0f, -1.0f};
  EXPECT_EQ(cible(true), window_form);
  EXPECT_EQ(cible(false), image_form);
  prog.release();

  // The dynamic buffer grows to the largest drawing and then only takes writes.
  struct Write {
    int floats;
    int count;
    int allocated;
  };
  EXPECT_EQ(w->_vbo_octets, 1024);
  for (const Write& c : {Write{900, 100, 3600}, Write{90, 10, 3600}, Write{10, 1, 3600}}) {
    const std::vector<float> data(static_cast<std::size_t>(c.floats), 0.5f);
    EXPECT_EQ(w->_vbo_dynamique(data), c.count);
    EXPECT_EQ(w->_vbo_octets, c.allocated);
    ASSERT_TRUE(w->_vbo->bind());
    EXPECT_EQ(w->_vbo->size(), c.allocated);
    w->_vbo->release();
  }

  QOpenGLFramebufferObject* first = &w->_fbo("surface", 64, 32);
  EXPECT_EQ(&w->_fbo("surface", 64, 32), first);
  QOpenGLFramebufferObject& other = w->_fbo("surface", 65, 32);
  EXPECT_EQ(other.size(), QSize(65, 32));
  EXPECT_EQ(other.format().attachment(), QOpenGLFramebufferObject::NoAttachment);
  EXPECT_EQ(w->_fbos.size(), 1u);
  w->doneCurrent();
}

TEST_F(XvfbGpu, GlResourcesAreReleasedOnceAndBeforeTheContextGoes) {
  auto w = gl_window();
  ASSERT_NE(w, nullptr);
  w->set_static_image(solid(32, 16, RED));
  (void)shown(*w);
  w->makeCurrent();
  (void)w->_fbo("surface", 16, 16);
  w->_maillage("final", std::make_shared<const PieceList>());
  w->_texture_image("noir", GLVideoOutputWindow::ImageMaskKey{"k", 0, 0, 4, 4}, [] {
    return std::optional<GLVideoOutputWindow::PlacedImage>({solid(4, 4, RED, QImage::Format_RGBA8888), 0, 0});
  });
  w->doneCurrent();
  ASSERT_NE(w->_texture, nullptr);
  ASSERT_FALSE(w->_maillages.empty());
  ASSERT_FALSE(w->_textures_masque.empty());

  w->_cleanup_gl();
  EXPECT_TRUE(w->_gl_freed);
  EXPECT_EQ(w->_texture, nullptr);
  EXPECT_EQ(w->_vbo, nullptr);
  EXPECT_EQ(w->_program, nullptr);
  EXPECT_EQ(w->_prog_surface, nullptr);
  EXPECT_EQ(w->_prog_noir, nullptr);
  EXPECT_TRUE(w->_fbos.empty());
  EXPECT_TRUE(w->_maillages.empty());
  EXPECT_TRUE(w->_textures_masque.empty());
  w->_cleanup_gl();  // a second run finds nothing to do
  EXPECT_TRUE(w->_gl_freed);

  // A window deleted with its resources still held releases them itself, before its
  // context goes with the widget (the sanitizers see a use after destruction otherwise).
  auto other = gl_window();
  ASSERT_NE(other, nullptr);
  other->set_static_image(solid(8, 8, GREEN));
  (void)shown(*other);
  ASSERT_NE(other->_texture, nullptr);
  other.reset();
}

TEST_F(XvfbGpu, LiveFrameOnAGpuOutputIsShown) {
  auto w = gl_window();
  ASSERT_NE(w, nullptr);
  // Through the contract, as the live-input player hands frames to any window it got.
  OutputCommonMixin& contract = *w;
  contract._commit_frame(solid(320, 180, GREEN));
  QImage picture = shown(*w);
  ASSERT_EQ(picture.size(), QSize(320, 180));
  EXPECT_EQ(opaque_at(picture, 160, 90), GREEN);
  EXPECT_EQ(opaque_at(w->current_image(), 0, 0), GREEN);
  // The next live frame replaces it.
  contract._commit_frame(solid(320, 180, RED));
  picture = shown(*w);
  EXPECT_EQ(opaque_at(picture, 160, 90), RED);
  keep_screenshot("gpu_live_frame.png", picture);
}

TEST_F(XvfbGpu, ADecodedFrameIsConvertedAndShownAtThePaint) {
  auto w = gl_window();
  ASSERT_NE(w, nullptr);
  // Qt may convert the frame on the GPU in a context of its own: the paint goes on in
  // the window's, or it draws nothing (or crashes) with another one current.
  w->_on_frame(test::solid_frame(320, 180, GREEN));
  const QImage picture = shown(*w);
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value());
  ASSERT_EQ(picture.size(), QSize(320, 180));
  EXPECT_EQ(opaque_at(picture, 160, 90), GREEN);
}

// What the X server shows at the top-left corner, where the fixture's windows stand.
QRgb screen_at(int x, int y) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage();
  return shot.isNull() ? 0 : opaque_at(shot, 0, 0);
}

// A GL widget whose context was made before its window had a compositor (it drew, for a
// grab, before it was ever shown) draws and grabs like any other, yet nothing of it ever
// reaches the screen: a cue shown in it would play with no picture. The factory's GPU
// windows are checked for it when they are made, and those it makes pass.
TEST_F(XvfbGpu, OnlyAWindowWhoseDrawingReachesTheScreenIsMade) {
  struct Early final : QOpenGLWidget {
    void paintGL() override {
      context()->functions()->glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
      context()->functions()->glClear(GL_COLOR_BUFFER_BIT);
    }
  } early;
  early.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  early.setGeometry(0, 0, 320, 180);
  EXPECT_EQ(opaque_at(early.grabFramebuffer(), 10, 10), RED);
  early.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return early.windowHandle() && early.windowHandle()->isExposed(); }));
  QTest::qWait(300);
  EXPECT_NE(screen_at(160, 90), RED) << "drawn, grabbed, never shown";
  EXPECT_EQ(early.context()->shareContext(), nullptr);
  early.hide();

  OutputWindowPtr made = make_gpu_window(small(), services());
  auto* gl = static_cast<GLVideoOutputWindow*>(made.get());
  EXPECT_TRUE(gl->reaches_the_screen());
  QImage red(32, 18, QImage::Format_RGB32);
  red.fill(RED);
  gl->set_static_image(red);
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen_at(160, 90) == RED; }));
}

TEST_F(XvfbGpu, LinkFailureFallsBackToSoftware) {
  // Fragment texts that fail: one does not compile, one compiles but reads a varying
  // the vertex shader never writes, which only the link refuses.
  static const char* const NOT_GLSL = "#version 120\nvoid main() { gl_FragColor = nonsense; }\n";
  static const char* const UNLINKABLE =
      "#version 120\nvarying vec4 vAbsent;\nvoid main() { gl_FragColor = vAbsent; }\n";
  struct Case {
    const char* name;
    GlProgramTexts texts;
    bool gpu;
  };
  const std::vector<Case> cases = {
      {"the renderer's own programs", {}, true},
      {"a video program that does not compile", {NOT_GLSL, gl_video::FRAG_SURFACE, gl_video::FRAG_NOIR}, false},
      {"a black-layer program that does not link", {gl_video::FRAG_SHADER, gl_video::FRAG_SURFACE, UNLINKABLE}, false},
  };
  auto cue = std::make_shared<VideoCue>();
  cue->number = "4";
  cue->name = "Live";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool closed = false;
    WindowMakers makers;
    makers.software = [this](const OutputWindowArgs& args) { return make_software_window(args, services()); };
    makers.gpu = [this, texts = c.texts](const OutputWindowArgs& args) {
      return make_gpu_window(args, services(), texts);
    };
    makers.probe = [] { return OpenGlProbe{true, ""}; };
    makers.settings = [] {
      auto s = std::make_shared<SettingsValues>();
      s->gpu_rendering = true;
      return std::shared_ptr<const SettingsValues>(s);
    };
    OutputWindowArgs args = small();
    args.on_close = [&closed] { closed = true; };
    LogCapture log;
    const OutputWindowPtr made = WindowFactory(makers).make_output_window(*cue, args);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(dynamic_cast<GLVideoOutputWindow*>(made.get()) != nullptr, c.gpu);
    EXPECT_EQ(dynamic_cast<VideoOutputWindow*>(made.get()) != nullptr, !c.gpu);
    const RenderChoice expected =
        c.gpu ? RenderChoice{"gpu", std::nullopt} : RenderChoice{"logiciel", std::string("opengl_indisponible")};
    EXPECT_EQ(dernier_rendu(), expected);
    if (!c.gpu) {
      EXPECT_NE(log.text().find("[GLVideo] "), std::string::npos) << log.text();
      EXPECT_NE(log.text().find("repli sur le rendu logiciel : programme non lié"), std::string::npos) << log.text();
      EXPECT_FALSE(closed) << "the refused window ran the cue's close callback";
    }
  }
}

}  // namespace
}  // namespace tvx
