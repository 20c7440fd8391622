// The text player on real software windows, offscreen: its set-up, fades counted in
// steps (the tests step the ramp themselves, so no timing is asserted), the hold
// timer, every way it ends with its one callback, the set-up that comes after the
// end or fails, the picture at the surface's size, and refresh.
#include <gtest/gtest.h>

#include <QTest>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "text_fixture.h"
#include "video/image_text/text_player.h"

namespace tvx {
namespace {

using test::tick;
using test::wait_for;

class TextPlayerTest : public ::testing::Test {
 protected:
  TextPlayerTest() { windows.add_surface("s0", 0); }

  std::shared_ptr<TextPlayer> make(RenderText render = {}) {
    CuePlayer::Services services{test::gui_call_in_main(), windows.opener()};
    return std::make_shared<TextPlayer>(cue, cue->snapshot(), services,
                                        [this](const CuePtr&) { ++finishes; }, false, std::move(render));
  }
  VideoOutputWindow& win(std::size_t i = 0) {
    VideoOutputWindow* w = windows.window(i);
    if (!w) throw std::logic_error("no such window");
    return *w;
  }
  bool window_gone(std::size_t i = 0) { return windows.made[i].isNull() || !windows.made[i]->isVisible(); }

  void TearDown() override { EXPECT_TRUE(windows.all_gone()); }

