// The video player with a scripted window and media player: set-up, preload, the
// start seek, the ends of a play, the clean-up steps, pause and resume.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <chrono>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/models/cue_media.h"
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
        Player::Services{testing::gui_call_in_main(), windows.opener(), STREAM_CHECK_TIMEOUT, check},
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
  // A stream's address, checked off the GUI thread: good unless a test says otherwise.
  StreamCheck check = [](const std::string&, std::chrono::milliseconds, const std::atomic<bool>&) {
    return std::string();
  };
  FakeWindows windows;
  std::shared_ptr<FakeSoundtrack> sound = std::make_shared<FakeSoundtrack>();
  int finishes = 0;
  CueStatus status_at_finish = CueStatus::IDLE;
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

// A failed check ends the cue through the one failure path, before any window or
// sound, and the log keeps the address's credentials and options out.
TEST_F(VideoPlayer, StreamThatFailsItsCheckEndsInErrorWithoutWindowOrSound) {
  LogCapture log;
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "srt://user:secret@127.0.0.1:9000?passphrase=hidden";
  std::string checked;
  check = [&checked](const std::string& address, std::chrono::milliseconds, const std::atomic<bool>&) {
    checked = address;
    return std::string("aucune réponse en 5 s");
  };
  auto player = make(stream);
  player->start();
  ASSERT_TRUE(wait_for([&] { return finishes > 0; }));
  EXPECT_EQ(checked, stream->file_path);
  EXPECT_EQ(status_at_finish, CueStatus::ERROR);
  EXPECT_EQ(stream->status, CueStatus::ERROR);
  EXPECT_TRUE(windows.requests.empty());
  EXPECT_TRUE(sound->starts.empty());
  EXPECT_TRUE(player->flags()->stopped());
  player->stop();
  QCoreApplication::processEvents();
  EXPECT_EQ(finishes, 1);
  const std::string text = log.text();
  EXPECT_NE(text.find("[VideoEngine] flux illisible srt://127.0.0.1:9000 : aucune réponse en 5 s"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("hidden"), std::string::npos);
}

// Stop during the check ends the cue at once and breaks the check; its late result
// opens nothing.
TEST_F(VideoPlayer, StopDuringTheStreamCheckEndsTheCueAtOnce) {
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "udp://127.0.0.1:5004";
  std::atomic<bool> checking{false};
  std::atomic<bool> saw_stop{false};
  check = [&](const std::string&, std::chrono::milliseconds timeout, const std::atomic<bool>& stop) {
    checking = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    saw_stop = stop.load();
    checking = false;
    EXPECT_EQ(timeout, STREAM_CHECK_TIMEOUT);
    return std::string("arrêté");
  };
  auto player = make(stream);
  player->start();
  ASSERT_TRUE(wait_for([&] { return checking.load(); }));
  player->stop();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(status_at_finish, CueStatus::DONE);
  EXPECT_EQ(stream->status, CueStatus::DONE);
  ASSERT_TRUE(wait_for([&] { return !checking.load(); }));
  EXPECT_TRUE(saw_stop);
  // The check's thread and its late result let go of the player once run.
  ASSERT_TRUE(wait_for([&] { return player.use_count() == 1; }));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(stream->status, CueStatus::DONE);
  EXPECT_TRUE(windows.requests.empty());
  EXPECT_TRUE(sound->starts.empty());
}

// A network stream is opened once checked, at start: a preload would open it on the
// GUI thread unchecked.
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

TEST_F(VideoPlayer, FailedSetupStopsTheSoundClosesTheWindowAndFinishesOnce) {
  LogCapture log;
  // The preloaded window refuses to show: the sound has started by then.
  auto player = make();
  player->preload();
  window().throw_on_show = true;
  player->start();
  EXPECT_EQ(sound->starts.size(), 1u);
  EXPECT_EQ(cue->status, CueStatus::ERROR);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(status_at_finish, CueStatus::ERROR);
  EXPECT_TRUE(sound->flags->stopped());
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
