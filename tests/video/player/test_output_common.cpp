// The output-window contract, on the plain window that honours it: newest-frame
// hand-off, placement, still images and effects, Escape, the close sequence.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QVideoSink>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "support/fake_media_player.h"
#include "support/paint_counter.h"
#include "ui/toolkit/output_window.h"
#include "video/player/plain_output_window.h"
#include "video/player/surfaces.h"

namespace tvx {
namespace {

// Two full-HD screens side by side: B begins at x = 1920, where A stops, so a rectangle 3840 wide
// from the origin covers both. The window positions expected further down are worked out from
// these sizes.
const QRect SCREEN_A(0, 0, 1920, 1080);
const QRect SCREEN_B(1920, 0, 1920, 1080);

using testing::PaintCounter;

// Takes the place of the test pattern registry that Escape asks. `answer` picks the outcome:
// Closed returns true, None returns false, Fails throws.
struct TestPatternsStub final : TestPatterns {
  std::size_t close_all_test_patterns() override { return 0; }
  enum class Answer { Closed, None, Fails } answer = Answer::None;
  int calls = 0;
  bool stop_all_mires() override {
    // Counted before the throw, so a failing registry still shows one call.
    ++calls;
    if (answer == Answer::Fails) throw std::runtime_error("registry broken");
    return answer == Answer::Closed;
  }
};

// Windows made in one test share the same screens, patterns and fake players. A test can therefore
// change `patterns->answer` or call `screens->set()` through the fixture and the windows' services
// see it.
class OutputContract : public ::testing::Test {
 protected:
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{SCREEN_A, SCREEN_B});
  std::shared_ptr<TestPatternsStub> patterns = std::make_shared<TestPatternsStub>();
  test::FakePlayers players;
  // Counts calls of the effect function, including those that hand the image back unchanged.
  int effect_runs = 0;

  OutputWindowServices services() {
    OutputWindowServices s;
    s.make_media_player = players.maker();
    s.screens = screens;
    s.test_patterns = patterns;
    // The lambda holds `this`, so a window must not outlive the fixture; the tests keep theirs as
    // locals of the test body. Grayscale shows in the image's format alone, while another type
    // returns the same shared image with the same cache key.
    s.apply_effect = [this](const QImage& img, const std::string& type, const OrderedMap<double>&) {
      ++effect_runs;
      if (type != "grayscale") return img;
      return img.convertToFormat(QImage::Format_Grayscale8);
    };
    return s;
  }
  // Each call builds the services anew. Tests read `players.last()` for the player of the window
  // made most recently, so the order of creation matters when a test has several.
  std::unique_ptr<PlainOutputWindow> window(OutputWindowArgs args = {}) {
    return std::make_unique<PlainOutputWindow>(args, services());
  }
};

// The alpha is forced to opaque so that a comparison with a 0xffRRGGBB constant judges the colour
// alone. One pixel is enough because callers pass pictures of one colour or a 1x1 crop.
QRgb colour_of(const QImage& img) { return img.pixel(0, 0) | 0xff000000; }

TEST_F(OutputContract, MediaPipelineFeedsTheWindowsSinkAndHasNoSound) {
  auto w = window();
  ASSERT_EQ(players.made.size(), 1u);
  EXPECT_EQ(w->player(), players.last());
  EXPECT_EQ(players.last()->sink(), w->sink());
  // Delivered by the player, not handed to the window directly: the frame can be pending
  // afterwards only if the sink is connected to the window.
  players.last()->deliver(test::solid_frame(8, 8, 0xff00ff00));
  ASSERT_TRUE(w->_prendre_frame_en_attente().has_value());
  EXPECT_TRUE(ui::is_output_window(w.get()));
  EXPECT_EQ(w->windowTitle(), "Torvaline Output");
}

TEST_F(OutputContract, OnlyTheNewestFrameIsHeldAndConvertedOnlyAtAPaint) {
  auto w = window();
  players.last()->deliver(test::solid_frame(8, 8, 0xffff0000));
  // Green replaces the red frame still waiting; the paint below must find green.
  players.last()->deliver(test::solid_frame(8, 8, 0xff00ff00));
  EXPECT_TRUE(w->current_image().isNull()) << "a frame was converted before any paint";
  (void)w->grab();
  ASSERT_FALSE(w->current_image().isNull());
  EXPECT_EQ(colour_of(w->current_image()), 0xff00ff00u);
  EXPECT_EQ(w->current_image().format(), QImage::Format_RGB32);
  // The paint forced by `grab()` has already taken the frame, so a further take finds nothing.
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value()) << "taking twice found the frame again";
}

