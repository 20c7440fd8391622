// The software output window on the offscreen platform: its kinds, the frame
// hand-over, the test-pattern hooks, its paint and preview, and the release of its
// buffers. Real windows on a scripted media player and fixed screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "../player/support/fake_media_player.h"
#include "support/paint_counter.h"
#include "ui/toolkit/output_window.h"
#include "video/player/engine_windows.h"
#include "video/render/software_output_window.h"

namespace tvx {
namespace {

// The one screen the windows are given; the default 320 x 180 window rectangle lies wholly inside
// it.
const QRect SCREEN(0, 0, 640, 360);
constexpr QRgb RED = 0xffff0000;
constexpr QRgb GREEN = 0xff00ff00;
constexpr QRgb BLUE = 0xff0000ff;

using testing::PaintCounter;

// Records how a window asks for every pattern to stop. `answer` is what the window is told, true
// meaning a pattern was stopped, and `calls` counts the requests. The stub closes nothing itself,
// so a window that disappears in a test has closed itself.
struct TestPatternsStub final : TestPatterns {
  std::size_t close_all_test_patterns() override { return 0; }
  bool answer = true;
  int calls = 0;
  bool stop_all_mires() override {
    ++calls;
    return answer;
  }
};

// RGB32 carries no transparency, so a picture made here is opaque wherever it is drawn.
QImage solid(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// Forces the alpha byte to 255 so a pixel compares directly with the opaque constants above. A
// transparent pixel would therefore read as opaque black; checks on transparency use qAlpha() on
// the raw pixel instead.
QRgb colour_at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xff000000; }

// Each test gets its own screens, pattern stub and player factory. They are members, so they
// outlive the windows, which are locals of the test body. Tests feed a window either through the
// scripted player, whose frames wait for a paint, or straight through _commit_frame() and
// set_static_image().
class SoftwareWindow : public ::testing::Test {
 protected:
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{SCREEN});
  std::shared_ptr<TestPatternsStub> patterns = std::make_shared<TestPatternsStub>();
  test::FakePlayers players;

