// The picture of every GO is the surface as the operator set it last: a video prepared
// ahead of its GO, the same video cold and an image, each GO'd after one field of its
// surface was changed in the process's settings and published, as the preferences and
// the surface editor do. Read in the pixels of the software window the GO shows, on
// two fixed screens, with scripted media players handing a green picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "fake_player_window.h"
#include "support/event_pump.h"
#include "support/fake_media_player.h"
#include "support/log_capture.h"
#include "video/image_text/image_engine.h"
#include "video/player/cue_player.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"

namespace tvx {
namespace {

using testing::pump_until;

constexpr QRgb GREEN = qRgb(0, 200, 0);
// Probes of a 640 x 360 output: left and right halves, centre, near the right edge.
constexpr QPoint LEFT(160, 180);
constexpr QPoint RIGHT(480, 180);
constexpr QPoint CENTRE(320, 180);
constexpr QPoint EDGE(632, 180);

// A mask that shows (white) the left or the right half of its surface.
std::string half_mask(bool shows_left) {
  QImage grey(64, 36, QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height(); ++y) {
    uchar* row = grey.scanLine(y);
    for (int x = 0; x < grey.width(); ++x) row[x] = (x < grey.width() / 2) == shows_left ? 255 : 0;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  grey.save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

bool green(const QImage& shot, QPoint at) {
  const QColor c = shot.pixelColor(at);
  return c.alpha() > 200 && c.green() > 150 && c.red() < 60 && c.blue() < 60;
}
// Black, or nothing drawn there (the window lets what is under it show).
bool dark(const QImage& shot, QPoint at) {
  const QColor c = shot.pixelColor(at);
  return c.alpha() < 20 || std::max({c.red(), c.green(), c.blue()}) < 50;
}

class PreparedSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    kept_outputs = s.video_outputs;
    kept_surfaces = s.video_surfaces;
    kept_gpu = s.gpu_rendering;
    QImage still(320, 180, QImage::Format_RGB32);
    still.fill(GREEN);
    still_path = dir.filePath("green.png").toStdString();
    ASSERT_TRUE(still.save(QString::fromStdString(still_path)));
    start();
  }
  void TearDown() override {
    finish();
    Settings& s = Settings::get();
    s.video_outputs = kept_outputs;
    s.video_surfaces = kept_surfaces;
    s.gpu_rendering = kept_gpu;
    s.publish();
  }

  // Two outputs on the two screens, one 640 x 360 surface on the first; the engines of
  // the program on software windows.
  void start() {
    Settings& s = Settings::get();
    s.gpu_rendering = false;
    s.video_outputs.clear();
    s.video_surfaces.clear();
    for (const auto& [id, screen] : {std::pair{"o1", 0}, std::pair{"o2", 1}}) {
      auto out = std::make_shared<VideoOutput>();
      out->id = id;
      out->screen_index = screen;
      s.video_outputs.push_back(out);
    }
    surface = std::make_shared<VideoSurface>();
    surface->id = "s";
    surface->name = "Tulle";
    surface->output_id = "o1";
    surface->surf_w = 640;
    surface->surf_h = 360;
    s.video_surfaces.push_back(surface);
    s.publish();

    WindowMakers makers;
    makers.software = [this](const OutputWindowArgs& args) {
      return make_software_window(args, OutputWindowServices{players.maker(), screens, {}, {}, {}});
    };
    auto factory = std::make_shared<const WindowFactory>(makers);
    WindowPlacement placement;
    placement.screens = screens;
    video = std::make_shared<VideoEngine>(video_engine_services(testing::gui_call_in_main(), factory, placement));
    image = std::make_shared<ImageEngine>(
        ImageEngine::Services{testing::gui_call_in_main(), factory_cue_windows(factory, placement)});
  }
  void finish() {
    if (video) video->shutdown();
    if (image) image->shutdown();
    testing::pump_for(0.2);
    video.reset();
    image.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::shared_ptr<VideoCue> video_cue() {
    auto cue = std::make_shared<VideoCue>();
    cue->id = "v";
    cue->file_path = "/media/clip.mp4";
    cue->surface_id = "s";
    return cue;
  }
  std::shared_ptr<ImageCue> image_cue() {
    auto cue = std::make_shared<ImageCue>();
    cue->id = "i";
    cue->file_path = still_path;
    cue->surface_id = "s";
    return cue;
  }

  // The video's preparation made: its window hidden, its source set.
  void prepare(const std::shared_ptr<VideoCue>& cue) {
    const std::size_t before = players.made.size();
    video->preload_video(cue, cue->snapshot());
    ASSERT_TRUE(pump_until([&] { return players.made.size() == before + 1; }));
  }
  void prepare(const std::shared_ptr<ImageCue>& cue) {
    image->prepare(cue, cue->snapshot());
    ASSERT_TRUE(pump_until([&] { return image->prepared_landed(cue->id); }));
    testing::pump_for(0.05);
  }

  // The surface edited in place, as the editor does, and published.
  static void edit(const std::function<void(VideoSurface&)>& change) {
    Settings& s = Settings::get();
    if (!s.video_surfaces.empty()) change(*s.video_surfaces.front());
    s.publish();
  }
  static void remove_surface() {
    Settings::get().video_surfaces.clear();
    Settings::get().publish();
  }

  // The window a GO of the cue shows once its picture is painted in it.
  OutputCommonMixin* shown_window(MediaEngine& engine, const std::string& id, bool video_cue) {
    OutputCommonMixin* window = nullptr;
    const bool up = pump_until([&] {
      window = dynamic_cast<OutputCommonMixin*>(engine.picture_target(id).get());
      return window != nullptr;
    });
    if (!up) return nullptr;
    // The picture of the media, into the window the GO shows.
    if (video_cue) players.made.back()->deliver(test::solid_frame(320, 180, GREEN));
    const bool painted = pump_until([&] {
      if (window->_mask_pending()) return false;
      (void)window->widget()->grab();
      return window->has_picture();
    });
    return painted ? window : nullptr;
  }
  QImage go_video(const std::shared_ptr<VideoCue>& cue, OutputCommonMixin** shown = nullptr) {
    video->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
    OutputCommonMixin* window = shown_window(*video, cue->id, true);
    if (shown) *shown = window;
    return window ? window->widget()->grab().toImage() : QImage();
  }
  QImage go_image(const std::shared_ptr<ImageCue>& cue, OutputCommonMixin** shown = nullptr) {
    image->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
    OutputCommonMixin* window = shown_window(*image, cue->id, false);
    if (shown) *shown = window;
    return window ? window->widget()->grab().toImage() : QImage();
  }
  void stop_all() {
    video->stop_all(0.0);
    image->stop_all(0.0);
    ASSERT_TRUE(pump_until([&] { return video->player_ids().empty() && image->player_ids().empty(); }));
    testing::pump_for(0.1);
  }

  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{QRect(0, 0, 640, 360), QRect(640, 0, 640, 360)});
  test::FakePlayers players;
  std::shared_ptr<VideoSurface> surface;
  QTemporaryDir dir;
  std::string still_path;
  std::shared_ptr<VideoEngine> video;
  std::shared_ptr<ImageEngine> image;
  RecordList<VideoOutput> kept_outputs;
  RecordList<VideoSurface> kept_surfaces;
  bool kept_gpu = true;
};

// Each field of the surface changed after the preparation: the picture at GO is the
// surface as it is now, for the prepared video, the same video cold and an image.
TEST_F(PreparedSurface, EveryFieldChangedAfterThePreparationShowsAtGo) {
  struct Case {
    const char* field;
    std::function<void(VideoSurface&)> before;  // as the preparation finds it
    std::function<void(VideoSurface&)> after;   // empty: the surface is removed
    std::function<std::string(const QImage&, const OutputCommonMixin&)> wrong;  // empty when right
  };
  const auto shows = [](std::vector<QPoint> lit, std::vector<QPoint> unlit) {
    return [lit, unlit](const QImage& shot, const OutputCommonMixin&) -> std::string {
      for (QPoint p : lit)
        if (!green(shot, p)) return "no picture at " + std::to_string(p.x());
      for (QPoint p : unlit)
        if (!dark(shot, p)) return "picture at " + std::to_string(p.x());
      return {};
    };
  };
  const auto image_mask = [](bool shows_left) {
    return [shows_left](VideoSurface& s) {
      s.masque_source = "image";
      s.masque_image = half_mask(shows_left);
    };
  };
  const std::vector<Case> cases{
      {"mask image", image_mask(false), image_mask(true), shows({LEFT}, {RIGHT})},
      {"mask shape", image_mask(true),
       [](VideoSurface& s) {
         s.masque_source = "forme";
         s.forme = "rectangle";
         s.forme_largeur = 0.2;
         s.forme_hauteur = 1.0;
       },
       shows({CENTRE}, {LEFT, RIGHT})},
      {"size", [](VideoSurface&) {}, [](VideoSurface& s) { s.surf_w = 320; }, shows({LEFT}, {RIGHT})},
      {"output", [](VideoSurface&) {}, [](VideoSurface& s) { s.output_id = "o2"; },
       [](const QImage& shot, const OutputCommonMixin& w) -> std::string {
         if (w.widget()->geometry().topLeft() != QPoint(640, 0)) return "not on the second screen";
         return green(shot, CENTRE) ? std::string() : "no picture";
       }},
      {"warp", [](VideoSurface&) {},
       [](VideoSurface& s) {
         s.warp_enabled = true;
         s.warp_cols = 1;
         s.warp_rows = 1;
         s.warp_points = {{0.0, 0.0}, {-960.0, 0.0}, {0.0, 0.0}, {-960.0, 0.0}};
       },
       shows({LEFT}, {RIGHT})},
      {"keystone", [](VideoSurface&) {},
       [](VideoSurface& s) {
         s.ks_tr = {-960.0, 0.0};
         s.ks_br = {-960.0, 0.0};
       },
       shows({LEFT}, {RIGHT})},
      {"blends", [](VideoSurface&) {}, [](VideoSurface& s) { s.blend_right = 0.5; }, shows({LEFT}, {EDGE})},
      {"surface removed", image_mask(false), nullptr, shows({LEFT, RIGHT}, {})},
  };
  for (const Case& c : cases) {
    for (const char* kind : {"prepared video", "cold video", "image"}) {
      SCOPED_TRACE(std::string(c.field) + ", " + kind);
      finish();
      start();
      c.before(*surface);
      Settings::get().publish();
      const bool is_image = std::string(kind) == "image";
      auto vcue = video_cue();
      auto icue = image_cue();
      if (is_image) prepare(icue);
      if (std::string(kind) == "prepared video") prepare(vcue);
      if (c.after) {
        edit(c.after);
      } else {
        remove_surface();
      }
      // GO at once: before any new preparation could be made.
      OutputCommonMixin* window = nullptr;
      const QImage shot = is_image ? go_image(icue, &window) : go_video(vcue, &window);
      ASSERT_NE(window, nullptr) << "no picture at GO";
      EXPECT_EQ(c.wrong(shot, *window), "");
      stop_all();
    }
  }
}

// A change drops what was prepared and prepares it again beside the show, once the
// edits have settled: the GO then takes the new preparation and makes no window. When
// nothing changed (settings published again as they were), the first one stays.
TEST_F(PreparedSurface, AChangePreparesTheVideoAgainAndAnUnchangedPublishKeepsIt) {
  auto cue = video_cue();
  surface->masque_source = "image";
  surface->masque_image = half_mask(false);
  Settings::get().publish();
  prepare(cue);
  Settings::get().publish();  // the same fields: the preparation fits
  testing::pump_for(VideoEngine::SETTLE_MS * 3 / 1000.0);
  ASSERT_EQ(players.made.size(), 1u) << "prepared again though nothing changed";

  edit([](VideoSurface& s) { s.masque_image = half_mask(true); });
  ASSERT_TRUE(pump_until([&] { return players.made.size() == 2; })) << "not prepared again after the change";
  OutputCommonMixin* window = nullptr;
  const QImage shot = go_video(cue, &window);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(players.made.size(), 2u) << "the GO made a window of its own: the new preparation was not taken";
  EXPECT_TRUE(green(shot, LEFT));
  EXPECT_TRUE(dark(shot, RIGHT));
}

// Cancel in the preferences puts the surface back as it was while the cue is prepared
// with the edit: the GO shows the surface put back.
TEST_F(PreparedSurface, CancelPuttingTheOldSurfaceBackReachesAPreparedGo) {
  auto cue = video_cue();
  surface->masque_source = "image";
  surface->masque_image = half_mask(false);
  Settings::get().publish();
  const std::unique_ptr<Settings> snapshot = Settings::get().instantane();
  edit([](VideoSurface& s) { s.masque_image = half_mask(true); });
  prepare(cue);
  Settings::get().restaurer(*snapshot);
  const QImage shot = go_video(cue);
  EXPECT_TRUE(green(shot, RIGHT)) << "the mask the Cancel put back does not show";
  EXPECT_TRUE(dark(shot, LEFT)) << "the GO took the cancelled mask";
}

// A stored mask that cannot be read: the picture plays unmasked, and the log names the
// surface and why once, whatever the number of frames and GOs.
TEST_F(PreparedSurface, AnUnreadableMaskIsSaidOnceNamingTheSurface) {
  LogCapture log;
  surface->masque_source = "image";
  // A text of its own at each run: what was said once is not said again in the process.
  static int run = 0;
  surface->masque_image =
      QByteArray("ceci n'est pas une image ").append(QByteArray::number(++run)).toBase64().toStdString();
  Settings::get().publish();
  auto cue = video_cue();
  for (int go = 0; go < 3; ++go) {
    OutputCommonMixin* window = nullptr;
    const QImage shot = go_video(cue, &window);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(green(shot, LEFT) && green(shot, RIGHT)) << "an unreadable mask hid the picture";
    for (int frame = 0; frame < 3; ++frame) {
      players.made.back()->deliver(test::solid_frame(320, 180, GREEN));
      QCoreApplication::processEvents();
      (void)window->widget()->grab();
    }
    stop_all();
  }
  const std::string text = log.text();
  const std::string line = "surface « Tulle » : masque image illisible";
  const auto first = text.find(line);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "said more than once";
}

}  // namespace
}  // namespace tvx