TEST_F(OutputContract, AnInvalidFrameKeepsThePendingOneAndAsksNoPaint) {
  auto w = window();
  // Lets the paints owed to the window's first showing run before counting starts; otherwise they
  // would be charged to the invalid frame.
  QApplication::processEvents();
  PaintCounter counter(w.get());
  w->_on_frame(QVideoFrame());
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  w->_on_frame(test::solid_frame(4, 4, 0xff0000ff));
  // The invalid frame comes after a valid blue one, which must still be the one taken.
  w->_on_frame(QVideoFrame());
  const auto taken = w->_prendre_frame_en_attente();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(colour_of(taken->toImage()), 0xff0000ffu);
}

TEST_F(OutputContract, CutOffDropsThePendingFrameAndEveryLaterOne) {
  auto w = window();
  w->_on_frame(test::solid_frame(4, 4, 0xffff0000));
  w->_arreter_conversion();
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value());
  // Goes through the player and its sink, to show that the cut-off also holds for frames arriving
  // by the normal path. The `grab()` after it would convert a frame if one were still held.
  players.last()->deliver(test::solid_frame(4, 4, 0xff00ff00));
  (void)w->grab();
  EXPECT_TRUE(w->current_image().isNull());
  EXPECT_TRUE(w->render_preview().isNull());
}

TEST_F(OutputContract, PlacementOfRealOutputs) {
  struct Case {
    const char* name;
    int screen_index;
    std::optional<QRect> screen_rect;
    QRect geometry;
    bool full_screen;
  };
  // With two screens the valid indexes are 0 and 1, so 5 is brought down to 1 and -1 up to 0. In
  // the last case the rectangle decides the geometry, and the window is not full screen because it
  // spans both screens.
  const std::vector<Case> cases = {
      {"index past the end: the last screen", 5, std::nullopt, SCREEN_B, true},
      {"negative index: the first screen", -1, std::nullopt, SCREEN_A, true},
      {"a spanning rectangle: a normal window", 0, QRect(0, 0, 3840, 1080), QRect(0, 0, 3840, 1080), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputWindowArgs args;
    args.screen_index = c.screen_index;
    args.screen_rect = c.screen_rect;
    // Where the placement puts the window, before the platform may move it.
    auto w = window(args);
    EXPECT_EQ(w->isFullScreen(), c.full_screen);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->testAttribute(Qt::WA_TranslucentBackground));
    // Showing an output must not take the activation, and with it the keyboard, from the window
    // the operator is using.
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(w->autoFillBackground());
    EXPECT_EQ(w->geometry(), c.geometry);
  }
}

TEST_F(OutputContract, PreviewOnlyIsOnePixelOutOfSightWithoutFrame) {
  OutputWindowArgs args;
  args.preview = true;
  args.preview_only = true;
  auto w = window(args);
  // The window stays visible as far as Qt is concerned; its place far outside both screens is what
  // hides it.
  EXPECT_EQ(w->geometry(), QRect(-9999, -9999, 1, 1));
  EXPECT_TRUE(w->isVisible());
  // `preview` is set as well, yet no orange frame is made: `preview_only` takes precedence.
  EXPECT_EQ(w->_preview_frame, nullptr);
  EXPECT_TRUE(w->_preview_only);
}