  OutputWindowServices services() {
    OutputWindowServices s;
    s.make_media_player = players.maker();
    s.screens = screens;
    s.test_patterns = patterns;
    // The effect every test can tell apart: the picture inverted.
    s.apply_effect = [](const QImage& img, const std::string& type, const OrderedMap<double>&) {
      if (type != "invert") return img;
      QImage out = img.copy();
      // The default mode inverts the colour channels and leaves alpha alone: red 0xffff0000
      // becomes cyan 0xff00ffff, and green becomes magenta 0xffff00ff.
      out.invertPixels();
      return out;
    };
    return s;
  }
  std::unique_ptr<VideoOutputWindow> window(OutputWindowArgs args = {}) {
    // Only a plain output window gets a default rectangle. Both preview kinds are left without
    // one, so that KindsOfWindow sees the size they choose themselves. A rectangle set by the
    // caller is kept.
    if (!args.preview && !args.preview_only && !args.screen_rect) args.screen_rect = QRect(0, 0, 320, 180);
    return std::make_unique<VideoOutputWindow>(args, services());
  }
  static std::shared_ptr<VideoSurface> surface(int w, int h) {
    auto s = std::make_shared<VideoSurface>();
    s->surf_w = w;
    s->surf_h = h;
    return s;
  }
};

TEST_F(SoftwareWindow, KindsOfWindow) {
  struct Case {
    const char* name;
    bool preview;
    bool preview_only;
    const char* title;
    bool frameless;
    QSize size;
  };
  const std::vector<Case> cases = {
      {"output window", false, false, "Torvaline Output", true, QSize(320, 180)},
      {"inspector preview", true, false, "Torvaline Preview", false, QSize(PREVIEW_W, PREVIEW_H)},
      {"preview-only", false, true, "Torvaline Output", false, QSize(1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputWindowArgs args;
    args.preview = c.preview;
    args.preview_only = c.preview_only;
    auto w = window(args);
    EXPECT_EQ(w->windowTitle(), c.title);
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::Window);
    EXPECT_EQ(bool(w->windowFlags() & Qt::FramelessWindowHint), c.frameless);
    EXPECT_EQ(w->size(), c.size);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor("black"));
    // Output windows are transparent behind the picture; previews show black.
    EXPECT_EQ(w->testAttribute(Qt::WA_TranslucentBackground), c.frameless);
    EXPECT_EQ(w->autoFillBackground(), !c.frameless);
    if (!c.preview) {
      EXPECT_TRUE(ui::is_output_window(w.get()));
    }
    // The last player made by the factory is the window's own, which is what lets the other tests
    // feed a window through players.last().
    EXPECT_EQ(w->player(), players.last());
    EXPECT_TRUE(w->_test_pattern.empty());
    EXPECT_FALSE(w->_transparent_bg);
  }
}

TEST_F(SoftwareWindow, APreviewOnlyWindowNeverPaintsButItsPreviewTakesTheNewestFrame) {
  OutputWindowArgs args;
  args.preview_only = true;
  auto w = window(args);
  players.last()->deliver(test::solid_frame(8, 8, GREEN));
  (void)w->grab();
  // The frame is still waiting at this point, so the null image shows that the grab skipped it;
  // the render_preview() call that follows is what converts it.
  EXPECT_TRUE(w->current_image().isNull()) << "a preview-only window converted a frame at a paint";
  const QImage preview = w->render_preview(160, 90);
  ASSERT_FALSE(w->current_image().isNull());
  EXPECT_EQ(colour_at(w->current_image(), 0, 0), GREEN);
  ASSERT_EQ(preview.size(), QSize(160, 90));
  EXPECT_EQ(colour_at(preview, 80, 45), GREEN);
}

TEST_F(SoftwareWindow, OnlyTheNewestFrameIsConvertedAtThePaint) {
  auto w = window();
  players.last()->deliver(test::solid_frame(8, 8, RED));
  players.last()->deliver(test::solid_frame(8, 8, GREEN));
  // Both deliveries only replace what is waiting. The conversion is left to the paint, so the red
  // frame is never converted at all.
  EXPECT_TRUE(w->current_image().isNull()) << "a frame was converted before any paint";
  (void)w->grab();
  ASSERT_FALSE(w->current_image().isNull());
  EXPECT_EQ(colour_at(w->current_image(), 0, 0), GREEN);
  EXPECT_EQ(w->current_image().format(), QImage::Format_RGB32);
  EXPECT_EQ(colour_at(w->_current_image_raw, 0, 0), GREEN);
  // Taking the waiting frame again yields nothing, because the paint already emptied the slot;
  // otherwise each paint would convert the same frame anew.
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value());
}

TEST_F(SoftwareWindow, AFrameThatDoesNotConvertKeepsThePreviousPicture) {
  auto w = window();
  // Gives the window a picture to keep, otherwise a failed conversion could not be told from a
  // window that never had one.
  w->_commit_frame(solid(8, 8, BLUE));
  // A frame that decodes to nothing: a JPEG frame whose bytes are no JPEG.
  QVideoFrame broken(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_Jpeg));
  // The two assertions pin the premise: the frame passes as valid and only its conversion fails.
  // If it were invalid, or did decode, the test would exercise another path.
  ASSERT_TRUE(broken.isValid());
  ASSERT_TRUE(QVideoFrame(broken).toImage().isNull());
  w->_on_frame(broken);
  (void)w->grab();
  // Without this check the blue picture below could simply mean that the frame was never looked
  // at.
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value()) << "the paint did not take the frame";
  ASSERT_FALSE(w->current_image().isNull());
  EXPECT_EQ(colour_at(w->current_image(), 0, 0), BLUE);
}

