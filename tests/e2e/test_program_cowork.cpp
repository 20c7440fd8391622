// Two real programs sharing a show under one X server: a host started on a show file
// and a client started beside it, each with its own home, both run through the
// environment as an operator's launcher would. The host's operator admits the client
// at full edit, the client adds a cue, the host saves it into its file, then closes the
// session from its File menu and the client shows the lost link. The two windows
// overlap on the screen (no window manager): each is raised before it is clicked or
// looked at. Skips without $DISPLAY; scripts/test.sh runs it under Xvfb.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "cowork_program_fixture.h"
#include "support/audio_media.h"
#include "support/jack_recorder.h"
#include "support/net_peers.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

constexpr std::uint32_t CTRL = 0xffe3;
constexpr std::uint32_t RETURN = 0xff0d;

using namespace cowork_e2e;

// From the main window's corner: the status bar.
const QRect STATUS_BAR(0, MAIN_HEIGHT - 24, 1100, 24);
// From the main window's corner: the toolbar's "Préférences" button. The preferences
// leave their window's own title to the program's name: told by their smallest size.
constexpr int PREFS_X = 772;
constexpr int PREFS_Y = 72;
constexpr int PREFS_MIN_WIDTH = 700;
constexpr int PREFS_MIN_HEIGHT = 560;

// From the main window's corner, on the inspector's "Réglages" tab for an audio cue: the
// level entry under the "Master" fader of "Mixer / Routing".
constexpr int MASTER_ENTRY_X = 861;
constexpr int MASTER_ENTRY_Y = 638;
// The table's colour of a playing cue's row.
const QColor PLAYING(0x1a, 0x4a, 0x1a);

// The loudness (root mean square) of the last `seconds` the recorder heard, its two
// inputs together.
double recent_rms(const testing::JackRecorder& recorder, double seconds) {
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    for (const float v : recorder.tail(k, static_cast<std::size_t>(seconds * 48000))) {
      sum += static_cast<double>(v) * v;
      ++count;
    }
  }
  return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// How many pixels of the image's row `y` have the playing colour.
int playing_pixels(const QImage& shot, int y) {
  int count = 0;
  for (int x = 0; x < shot.width() && y < shot.height(); ++x) count += QColor(shot.pixel(x, y)) == PLAYING;
  return count;
}

