// The video player with a scripted window and media player: set-up, preload, the
// start seek, the ends of a play (a media player's error or end reported from inside
// any call the set-up makes, or later), the clean-up steps, pause and resume.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <chrono>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "contract/engine_notices.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "fake_player_window.h"
#include "support/log_capture.h"
#include "video/player/video_player.h"

namespace tvx {
namespace {

using test::FakeMediaPlayer;
using testing::commands_of;
using testing::rates_of;
using testing::seeks_of;
using testing::sources_of;
using testing::FakeSoundtrack;
using testing::FakeWindow;
using testing::FakeWindows;
// The fixture takes the class's name for the tests' names.
using Player = ::tvx::VideoPlayer;

class VideoPlayer : public ::testing::Test {
 protected:
  VideoPlayer() { cue->file_path = "/media/clip.mp4"; }

  std::shared_ptr<Player> make(std::shared_ptr<VideoCue> played = nullptr) {
    if (played == nullptr) played = cue;
    auto player = std::make_shared<Player>(
        played, played->snapshot(),
        Player::Services{testing::gui_call_in_main(), windows.opener(), notices},
        [this](const CuePtr& finished) {
          ++finishes;
          status_at_finish = finished->status;
        },
        DurationCallback{}, false, nullptr, sound);
    return player;
  }
  FakeWindow& window(std::size_t i = 0) { return *windows.made.at(i); }
  FakeMediaPlayer& media(std::size_t i = 0) { return window(i).media_; }
  // Runs the event loop until `done` holds, with a generous bound.
  template <class Pred>
  static bool wait_for(Pred done) {
    return QTest::qWaitFor(done, 10000);
  }

  std::shared_ptr<VideoCue> cue = std::make_shared<VideoCue>();
  FakeWindows windows;
  std::shared_ptr<FakeSoundtrack> sound = std::make_shared<FakeSoundtrack>();
  int finishes = 0;
  CueStatus status_at_finish = CueStatus::IDLE;
  // What the operator is told.
  std::shared_ptr<EngineNotices> notices = std::make_shared<EngineNotices>();
  std::vector<std::string> told;
  Subscription telling = notices->subscribe([this](const std::string& line) { told.push_back(line); });
};

TEST_F(VideoPlayer, StartOnTheGuiThreadPlaysBeforeItReturns) {
  auto player = make();
  player->start();
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
  EXPECT_EQ(sources_of(media()), std::vector<std::string>{"file:///media/clip.mp4"});
  EXPECT_EQ(commands_of(media()), std::vector<std::string>{"play"});
  EXPECT_EQ(window().geometry_applied, 1);
  EXPECT_TRUE(window().on_close);
  EXPECT_EQ(sound->starts, std::vector<double>{0.0});
  EXPECT_TRUE(seeks_of(media()).empty());
}

// A cold start reads loading while its media opens: a file refused at its opening goes
// from loading to error, never through playing; one that opens reads playing.
TEST_F(VideoPlayer, AColdStartReadsPlayingOnlyOnceItsMediaOpens) {
  windows.prepare = [](FakeWindow& w) { w.hold_first_picture = true; };
  auto refused = make();
  refused->start();
  EXPECT_EQ(cue->status, CueStatus::LOADING);
  media().fail_quietly("refused at its opening");
  ASSERT_TRUE(wait_for([&] { return finishes == 1; }));
  EXPECT_EQ(cue->status, CueStatus::ERROR);

  auto opening = make();
  opening->start();
  EXPECT_EQ(cue->status, CueStatus::LOADING);
  media(1).report_status(MediaPlayer::Status::Loaded);
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
  EXPECT_TRUE(sound->starts.empty()) << "the sound waits for the first picture";
  window(1).show_first_picture();
  EXPECT_EQ(sound->starts, std::vector<double>{0.0});
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
}

// A run ended for a relaunch keeps its window, picture and all, until it is released
// (the new run's first picture); the new run tells when that picture is out.
TEST_F(VideoPlayer, ARunEndedForItsRelaunchKeepsItsPictureUntilReleased) {
  auto old_run = make();
  old_run->start();
  FakeWindow& held = window(0);
  old_run->stop_keeping_picture();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status, CueStatus::DONE);
  QTest::qWait(3 * Player::CLOSE_DELAY_MS);
  EXPECT_EQ(held.closes, 0);
  EXPECT_EQ(held.cleared, 0);
  EXPECT_TRUE(held.visible);

