// The real program plays a video cue under Xvfb and JACK: GO shows the clip's frames
// in the output window on the surface's screen (grabbed and kept in the artefacts) and
// its sound reaches the program's JACK ports. The clip is made here with ffmpeg.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/free_port.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

class XvfbVideo : public XvfbProgram {
 protected:
  // One output on the first screen carrying one surface over all of it, shaped by `shape`.
  void write_video_settings(const std::function<void(VideoSurface&)>& shape = {}) {
    auto output = std::make_shared<VideoOutput>();
    output->id = "ecran-1";
    output->screen_index = 0;
    auto surface = std::make_shared<VideoSurface>();
    surface->id = "surface-1";
    surface->output_id = output->id;
    surface->surf_w = 1280;
    surface->surf_h = 800;
    if (shape) shape(*surface);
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
  // Saves a show of `cue` and starts the program on it with `env`; its main window.
  test::X11Window start_show(const std::shared_ptr<VideoCue>& cue, const QProcessEnvironment& env = {}) {
    Project show;
    cue->name = "Clip";
    cue->surface_id = "surface-1";
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    show.cuelist().add_cue(cue);
    const fs::path file = home_ / "Clip.tvx";
    show.save(file);
    start({QString::fromStdString(file.string())}, env);
    const test::X11Window main_window = wait_main_window("Torvaline  -  Clip.tvx");
    if (main_window.id != 0) driver_.settled_image(main_window, 5s);
    return main_window;
  }

  // Whether a line of the run's log holds `text`.
  bool run_log_has(const std::string& text) const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(home_ / "data" / "Torvaline" / "logs", ignored)) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Saves a show of `cue`, starts the program on it, presses GO, and checks that the
  // output window shows the red frames and the ports hear the tone. `shot` names the
  // screenshot kept.
  void go_and_check(const std::shared_ptr<VideoCue>& cue, const char* shot_name) {
    const test::X11Window main_window = start_show(cue);
    ASSERT_NE(main_window.id, 0u);

    testing::JackRecorder recorder(2, 10.0);
    ASSERT_TRUE(recorder.ok());
    recorder.start();
    driver_.click(main_window.x + GO_X, main_window.y + GO_Y);

    // The output window covers the surface's screen and shows the clip's red frames.
    // Either renderer: "Torvaline Output", or "Torvaline Output (GPU)".
    auto output = driver_.wait_for_window("Torvaline Output*", 15s, std::pair{1280, 800});
    ASSERT_TRUE(output) << "no output window";
    double red = 0.0;
    QImage shot;
    for (auto until = std::chrono::steady_clock::now() + 10s; red < 0.9 && std::chrono::steady_clock::now() < until;) {
      recorder.connect_from(jack_client());
      shot = driver_.screen_image(output->x, output->y, output->width, output->height);
      red = red_share(shot);
      std::this_thread::sleep_for(100ms);
    }
    keep(shot, shot_name);
    EXPECT_GE(red, 0.9) << "the output window does not show the clip's frames";

    // And its sound reaches the output ports.
    EXPECT_GT(recorder.listen_then_peak(jack_client(), 2s), 0.01) << "the video's sound did not reach the output ports";
  }
};

TEST_F(XvfbVideo, GoShowsFramesAndSoundReachesThePort) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder media("tvx-e2e-video");
  write_video_settings();
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = make_clip(media, 6.0).string();
  go_and_check(cue, "video_output_playing.png");
  // Where OpenGL works the clip plays on the GPU window, but where it runs on the
  // processor (Mesa's llvmpipe under the test script's Xvfb): there the software window,
  // faster, is chosen and the log says why.
  if (!run_log_has("[GLVideo] OpenGL inutilisable ici")) {
    EXPECT_TRUE(run_log_has("[VideoEngine] rendu GPU pour la cue") || run_log_has("rasteriseur_logiciel"))
        << "neither the GPU window nor the software rasteriser's choice";
  }
}

// The software window draws the surface's own geometry on the real output: a ball's
// shape mask lays black around the clip.
TEST_F(XvfbVideo, SoftwareWindowMasksTheClipWithTheSurfacesShape) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder media("tvx-e2e-mask");
  // The ellipse in a box of 0.5625 x 1 of the surface: 720 x 800 in the middle.
  write_video_settings([](VideoSurface& s) { s.forme = "boule"; });
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = make_clip(media, 6.0).string();
  QProcessEnvironment env;
  env.insert("TVX_RENDU_LOGICIEL", "1");
  const test::X11Window main_window = start_show(cue, env);
  ASSERT_NE(main_window.id, 0u);
  driver_.click(main_window.x + GO_X, main_window.y + GO_Y);

  auto output = driver_.wait_for_window("Torvaline Output", 15s, std::pair{1280, 800});
  ASSERT_TRUE(output) << "no output window";
  const auto is_red = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; };
  const auto is_black = [](QRgb c) { return qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16; };
  // Inside the ellipse, and outside it on the surface (its corners, beside the ball).
  const std::vector<QPoint> inside = {{640, 400}, {400, 400}, {880, 400}, {640, 60}, {640, 740}};
  const std::vector<QPoint> outside = {{20, 20}, {1260, 20}, {20, 780}, {1260, 780}, {200, 400}, {1080, 400}};
  QImage shot;
  bool drawn = false;
  for (auto until = std::chrono::steady_clock::now() + 10s; !drawn && std::chrono::steady_clock::now() < until;) {
    shot = driver_.screen_image(output->x, output->y, output->width, output->height);
    drawn = shot.size() == QSize(1280, 800) &&
            std::all_of(inside.begin(), inside.end(), [&](QPoint p) { return is_red(shot.pixel(p)); });
    if (!drawn) std::this_thread::sleep_for(100ms);
  }
  keep(shot, "video_output_shape_mask.png");
  ASSERT_TRUE(drawn) << "the output window does not show the clip inside the ball";
  for (const QPoint p : outside) EXPECT_TRUE(is_black(shot.pixel(p))) << "no mask at " << p.x() << "," << p.y();
  EXPECT_TRUE(run_log_has("forcé par TVX_RENDU_LOGICIEL=1"))
      << "the renderer choice is not in the log";
}

// A stream cue from a loopback server: picture and sound each open the address.
TEST_F(XvfbVideo, StreamCueFromALoopbackServerShowsFramesAndSounds) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TVX_NEED_PROGRAM("python3", "python3");
  testing::TempFolder media("tvx-e2e-stream");
  const fs::path clip = make_clip(media, 8.0);
  const std::string ts = (media / "clip.ts").string();
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -i \"" + clip.string() + "\" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -f mpegts \"" + ts + "\"").c_str()), 0);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  // The server serves every client that connects, as a stream server does.
  const pid_t server = ::fork();
  if (server == 0) {
    ::execlp("python3", "python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
             media.path().c_str(), std::to_string(port).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(server, 0);
  struct Stop {
    pid_t pid;
    ~Stop() {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } stop{server};
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/clip.ts";
  bool serving = false;
  for (auto until = std::chrono::steady_clock::now() + 10s; !serving && std::chrono::steady_clock::now() < until;) {
    serving = std::system(("ffprobe -v error \"" + url + "\" >/dev/null 2>&1").c_str()) == 0;
    if (!serving) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(serving) << "the loopback server does not answer";
  write_video_settings();
  auto cue = std::make_shared<StreamCue>();
  cue->file_path = url;
  go_and_check(cue, "stream_output_playing.png");
}

}  // namespace
}  // namespace tvx