TEST_F(OutputContract, InspectorPreviewSitsNearTheLowerRightCornerInItsOrangeFrame) {
  OutputWindowArgs args;
  args.preview = true;
  auto w = window(args);
  EXPECT_EQ(w->windowTitle(), "Torvaline Preview");
  // On the 1920x1080 first screen, QRect's right() is 1919 and bottom() is 1079. So x = 1919 - 640
  // - 20 = 1259 and y = 1079 - 360 - 60 = 659.
  EXPECT_EQ(w->geometry(), QRect(1259, 659, 640, 360));
  ASSERT_NE(w->_preview_frame, nullptr);
  // The frame is 4 pixels larger on each side: 1259 - 4 = 1255, 659 - 4 = 655, 640 + 8 = 648 and
  // 360 + 8 = 368.
  EXPECT_EQ(w->_preview_frame->geometry(), QRect(1255, 655, 648, 368));
  EXPECT_TRUE(w->_preview_frame->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QImage drawn = w->_preview_frame->grab().toImage();
  const QColor orange(PREVIEW_FRAME_COLOUR);
  // Row 100 lies well below the top border, so these samples cross the left border alone: columns
  // 0 to 3 are orange and column 4 is the first inside it.
  EXPECT_EQ(QColor(drawn.pixel(0, 100)), orange);  // outermost outline
  EXPECT_EQ(QColor(drawn.pixel(3, 100)), orange);  // innermost, against the preview
  EXPECT_EQ(qAlpha(drawn.pixel(4, 100)), 0);       // the preview shows through
  w->close();
  EXPECT_EQ(w->_preview_frame, nullptr);
}

TEST_F(OutputContract, NoScreenIsAnErrorForTheMakerNotAnIndex) {
  // With an empty list there is no index to clamp to. Both the output and the preview path need a
  // screen, so each must throw while the window is being made.
  screens->set({});
  EXPECT_THROW(window(), NoScreenError);
  OutputWindowArgs preview;
  preview.preview = true;
  EXPECT_THROW(window(preview), NoScreenError);
}

TEST_F(OutputContract, EscapeStopsTestPatternsOrClosesTheWindow) {
  using Answer = TestPatternsStub::Answer;
  struct Case {
    const char* name;
    std::string test_pattern;
    Answer answer;
    bool closes;
    int registry_calls;
  };
  // In the first case the registry would answer Closed, but the window shows no pattern, so it
  // must close without asking: zero calls. In the last, the exception must not escape the key
  // handler, and the window closes as if no pattern had been running.
  const std::vector<Case> cases = {
      {"no test pattern", "", Answer::Closed, true, 0},
      {"test patterns stopped", "rainbow", Answer::Closed, false, 1},
      {"no test pattern was running", "dark", Answer::None, true, 1},
      {"the registry fails", "light", Answer::Fails, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    patterns->answer = c.answer;
    patterns->calls = 0;
    // Declared before the window, and so destroyed after it, because the close callback writes to
    // it by reference.
    int closes = 0;
    OutputWindowArgs args;
    args.on_close = [&] { ++closes; };
    auto w = window(args);
    w->_test_pattern = c.test_pattern;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &escape);
    EXPECT_EQ(closes, c.closes ? 1 : 0);
    EXPECT_EQ(w->isVisible(), !c.closes);
    EXPECT_EQ(patterns->calls, c.registry_calls);
  }
  auto w = window();
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &other);
  EXPECT_TRUE(w->isVisible());
}

// Escape is the output window's own, never the application-wide Stop All's: the
// window claims it before any shortcut. Every other key is left to the shortcuts.
TEST_F(OutputContract, TheWindowClaimsEscapeOverTheShortcuts) {
  auto w = window();
  QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
  // A new key event starts out accepted. Clearing that first means an accepted event afterwards
  // can only be the window's doing. In Qt, an accepted ShortcutOverride is then delivered as an
  // ordinary key press instead of firing a shortcut.
  escape.ignore();
  QApplication::sendEvent(w.get(), &escape);
  EXPECT_TRUE(escape.isAccepted());
  QKeyEvent space(QEvent::ShortcutOverride, Qt::Key_Space, Qt::NoModifier);
  space.ignore();
  QApplication::sendEvent(w.get(), &space);
  EXPECT_FALSE(space.isAccepted());
}