  windows.prepare = [](FakeWindow& w) { w.hold_first_picture = true; };
  auto new_run = make();
  bool begun = false;
  new_run->when_begun([&] {
    begun = true;
    old_run->release_held_picture();
  });
  new_run->start();
  QTest::qWait(3 * Player::CLOSE_DELAY_MS);
  EXPECT_FALSE(begun);
  EXPECT_EQ(held.closes, 0) << "the old picture went before the new one came";
  window(1).show_first_picture();
  EXPECT_TRUE(begun);
  ASSERT_TRUE(wait_for([&] { return held.closes == 1; }));
  EXPECT_FALSE(held.visible);
  EXPECT_EQ(window(1).closes, 0);
}

TEST_F(VideoPlayer, RateZeroPlaysAtOneAndOtherRatesAsGiven) {
  for (auto [rate, expected] : {std::pair{0.0, 1.0}, std::pair{0.5, 0.5}, std::pair{2.0, 2.0}}) {
    cue->playback_rate = rate;
    auto player = make();
    player->start();
    EXPECT_EQ(rates_of(windows.made.back()->media_), std::vector<std::string>{std::to_string(expected)}) << rate;
    player->stop();
  }
}

// Every way a play ends, then every other way after it: one finish, first status kept.
TEST_F(VideoPlayer, FinishesExactlyOnceOnEveryEndPath) {
  using End = std::function<void(Player&, FakeWindow&)>;
  struct Path {
    const char* name;
    End end;
    CueStatus status;
  };
  const std::vector<Path> paths = {
      {"poll end", [](Player& p, FakeWindow&) { p._on_natural_end(); }, CueStatus::DONE},
      {"end of media", [](Player&, FakeWindow& w) { w.media_.report_status(MediaPlayer::Status::EndOfMedia); },
       CueStatus::DONE},
      {"stopped", [](Player&, FakeWindow& w) { emit w.media_.playback_state_changed(MediaPlayer::State::Stopped); },
       CueStatus::DONE},
      {"error",
       [](Player&, FakeWindow& w) { w.media_.report_error("unreadable"); },
       CueStatus::ERROR},
      {"closed by hand", [](Player&, FakeWindow& w) { w.close_by_hand(); }, CueStatus::DONE},
      {"stop", [](Player& p, FakeWindow&) { p.stop(); }, CueStatus::DONE},
  };
  for (const Path& first : paths) {
    finishes = 0;
    windows.made.clear();
    auto player = make();
    player->start();
    auto win = windows.made.back();
    first.end(*player, *win);
    for (const Path& later : paths) later.end(*player, *win);
    EXPECT_EQ(finishes, 1) << first.name;
    EXPECT_EQ(status_at_finish, first.status) << first.name;
    EXPECT_EQ(cue->status, first.status) << first.name;
    EXPECT_DOUBLE_EQ(cue->_play_progress, 0.0);
    EXPECT_DOUBLE_EQ(cue->_play_position_sec, -1.0);
    EXPECT_TRUE(sound->flags->stopped()) << first.name;
  }
}

TEST_F(VideoPlayer, EndsOnEndOfStreamNotHalfASecondEarly) {
  auto player = make();
  player->start();
  media().report_duration(10000);
  media().report_position(9600);  // the last 400 ms are still part of the show
  ASSERT_TRUE(wait_for([&] { return cue->_play_position_sec == 9.6; }));
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
  media().report_status(MediaPlayer::Status::EndOfMedia);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status, CueStatus::DONE);
}

