// The real program plays a video cue under Xvfb and JACK: GO shows the clip's frames
// in the output window on the surface's screen (grabbed and kept in the artefacts) and
// its sound reaches the program's JACK ports. The clip is made here with ffmpeg.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"

namespace tvx {
namespace {

class XvfbVideo : public XvfbProgram {
 protected:
  // One output on the first screen carrying one surface over all of it.
  void write_video_settings() {
    auto output = std::make_shared<VideoOutput>();
    output->id = "ecran-1";
    output->screen_index = 0;
    auto surface = std::make_shared<VideoSurface>();
    surface->id = "surface-1";
    surface->output_id = output->id;
    surface->surf_w = 1280;
    surface->surf_h = 800;
    const fs::path folder = home_ / "data" / "Torvaline";
    fs::create_directories(folder);
    Json values = Json::object();
    values["video_outputs"] = Json::array({output->to_dict()});
    values["video_surfaces"] = Json::array({surface->to_dict()});
    std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);
  }

  // A red picture with a tone, `seconds` long.
  static fs::path make_clip(const testing::TempFolder& dir, double seconds) {
    const fs::path path = dir / "clip.mp4";
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=320x240:rate=25:duration={0} "
        "-f lavfi -i \"sine=frequency=440:sample_rate=48000:duration={0}\" -c:v mpeg4 -q:v 3 -c:a aac "
        "-shortest \"{1}\"",
        seconds, path.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire clip.mp4");
    return path;
  }

  // The share of `image`'s pixels that are clearly red.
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
};

TEST_F(XvfbVideo, GoShowsFramesAndSoundReachesThePort) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "no ffmpeg to make the clip";
  testing::TempFolder media("tvx-e2e-video");
  const fs::path clip = make_clip(media, 6.0);
  write_video_settings();
  Project show;
  auto cue = std::make_shared<VideoCue>();
  cue->name = "Clip";
  cue->file_path = clip.string();
  cue->surface_id = "surface-1";
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Clip.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window main_window = wait_main_window("Torvaline  -  Clip.tvx");
  ASSERT_NE(main_window.id, 0u);
  driver_.settled_image(main_window, 5s);

  testing::JackRecorder recorder(2, 10.0);
  ASSERT_TRUE(recorder.ok());
  recorder.start();
  driver_.click(main_window.x + GO_X, main_window.y + GO_Y);

  // The output window covers the surface's screen and shows the clip's red frames.
  auto output = driver_.wait_for_window("Torvaline Output", 15s, std::pair{1280, 800});
  ASSERT_TRUE(output) << "no output window";
  double red = 0.0;
  QImage shot;
  for (auto until = std::chrono::steady_clock::now() + 10s; red < 0.9 && std::chrono::steady_clock::now() < until;) {
    recorder.connect_from("Torvaline");
    shot = driver_.screen_image(output->x, output->y, output->width, output->height);
    red = red_share(shot);
    std::this_thread::sleep_for(100ms);
  }
  keep(shot, "video_output_playing.png");
  EXPECT_GE(red, 0.9) << "the output window does not show the clip's frames";

  // And its sound reaches the output ports.
  for (auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until;) {
    recorder.connect_from("Torvaline");
    std::this_thread::sleep_for(100ms);
  }
  recorder.stop();
  double peak = 0.0;
  for (std::size_t k = 0; k < 2; ++k) {
    for (float v : recorder.channel(k)) peak = std::max(peak, static_cast<double>(std::abs(v)));
  }
  EXPECT_GT(peak, 0.01) << "the video's sound did not reach the output ports";
}

}  // namespace
}  // namespace tvx