// The lowest cue window of a surface lays its black; those shown above it lay none,
// until the one under them goes. Other surfaces and previews stay out of it.
TEST_F(OutputContract, OnlyTheLowestCueWindowOfASurfaceLaysItsBlack) {
  auto surface = std::make_shared<VideoSurface>();
  surface->id = "scene";
  auto other = std::make_shared<VideoSurface>();
  other->id = "lointain";
  OutputWindowArgs args;
  args.surface = surface;
  auto first = window(args);
  // Made after `first` on the same surface, so it lies above it; the order of showing gives the
  // stacking that the checks below rely on.
  auto second = window(args);
  OutputWindowArgs elsewhere;
  elsewhere.surface = other;
  auto third = window(elsewhere);
  OutputWindowArgs preview = args;
  preview.preview = true;
  auto inspector = window(preview);
  EXPECT_TRUE(first->_lays_surface_black());
  EXPECT_FALSE(second->_lays_surface_black());
  EXPECT_TRUE(second->_over_another_cue());
  EXPECT_TRUE(third->_lays_surface_black());
  EXPECT_FALSE(inspector->_over_another_cue());

  PaintCounter repaints(second.get());
  QApplication::processEvents();
  // Paints from the first showing are discarded, so what is counted next comes from hiding the
  // window below.
  repaints.paints = 0;
  first->hide();
  EXPECT_TRUE(second->_lays_surface_black());
  QApplication::processEvents();
  EXPECT_GT(repaints.paints, 0) << "the window now lowest did not repaint with the black";
  // Shown again, the first lies over the second.
  first->show();
  EXPECT_FALSE(first->_lays_surface_black());
  EXPECT_TRUE(second->_lays_surface_black());
  // Only `first` is left showing as a cue on this surface, so the black passes back to it.
  second->close();
  EXPECT_TRUE(first->_lays_surface_black());
  // A test pattern is no cue: it lays its black over a cue, and a cue over it lays its own.
  auto pattern = window(args);
  pattern->_test_pattern = "dark";
  EXPECT_TRUE(pattern->_lays_surface_black());
  auto over_pattern = window(args);
  EXPECT_FALSE(over_pattern->_lays_surface_black()) << "the first cue still lies under it";
  // `over_pattern` now has just the pattern beneath it, which does not count as a cue, so it
  // becomes the lowest cue window.
  first->close();
  EXPECT_TRUE(over_pattern->_lays_surface_black());
  // A surface that asks for no black gets none from any window.
  auto bare = std::make_shared<VideoSurface>(*surface);
  // Changed on a copy, so the surface shared by the other windows keeps its black.
  bare->bg_black = false;
  first->_surface = bare;
  EXPECT_FALSE(first->_lays_surface_black());
}

TEST_F(OutputContract, CloseSequenceCallsTheCallbackOnceAndEmitsClosedEachTime) {
  int calls = 0;
  OutputWindowArgs args;
  // Declared before the callback so that the lambda can capture it by reference; it is filled in
  // before the first close.
  std::unique_ptr<PlainOutputWindow> w;
  // A close from inside the callback must not call it again.
  args.on_close = [&] {
    ++calls;
    w->close();
  };
  w = window(args);
  QSignalSpy closed(w.get(), &PlainOutputWindow::closed);
  w->_on_frame(test::solid_frame(4, 4, 0xffff0000));
  w->close();
  // Shown again so that the second close is a real one: `closed` must be emitted again while the
  // callback count stays at 1.
  w->show();
  w->close();
  EXPECT_EQ(calls, 1);
  // A lower bound, since the close made from inside the callback may add an emission of its own.
  EXPECT_GE(closed.count(), 2);
  EXPECT_TRUE(players.last()->called("stop"));
  EXPECT_FALSE(w->_prendre_frame_en_attente().has_value());
  EXPECT_TRUE(w->is_closed());

  auto quiet = window();
  EXPECT_TRUE(quiet->close());  // no callback: the event is still accepted
}