TEST_F(SoftwareWindow, ALiveFrameShowsWithTheEffectAndKeepsItsSourceApart) {
  auto w = window();
  w->_cue_fx_enabled = true;
  w->_cue_fx_type = "invert";
  // Lets the paints due from showing the window run first, so that the counter starts after them
  // and counts the repaint caused by the frame.
  QApplication::processEvents();
  PaintCounter counter(w.get());
  w->_commit_frame(solid(8, 8, RED));
  EXPECT_EQ(colour_at(w->_current_image_raw, 0, 0), RED);
  EXPECT_EQ(colour_at(w->current_image(), 0, 0), 0xff00ffffu);
  // The repaint it asked for comes with the next turns of the event loop.
  for (int turn = 0; turn < 100 && counter.paints == 0; ++turn)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_GT(counter.paints, 0) << "a live frame asked no repaint";
  // grab() paints by itself, so it proves the content but not that a repaint was requested; that
  // is why the counter is checked before it.
  const QImage shot = w->grab().toImage();
  EXPECT_EQ(colour_at(shot, 160, 90), 0xff00ffffu);
  // A decoded frame takes the same step at the paint.
  players.last()->deliver(test::solid_frame(8, 8, GREEN));
  (void)w->grab();
  EXPECT_EQ(colour_at(w->_current_image_raw, 0, 0), GREEN);
  EXPECT_EQ(colour_at(w->current_image(), 0, 0), 0xffff00ffu);
}

TEST_F(SoftwareWindow, PaintShowsThePictureInItsSurface) {
  auto s = surface(160, 90);
  s->pos_x = 80;
  s->pos_y = 40;
  OutputWindowArgs args;
  args.surface = s;
  auto w = window(args);
  w->set_static_image(solid(4, 4, RED));
  const QImage shot = w->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(320, 180));
  // The surface covers x 80 to 239 and y 40 to 129, so (160, 85) is its middle.
  EXPECT_EQ(colour_at(shot, 160, 85), RED);
  // Outside its surface the window leaves what lies behind it to show.
  EXPECT_EQ(qAlpha(shot.pixel(10, 10)), 0);
}

TEST_F(SoftwareWindow, PreviewRescalesTheCuePositionAndLeavesTheWindowsOwn) {
  OutputWindowArgs args;
  args.surface = surface(1920, 1080);
  auto w = window(args);
  w->set_static_image(solid(4, 4, RED));
  w->_cue_fullscreen = false;
  // Scale is a percentage of the canvas, not of the 4 x 4 picture: 50 on a 480 x 270 preview gives
  // 240 x 135.
  w->_cue_scale_x = w->_cue_scale_y = 50.0;
  w->_cue_pos_x = 192;
  w->_cue_pos_y = -10;
  // The preview is a quarter of the 1920-wide surface, so 192 becomes 48 and -10 becomes -2 after
  // truncation. Left unscaled, the picture would start at x = 192 and miss the pixel read at x =
  // 50.
  const QImage preview = w->render_preview(480, 270);
  ASSERT_EQ(preview.size(), QSize(480, 270));
  // At (48, -2) on the canvas, 240 x 135.
  EXPECT_EQ(colour_at(preview, 50, 10), RED);
  EXPECT_EQ(qAlpha(preview.pixel(40, 10)), 0);
  // The rescaled position may serve the preview only. Were it left in the window or its composer,
  // the next output paint would show the cue in the wrong place.
  EXPECT_EQ(w->_cue_pos_x, 192);
  EXPECT_EQ(w->_cue_pos_y, -10);
  EXPECT_EQ(w->_composer._cue_pos_x, 192);
  EXPECT_EQ(w->_composer._cue_pos_y, -10);
}

TEST_F(SoftwareWindow, TestPatternIsBuiltAtTheSurfaceSizeOrTheWindowsOwn) {
  OutputWindowArgs with_surface;
  with_surface.surface = surface(200, 100);
  auto w = window(with_surface);
  w->enable_test_pattern();
  EXPECT_EQ(w->_test_pattern, "dark");
  EXPECT_EQ(w->current_image().size(), QSize(200, 100));
  EXPECT_EQ(w->_mire_couleur_forme, QColor(Qt::white));
  // Painted like any picture: the white centre cross on black.
  const QImage shot = w->grab().toImage();
  EXPECT_EQ(colour_at(shot, 100, 50), 0xffffffffu);
  // The grid's vertical lines stand 10 pixels apart at this width, so x = 135 falls midway between
  // two of them and shows bare background.
  EXPECT_EQ(colour_at(shot, 135, 75), 0xff000000u);
  // A resize rebuilds it: from the surface, the same size; without one, the window's.
  w->resize(300, 200);
  EXPECT_EQ(w->current_image().size(), QSize(200, 100));
  auto bare = window();
  bare->enable_test_pattern("light");
  EXPECT_EQ(bare->current_image().size(), QSize(320, 180));
  EXPECT_EQ(bare->_mire_couleur_forme, QColor(Qt::black));
  bare->resize(240, 120);
  EXPECT_EQ(bare->current_image().size(), QSize(240, 120));
  // Without a pattern a resize leaves the picture alone.
  auto plain = window();
  plain->set_static_image(solid(4, 4, RED));
  plain->resize(200, 100);
  EXPECT_EQ(plain->current_image().size(), QSize(4, 4));
  // Called with no pattern set, the builder must return without touching the picture or the shape
  // colour, which stays invalid as it was never assigned.
  plain->_build_test_pattern_image();
  EXPECT_EQ(plain->current_image().size(), QSize(4, 4));
  EXPECT_FALSE(plain->_mire_couleur_forme.isValid());
}

