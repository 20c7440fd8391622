// A picture sent to a screen that is not there lands on another, and the operator is
// told: one notice and one log line per GO naming the surface and the screen used,
// none for a window prepared ahead until its GO. The screens are fixed rectangles, the
// windows plain ones on scripted media players.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "contract/engine_notices.h"
#include "core/models/cue_media.h"
#include "fake_player_window.h"
#include "support/fake_media_player.h"
#include "support/log_capture.h"
#include "support/surface_settings.h"
#include "video/player/cue_player.h"
#include "video/player/engine_windows.h"
#include "video/player/plain_output_window.h"
#include "video/player/surfaces.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"

namespace tvx {
namespace {

class ScreenFallbackNotice : public ::testing::Test {
 protected:
  ScreenFallbackNotice() {
    settings.output("present", 1);
    settings.output("missing", 5);
    settings.surface("ok", "present")->name = "Cour";
    settings.surface("lost", "missing")->name = "Lointain";
    settings.surface("wide", "present", {"missing"}, true)->name = "Fond";
    cue->id = "v1";
    cue->file_path = "/media/clip.mp4";
    cue->surface_id = "lost";
    hook = notices->subscribe([this](const std::string& text) { lines.push_back(text); });
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  WindowPlacement placement() {
    WindowPlacement p;
    p.settings = [values = std::make_shared<const SettingsValues>(settings.values)] { return values; };
    p.screens = screens;
    p.notices = notices;
    return p;
  }
  std::shared_ptr<const WindowFactory> factory() {
    WindowMakers m;
    m.software = [this](const OutputWindowArgs& args) {
      return make_window_ptr<PlainOutputWindow>(args, OutputWindowServices{players.maker(), screens, {}, {}, {}});
    };
    m.settings = [] {
      auto s = std::make_shared<SettingsValues>();
      s->gpu_rendering = false;
      return std::shared_ptr<const SettingsValues>(s);
    };
    return std::make_shared<const WindowFactory>(m);
  }
  VideoEngine engine() {
    return VideoEngine(video_engine_services(testing::gui_call_in_main(), factory(), placement()));
  }

  test::SurfaceSettings settings;
  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{{0, 0, 800, 600}, {800, 0, 640, 480}});
  test::FakePlayers players;
  std::shared_ptr<EngineNotices> notices = std::make_shared<EngineNotices>();
  std::vector<std::string> lines;
  Subscription hook;
  std::shared_ptr<VideoCue> cue = std::make_shared<VideoCue>();
};

TEST_F(ScreenFallbackNotice, ResolvingNotesTheFirstOutputWithoutItsScreen) {
  struct Case {
    const char* surface;
    std::optional<ScreenFallback> expected;
  };
  const Case cases[] = {
      {"ok", std::nullopt},
      {"lost", ScreenFallback{"Lointain", 5, 1}},
      // Spread over two outputs, the second one's screen missing.
      {"wide", ScreenFallback{"Fond", 5, 1}},
  };
  for (const Case& c : cases) {
    cue->surface_id = c.surface;
    EXPECT_EQ(placement().resolve(*cue).fallback, c.expected) << c.surface;
  }
  // Below the first screen is no screen either.
  settings.output("below", -2);
  settings.surface("under", "below")->name = "Sol";
  cue->surface_id = "under";
  EXPECT_EQ(placement().resolve(*cue).fallback, (ScreenFallback{"Sol", -2, 0}));
}

TEST_F(ScreenFallbackNotice, EachGoIsToldOnceAndAPreparedWindowAtItsGo) {
  LogCapture log;
  VideoEngine video = engine();
  video.play(cue, cue->snapshot(), {}, {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Surface « Lointain » : écran 5 non connecté, image envoyée sur l'écran 1");
  EXPECT_NE(log.text().find("[Video] surface « Lointain » : écran 5 non connecté, image envoyée sur l'écran 1"),
            std::string::npos)
      << log.text();
  video.stop(cue->id, 0.0);
  QCoreApplication::processEvents();

  // Prepared ahead: nothing until its GO, then one line.
  video.preload_video(cue, cue->snapshot());
  ASSERT_EQ(video.preloaded_ids().size(), 1u);
  EXPECT_EQ(lines.size(), 1u) << "the prepared window was told before its GO";
  video.play(cue, cue->snapshot(), {}, {});
  EXPECT_EQ(players.made.size(), 2u) << "the prepared window was not the one shown";
  EXPECT_EQ(lines.size(), 2u);
  video.stop_all(0.0);
  QCoreApplication::processEvents();

  // A cue whose screen is there says nothing.
  cue->surface_id = "ok";
  video.play(cue, cue->snapshot(), {}, {});
  EXPECT_EQ(lines.size(), 2u);
  video.stop_all(0.0);
  QCoreApplication::processEvents();
}

TEST_F(ScreenFallbackNotice, PicturesTextsAndLiveInputsAreToldForEachWindowOnAScreen) {
  const OpenCueWindow open = factory_cue_windows(factory(), placement());
  ImageCue image;
  image.surface_id = "lost";
  for (int go = 1; go <= 2; ++go) {
    OutputWindowPtr window = open(image, false, {});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(go));
    window->widget()->close();
  }
  // Seen only in the preview monitor: on no screen.
  OutputWindowPtr invisible = open(image, true, {});
  EXPECT_EQ(lines.size(), 2u);
  invisible->widget()->close();
}

}  // namespace
}  // namespace tvx
