// The real program's keys around its dialogs, under an X server: each dialog that the
// keyboard or the File menu opens is cancelled with Escape, which must close it and
// stop nothing; Space afterwards must be GO, whatever button a click had focused
// before the dialog. Skips without $DISPLAY; scripts/test.sh runs it under Xvfb.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "core/models/cue_control.h"
#include "core/project.h"
#include "program_fixture.h"
#include "support/test_files.h"

namespace tvx {
namespace {

// Keysyms as the X server's keyboard map holds them.
constexpr std::uint32_t CTRL = 0xffe3;
constexpr std::uint32_t SHIFT = 0xffe1;
constexpr std::uint32_t ESCAPE = 0xff1b;
constexpr std::uint32_t SPACE = 0x20;
constexpr std::uint32_t DOWN = 0xff54;
constexpr std::uint32_t RETURN = 0xff0d;
constexpr std::uint32_t TAB = 0xff09;

// The height of one row of the cue table.
constexpr int ROW_HEIGHT = 36;
// The seven GOs below each start one; with the audio cue the button adds, every row
// stays on screen although the table scrolls to show the cue just added.
constexpr std::size_t WAITS = 8;

class XvfbProgramKeys : public XvfbProgram {
 protected:
  // A dialog opened by `keys` (pressed together), cancelled with Escape once it holds
  // the keyboard; its screenshot kept as `shot` when given.
  void cancel_dialog(const char* title, const std::vector<std::uint32_t>& keys, const char* shot = nullptr) {
    ASSERT_TRUE(driver_.chord(keys));
    cancel_opened_dialog(title, shot);
  }
  void cancel_opened_dialog(const char* title, const char* shot = nullptr) {
    const auto dialog = driver_.wait_for_window(title, 15s);
    ASSERT_TRUE(dialog) << "no dialog \"" << title << "\"";
    ASSERT_TRUE(wait_focus(dialog->id)) << "\"" << title << "\" never took the keyboard";
    if (shot) keep(*dialog, shot);
    ASSERT_TRUE(driver_.key(ESCAPE));
    ASSERT_TRUE(driver_.wait_for_unmap(*dialog, 5s)) << "Escape did not cancel \"" << title << "\"";
    // No window manager here to give the keyboard back: the program does.
    ASSERT_TRUE(wait_focus(main_.id)) << "the keyboard did not come back to the main window after \"" << title
                                      << "\"";
    std::this_thread::sleep_for(200ms);  // the program takes the activation in
  }
  bool wait_focus(std::uint32_t id) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      if (driver_.focus() == id) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // How many of the first rows of the table show their cue playing, counting from the
  // top until the first that does not.
  int playing_rows(const test::X11Window& window) {
    const QColor playing(0x1a, 0x4a, 0x1a);
    const QImage shot = driver_.settled_image(window, 2s);
    int rows = 0;
    for (; rows < static_cast<int>(WAITS); ++rows) {
      const int y = FIRST_ROW_Y + rows * ROW_HEIGHT;
      if (y >= shot.height()) break;
      int pixels = 0;
      for (int x = 0; x < shot.width(); ++x) pixels += QColor(shot.pixel(x, y)) == playing;
      if (pixels < 200) break;
    }
    return rows;
  }
  // Once the show opened from the file dialog is in the window (its title), the keyboard is
  // the main window's and Space is GO: the first cue plays.
  void space_is_go_once_opened(const test::X11Window& window, const std::string& title, const char* shot) {
    const auto opened_by = std::chrono::steady_clock::now() + 30s;
    while (driver_.title(window) != title && std::chrono::steady_clock::now() < opened_by) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(driver_.title(window), title);
    EXPECT_TRUE(wait_focus(window.id)) << "the keyboard did not come back to the main window after the opening";
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(driver_.key(SPACE));
    const int playing = wait_playing_rows(window, 1);
    if (playing != 1) keep(window, shot);
    EXPECT_EQ(playing, 1) << "Space after the opening was not GO";
  }
  int wait_playing_rows(const test::X11Window& window, int expected) {
    int rows = -1;
    for (auto until = std::chrono::steady_clock::now() + 5s;
         rows != expected && std::chrono::steady_clock::now() < until;) {
      rows = playing_rows(window);
    }
    return rows;
  }

  // The cues of the show file once a save has replaced the one written at `before`.
  std::size_t cues_saved_after(const fs::path& file, fs::file_time_type before) {
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
      std::error_code ec;
      if (fs::last_write_time(file, ec) != before && !ec) {
        std::this_thread::sleep_for(200ms);
        return Project::load(file).cuelist().cues.size();
      }
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "the show was not saved";
    return 0;
  }