TEST_F(OutputContract, EffectIsComputedOncePerSourceImage) {
  auto w = window();
  // Equal cache keys below mean the same image data, with neither a copy nor a conversion in
  // between.
  const QImage img = test::solid_frame(4, 4, 0xff336699).toImage();
  PaintCounter counter(w.get());
  QApplication::processEvents();
  counter.paints = 0;
  w->refresh_fx();  // no source image yet: nothing, not even a paint
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);

  w->set_static_image(img);
  EXPECT_EQ(w->current_image().cacheKey(), img.cacheKey()) << "disabled effect: the very image";
  w->_cue_fx_enabled = true;
  EXPECT_EQ(w->_apply_fx(img).cacheKey(), img.cacheKey()) << "enabled, type none: the very image";
  w->_cue_fx_type = "grayscale";
  EXPECT_EQ(w->current_image().format(), img.format()) << "the fields alone change nothing on screen";
  // Read just before the paints, so the checks depend on the increase and not on how many runs
  // came earlier.
  const int before = effect_runs;
  (void)w->grab();
  (void)w->grab();
  EXPECT_EQ(effect_runs, before) << "a paint applied the effect";
  w->refresh_fx();
  EXPECT_EQ(effect_runs, before + 1);
  EXPECT_EQ(w->current_image().format(), QImage::Format_Grayscale8);
  // The untouched source is kept beside the processed image. The next refresh starts from it, so
  // effects do not pile up on one another.
  EXPECT_EQ(w->_current_image_raw.cacheKey(), img.cacheKey());
}

TEST_F(OutputContract, PictureTargetCarriesTheFieldsAndAClosedWindowIgnoresThem) {
  auto w = window();
  PictureFields f;
  f.opacity = 0.25;
  f.scale_x = 50.0;
  f.pos_y = -12;
  f.rot_z = 30.0;
  f.fx_enabled = true;
  f.fx_type = "sepia";
  f.fx_params.set("amount", 0.5);
  w->set_picture(f);
  const PictureFields got = w->picture();
  EXPECT_EQ(got.opacity, 0.25);
  EXPECT_EQ(got.scale_x, 50.0);
  EXPECT_EQ(got.pos_y, -12);
  EXPECT_EQ(got.rot_z, 30.0);
  EXPECT_EQ(got.fx_type, "sepia");
  ASSERT_NE(got.fx_params.find("amount"), nullptr);
  players.last()->set_playback_rate(1.5);
  EXPECT_EQ(w->media_rate(), 1.5);
  w->close();
  f.opacity = 1.0;
  w->set_picture(f);
  // The 1.0 sent after the close was ignored, and the 0.25 set before it is still there.
  EXPECT_EQ(w->picture().opacity, 0.25);
}

TEST_F(OutputContract, PaintsTheImageIntoItsSurfaceRectangle) {
  auto surface = std::make_shared<VideoSurface>();
  surface->pos_x = 100;
  surface->pos_y = 50;
  surface->surf_w = 200;
  surface->surf_h = 100;
  OutputWindowArgs args;
  args.surface = surface;
  // The window starts at the origin, so surface coordinates are also window coordinates. The
  // surface covers x 100 to 299 and y 50 to 149: (150, 100) falls inside it and (50, 20) outside.
  args.screen_rect = QRect(0, 0, 400, 300);
  auto w = window(args);
  w->set_static_image(test::solid_frame(4, 4, 0xffff0000).toImage());
  const QImage shot = w->grab().toImage();
  EXPECT_EQ(colour_of(shot.copy(150, 100, 1, 1)), 0xffff0000u);
  EXPECT_NE(colour_of(shot.copy(50, 20, 1, 1)), 0xffff0000u);
}

