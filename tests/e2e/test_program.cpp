// The real program under an X server: started as an operator starts it, looked at
// (screenshots kept in $TVX_UI_ARTEFACTS_DIR), clicked, and quit. Skips without $DISPLAY;
// scripts/test.sh runs it under Xvfb.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/models/cue.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "support/audio_media.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "support/x11_driver.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int START_WIDTH = 780;
constexpr int START_HEIGHT = 560;
constexpr int MAIN_WIDTH = 1280;
constexpr int MAIN_HEIGHT = 750;
// The GO button and the first row of the cue table, from the main window's corner.
constexpr int GO_X = 74;
constexpr int GO_Y = 72;
constexpr int FIRST_ROW_Y = 243;
// The Quit button, from the start window's top-left corner: the foot of its left column.
constexpr int QUIT_X = 150;
constexpr int QUIT_Y = 508;

class XvfbProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X server ($DISPLAY)";
    ASSERT_TRUE(driver_.connected()) << "the X server " << display << " does not answer";
    home_ = fs::temp_directory_path() / ("tvx-e2e-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_ / "data");
  }
  void TearDown() override {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  void start(const QStringList& arguments = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home_.string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((home_ / "data").string()));
    env.remove("TVX_DATA_DIR");
    env.remove("TVX_COWORK");
    env.insert("QT_QPA_PLATFORM", "xcb");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral(TVX_PROGRAM_PATH), arguments);
    ASSERT_TRUE(process_.waitForStarted(10000));
  }

  test::X11Window wait_start_window() {
    auto window = driver_.wait_for_window("Torvaline", 30s, std::pair{START_WIDTH, START_HEIGHT});
    EXPECT_TRUE(window) << "the start window never showed";
    return window.value_or(test::X11Window{});
  }

  // The main window, once the show named on the command line is loaded into it (it is
  // shown first, then loaded: the title follows the file).
  test::X11Window wait_main_window(const std::string& title) {
    auto window = driver_.wait_for_window("Torvaline*", 30s, std::pair{MAIN_WIDTH, MAIN_HEIGHT});
    EXPECT_TRUE(window) << "the main window never showed";
    if (!window) return {};
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (driver_.title(*window) != title && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(driver_.title(*window), title);
    return *window;
  }

  void keep(const test::X11Window& window, const char* name) {
    const QImage shot = driver_.settled_image(window, 5s);
    ASSERT_FALSE(shot.isNull());
    const char* folder = std::getenv("TVX_UI_ARTEFACTS_DIR");
    if (!folder) return;
    QDir().mkpath(QString::fromUtf8(folder));
    EXPECT_TRUE(shot.save(QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(name))));
  }

  void quit_from(const test::X11Window& start_window) {
    driver_.click(start_window.x + QUIT_X, start_window.y + QUIT_Y);
    ASSERT_TRUE(process_.waitForFinished(15000)) << "the Quit button did not end the program";
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
  }

  // The run's log: its first record names the file itself.
  void expect_run_log() {
    const fs::path logs = home_ / "data" / "Torvaline" / "logs";
    bool found = false;
    for (const auto& entry : fs::directory_iterator(logs)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("_fault.log") || !name.starts_with("tvx_")) continue;
      std::ifstream in(entry.path());
      std::string first;
      std::getline(in, first);
      EXPECT_NE(first.find("[INFO] [TVX] Log démarré : " + entry.path().string()), std::string::npos) << first;
      found = true;
    }
    EXPECT_TRUE(found) << "no log file in " << logs;
  }

  test::X11Driver driver_;
  fs::path home_;
  QProcess process_;
};

TEST_F(XvfbProgram, StartWindowShowsAndQuitButtonEndsTheProgram) {
  start();
  const test::X11Window window = wait_start_window();
  ASSERT_NE(window.id, 0u);
  keep(window, "start_window.png");
  quit_from(window);
  expect_run_log();
}

TEST_F(XvfbProgram, ShowFileOnTheCommandLineOpensItThenClosingReturnsToTheStartWindow) {
  Project show;
  show.name = "Gala";
  for (const char* name : {"Ouverture", "Entrée du choeur", "Noir final"}) {
    CuePtr cue = create_cue(CueType::WAIT);
    cue->name = name;
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home_ / "Gala.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window shown = wait_main_window("Torvaline  -  Gala.tvx");
  ASSERT_NE(shown.id, 0u);
  keep(shown, "main_window.png");

  driver_.request_close(shown);
  const test::X11Window start_window = wait_start_window();
  ASSERT_NE(start_window.id, 0u);
  keep(start_window, "start_window_recent.png");
  quit_from(start_window);
}

TEST_F(XvfbProgram, TheGoButtonPlaysAnAudioCueThatTheTableShowsPlayingAndTheOutputHears) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "no ffmpeg to make the sound file";
  testing::TempFolder media("tvx-e2e-media");
  const fs::path tone = testing::make_tone(media, "tone.wav", 48000, 2, "-c:a pcm_s16le", 4.0);
  Project show;
  auto cue = std::make_shared<AudioCue>();
  cue->name = "Tone";
  cue->file_path = tone.string();
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Tone.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window shown = wait_main_window("Torvaline  -  Tone.tvx");
  ASSERT_NE(shown.id, 0u);
  const test::X11Window* window = &shown;
  driver_.settled_image(*window, 5s);

  testing::JackRecorder recorder(2, 8.0);
  ASSERT_TRUE(recorder.ok());
  recorder.start();
  driver_.click(window->x + GO_X, window->y + GO_Y);

  // The row takes the "playing" colour while the tone sounds.
  const QColor playing(0x1a, 0x4a, 0x1a);
  int playing_pixels = 0;
  for (auto until = std::chrono::steady_clock::now() + 3s; playing_pixels < 200 && std::chrono::steady_clock::now() < until;) {
    recorder.connect_from("Torvaline");
    const QImage shot = driver_.settled_image(*window, 1s);
    playing_pixels = 0;
    for (int x = 0; x < shot.width(); ++x) playing_pixels += QColor(shot.pixel(x, FIRST_ROW_Y)) == playing;
  }
  keep(*window, "main_window_playing.png");
  EXPECT_GE(playing_pixels, 200) << "the cue's row does not show it playing";

  // And the output hears it.
  for (auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until;) {
    recorder.connect_from("Torvaline");
    std::this_thread::sleep_for(100ms);
  }
  recorder.stop();
  double peak = 0.0;
  for (std::size_t k = 0; k < 2; ++k) {
    for (float v : recorder.channel(k)) peak = std::max(peak, static_cast<double>(std::abs(v)));
  }
  EXPECT_GT(peak, 0.01) << "nothing reached the output ports";
}

}  // namespace
}  // namespace tvx