TEST_F(SoftwareWindow, ClickAndEscapeOnATestPatternWindow) {
  struct Case {
    const char* name;
    std::string pattern;
    // Escape asks the registry only when the window shows a pattern. On true the window leaves the
    // closing to the registry; on false it closes itself. Without a pattern it closes at once and
    // asks nothing. A click never reaches the registry and closes pattern windows only.
    bool escape;  // else a click
    bool registry_answer;
    bool closes;
    int registry_calls;
  };
  const std::vector<Case> cases = {
      {"click on a pattern", "dark", false, true, true, 0},
      {"click on a cue's window", "", false, true, false, 0},
      {"Escape stops every pattern", "rainbow", true, true, false, 1},
      {"Escape, no pattern was running", "light", true, false, true, 1},
      {"Escape on a cue's window", "", true, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stub is shared by all the cases, so its answer and count are set afresh for each.
    patterns->answer = c.registry_answer;
    patterns->calls = 0;
    auto w = window();
    if (!c.pattern.empty()) w->enable_test_pattern(c.pattern);
    QSignalSpy closed(w.get(), &VideoOutputWindow::closed);
    if (c.escape)
      QTest::keyClick(w.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
    EXPECT_EQ(w->isVisible(), !c.closes);
    EXPECT_EQ(patterns->calls, c.registry_calls);
  }
}

TEST_F(SoftwareWindow, ReleaseAndCloseDropTheBuffersKeptBetweenPaints) {
  for (const bool by_player : {true, false}) {
    SCOPED_TRACE(by_player ? "the player's release" : "the close");
    auto w = window();
    w->_commit_frame(solid(8, 8, RED));
    (void)w->render_preview(160, 90);
    (void)w->grab();
    // What a paint of the full chain keeps, whatever this one kept.
    w->_composer._surf_render_cache = solid(320, 180, RED);
    w->_composer._preview_render_cache = solid(160, 90, RED);
    if (by_player) {
      // The player's adapter reaches the window's own buffers, not only the contract's.
      OutputPlayerWindow adapter(OutputWindowPtr(w.get(), [](OutputCommonMixin*) {}));
      // The adapter's pointer has a deleter that does nothing, so `w` remains the sole owner and
      // can still be read after the release.
      adapter.release_buffers();
      EXPECT_TRUE(w->current_image().isNull());
      EXPECT_TRUE(w->_current_image_raw.isNull());
    } else {
      // Closing hides the window without destroying it, since the unique_ptr still owns it, so its
      // composer can be inspected below.
      w->close();
    }
    EXPECT_TRUE(w->_composer._surf_render_cache.isNull());
    EXPECT_TRUE(w->_composer._preview_render_cache.isNull());
    EXPECT_TRUE(w->_composer._current_image.isNull());
  }
}

TEST_F(SoftwareWindow, TheFactoryMakerBuildsThisWindow) {
  OutputWindowArgs args;
  // This test calls the maker directly and so gets no default rectangle from window(); a
  // preview-only window needs none.
  args.preview_only = true;
  const OutputWindowPtr made = make_software_window(args, services());
  // The maker returns a pointer to the common base, so the cast is what shows which window was
  // really built.
  ASSERT_NE(dynamic_cast<VideoOutputWindow*>(made.get()), nullptr);
  EXPECT_EQ(made->widget()->windowTitle(), "Torvaline Output");
}

}  // namespace
}  // namespace tvx
