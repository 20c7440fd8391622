// The real program under an X server: started as an operator starts it, looked at
// (screenshots kept in $TVX_UI_ARTEFACTS_DIR), clicked, and quit. Skips without $DISPLAY;
// scripts/test.sh runs it under Xvfb.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/models/cue.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

TEST_F(XvfbProgram, StartWindowShowsAndQuitButtonEndsTheProgram) {
  start();
  const test::X11Window window = wait_start_window();
  ASSERT_NE(window.id, 0u);
  keep(window, "start_window.png");
  quit_from(window);
  expect_run_log();
}

// Space, the operator's GO habit, on the start window makes a new show, when it first
// shows and when it shows again: it never reaches Quit nor the title bar's close button.
TEST_F(XvfbProgram, SpaceOnTheStartWindowNeverQuits) {
  constexpr std::uint32_t SPACE = 0x20;
  start();
  // Shown again after a main window closes: it may have stayed mapped under it.
  const auto shown_start_window = [this] {
    const auto window = driver_.wait_for_shown("Torvaline", 30s, std::pair{START_WIDTH, START_HEIGHT});
    EXPECT_TRUE(window) << "the start window did not show";
    return window.value_or(test::X11Window{});
  };
  for (const char* round : {"first shown", "shown again"}) {
    SCOPED_TRACE(round);
    const test::X11Window window = shown_start_window();
    ASSERT_NE(window.id, 0u);
    driver_.settled_image(window, 5s);
    driver_.set_focus(window);  // no window manager gives it the keyboard
    ASSERT_TRUE(driver_.key(SPACE));
    const auto shown = driver_.wait_for_window("Torvaline*", 15s, std::pair{MAIN_WIDTH, MAIN_HEIGHT});
    EXPECT_EQ(driver_.count_windows("Quitter Torvaline"), 0) << "Space asked to quit";
    ASSERT_FALSE(process_.waitForFinished(0)) << "Space quit the program";
    ASSERT_TRUE(shown) << "Space made no new show";
    keep(*shown, "main_window_from_space.png");
    driver_.request_close(*shown);
    ASSERT_TRUE(driver_.wait_for_unmap(*shown, 10s)) << "the new show's window did not close";
  }
  quit_from(shown_start_window());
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
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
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
    recorder.connect_from(jack_client());
    const QImage shot = driver_.settled_image(*window, 1s);
    playing_pixels = 0;
    for (int x = 0; x < shot.width(); ++x) playing_pixels += QColor(shot.pixel(x, FIRST_ROW_Y)) == playing;
  }
  keep(*window, "main_window_playing.png");
  EXPECT_GE(playing_pixels, 200) << "the cue's row does not show it playing";

  // And the output hears it.
  EXPECT_GT(recorder.listen_then_peak(jack_client(), 2s), 0.01) << "nothing reached the output ports";
}

}  // namespace
}  // namespace tvx