  test::X11Window main_;
};

TEST_F(XvfbProgramKeys, EscapeCancelsEachDialogAndSpaceIsGoAfterIt) {
  Project show;
  show.name = "Attentes";
  for (std::size_t i = 0; i < WAITS; ++i) {
    auto wait = std::make_shared<WaitCue>();
    wait->name = "Attente " + std::to_string(i + 1);
    wait->wait_duration = 120.0;
    show.cuelist().add_cue(wait);
  }
  const fs::path file = home_ / "Attentes.tvx";
  show.save(file);

  start({QString::fromStdString(file.string())});
  const test::X11Window window = main_ = wait_main_window("Torvaline  -  Attentes.tvx");
  ASSERT_NE(window.id, 0u);
  driver_.settled_image(window, 5s);
  int started = 0;
  const auto space_is_go = [&](const char* after) {
    ASSERT_TRUE(driver_.key(SPACE));
    ++started;
    const int playing = wait_playing_rows(window, started);
    if (playing != started) keep(window, "main_window_space_not_go.png");
    ASSERT_EQ(playing, started) << "Space after " << after;
  };

  // The subtitle file, from the File menu opened with a click.
  driver_.click(window.x + FILE_X, window.y + FILE_Y);
  std::this_thread::sleep_for(500ms);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(driver_.key(DOWN));
  ASSERT_TRUE(driver_.key(RETURN));
  ASSERT_NO_FATAL_FAILURE(cancel_opened_dialog("Importer des sous-titres (.srt)..."));
  ASSERT_NO_FATAL_FAILURE(space_is_go("the subtitle file dialog"));

  // A click on a kind button: the show has a change to lose, and that button the focus.
  driver_.click(window.x + ADD_AUDIO_X, window.y + ADD_AUDIO_Y);
  driver_.move(window.x + REST_X, window.y + REST_Y);
  std::this_thread::sleep_for(300ms);
  struct Dialog {
    const char* what;
    const char* title;
    std::vector<std::uint32_t> keys;
    const char* shot;
  };
  const Dialog unsaved[] = {
      {"the unsaved-changes question of New", "Modifications non enregistrées", {CTRL, 'n'}, "dialog_unsaved_changes.png"},
      {"the unsaved-changes question of Open", "Modifications non enregistrées", {CTRL, 'o'}, nullptr},
      {"the unsaved-changes question of Quit", "Modifications non enregistrées", {CTRL, 'q'}, nullptr},
      {"the save-as dialog", "Enregistrer sous", {CTRL, SHIFT, 's'}, "dialog_save_as.png"},
      {"the bundle dialog", "Créer un bundle", {CTRL, 'b'}, nullptr},
  };
  for (const Dialog& d : unsaved) {
    ASSERT_NO_FATAL_FAILURE(cancel_dialog(d.title, d.keys, d.shot));
    ASSERT_NO_FATAL_FAILURE(space_is_go(d.what));
  }

  // Saved, the show opens a file at once.
  auto written = fs::last_write_time(file);
  ASSERT_TRUE(driver_.chord({CTRL, 's'}));
  EXPECT_EQ(cues_saved_after(file, written), WAITS + 1);
  ASSERT_NO_FATAL_FAILURE(cancel_dialog("Ouvrir projet", {CTRL, 'o'}, "dialog_open.png"));
  ASSERT_NO_FATAL_FAILURE(space_is_go("the open dialog"));
  keep(window, "main_window_after_dialogs.png");

  // Space added nothing, Escape stopped nothing; in the window Escape is Stop All.
  written = fs::last_write_time(file);
  ASSERT_TRUE(driver_.chord({CTRL, 's'}));
  EXPECT_EQ(cues_saved_after(file, written), WAITS + 1) << "Space pressed a kind button";
  EXPECT_EQ(playing_rows(window), started);
  ASSERT_TRUE(driver_.key(ESCAPE));
  EXPECT_EQ(wait_playing_rows(window, 0), 0) << "Escape in the main window did not stop the show";
}


// "Ne pas enregistrer" before opening another show, then a while in the file dialog
// past the autosave's delay: the file keeps what it had, the edit goes with the show.
// The next show's path typed (its completions open), Return, and Space right after
// the dialog closes is GO in the show just opened.
TEST_F(XvfbProgramKeys, ADroppedEditStaysOutOfTheFileAndSpaceIsGoRightAfterTheOpening) {
  // Typed through the keyboard map: a folder whose path holds no capital.
  const fs::path shows = fs::temp_directory_path() / ("tvx-e2e-open-" + std::to_string(::getpid()));
  fs::remove_all(shows);
  fs::create_directories(shows);
  const auto save_waits = [&](const fs::path& file, const std::string& name) {
    Project show;
    for (std::size_t i = 0; i < 4; ++i) {
      auto wait = std::make_shared<WaitCue>();
      wait->name = name + " " + std::to_string(i + 1);
      wait->wait_duration = 120.0;
      show.cuelist().add_cue(wait);
    }
    show.save(file);
  };
  const fs::path first = shows / "premier.tvx";
  const fs::path next = shows / "suivant.tvx";
  save_waits(first, "Premier");
  save_waits(next, "Suivant");
  const std::string first_bytes = testing::read_file(first);
  constexpr double DELAY_S = 1.0;
  fs::create_directories(home_ / "data" / "Torvaline");
  {
    std::ofstream settings(home_ / "data" / "Torvaline" / "torvaline_settings.json");
    settings << R"({"autosave_enabled": true, "autosave_delay_s": 1.0})";
  }
  QProcessEnvironment french;
  french.insert("LC_ALL", "fr_FR.UTF-8");
  start({QString::fromStdString(first.string())}, french);
  const test::X11Window window = main_ = wait_main_window("Torvaline  -  premier.tvx");
  ASSERT_NE(window.id, 0u);
  driver_.settled_image(window, 5s);

  // An edit, then Ctrl+O: "Ne pas enregistrer", next to the default "Enregistrer".
  driver_.click(window.x + ADD_AUDIO_X, window.y + ADD_AUDIO_Y);
  driver_.move(window.x + REST_X, window.y + REST_Y);
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(driver_.chord({CTRL, 'o'}));
  const auto question = driver_.wait_for_window("Modifications non enregistrées", 15s);
  ASSERT_TRUE(question);
  ASSERT_TRUE(wait_focus(question->id));
  ASSERT_TRUE(driver_.key(TAB));
  ASSERT_TRUE(driver_.key(SPACE));
  ASSERT_TRUE(driver_.wait_for_unmap(*question, 5s));
  const auto dialog = driver_.wait_for_window("Ouvrir projet", 15s);
  ASSERT_TRUE(dialog) << "\"Ne pas enregistrer\" did not lead to the file dialog";
  ASSERT_TRUE(wait_focus(dialog->id));
  // Nothing to wait for: the countdown runs out, three times over, and must write nothing.
  std::this_thread::sleep_for(std::chrono::duration<double>(3 * DELAY_S));
  EXPECT_TRUE(testing::read_file(first) == first_bytes) << "the dropped edit was written while the dialog was open";

  for (const char c : next.string()) ASSERT_TRUE(driver_.key(static_cast<unsigned char>(c))) << c;
  ASSERT_TRUE(driver_.key(RETURN));
  ASSERT_TRUE(driver_.wait_for_unmap(*dialog, 10s));
  // As an operator does: the next show is in the window, then Space. The keyboard is
  // the main window's, not the AUDIO button's it last clicked (which would add a cue).
  space_is_go_once_opened(window, "Torvaline  -  suivant.tvx", "main_window_space_not_go_after_opening.png");
  std::this_thread::sleep_for(std::chrono::duration<double>(2 * DELAY_S));
  EXPECT_TRUE(testing::read_file(first) == first_bytes) << "the dropped edit reached the file after the opening";
  EXPECT_EQ(Project::load(first).cuelist().cues.size(), 4u);
  fs::remove_all(shows);
}

// The file dialog straight from a saved show, no question before it: once the next show is
// in, Space is GO, whichever of the window's buttons last had the keyboard.
TEST_F(XvfbProgramKeys, SpaceIsGoAfterAnOpeningWithoutAQuestionBeforeIt) {
  const fs::path shows = fs::temp_directory_path() / ("tvx-e2e-reopen-" + std::to_string(::getpid()));
  fs::remove_all(shows);
  fs::create_directories(shows);
  const auto save_waits = [&](const fs::path& file) {
    Project show;
    for (std::size_t i = 0; i < 4; ++i) {
      auto wait = std::make_shared<WaitCue>();
      wait->wait_duration = 120.0;
      show.cuelist().add_cue(wait);
    }
    show.save(file);
  };
  const fs::path first = shows / "premier.tvx";
  const fs::path next = shows / "suivant.tvx";
  save_waits(first);
  save_waits(next);
  QProcessEnvironment french;
  french.insert("LC_ALL", "fr_FR.UTF-8");
  start({QString::fromStdString(first.string())}, french);
  const test::X11Window window = main_ = wait_main_window("Torvaline  -  premier.tvx");
  ASSERT_NE(window.id, 0u);
  driver_.settled_image(window, 5s);

  driver_.click(window.x + ADD_AUDIO_X, window.y + ADD_AUDIO_Y);
  driver_.move(window.x + REST_X, window.y + REST_Y);
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(driver_.chord({CTRL, 's'}));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(driver_.chord({CTRL, 'o'}));
  const auto dialog = driver_.wait_for_window("Ouvrir projet", 15s);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(wait_focus(dialog->id));
  // At an operator's pace: the dialog has read its folder, and its completions show.
  std::this_thread::sleep_for(1500ms);
  for (const char c : next.string()) {
    ASSERT_TRUE(driver_.key(static_cast<unsigned char>(c))) << c;
    std::this_thread::sleep_for(30ms);
  }
  ASSERT_TRUE(driver_.key(RETURN));
  ASSERT_TRUE(driver_.wait_for_unmap(*dialog, 10s));
  space_is_go_once_opened(window, "Torvaline  -  suivant.tvx", "main_window_space_not_go_after_a_plain_opening.png");
  fs::remove_all(shows);
}
}  // namespace
}  // namespace tvx