// A media player may end the run from inside any call the set-up makes on it (Qt's
// reports a file it cannot open inside setSource), or later. Each way: one end, whose
// status is the last written, the window released, the sound stopped, and an error
// told once with the file's name and the reason.
TEST_F(VideoPlayer, AnEndReportedInsideAnySetupCallEndsTheRunOnce) {
  struct End {
    const char* name;
    std::function<void(FakeMediaPlayer&)> report;
    CueStatus status;
  };
  const std::vector<End> ends = {
      {"error", [](FakeMediaPlayer& m) { m.report_error("Could not open file"); }, CueStatus::ERROR},
      {"end of media", [](FakeMediaPlayer& m) { m.report_status(MediaPlayer::Status::EndOfMedia); }, CueStatus::DONE},
      {"stopped", [](FakeMediaPlayer& m) { emit m.playback_state_changed(MediaPlayer::State::Stopped); },
       CueStatus::DONE},
  };
  struct Call {
    const char* inside;  // the command the end comes from; empty: after the set-up
    bool preloaded;
  };
  const std::vector<Call> calls = {{"source", false}, {"rate", false}, {"play", false}, {"", false},
                                   {"seek", true},    {"rate", true},  {"play", true},  {"", true}};
  cue->start_time = 2.0;
  for (const End& end : ends) {
    for (const Call& call : calls) {
      const std::string name = std::string(end.name) + " in " + (*call.inside ? call.inside : "later") +
                               (call.preloaded ? ", preloaded" : "");
      windows.made.clear();
      finishes = 0;
      told.clear();
      cue->status = CueStatus::IDLE;
      auto player = make();
      if (call.preloaded) {
        player->preload();
        media().report_status(MediaPlayer::Status::Loaded);  // the start seek is then made at GO
      }
      auto win = windows.made.empty() ? nullptr : windows.made.back();
      const auto arm = [&](FakeMediaPlayer& m) {
        if (!*call.inside) return;
        m.inside = [&m, &end, prefix = std::string(call.inside)](const std::string& command) {
          if (command.rfind(prefix, 0) != 0) return;
          FakeMediaPlayer& media = m;
          const End& reported = end;
          media.inside = nullptr;  // once; this closure is gone from here on
          reported.report(media);
        };
      };
      if (win) {
        arm(win->media_);
      } else {
        windows.prepare = [&arm](FakeWindow& w) { arm(w.media_); };
      }
      player->start();
      windows.prepare = nullptr;
      ASSERT_FALSE(windows.made.empty()) << name;
      win = windows.made.back();
      if (!*call.inside) end.report(win->media_);
      EXPECT_EQ(finishes, 1) << name;
      EXPECT_EQ(status_at_finish, end.status) << name;
      EXPECT_EQ(cue->status, end.status) << name;
      EXPECT_EQ(player->window(), nullptr) << name;
      // The sound starts with the first picture: a run that ended before never sounded.
      EXPECT_TRUE(sound->flags ? sound->flags->stopped() : sound->starts.empty()) << name;
      ASSERT_TRUE(wait_for([&] { return win->closes == 1; })) << name;
      EXPECT_EQ(cue->status, end.status) << name;
      EXPECT_EQ(finishes, 1) << name;
      if (end.status == CueStatus::ERROR) {
        ASSERT_EQ(told.size(), 1u) << name;
        EXPECT_EQ(told[0], "Impossible de lire la vidéo « clip.mp4 » : Could not open file") << name;
      } else {
        EXPECT_TRUE(told.empty()) << name;
      }
    }
  }
}

// The usual case: the GO before prepared the file. What its media player said since
// (inside setSource, later, or only in its state) is kept, and the GO that takes the
// player ends the cue in error at once, with the reason, showing and sounding nothing.
TEST_F(VideoPlayer, PreparedMediaThatFailedEndsItsGoInErrorAtOnce) {
  LogCapture log;
  struct Case {
    const char* name;
    std::function<void(FakeWindow&)> prepare;   // before its source is set
    std::function<void(FakeMediaPlayer&)> then;  // between the preload and GO
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"inside set_source", [](FakeWindow& w) { w.media_.unreadable = "Could not open file"; }, {},
       "Could not open file"},
      {"before GO", {}, [](FakeMediaPlayer& m) { m.report_error("Invalid data found when processing input"); },
       "Invalid data found when processing input"},
      {"in its state only", {}, [](FakeMediaPlayer& m) { m.fail_quietly({}); }, "média illisible"},
  };
  for (const Case& c : cases) {
    windows.made.clear();
    finishes = 0;
    told.clear();
    sound = std::make_shared<FakeSoundtrack>();
    cue->status = CueStatus::IDLE;
    windows.prepare = c.prepare;
    auto player = make();
    player->preload();
    windows.prepare = nullptr;
    ASSERT_TRUE(player->preloaded()) << c.name;
    auto win = windows.made.back();
    if (c.then) c.then(win->media_);
    EXPECT_EQ(cue->status, CueStatus::IDLE) << c.name << ": a preload leaves the cue alone";
    EXPECT_EQ(finishes, 0) << c.name;
    player->start();
    EXPECT_EQ(cue->status, CueStatus::ERROR) << c.name;
    EXPECT_EQ(finishes, 1) << c.name;
    ASSERT_EQ(told.size(), 1u) << c.name;
    EXPECT_EQ(told[0], std::string("Impossible de lire la vidéo « clip.mp4 » : ") + c.reason) << c.name;
    EXPECT_EQ(windows.made.size(), 1u) << c.name;
    EXPECT_EQ(win->shown, 0) << c.name;
    EXPECT_TRUE(commands_of(win->media_).empty()) << c.name;
    EXPECT_TRUE(sound->starts.empty()) << c.name;
    ASSERT_TRUE(wait_for([&] { return win->closes == 1; })) << c.name;
    EXPECT_EQ(finishes, 1) << c.name;
  }
  EXPECT_NE(log.text().find("[VideoEngine] preload_setup erreur: Could not open file (clip.mp4)"), std::string::npos);
  EXPECT_NE(log.text().find("[VideoEngine] Erreur: Could not open file (clip.mp4)"), std::string::npos);
}