// A frame of one YUV colour in a plane layout, the codes given at 8 bits.
QVideoFrame yuv_frame(QVideoFrameFormat::PixelFormat pf, int w, int h, QVideoFrameFormat::ColorSpace space,
                      QVideoFrameFormat::ColorRange range, int y, int u, int v) {
  // Handles the three 4:2:0 layouts used below: YUV420P, NV12 and P010. Width and height must be
  // even, because the chroma loops run over half of each.
  QVideoFrameFormat format(QSize(w, h), pf);
  format.setColorSpace(space);
  format.setColorRange(range);
  QVideoFrame frame(format);
  // EXPECT and not ASSERT: GoogleTest's fatal assertions cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
  // Times 4 turns an 8-bit code into a 10-bit one, and the shift by 6 puts it in the high bits of
  // the 16-bit word, where P010 keeps its samples. Code 100 becomes 400, then 25600.
  const auto word = [](int code8) { return static_cast<quint16>((code8 * 4) << 6); };
  for (int row = 0; row < h; ++row) {
    // Rows are found by the plane's own stride, which may be longer than the visible width because
    // of padding.
    uchar* luma = frame.bits(0) + row * frame.bytesPerLine(0);
    for (int x = 0; x < w; ++x) {
      if (pf == QVideoFrameFormat::Format_P010)
        reinterpret_cast<quint16*>(luma)[x] = word(y);
      else
        luma[x] = static_cast<uchar>(y);
    }
  }
  for (int row = 0; row < h / 2; ++row) {
    uchar* c1 = frame.bits(1) + row * frame.bytesPerLine(1);
    for (int x = 0; x < w / 2; ++x) {
      if (pf == QVideoFrameFormat::Format_YUV420P) {
        c1[x] = static_cast<uchar>(u);
        frame.bits(2)[row * frame.bytesPerLine(2) + x] = static_cast<uchar>(v);
      } else if (pf == QVideoFrameFormat::Format_NV12) {
        // NV12 and P010 interleave their chroma in one plane, U in the even places and V in the
        // odd ones, whereas YUV420P has a plane for each.
        c1[2 * x] = static_cast<uchar>(u);
        c1[2 * x + 1] = static_cast<uchar>(v);
      } else {
        reinterpret_cast<quint16*>(c1)[2 * x] = word(u);
        reinterpret_cast<quint16*>(c1)[2 * x + 1] = word(v);
      }
    }
  }
  frame.unmap();
  return frame;
}

// R'G'B' of 8-bit codes by the standard's equations.
QRgb expected_rgb(double kr, double kb, bool full, int y, int u, int v) {
  // Limited range puts luma on codes 16 to 235 and spreads chroma over 224 codes around 128. For Y
  // 100, U 60, V 200 in limited BT.709: luma is 84/219 = 0.384, pb is -0.304 and pr is 0.321,
  // which gives red 227, green 74 and blue 0.
  const double luma = full ? y / 255.0 : (y - 16) / 219.0;
  const double pb = full ? (u - 128) / 255.0 : (u - 128) / 224.0;
  const double pr = full ? (v - 128) / 255.0 : (v - 128) / 224.0;
  const double r = luma + 2 * (1 - kr) * pr;
  const double b = luma + 2 * (1 - kb) * pb;
  // Worked from red and blue before they are clamped. In the example above blue is -0.18; clamping
  // it to 0 first would give green 69 instead of 74, outside the test's tolerance of 2.
  const double g = (luma - kr * r - kb * b) / (1 - kr - kb);
  const auto byte = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
  return qRgb(byte(r), byte(g), byte(b));
}

