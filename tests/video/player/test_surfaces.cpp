// Which surface and screen a cue plays on, the rectangle of a multiscreen surface,
// window placement, media addresses, image masks and the HDR warning.
#include <gtest/gtest.h>

#include <QImage>
#include <QVideoFrameFormat>
#include <QWidget>
#include <optional>

#include "core/models/cue_media.h"
#include "support/log_capture.h"
#include "support/surface_settings.h"
#include "video/player/surfaces.h"

namespace tvx {
namespace {

// Checks how a cue's surface id becomes a surface, a screen index and, for several screens, one
// joined rectangle, and how windows, addresses and the HDR warning follow their inputs. Settings
// and screens are built in memory for the surface tests, so the results don't depend on the
// machine's displays; the window test alone asks for the real primary screen. The three rectangles
// sit side by side with left edges at 0, 1920 and 3840, which makes a union easy to read: its
// width tells which screens it covers. The HDR test works on a flag shared by the whole process
// and resets it around itself.
const QRect SCREEN_A(0, 0, 1920, 1080);
const QRect SCREEN_B(1920, 0, 1920, 1080);
const QRect SCREEN_C(3840, 0, 1920, 1080);

std::shared_ptr<VideoCue> cue_on(const std::string& surface_id) {
  auto cue = std::make_shared<VideoCue>();
  cue->surface_id = surface_id;
  return cue;
}

TEST(ResolveSurface, CasesOfThePart) {
  struct Case {
    const char* name;
    std::string surface_id;
    std::vector<QRect> screens;
    // False also when the surface exists but the list of screens is empty, as the last case shows
    // with "span".
    bool found;
    // The main output's index as stored, even beyond the last screen. It is 0 when that output is
    // missing or no surface is found.
    int screen_index;
    // Stays empty unless the surface is multiscreen, has a further output, and at least one of its
    // outputs is known.
    std::optional<QRect> combined;
  };
  // Outputs: "o0" on screen 0, "o1" on screen 1, "o3" on screen 3.
  // Surfaces: "single" on o0; "far" on o3; "orphan" on a missing output; "span" on
  // o0 + o1; "gap" on o0 + screen 2 (through "o2"); "lost_main" with a missing main and
  // o1; "none_exist" with no known output; "same" twice on o0; "no_extra" multiscreen
  // alone; "not_multi" with extras and multiscreen off.
  const std::vector<Case> cases = {
      {"empty id", "", {SCREEN_A, SCREEN_B}, false, 0, std::nullopt},
      {"unknown id", "gone", {SCREEN_A, SCREEN_B}, false, 0, std::nullopt},
      {"single screen", "single", {SCREEN_A, SCREEN_B}, true, 0, std::nullopt},
      {"index as stored", "far", {SCREEN_A, SCREEN_B}, true, 3, std::nullopt},
      {"main output missing", "orphan", {SCREEN_A, SCREEN_B}, true, 0, std::nullopt},
      {"two touching screens", "span", {SCREEN_A, SCREEN_B}, true, 0, QRect(0, 0, 3840, 1080)},
      {"gap included", "gap", {SCREEN_A, SCREEN_B, SCREEN_C}, true, 0, QRect(0, 0, 5760, 1080)},
      {"only a further output", "lost_main", {SCREEN_A, SCREEN_B}, true, 0, SCREEN_B},
      {"no output exists", "none_exist", {SCREEN_A, SCREEN_B}, true, 0, std::nullopt},
      {"both on one screen", "same", {SCREEN_A, SCREEN_B}, true, 0, SCREEN_A},
      {"multiscreen without further output", "no_extra", {SCREEN_A, SCREEN_B}, true, 0, std::nullopt},
      {"extras ignored when not multiscreen", "not_multi", {SCREEN_A, SCREEN_B}, true, 0, std::nullopt},
      {"index clamped inside the rectangle", "far_span", {SCREEN_A, SCREEN_B}, true, 3, SCREEN_B},
      {"no screen at all", "span", {}, false, 0, std::nullopt},
  };
  test::SurfaceSettings s;
  s.output("o0", 0);
  s.output("o1", 1);
  s.output("o2", 2);
  s.output("o3", 3);
  s.surface("single", "o0");
  s.surface("far", "o3");
  s.surface("orphan", "missing");
  s.surface("span", "o0", {"o1"}, true);
  // The union of x 0 to 1920 and x 3840 to 5760 is 5760 wide, so it also covers the screen in
  // between, which the surface doesn't name.
  s.surface("gap", "o0", {"o2"}, true);
  // Index and rectangle part ways here: the missing main output gives index 0, while the rectangle
  // is built from "o1" alone and is the second screen.
  s.surface("lost_main", "missing", {"o1"}, true);
  s.surface("none_exist", "missing", {"missing too"}, true);
  s.surface("same", "o0", {"o0"}, true);
  s.surface("no_extra", "o0", {}, true);
  s.surface("not_multi", "o0", {"o1"}, false);
  // With two screens, stored index 3 is clamped to 1 for the rectangle, where it meets "o1" on the
  // same screen, so the union is SCREEN_B. The returned index remains 3.
  s.surface("far_span", "o3", {"o1"}, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedScreens screens(c.screens);
    const auto got = _resolve_surface(*cue_on(c.surface_id), s.values, screens);
    EXPECT_EQ(got.surface != nullptr, c.found);
    // A failed EXPECT lets the test go on, so the pointer is tested before it is read.
    if (got.surface) {
      EXPECT_EQ(got.surface->id, c.surface_id);
    }
    // Compared for the cases without a surface too, where index 0 and no rectangle are required.
    EXPECT_EQ(got.screen_index, c.screen_index);
    EXPECT_EQ(got.combined_rect, c.combined);
  }
}

TEST(ResolveSurface, EveryPictureCueNamesItsSurface) {
  test::SurfaceSettings s;
  // Index 1 instead of 0, so that a resolver falling back to its default index fails the test.
  s.output("o0", 1);
  s.surface("surf", "o0");
  FixedScreens screens({SCREEN_A, SCREEN_B});
  ImageCue image;
  image.surface_id = "surf";
  TextCue text;
  text.surface_id = "surf";
  InVideoCue live;
  live.surface_id = "surf";
  StreamCue stream;
  stream.surface_id = "surf";
  // The cues are passed through their base type, so the resolver has to find the surface id from
  // the actual kind of cue.
  for (const Cue* cue : std::vector<const Cue*>{&image, &text, &live, &stream}) {
    const auto got = _resolve_surface(*cue, s.values, screens);
    ASSERT_NE(got.surface, nullptr);
    EXPECT_EQ(got.screen_index, 1);
  }
  AudioCue audio;
  EXPECT_EQ(_resolve_surface(audio, s.values, screens).surface, nullptr);
}

// A surface with no further output still gets a rectangle here, whereas _resolve_surface gives
// none for "no_extra". The conditions on multiscreen and extras therefore belong to the resolver,
// not to this helper.
TEST(CombinedRect, LooksAtNeitherMultiscreenNorExtras) {
  test::SurfaceSettings s;
  s.output("o0", 0);
  s.output("o1", 5);
  FixedScreens screens({SCREEN_A, SCREEN_B});
  EXPECT_EQ(_combined_rect_for_surface(*s.surface("alone", "o0"), s.values, screens), SCREEN_A);
  EXPECT_EQ(_combined_rect_for_surface(*s.surface("clamped", "o1"), s.values, screens), SCREEN_B);
  // Index 5 is clamped to the second screen before the union with the first, giving 3840 in width.
  EXPECT_EQ(_combined_rect_for_surface(*s.surface("both", "o1", {"o0"}), s.values, screens),
            QRect(0, 0, 3840, 1080));
  EXPECT_EQ(_combined_rect_for_surface(*s.surface("nothing", "x", {"y"}), s.values, screens), std::nullopt);
  FixedScreens none({});
  EXPECT_EQ(_combined_rect_for_surface(*s.surface("no screen", "o0"), s.values, none), std::nullopt);
}

// An index past either end goes to the nearest screen: 5 becomes 1, -1 becomes 0. An empty list
// has no nearest screen, so it throws instead of returning an empty rectangle.
TEST(ClampedScreen, ClampsAndReportsNoScreen) {
  FixedScreens two({SCREEN_A, SCREEN_B});
  EXPECT_EQ(clamped_screen_geometry(two, 5), SCREEN_B);
  EXPECT_EQ(clamped_screen_geometry(two, -1), SCREEN_A);
  EXPECT_EQ(clamped_screen_geometry(two, 1), SCREEN_B);
  FixedScreens none({});
  EXPECT_THROW(clamped_screen_geometry(none, 0), NoScreenError);
}

TEST(ShowOutputWindow, FullScreenOnOneScreenNormalAcrossSeveral) {
  QWidget one;
  const QRect screen = app_screens()->primary_geometry();
  show_output_window(&one, screen);
  EXPECT_TRUE(one.isFullScreen());
  EXPECT_TRUE(one.isVisible());

  QWidget across;
  // A full-screen window fills one screen, so a span needs a normal window. This rectangle matches
  // no whole screen, and the exact geometry shows that it was used as given.
  const QRect span(10, 20, 300, 200);
  show_output_window(&across, span, true);
  EXPECT_FALSE(across.isFullScreen());
  EXPECT_TRUE(across.isVisible());
  EXPECT_EQ(across.geometry(), span);
}

TEST(SourceUrl, StreamAsTypedLocalFileAsFileUrl) {
  StreamCue stream;
  stream.file_path = "rtsp://camera.local:554/Live?x=1&y=A B";
  // Both sides go through QUrl, so the space in the query is written the same way on each.
  EXPECT_EQ(_source_url(stream).toString(), QUrl("rtsp://camera.local:554/Live?x=1&y=A B").toString());
  EXPECT_EQ(_source_url(stream).scheme(), "rtsp");
  VideoCue video;
  video.file_path = "/media/show clips/intro.mp4";
  EXPECT_TRUE(_source_url(video).isLocalFile());
  EXPECT_EQ(_source_url(video).toLocalFile(), "/media/show clips/intro.mp4");
}

TEST(HdrWarning, OncePerProcessAndNotForConvertedFrames) {
  // The warning is given once per process, so an earlier test could have used it up.
  detail::reset_hdr_warning();
  auto format = [](QVideoFrameFormat::ColorTransfer transfer) {
    QVideoFrameFormat f(QSize(16, 16), QVideoFrameFormat::Format_P010);
    f.setColorTransfer(transfer);
    return f;
  };
  const QImage rgb32(4, 4, QImage::Format_RGB32);
  const QImage converted(4, 4, QImage::Format_RGBA8888_Premultiplied);
  LogCapture log;
  // Neither an SDR transfer nor an image in the converted format may warn, and neither may use up
  // the single warning expected below.
  signaler_hdr_non_converti(format(QVideoFrameFormat::ColorTransfer_BT709), rgb32);
  signaler_hdr_non_converti(format(QVideoFrameFormat::ColorTransfer_ST2084), converted);
  EXPECT_EQ(log.text().find("[Video]"), std::string::npos);
  signaler_hdr_non_converti(format(QVideoFrameFormat::ColorTransfer_ST2084), rgb32);
  // A second HDR frame, with another transfer, stays silent because the first one has already
  // warned.
  signaler_hdr_non_converti(format(QVideoFrameFormat::ColorTransfer_STD_B67), rgb32);
  const std::string text = log.text();
  EXPECT_NE(text.find("[Video] frame HDR (ST2084) non convertie par Qt (toImage sans QRhi, format "
                      "Format_RGB32) : affichée sans conversion HDR"),
            std::string::npos);
  // The first and last positions are equal when the tag occurs just once.
  EXPECT_EQ(text.find("[Video]"), text.rfind("[Video]"));
  detail::reset_hdr_warning();
}

}  // namespace
}  // namespace tvx