// A media player found in error while the cue plays ends it, whatever its duration
// says: a file that never opened has none, and would never reach its end.
TEST_F(VideoPlayer, MediaInErrorWhilePlayingEndsTheCueWithoutADuration) {
  struct Case {
    const char* name;
    QString error;
    MediaPlayer::Status status;
    const char* reason;
  };
  for (const Case& c : {Case{"error text", "Decoding failed", MediaPlayer::Status::Loaded, "Decoding failed"},
                        Case{"invalid media", {}, MediaPlayer::Status::Invalid, "média illisible"}}) {
    finishes = 0;
    told.clear();
    auto player = make();
    player->start();
    auto win = windows.made.back();
    win->media_.fail_quietly(c.error, c.status);
    ASSERT_TRUE(wait_for([&] { return finishes == 1; })) << c.name;
    EXPECT_EQ(cue->status, CueStatus::ERROR) << c.name;
    ASSERT_EQ(told.size(), 1u) << c.name;
    EXPECT_EQ(told[0], std::string("Impossible de lire la vidéo « clip.mp4 » : ") + c.reason) << c.name;
    ASSERT_TRUE(wait_for([&] { return win->closes == 1; })) << c.name;
  }
}

TEST_F(VideoPlayer, CleanupEmptiesOnTheNextTurnAndClosesWithoutCallingBack) {
  auto player = make();
  player->start();
  auto win = windows.made.back();
  player->_on_natural_end();
  EXPECT_TRUE(win->conversion_stopped);
  EXPECT_EQ(win->cleared, 1);
  EXPECT_TRUE(win->visible) << "nothing is hidden inside the call that finished";
  EXPECT_TRUE(commands_of(win->media_).back() != "stop");
  ASSERT_TRUE(wait_for([&] { return !win->visible; }));
  EXPECT_EQ(commands_of(win->media_).back(), "stop");
  EXPECT_EQ(sources_of(win->media_).back(), "");
  // The back end reports the stop it was asked for: nothing changes.
  emit win->media_.playback_state_changed(MediaPlayer::State::Stopped);
  ASSERT_TRUE(wait_for([&] { return win->closes == 1; }));
  EXPECT_TRUE(win->buffers_released);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(player->window(), nullptr);
}

TEST_F(VideoPlayer, PreloadedPlayerReusesItsWindowAndSource) {
  auto player = make();
  player->preload();
  ASSERT_TRUE(player->preloaded());
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_FALSE(window().visible);
  EXPECT_FALSE(windows.requests[0].preview);
  EXPECT_FALSE(windows.requests[0].on_close);
  EXPECT_TRUE(sound->starts.empty()) << "a preload starts no sound";
  EXPECT_TRUE(commands_of(media()).empty());
  player->start();
  EXPECT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(sources_of(media()).size(), 1u);
  EXPECT_EQ(window().geometry_applied, 1);
  EXPECT_EQ(window().shown, 1);
  EXPECT_TRUE(window().on_close);
  EXPECT_EQ(commands_of(media()), std::vector<std::string>{"play"});
  window().close_by_hand();
  EXPECT_EQ(finishes, 1);
}