// The cues of the show file, or none while it cannot be read (being replaced).
std::optional<std::vector<CueType>> saved_cues(const fs::path& file) {
  try {
    const Project saved = Project::load(file);
    std::vector<CueType> types;
    for (const CuePtr& cue : saved.cuelist().cues) types.push_back(cue->cue_type);
    return types;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TEST_F(XvfbCoworkProgram, ClientEditReachesTheHostsSavedShow) {
  Project show;
  show.name = "Partage";
  auto wait = std::make_shared<WaitCue>();
  wait->name = "Ouverture";
  show.cuelist().add_cue(wait);
  const fs::path file = home_ / "Partage.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(file, "Torvaline  -  Partage.tvx", port));
  ProgramInstance& host = *host_;
  ProgramInstance& client = *client_;
  const auto& host_window = host_window_;
  const auto& client_window = client_window_;

  // The client adds a cue of its own.
  driver_.click(client_window->x + ADD_AUDIO_X, client_window->y + ADD_AUDIO_Y);
  driver_.move(client_window->x + REST_X, client_window->y + REST_Y);

  // The host holds the client's cue once its own Ctrl+S writes it: saved again until it
  // is there, since the edit travels to the host while the keys are pressed.
  std::optional<std::vector<CueType>> cues;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       !(cues && cues->size() == 2) && std::chrono::steady_clock::now() < until;) {
    ASSERT_NO_FATAL_FAILURE(focus(*host_window));
    const auto written = fs::last_write_time(file);
    ASSERT_TRUE(driver_.chord({CTRL, 's'}));
    for (auto saved = std::chrono::steady_clock::now() + 5s;
         fs::last_write_time(file) == written && std::chrono::steady_clock::now() < saved;) {
      std::this_thread::sleep_for(50ms);
    }
    std::this_thread::sleep_for(200ms);  // the save's rename settles
    cues = saved_cues(file);
  }
  keep(look(*host_window), "cowork_host_saved.png");
  keep(look(*client_window), "cowork_client_edit.png");
  ASSERT_TRUE(cues) << file << " cannot be read";
  ASSERT_EQ(cues->size(), 2u) << "the host's saved show does not hold the client's cue";
  EXPECT_EQ(std::count(cues->begin(), cues->end(), CueType::WAIT), 1) << "the host's own cue was lost";
  EXPECT_EQ(std::count(cues->begin(), cues->end(), CueType::AUDIO), 1) << "the client's cue is not the audio cue added";

  // The host closes the session from its File menu; the client is told so.
  const QImage linked = look(*client_window).copy(STATUS_BAR);
  ASSERT_NO_FATAL_FAILURE(choose_session_from_file_menu(*host_window, "cowork_host_file_menu.png"));
  // With a session running the dialog offers one button, "Fermer la session", below
  // its texts (the title bar's round buttons are too small to count). Frameless, it
  // shows its title in its own bar: the X server knows it by the program's name.
  const Dialog session = wait_dialog("Torvaline", host.pid(), 1, "cowork_host_session_dialog.png");
  ASSERT_TRUE(session.window) << "the File menu did not open the session dialog with its one button, see "
                                 "cowork_host_session_dialog.png";
  const QRect close = session.buttons.front();
  driver_.click(session.window->x + close.center().x(), session.window->y + close.center().y());
  ASSERT_TRUE(driver_.wait_for_unmap(*session.window, 10s)) << "\"Fermer la session\" did not close the dialog";

  EXPECT_TRUE(client.wait_log("[cowork] l'hôte 127.0.0.1:" + std::to_string(port) + " a fermé la session", STEP))
      << "the client was never told the session ended (" << client.output << ")";
  EXPECT_TRUE(wait_change(*client_window, STATUS_BAR, linked, STEP)) << "the client's status bar did not change";
  keep(look(*client_window), "cowork_client_link_lost.png");
  keep(look(*host_window), "cowork_host_closed.png");
  EXPECT_FALSE(host.process.waitForFinished(0)) << "the host ended with its session";
  EXPECT_FALSE(client.process.waitForFinished(0)) << "the client ended when it lost the host";
}

// The host's operator has the "Session coworking" dialog open when a collaborator asks
// to join: the question box comes above it, takes the click, and the dialog stays.
TEST_F(XvfbCoworkProgram, TheQuestionIsAnswerableWithTheSessionDialogOpen) {
  Project show;
  show.name = "Question";
  show.cuelist().add_cue(std::make_shared<WaitCue>());
  const fs::path file = home_ / "Question.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_host(file, "Torvaline  -  Question.tvx", port));
  const auto& host_window = host_window_;

  ASSERT_NO_FATAL_FAILURE(choose_session_from_file_menu(*host_window));
  const Dialog session = wait_dialog("Torvaline", host_->pid(), 1, "cowork_question_session_dialog.png");
  ASSERT_TRUE(session.window) << "the File menu did not open the session dialog, see "
                                 "cowork_question_session_dialog.png";

  // The question comes while the dialog is open, and is answered by a click.
  ASSERT_NO_FATAL_FAILURE(join_and_admit(port));
  EXPECT_FALSE(driver_.wait_for_unmap(*session.window, 1s)) << "answering the question closed the session dialog";
  keep(look(*session.window), "cowork_question_dialog_after.png");
}

// The host's operator runs the show with the keyboard, the preferences open beside it,
// when a collaborator asks to join: the question comes up painted, above the windows,
// and never takes the keyboard; Space still plays the next cue and Escape still stops
// all, the question staying up; it is answered with the pointer, over the preferences.
TEST_F(XvfbCoworkProgram, TheQuestionNeverTakesTheShowsKeys) {
  constexpr std::uint32_t SPACE = 0x20;
  constexpr std::uint32_t ESCAPE = 0xff1b;
  constexpr std::uint32_t DOWN = 0xff54;
  Project show;
  show.name = "Clavier";
  for (const char* name : {"Attente 1", "Attente 2", "Attente 3"}) {
    auto wait = std::make_shared<WaitCue>();
    wait->name = name;
    wait->wait_duration = 120.0;
    show.cuelist().add_cue(wait);
  }
  const fs::path file = home_ / "Clavier.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_host(file, "Torvaline  -  Clavier.tvx", port));
  const test::X11Window host_window = *host_window_;
  const auto first_row_playing = [&] { return playing_pixels(look(host_window), FIRST_ROW_Y) > 200; };
  const auto wait_first_row = [&](bool playing) {
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
      if (first_row_playing() == playing) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  };

  // The preferences opened from the toolbar stay open; the operator goes back to the show.
  ASSERT_NO_FATAL_FAILURE(focus(host_window));
  driver_.click(host_window.x + PREFS_X, host_window.y + PREFS_Y);
  std::optional<test::X11Window> prefs;
  for (auto until = std::chrono::steady_clock::now() + STEP; !prefs && std::chrono::steady_clock::now() < until;) {
    prefs = driver_.wait_for_window("Torvaline", 1s);
    if (prefs && (prefs->width < PREFS_MIN_WIDTH || prefs->height < PREFS_MIN_HEIGHT)) prefs.reset();
  }
  ASSERT_TRUE(prefs) << "the toolbar's \"Préférences\" opened no preferences window";
  ASSERT_NO_FATAL_FAILURE(focus(host_window));
  ASSERT_FALSE(first_row_playing());

  // The question comes, painted with its four buttons, and leaves the keyboard to the
  // show. (The collaborator's window, on this screen here, takes the keyboard as it
  // opens: the operator's is given back before the question comes.)
  ASSERT_NO_FATAL_FAILURE(start_client(port));
  ASSERT_NO_FATAL_FAILURE(focus(host_window));
  const Dialog prompt = wait_dialog(PROMPT_TITLE, host_->pid(), 4, "cowork_question_keys.png");
  ASSERT_TRUE(prompt.window) << "the question was not shown with its four buttons, see cowork_question_keys.png ("
                             << host_->output << ")";
  std::this_thread::sleep_for(500ms);  // a box that took the activation has it by now
  EXPECT_NE(driver_.focus(), prompt.window->id) << "the question took the keyboard";

  // Space plays the cue and the question stays; an arrow and Escape are the show's too.
  ASSERT_TRUE(driver_.key(SPACE));
  EXPECT_TRUE(wait_first_row(true)) << "Space did not play the cue with the question up";
  EXPECT_FALSE(driver_.wait_for_unmap(*prompt.window, 1s)) << "Space answered the question";
  ASSERT_TRUE(driver_.key(DOWN));
  ASSERT_TRUE(driver_.key(ESCAPE));
  EXPECT_TRUE(wait_first_row(false)) << "Escape did not stop all with the question up";
  EXPECT_FALSE(driver_.wait_for_unmap(*prompt.window, 1s)) << "Escape or an arrow answered the question";
  EXPECT_FALSE(host_->wait_log("» admis au niveau", 0ms)) << "a key admitted the collaborator";
  keep(look(host_window), "cowork_question_keys_host.png");

  // Over the preferences, now in front with the keyboard, it is answered with the
  // pointer: "Lecture seule", the third button.
  ASSERT_NO_FATAL_FAILURE(focus(*prefs));
  driver_.raise(*prompt.window);
  std::this_thread::sleep_for(300ms);  // the windows restacked and painted
  keep(driver_.screen_image(0, 0, 1280, 800), "cowork_question_over_preferences.png");
  const QRect view = prompt.buttons.at(2);
  driver_.click(prompt.window->x + view.center().x(), prompt.window->y + view.center().y());
  ASSERT_TRUE(driver_.wait_for_unmap(*prompt.window, 10s)) << "the click did not answer the question";
  EXPECT_TRUE(host_->wait_log("» admis au niveau view", STEP)) << host_->output;
  EXPECT_FALSE(driver_.wait_for_unmap(*prefs, 1s)) << "answering the question closed the preferences";
}

// The host plays a tone cue on the JACK server; on the client, which joined without a
// show, the operator selects the host's cue in its table and types a lower volume under
// the inspector's master fader. What the host's program sends to its JACK ports follows.
TEST_F(XvfbCoworkProgram, ClientVolumeChangeFollowsAtTheHostsPort) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  // Long enough to sound through the whole test on a loaded machine.
  constexpr double TONE_SECONDS = 150.0;
  testing::TempFolder media("tvx-e2e-cowork");
  const fs::path tone = testing::make_tone(media, "tone.wav", 48000, 2, "-c:a pcm_s16le", TONE_SECONDS);
  Project show;
  show.name = "Concert";
  auto cue = std::make_shared<AudioCue>();
  cue->name = "Tone";
  cue->file_path = tone.string();
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  show.cuelist().add_cue(cue);
  const fs::path file = home_ / "Concert.tvx";
  show.save(file);
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  ASSERT_NO_FATAL_FAILURE(start_admitted_pair(file, "Torvaline  -  Concert.tvx", port));

  // The host's operator plays the cue; the host's ports carry the tone.
  testing::JackRecorder recorder(2, TONE_SECONDS + 30.0);
  ASSERT_TRUE(recorder.ok());
  recorder.start();
  driver_.raise(*host_window_);
  driver_.click(host_window_->x + GO_X, host_window_->y + GO_Y);
  double before = 0.0;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       before < 0.01 && std::chrono::steady_clock::now() < until;) {
    recorder.connect_from(jack_client_of(host_->home));
    std::this_thread::sleep_for(200ms);
    before = recent_rms(recorder, 0.5);
  }
  ASSERT_GT(before, 0.01) << "the host's JACK ports never carried the tone (" << host_->output << ")";

  // The client's table shows the host's cue, playing.
  int shown_playing = 0;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       shown_playing < 200 && std::chrono::steady_clock::now() < until;) {
    shown_playing = playing_pixels(look(*client_window_), FIRST_ROW_Y);
    if (shown_playing < 200) std::this_thread::sleep_for(200ms);
  }
  keep(look(*client_window_), "cowork_client_playing.png");
  ASSERT_GE(shown_playing, 200) << "the client's table does not show the host's cue playing (" << client_->output
                                << ")";

  // The client's operator selects the cue and types 20 (-20 dB) under the master fader.
  driver_.click(client_window_->x + ROW_NAME_X, client_window_->y + FIRST_ROW_Y);
  driver_.click(client_window_->x + SETTINGS_TAB_X, client_window_->y + SETTINGS_TAB_Y);
  keep(look(*client_window_), "cowork_client_inspector.png");
  ASSERT_NO_FATAL_FAILURE(focus(*client_window_));
  driver_.click(client_window_->x + MASTER_ENTRY_X, client_window_->y + MASTER_ENTRY_Y);
  ASSERT_TRUE(driver_.chord({CTRL, 'a'}));
  ASSERT_TRUE(driver_.key('2'));
  ASSERT_TRUE(driver_.key('0'));
  ASSERT_TRUE(driver_.key(RETURN));
  driver_.move(client_window_->x + REST_X, client_window_->y + REST_Y);

  // The host's ports follow: a tenth of the level, still sounding.
  double after = before;
  for (auto until = std::chrono::steady_clock::now() + STEP;
       after > before * 0.3 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(200ms);
    after = recent_rms(recorder, 0.25);
  }
  std::this_thread::sleep_for(500ms);  // a whole window at the new level
  after = recent_rms(recorder, 0.25);
  keep(look(*client_window_), "cowork_client_volume.png");
  keep(look(*host_window_), "cowork_host_volume.png");
  EXPECT_LT(after, before * 0.3) << "the host's output did not follow the client's volume: " << before << " then "
                                 << after << " (" << host_->output << ")";
  EXPECT_GT(after, before * 0.03) << "the host's output fell silent rather than to -20 dB: " << before << " then "
                                  << after;
  recorder.stop();
}

}  // namespace
}  // namespace tvx