// Qt's own conversion without a GPU (as on the offscreen platform here) takes every
// frame for limited-range BT.601: the painter-drawn windows convert YUV planes with
// the frame's matrix and range themselves.
TEST_F(OutputContract, YuvPlanesShowWithTheFramesOwnMatrixAndRange) {
  using F = QVideoFrameFormat;
  struct Case {
    F::PixelFormat format;
    F::ColorSpace space;
    F::ColorRange range;
    int height;
    double kr, kb;
    bool full;
  };
  const std::vector<Case> cases = {
      {F::Format_YUV420P, F::ColorSpace_BT601, F::ColorRange_Video, 16, 0.299, 0.114, false},
      {F::Format_YUV420P, F::ColorSpace_BT709, F::ColorRange_Video, 16, 0.2126, 0.0722, false},
      {F::Format_YUV420P, F::ColorSpace_BT709, F::ColorRange_Full, 16, 0.2126, 0.0722, true},
      // Unmarked: BT.709 above 576 lines, as the GPU window decides.
      {F::Format_YUV420P, F::ColorSpace_Undefined, F::ColorRange_Unknown, 720, 0.2126, 0.0722, false},
      {F::Format_NV12, F::ColorSpace_BT2020, F::ColorRange_Video, 16, 0.2627, 0.0593, false},
      {F::Format_P010, F::ColorSpace_BT709, F::ColorRange_Full, 16, 0.2126, 0.0722, true},
  };
  // These codes keep the variants well apart: red is 227 in limited BT.709, but 213 both in
  // limited BT.601 and in full-range BT.709. A wrong matrix or range thus misses by far more than
  // 2.
  constexpr int Y = 100, U = 60, V = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + " space " + std::to_string(c.space) + " range " + std::to_string(c.range));
    auto w = window();
    w->_on_frame(yuv_frame(c.format, 16, c.height, c.space, c.range, Y, U, V));
    // Converts the pending frame without a paint, so the result is free of scaling, effects and
    // surface black.
    const auto img = w->_frame_en_attente_rgb32();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->format(), QImage::Format_RGB32);
    const QRgb got = img->pixel(8, c.height / 2);
    const QRgb want = expected_rgb(c.kr, c.kb, c.full, Y, U, V);
    EXPECT_NEAR(qRed(got), qRed(want), 2);
    EXPECT_NEAR(qGreen(got), qGreen(want), 2);
    EXPECT_NEAR(qBlue(got), qBlue(want), 2);
  }
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// A GO's window waits unseen for its first picture, shows with it, and keeps it until a
// paint has put it on the output: a preview's pull of it does not count, and pictures
// that come meanwhile are dropped, so the first picture seen is the clip's first.
TEST_F(OutputContract, AGoWindowShowsWithItsFirstPictureAndKeepsItUntilPainted) {
  OutputWindowArgs args;
  args.prepared = true;
  auto w = window(args);
  w->show_at_first_picture();
  // With this attribute Qt treats the window as shown but puts nothing on the screen. It must
  // still be set here, or the check after the first frame would prove nothing.
  ASSERT_TRUE(w->testAttribute(Qt::WA_DontShowOnScreen));
  w->_on_frame(test::solid_frame(4, 4, 0xffff0000));
  EXPECT_FALSE(w->testAttribute(Qt::WA_DontShowOnScreen)) << "not shown with its first picture";
  (void)w->render_preview();
  // The preview has just read the red picture. Were that taken for a paint, this green frame would
  // replace it.
  w->_on_frame(test::solid_frame(4, 4, 0xff00ff00));
  (void)w->grab();  // not exposed yet: no picture on the output so far
  w->_on_frame(test::solid_frame(4, 4, 0xff00ff00));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  // Runs the paint that follows the exposure; this is the one that puts red on the output and ends
  // the hold.
  QApplication::processEvents();
  EXPECT_EQ(colour_of(w->current_image()), 0xffff0000u) << "the first picture was replaced before its paint";
  w->_on_frame(test::solid_frame(4, 4, 0xff0000ff));
  (void)w->grab();
  EXPECT_EQ(colour_of(w->current_image()), 0xff0000ffu) << "pictures after the first paint are held back";
}

}  // namespace
}  // namespace tvx