TEST_F(VideoPlayer, FailedPreloadLeavesTheStartToMakeItsWindow) {
  windows.fail = true;
  auto player = make();
  player->preload();
  EXPECT_FALSE(player->preloaded());
  windows.fail = false;
  player->start();
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(sources_of(media()).size(), 1u);
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
}

TEST_F(VideoPlayer, StartSeekWaitsForTheFirstLoadedStatusThenNeverAgain) {
  cue->start_time = 12.3456;
  auto player = make();
  player->start();
  EXPECT_TRUE(seeks_of(media()).empty());
  media().report_status(MediaPlayer::Status::Loading);
  EXPECT_TRUE(seeks_of(media()).empty());
  media().report_status(MediaPlayer::Status::Loaded);
  media().report_status(MediaPlayer::Status::Buffered);
  media().report_status(MediaPlayer::Status::Loaded);
  EXPECT_EQ(seeks_of(media()), std::vector<std::int64_t>{12345});
  EXPECT_EQ(sound->starts, std::vector<double>{12.3456});
}

TEST_F(VideoPlayer, StartSeekHappensAtOnceWhenThePreloadedMediaIsLoaded) {
  cue->start_time = 4.5;
  auto player = make();
  player->preload();
  media().report_status(MediaPlayer::Status::Buffered);  // loaded before GO, nothing listening
  player->start();
  EXPECT_EQ(seeks_of(media()), std::vector<std::int64_t>{4500});
  media().report_status(MediaPlayer::Status::Buffered);
  EXPECT_EQ(seeks_of(media()), std::vector<std::int64_t>{4500});
  EXPECT_EQ(sound->starts, std::vector<double>{4.5});
}

TEST_F(VideoPlayer, StreamCueStartsPictureAndSoundWhereTheStreamIs) {
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "rtsp://127.0.0.1:8554/live";
  stream->start_time = 8.0;
  auto player = make(stream);
  player->start();
  ASSERT_TRUE(wait_for([&] { return !windows.made.empty(); }));
  media().report_status(MediaPlayer::Status::Loaded);
  EXPECT_TRUE(seeks_of(media()).empty());
  EXPECT_EQ(sound->starts, std::vector<double>{0.0});
  EXPECT_EQ(sources_of(media()), std::vector<std::string>{"rtsp://127.0.0.1:8554/live"});
}

// A stream that does not open ends the cue through the one failure path, and neither
// the log nor the operator's line carries the address's credentials or options.
TEST_F(VideoPlayer, StreamThatDoesNotOpenEndsInErrorWithItsSecretsKeptOut) {
  LogCapture log;
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "srt://user:secret@127.0.0.1:9000?passphrase=hidden";
  auto player = make(stream);
  player->start();
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(sources_of(media()), std::vector<std::string>{stream->file_path});
  media().report_error(QStringLiteral("aucune réponse en 5 s"));
  ASSERT_TRUE(wait_for([&] { return finishes > 0; }));
  EXPECT_EQ(status_at_finish, CueStatus::ERROR);
  EXPECT_EQ(stream->status, CueStatus::ERROR);
  EXPECT_TRUE(player->flags()->stopped());
  player->stop();
  QCoreApplication::processEvents();
  EXPECT_EQ(finishes, 1);
  const std::string text = log.text();
  EXPECT_NE(text.find("aucune réponse en 5 s (srt://127.0.0.1:9000)"), std::string::npos) << text;
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_EQ(told, std::vector<std::string>{"Impossible de lire le flux « srt://127.0.0.1:9000 » : aucune réponse en 5 s"});
}

// A live stream is opened at its start: prepared ahead, it would hold a connection and
// show a picture as old as the preparation.
TEST_F(VideoPlayer, NetworkStreamIsNotPreloaded) {
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "rtsp://127.0.0.1:8554/live";
  auto player = make(stream);
  player->preload();
  QCoreApplication::processEvents();
  EXPECT_FALSE(player->preloaded());
  EXPECT_TRUE(windows.made.empty());
  player->start();
  ASSERT_TRUE(wait_for([&] { return !windows.made.empty(); }));
  EXPECT_EQ(sources_of(media()), std::vector<std::string>{"rtsp://127.0.0.1:8554/live"});
  EXPECT_EQ(stream->status, CueStatus::PLAYING);
}

