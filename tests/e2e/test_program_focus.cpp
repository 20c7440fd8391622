// The real program under a window manager (openbox, started on the test's display and
// stopped by the test): the output windows that GO opens never take the keyboard from
// the main window, a key that reaches one anyway acts as in the main window, Escape
// there closes that window alone, and the keyboard then comes back to the main window.
// The clip and the pictures are made here with ffmpeg.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

constexpr std::uint32_t SPACE = 0x20;
constexpr std::uint32_t ESCAPE = 0xff1b;

class XvfbVideoFocus : public XvfbProgram {
 protected:
  // One output on the first screen carrying one surface over all of it.
  void write_video_settings() {
    auto output = std::make_shared<VideoOutput>();
    output->id = "ecran-1";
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

  // A show of a clip of `seconds` then three pictures, all on the one surface, loaded
  // in the program; its main window.
  test::X11Window start_show(const testing::TempFolder& media, int seconds) {
    const std::string clip = (media / "clip.mp4").string();
    make("ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=320x240:rate=25:duration=" +
         std::to_string(seconds) + " -c:v mpeg4 \"" + clip + "\"");
    Project show;
    auto video = std::make_shared<VideoCue>();
    video->name = "Clip";
    video->file_path = clip;
    video->surface_id = "surface-1";
    show.cuelist().add_cue(video);
    for (const char* colour : {"green", "blue", "yellow"}) {
      const std::string picture = (media / (std::string(colour) + ".png")).string();
      make(std::string("ffmpeg -nostdin -v error -y -f lavfi -i color=c=") + colour + ":size=320x240 -frames:v 1 \"" +
           picture + "\"");
      auto image = std::make_shared<ImageCue>();
      image->name = colour;
      image->file_path = picture;
      image->surface_id = "surface-1";
      show.cuelist().add_cue(image);
    }
    write_video_settings();
    const fs::path file = home_ / "Focus.tvx";
    show.save(file);
    start({QString::fromStdString(file.string())});
    return wait_main_window("Torvaline  -  Focus.tvx");
  }

  static void make(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg a échoué : " + command);
  }

  bool wait_focus(std::uint32_t id) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      if (driver_.focus() == id) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // Space, then the output window the GO opened.
  test::X11Window go_by_space() {
    // Beyond the GO guard's pause between two presses.
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(driver_.key(SPACE));
    auto output = driver_.wait_for_window("Torvaline Output*", 15s, std::pair{1280, 800});
    EXPECT_TRUE(output) << "Space fired no GO";
    return output.value_or(test::X11Window{});
  }
};

TEST_F(XvfbVideoFocus, GoNeverTakesTheKeyboardFocus) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TVX_NEED_PROGRAM("openbox", "openbox");
  TVX_NEED_PROGRAM("xprop", "x11-utils");
  ASSERT_TRUE(start_window_manager()) << "openbox does not manage the display";

  testing::TempFolder media("tvx-e2e-focus");
  const test::X11Window main_window = start_show(media, 30);
  ASSERT_TRUE(wait_focus(main_window.id)) << "the main window never got the keyboard";

  // GO on the video, then on a picture: the main window keeps the keyboard each time,
  // and Space after the picture is GO again.
  const test::X11Window clip_window = go_by_space();
  ASSERT_NE(clip_window.id, 0u);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(driver_.focus(), main_window.id) << "the video's window took the keyboard";
  const test::X11Window green = go_by_space();
  ASSERT_NE(green.id, 0u);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(driver_.focus(), main_window.id) << "the picture's window took the keyboard";
  const test::X11Window blue = go_by_space();
  ASSERT_NE(blue.id, 0u);

  // A key pressed on an output window reaches GO.
  driver_.set_focus(blue);
  ASSERT_TRUE(wait_focus(blue.id));
  const test::X11Window yellow = go_by_space();
  ASSERT_NE(yellow.id, 0u);

  // Escape there closes that window alone (no Stop All), and the main window gets the
  // keyboard back.
  driver_.set_focus(yellow);
  ASSERT_TRUE(wait_focus(yellow.id));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(driver_.key(ESCAPE));
  bool closed = false;
  for (auto until = std::chrono::steady_clock::now() + 5s; !closed && std::chrono::steady_clock::now() < until;) {
    closed = !driver_.mapped(yellow);
    if (!closed) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(closed) << "Escape did not close the output window it was pressed on";
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(driver_.mapped(clip_window) && driver_.mapped(blue)) << "Escape on an output window stopped every cue";
  EXPECT_TRUE(wait_focus(main_window.id)) << "the keyboard did not come back to the main window";
}

// On a bare server nobody gives the keyboard back when the window holding it goes: the
// program does, and Space is GO again after the clip.
TEST_F(XvfbVideoFocus, TheKeyboardComesBackWithoutAWindowManager) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  if (window_manager_runs()) GTEST_SKIP() << "a window manager runs on this display";
  testing::TempFolder media("tvx-e2e-bare");
  const test::X11Window main_window = start_show(media, 3);
  ASSERT_NE(main_window.id, 0u);
  driver_.set_focus(main_window);
  ASSERT_TRUE(wait_focus(main_window.id));
  std::this_thread::sleep_for(300ms);

  const test::X11Window clip_window = go_by_space();
  ASSERT_NE(clip_window.id, 0u);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(driver_.focus(), main_window.id) << "the video's window took the keyboard";
  // The operator clicks the projector's window, then the clip ends and it closes.
  driver_.set_focus(clip_window);
  ASSERT_TRUE(wait_focus(clip_window.id));
  // The pointer crosses it: the program has seen the server's time since the keyboard
  // moved (the server refuses a focus change older than the last one).
  driver_.move(clip_window.x + 400, clip_window.y + 300);
  driver_.move(clip_window.x + 420, clip_window.y + 310);
  bool closed = false;
  for (auto until = std::chrono::steady_clock::now() + 15s; !closed && std::chrono::steady_clock::now() < until;) {
    closed = !driver_.mapped(clip_window);
    if (!closed) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(closed) << "the clip's window never closed";
  EXPECT_TRUE(wait_focus(main_window.id)) << "the keyboard did not come back to the main window";
  EXPECT_NE(go_by_space().id, 0u);
}

}  // namespace
}  // namespace tvx