  test::TextWindows windows;
  std::shared_ptr<TextCue> cue = test::text_cue("t1");
  int finishes = 0;
};

TEST(TextFade, StepCounts) {
  const std::vector<std::pair<double, int>> cases{{1.0, 30}, {0.5, 15}, {2.0, 60}, {0.02, 1},
                                                  {0.0, 1},  {-3.0, 1}, {1e12, INT_MAX}};
  for (const auto& [duration, steps] : cases) EXPECT_EQ(fade_step_count(duration), steps) << duration;
}

// The default cue: it shows transparent at 0.0, reaches 1.0 in 30 steps of 1/30, stays
// until stopped, then fades out in 30 steps and ends once with "done".
TEST_F(TextPlayerTest, DefaultCueFadesInAndOutByStepCount) {
  auto player = make();
  player->start();
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_TRUE(win()._transparent_bg);
  EXPECT_EQ(win()._cue_opacity, 0.0);
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(player->fade_steps(), 30);
  EXPECT_FALSE(player->hold_interval());
  for (int k = 1; k <= 30; ++k) {
    player->_tick();
    EXPECT_DOUBLE_EQ(win()._cue_opacity, k / 30.0) << k;
  }
  EXPECT_FALSE(player->fade_steps());

  player->stop();
  EXPECT_EQ(player->fade_steps(), 30);
  tick(*player, 29);
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(finishes, 0);
  player->_tick();
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(wait_for([&] { return window_gone(); }));
  player->stop(true);
  player->stop();
  EXPECT_EQ(finishes, 1);
}

TEST_F(TextPlayerTest, FadeInAndHoldTimes) {
  struct Case {
    double fade_in, hold;
    double opacity_at_setup;
    std::optional<int> steps, hold_ms;
    bool clamp_logged;
  };
  const std::vector<Case> cases{
      {0.0, 0.0, 1.0, std::nullopt, std::nullopt, false},
      {-1.0, 2.5, 1.0, std::nullopt, 2500, false},
      {0.02, 0.0, 0.0, 1, std::nullopt, false},
      {0.5, 3.0, 0.0, 15, 3000, false},
      {2.0, -1.0, 0.0, 60, std::nullopt, false},
      // Beyond a timer's reach: the longest interval, said in the log, never a wrapped one.
      {0.0, 1e7, 1.0, std::nullopt, INT_MAX, true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    cue->fade_in = c.fade_in;
    cue->hold_time = c.hold;
    auto player = make();
    player->start();
    const std::size_t n = windows.made.size() - 1;
    EXPECT_EQ(win(n)._cue_opacity, c.opacity_at_setup) << c.fade_in;
    EXPECT_EQ(player->fade_steps(), c.steps) << c.fade_in;
    EXPECT_EQ(player->hold_interval(), c.hold_ms) << c.hold;
    EXPECT_EQ(log.text().find("durée de maintien") != std::string::npos, c.clamp_logged) << c.hold;
    player->stop(true);
  }
}

// A stop during the fade-in fades out from the opacity reached; a second stop starts the
// fade-out again from there with its full step count; the hold timer's end does the same.
TEST_F(TextPlayerTest, FadeOutStartsFromTheOpacityReached) {
  auto player = make();
  player->start();
  tick(*player, 15);
  ASSERT_DOUBLE_EQ(win()._cue_opacity, 0.5);
  player->stop();
  EXPECT_EQ(player->fade_steps(), 30);
  player->_tick();
  EXPECT_DOUBLE_EQ(win()._cue_opacity, 0.5 - 0.5 / 30);
  tick(*player, 14);
  const double reached = win()._cue_opacity;
  player->fade_out_and_finish();
  EXPECT_EQ(player->fade_steps(), 30);
  tick(*player, 29);
  EXPECT_GT(win()._cue_opacity, 0.0);
  EXPECT_LT(win()._cue_opacity, reached);
  EXPECT_EQ(finishes, 0);
  player->_tick();
  EXPECT_EQ(finishes, 1);
}

// Every other end: at once, with the ramp stopped where it was, one callback, the window
// hidden and closed on a later pass.
TEST_F(TextPlayerTest, EveryEndCallsBackOnceAndClosesTheWindow) {
  enum class End { immediate_stop, operator_close, stop_without_fade_out, escape_key };
  for (End end : {End::immediate_stop, End::operator_close, End::stop_without_fade_out, End::escape_key}) {
    finishes = 0;
    cue->fade_out = end == End::stop_without_fade_out ? 0.0 : 1.0;
    auto player = make();
    player->start();
    const std::size_t n = windows.made.size() - 1;
    tick(*player, 10);
    switch (end) {
      case End::immediate_stop: player->stop(true); break;
      case End::operator_close: win(n).close(); break;
      case End::stop_without_fade_out: player->stop(); break;
      case End::escape_key: QTest::keyClick(&win(n), Qt::Key_Escape); break;
    }
    EXPECT_EQ(finishes, 1) << static_cast<int>(end);
    EXPECT_EQ(cue->status.load(), CueStatus::DONE);
    EXPECT_FALSE(player->fade_steps());
    EXPECT_TRUE(wait_for([&] { return window_gone(n); })) << static_cast<int>(end);
    player->stop(true);
    player->stop();
    player->_finish(CueStatus::ERROR);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  }
}

// A stop that reaches the GUI thread before the queued set-up: the player has ended,
// and its set-up then opens nothing and leaves the status alone.
TEST_F(TextPlayerTest, SetUpAfterTheEndOpensNothing) {
  auto player = make();
  std::thread([&] { player->start(); }).join();
  player->stop(true);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(windows.made.empty());
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_EQ(finishes, 1);
}

// A set-up that fails once its window is up ends through the one finish: "error", one
// callback, the window closed; a later stop or close changes nothing.
TEST_F(TextPlayerTest, FailedSetUpClosesItsWindowAndCallsBackOnce) {
  LogCapture log;
  auto player = make([](const TextCue&, int, int) -> QImage { throw std::runtime_error("rendu impossible"); });
  player->start();
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_EQ(finishes, 1);
  EXPECT_NE(log.text().find("[TextEngine] _setup erreur: rendu impossible"), std::string::npos);
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_TRUE(wait_for([&] { return window_gone(); }));
  player->stop(true);
  player->stop();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

// The picture is made at the size of the surface it is drawn into, not the window's,
// and again when that size changes with the window.
TEST_F(TextPlayerTest, RendersAtTheSurfaceSizeAndFollowsResizes) {
  windows.add_surface("small", 0, QRect(40, 20, 320, 180));
  cue->surface_id = "small";
  auto player = make();
  player->start();
  EXPECT_EQ(win(0).current_image().size(), QSize(320, 180));
  player->stop(true);

  auto whole = test::text_cue("t2", "");
  CuePlayer::Services services{test::gui_call_in_main(), windows.opener()};
  auto second = std::make_shared<TextPlayer>(whole, whole->snapshot(), services);
  second->start();
  VideoOutputWindow& w = win(1);
  EXPECT_EQ(w.current_image().size(), w.size());
  w.resize(500, 300);
  EXPECT_EQ(w.current_image().size(), QSize(500, 300));
  second->stop(true);
}

// Refresh draws the edited fields at once without touching the fade; the fade-out then
// follows the edit; before the set-up and after the end it does nothing.
TEST_F(TextPlayerTest, RefreshRedrawsAndCarriesTheNewFadeOut) {
  auto player = make();
  player->refresh(cue->snapshot());  // no window yet
  player->start();
  tick(*player, 10);
  const QImage before = win().current_image();
  cue->text = "Une autre ligne, plus longue";
  cue->fade_out = 0.5;
  player->refresh(cue->snapshot());
  EXPECT_NE(win().current_image(), before);
  EXPECT_DOUBLE_EQ(win()._cue_opacity, 10 / 30.0);
  EXPECT_EQ(player->fade_steps(), 30);
  player->stop();
  EXPECT_EQ(player->fade_steps(), 15);
  tick(*player, 15);
  EXPECT_EQ(finishes, 1);
  cue->text = "après la fin";
  player->refresh(cue->snapshot());
  EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace tvx