TEST_F(VideoPlayer, EveryLoopPassHasItsSound) {
  cue->loop = true;
  cue->start_time = 2.0;
  cue->end_time = 5.5;
  auto player = make();
  player->start();
  media().report_duration(6000);
  for (int pass = 1; pass <= 3; ++pass) {
    media().report_position(5520);  // the poll finds the end of the pass
    ASSERT_TRUE(wait_for([&] { return sound->seeks.size() == static_cast<std::size_t>(pass); })) << pass;
    EXPECT_EQ(seeks_of(media()).back(), 2000);
  }
  // The back end's own end (a trimmed end past the file's): it stops, then reports the
  // end of the media. The pass starts again once, picture and sound.
  emit media().playback_state_changed(MediaPlayer::State::Stopped);
  media().report_status(MediaPlayer::Status::EndOfMedia);
  ASSERT_TRUE(wait_for([&] { return sound->seeks.size() == 4u; }));
  EXPECT_EQ(seeks_of(media()).back(), 2000);
  EXPECT_EQ(commands_of(media()).back(), "play");
  QCoreApplication::processEvents();
  EXPECT_EQ(sound->seeks.size(), 4u);
  for (double t : sound->seeks) EXPECT_DOUBLE_EQ(t, 2.0);
  EXPECT_EQ(finishes, 0);
}

// The back end stops, then reports the end: a looping cue goes on, trimmed or not.
TEST_F(VideoPlayer, StoppedMediaRestartsALoopingCueAndEndsAnyOther) {
  struct Case {
    bool loop;
    double end_time;
    bool restarts;
  };
  for (const Case& c : {Case{true, -1.0, true}, Case{true, 40.0, true}, Case{false, -1.0, false},
                        Case{false, 5.0, false}}) {
    cue->loop = c.loop;
    cue->end_time = c.end_time;
    cue->start_time = 1.0;
    finishes = 0;
    auto player = make();
    player->start();
    auto& m = windows.made.back()->media_;
    const std::size_t plays = commands_of(m).size();
    emit m.playback_state_changed(MediaPlayer::State::Stopped);
    m.report_status(MediaPlayer::Status::EndOfMedia);
    EXPECT_EQ(finishes, c.restarts ? 0 : 1) << c.loop << " " << c.end_time;
    if (c.restarts) {
      ASSERT_TRUE(wait_for([&] { return commands_of(m).size() > plays; }));
      QCoreApplication::processEvents();
      EXPECT_EQ(seeks_of(m), std::vector<std::int64_t>({1000, 1000})) << "the start seek, then one restart";
      EXPECT_EQ(commands_of(m).back(), "play");
    }
    player->stop();
  }
}

