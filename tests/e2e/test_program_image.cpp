// The real program on the two monitors of scripts/test.sh's RandR server: a picture cue
// that cannot be read, or a video that fails once its window is open, and then a good
// video on the second monitor, in a fresh process. The failure ends its cue and the
// video's frames show at its first GO, with or without a window manager.
#include <cstdlib>
#include <fstream>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

// The second monitor: LEFT is 1920 x 1080 at 0,0, RIGHT 1280 x 720 at 1920,0.
constexpr int RIGHT_X = 1920;
constexpr int RIGHT_W = 1280;
constexpr int RIGHT_H = 720;

class XvfbImage : public XvfbProgram {
 protected:
  void SetUp() override {
    XvfbProgram::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (driver_.screen_image(RIGHT_X, 0, 1, 1).isNull())
      GTEST_SKIP() << "needs the two-monitor server of scripts/test.sh";
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  }

  // One output on the second monitor, one surface over all of it.
  void write_settings() {
    VideoOutput output;
    output.id = "ecran-cour";
    output.screen_index = 1;
    VideoSurface surface;
    surface.id = "surface-cour";
    surface.output_id = output.id;
    surface.surf_w = RIGHT_W;
    surface.surf_h = RIGHT_H;
    const fs::path folder = home_ / "data" / "Torvaline";
    fs::create_directories(folder);
    Json values = Json::object();
    values["video_outputs"] = Json::array({output.to_dict()});
    values["video_surfaces"] = Json::array({surface.to_dict()});
    std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);
  }

  // A red picture, `seconds` long.
  static fs::path make_clip(const testing::TempFolder& dir, double seconds) {
    const fs::path path = dir / "clip.mp4";
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=320x240:rate=25:duration={0} -c:v mpeg4 "
        "-q:v 3 \"{1}\"",
        seconds, path.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire clip.mp4");
    return path;
  }

  static double red_share(const QImage& image) {
    if (image.isNull()) return 0.0;
    int red = 0, all = 0;
    for (int y = 0; y < image.height(); y += 8) {
      for (int x = 0; x < image.width(); x += 8) {
        const QColor c(image.pixel(x, y));
        ++all;
        red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
      }
    }
    return all ? static_cast<double>(red) / all : 0.0;
  }

  // Whether a line of the run's log holds `text`, and `also` when given.
  bool run_log_has(const std::string& text, const std::string& also = {}) const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(home_ / "data" / "Torvaline" / "logs", ignored)) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos && line.find(also) != std::string::npos) return true;
    }
    return false;
  }
  bool wait_for_log(const std::string& text) {
    for (auto until = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < until;) {
      if (run_log_has(text)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // Saves a show of `failing` then a good video, starts the program on it, GOes the
  // first cue and, once `failed_line` is in the log, the video; then looks at the
  // second monitor. GO by Space when `by_space`, by the GO button otherwise.
  void failure_then_video(const std::shared_ptr<Cue>& failing, const testing::TempFolder& media,
                          const std::string& failed_line, const char* shot_name, bool by_space = false) {
    write_settings();
    Project show;
    show.cuelist().add_cue(failing);
    auto video = std::make_shared<VideoCue>();
    video->name = "Clip";
    video->surface_id = "surface-cour";
    video->file_path = make_clip(media, 8.0).string();
    show.cuelist().add_cue(video);
    const fs::path file = home_ / "Spectacle.tvx";
    show.save(file);
    start({QString::fromStdString(file.string())});
    const test::X11Window main_window = wait_main_window("Torvaline  -  Spectacle.tvx");
    ASSERT_NE(main_window.id, 0u);
    driver_.settled_image(main_window, 5s);

    const auto go = [&] {
      if (by_space) {
        EXPECT_TRUE(driver_.key(0x20));
      } else {
        driver_.click(main_window.x + GO_X, main_window.y + GO_Y);
      }
    };
    go();
    ASSERT_TRUE(wait_for_log(failed_line)) << "the first cue did not fail";
    // Beyond the GO guard's pause between two presses.
    std::this_thread::sleep_for(1200ms);
    go();
    double red = 0.0;
    QImage shot;
    for (auto until = std::chrono::steady_clock::now() + 10s; red < 0.9 && std::chrono::steady_clock::now() < until;) {
      shot = driver_.screen_image(RIGHT_X, 0, RIGHT_W, RIGHT_H);
      red = red_share(shot);
      std::this_thread::sleep_for(100ms);
    }
    keep(shot, shot_name);
    EXPECT_GE(red, 0.9) << "the video after the failure shows no picture";
  }
};

TEST_F(XvfbImage, AFailedImageOpensNoWindowAndTheNextVideoShowsItsFrames) {
  testing::TempFolder media("tvx-e2e-image");
  const fs::path broken = media / "affiche.png";
  testing::write_file(broken, "pas une image");
  auto image = std::make_shared<ImageCue>();
  image->name = "Affiche";
  image->surface_id = "surface-cour";
  image->file_path = broken.string();
  failure_then_video(image, media, "Impossible de charger l'image : " + broken.string(), "video_after_failed_image.png");
  // Every window made is logged with its renderer and its cue.
  EXPECT_FALSE(run_log_has("[VideoEngine] rendu", "Affiche")) << "the unreadable picture got a window";
}

TEST_F(XvfbImage, AVideoFailingInItsWindowLeavesTheNextVideoItsFrames) {
  testing::TempFolder media("tvx-e2e-video-failing");
  const fs::path broken = media / "bande.mp4";
  testing::write_file(broken, std::string(64 * 1024, 'x'));
  auto failing = std::make_shared<VideoCue>();
  failing->name = "Bande";
  failing->surface_id = "surface-cour";
  failing->file_path = broken.string();
  failure_then_video(failing, media, "[VideoEngine] Erreur: ", "video_after_failed_video.png");
  EXPECT_TRUE(run_log_has("[VideoEngine] rendu", "Bande")) << "the failing video opened no window";
}

// Under a window manager (openbox), which may stack a full-screen window that has not
// the focus above the others and may leave unmapped a window shown again soon after it
// was withdrawn: the black stays under the cues, and the video prepared at start-up
// shows at its GO.
TEST_F(XvfbImage, UnderAWindowManagerTheVideoShowsAboveTheBlack) {
  TVX_NEED_PROGRAM("openbox", "openbox");
  TVX_NEED_PROGRAM("xprop", "x11-utils");
  ASSERT_TRUE(start_window_manager()) << "openbox does not manage the display";
  testing::TempFolder media("tvx-e2e-video-managed");
  const fs::path broken = media / "bande.mp4";
  testing::write_file(broken, "pas une vidéo");
  auto failing = std::make_shared<VideoCue>();
  failing->name = "Bande";
  failing->surface_id = "surface-cour";
  failing->file_path = broken.string();
  failure_then_video(failing, media, "[VideoEngine] Erreur: ", "video_under_window_manager.png", true);
}

}  // namespace
}  // namespace tvx