TEST_F(VideoPlayer, PauseBeforeTheSetupHoldsPictureAndSound) {
  auto player = make();
  std::thread go([&] {
    player->start();
    player->pause();
  });
  go.join();
  ASSERT_TRUE(wait_for([&] { return !windows.made.empty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(cue->status, CueStatus::PAUSED);
  EXPECT_FALSE((media().playback_state() == MediaPlayer::State::Playing));
  EXPECT_TRUE(player->flags()->paused());
  player->resume();
  EXPECT_TRUE((media().playback_state() == MediaPlayer::State::Playing));
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
  EXPECT_FALSE(player->flags()->paused());
}

TEST_F(VideoPlayer, PauseAndResumeMoveFlagStatusAndPicture) {
  auto player = make();
  player->start();
  player->pause();
  EXPECT_EQ(cue->status, CueStatus::PAUSED);
  EXPECT_TRUE(sound->flags->paused());
  EXPECT_FALSE((media().playback_state() == MediaPlayer::State::Playing));
  player->resume();
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
  EXPECT_FALSE(sound->flags->paused());
  EXPECT_TRUE((media().playback_state() == MediaPlayer::State::Playing));
}

// A run that has ended keeps its final status: a pause or a resume given after the
// end, or racing it from another thread, never writes over it.
TEST_F(VideoPlayer, PauseAndResumeAfterTheEndLeaveTheFinalStatus) {
  struct End {
    const char* name;
    std::function<void(Player&, FakeWindow&)> end;
    CueStatus status;
  };
  const std::vector<End> ends = {
      {"done", [](Player& p, FakeWindow&) { p._on_natural_end(); }, CueStatus::DONE},
      {"error", [](Player&, FakeWindow& w) { w.media_.report_error("Decoding failed"); }, CueStatus::ERROR},
  };
  for (const End& e : ends) {
    auto player = make();
    player->start();
    e.end(*player, *windows.made.back());
    player->pause();
    EXPECT_EQ(cue->status, e.status) << e.name;
    std::thread([&] {
      player->resume();
      player->pause();
    }).join();
    EXPECT_EQ(cue->status, e.status) << e.name;
    player->resume();
    QCoreApplication::processEvents();
    EXPECT_EQ(cue->status, e.status) << e.name;
  }
  for (int round = 0; round < 20; ++round) {
    auto player = make();
    player->start();
    std::atomic<int> given{0};
    std::atomic<bool> ended{false};
    std::thread operator_([&] {
      while (!ended.load()) {
        player->pause();
        player->resume();
        ++given;
      }
    });
    while (given.load() == 0) std::this_thread::yield();
    player->_on_natural_end();
    ended = true;
    operator_.join();
    EXPECT_EQ(cue->status, CueStatus::DONE) << "round " << round;
    QCoreApplication::processEvents();
  }
}

TEST_F(VideoPlayer, FailedSetupStopsTheSoundClosesTheWindowAndFinishesOnce) {
  LogCapture log;
  // The preloaded window refuses to show: its sound, which waits for the first
  // picture, never starts.
  auto player = make();
  player->preload();
  window().throw_on_show = true;
  player->start();
  EXPECT_TRUE(sound->starts.empty());
  EXPECT_EQ(cue->status, CueStatus::ERROR);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(status_at_finish, CueStatus::ERROR);
  EXPECT_TRUE(player->flags()->stopped());
  auto win = windows.made.back();
  // The back end reports its own failure afterwards: no second finish.
  win->media_.report_error("late");
  ASSERT_TRUE(wait_for([&] { return win->closes == 1; }));
  EXPECT_EQ(finishes, 1);
  EXPECT_NE(log.text().find("[VideoEngine] _setup erreur: show refused"), std::string::npos);
}

TEST_F(VideoPlayer, NoWindowEndsInErrorOnceAndWithoutCallbackOnlyChangesTheStatus) {
  windows.fail = true;
  auto player = make();
  player->start();
  EXPECT_EQ(cue->status, CueStatus::ERROR);
  EXPECT_EQ(finishes, 1);
  auto quiet = std::make_shared<Player>(cue, cue->snapshot(),
                                             Player::Services{testing::gui_call_in_main(), windows.opener()});
  cue->status = CueStatus::IDLE;
  quiet->start();
  EXPECT_EQ(cue->status, CueStatus::ERROR);
}

TEST_F(VideoPlayer, StopWithAFadeFadesTheSoundtrack) {
  auto player = make();
  player->start();
  player->stop(2.5);
  EXPECT_EQ(sound->fades, std::vector<double>{2.5});
  EXPECT_FALSE(sound->flags->stopped()) << "a cut would end the sound before its fade";
  EXPECT_EQ(finishes, 1);

  auto cut = make();
  cut->start();
  cut->stop();
  EXPECT_EQ(sound->fades.size(), 1u);
  EXPECT_TRUE(sound->flags->stopped());
}

TEST_F(VideoPlayer, PlayerThatNeverStartedWritesNothingToItsCue) {
  // A preloaded player has no finish callback until GO takes it.
  auto dropped = std::make_shared<Player>(cue, cue->snapshot(),
                                               Player::Services{testing::gui_call_in_main(), windows.opener()});
  dropped->preload();
  // The cue plays in another player meanwhile.
  cue->status = CueStatus::PLAYING;
  cue->_play_progress = 0.4;
  cue->_play_position_sec = 3.2;
  dropped->stop();
  EXPECT_EQ(cue->status, CueStatus::PLAYING);
  EXPECT_DOUBLE_EQ(cue->_play_progress, 0.4);
  EXPECT_DOUBLE_EQ(cue->_play_position_sec, 3.2);
  ASSERT_TRUE(wait_for([&] { return window().closes == 1; }));
}

TEST_F(VideoPlayer, InspectorPreviewPlaysTheCopyAndMovesTheRealCuesProgress) {
  auto copy = std::make_shared<VideoCue>();
  copy->file_path = cue->file_path;
  auto preview = std::make_shared<Player>(
      copy, copy->snapshot(), Player::Services{testing::gui_call_in_main(), windows.opener()},
      FinishCallback{}, DurationCallback{}, true, cue);
  cue->_loops_done = 3;
  preview->start();
  EXPECT_TRUE(windows.requests.back().preview);
  EXPECT_EQ(copy->status, CueStatus::PLAYING);
  EXPECT_EQ(cue->status, CueStatus::IDLE);
  EXPECT_EQ(cue->_loops_done, 0);
  media().report_duration(20000);
  media().report_position(5000);
  ASSERT_TRUE(wait_for([&] { return cue->_play_position_sec == 5.0; }));
  EXPECT_DOUBLE_EQ(cue->_play_progress, 0.25);
  preview->stop();
  EXPECT_DOUBLE_EQ(cue->_play_progress, 0.0);
  EXPECT_DOUBLE_EQ(cue->_play_position_sec, -1.0);
  EXPECT_EQ(copy->status, CueStatus::DONE);
  EXPECT_EQ(cue->status, CueStatus::IDLE);
}

TEST(VideoStream, NonNetworkAddressEndsInError) {
  for (const char* address : {"/etc/passwd", "file:///etc/passwd", "clip.mp4", "", "ftp://host/clip.mp4"}) {
    auto stream = std::make_shared<StreamCue>();
    stream->file_path = address;
    FakeWindows windows;
    auto sound = std::make_shared<FakeSoundtrack>();
    int finishes = 0;
    auto player = std::make_shared<Player>(
        stream, stream->snapshot(), Player::Services{testing::gui_call_in_main(), windows.opener()},
        [&](const CuePtr&) { ++finishes; }, DurationCallback{}, false, nullptr, sound);
    player->start();
    EXPECT_EQ(stream->status, CueStatus::ERROR) << address;
    EXPECT_EQ(finishes, 1) << address;
    EXPECT_TRUE(windows.requests.empty()) << address;
    EXPECT_TRUE(sound->starts.empty()) << address;
  }
}

// The operator's lines and the log name a file by its name, an address without its
// credentials or its query.
TEST(VideoStream, ShownSourceIsTheFileNameOrTheAddressWithoutSecrets) {
  struct Case {
    bool stream;
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {false, "/media/show/Act 1/clip.mp4", "clip.mp4"},
      {false, "/media/show/clips/", "clips"},
      {false, "http://user:pw@host/clip.mp4", "http://host/clip.mp4"},
      {true, "rtsp://admin:secret@cam.local:554/live?token=abc", "rtsp://cam.local:554/live"},
      {true, "srt://10.0.0.2:9000?passphrase=hidden", "srt://10.0.0.2:9000"},
  };
  for (const Case& c : cases) {
    std::shared_ptr<VideoCue> cue = c.stream ? std::make_shared<StreamCue>() : std::make_shared<VideoCue>();
    cue->file_path = c.path;
    EXPECT_EQ(shown_source(*cue), c.shown) << c.path;
  }
  auto unnamed = std::make_shared<VideoCue>();
  unnamed->number = "12";
  unnamed->name = "Ouverture";
  EXPECT_EQ(shown_source(*unnamed), CueList::label(*unnamed)) << "no file: the cue's label";
}

TEST(VideoStream, SourceUrlTakesNetworkStreamsAndLocalVideoFilesOnly) {
  struct Case {
    bool stream;
    const char* path;
    QUrl expected;
  };
  const Case cases[] = {
      {true, "HTTPS://host/live.m3u8", QUrl("HTTPS://host/live.m3u8")},
      {true, "srt://10.0.0.2:9000", QUrl("srt://10.0.0.2:9000")},
      {true, "/media/clip.mp4", QUrl()},
      {false, "/media/clip.mp4", QUrl::fromLocalFile("/media/clip.mp4")},
      {false, "http://host/clip.mp4", QUrl()},
      {false, "", QUrl()},
  };
  for (const Case& c : cases) {
    std::shared_ptr<VideoCue> cue = c.stream ? std::make_shared<StreamCue>() : std::make_shared<VideoCue>();
    cue->file_path = c.path;
    std::string why;
    const QUrl url = player_source_url(*cue, &why);
    EXPECT_EQ(url, c.expected) << c.path;
    EXPECT_EQ(why.empty(), !c.expected.isEmpty()) << c.path;
  }
}

}  // namespace
}  // namespace tvx
