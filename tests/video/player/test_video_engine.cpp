// The video engine with scripted windows and media players: the registry through
// every end of a run (replaced, stopped, finished, failed), preloaded players reused
// or dropped, previews, Stop All and shut-down, and live changes carried to the
// picture and, through a real audio engine on the offline back-end, to the sound.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/players/audio_player.h"
#include "contract/engine_notices.h"
#include "core/models/cue_media.h"
#include "fake_player_window.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/log_capture.h"
#include "audio/players/video_soundtrack_registry.h"
#include "video/player/video_engine.h"
#include "video/player/video_player.h"
#include "video/player/video_soundtrack.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using testing::FakeWindow;
using testing::FakeWindows;
using testing::rates_of;
using testing::seeks_of;

// Runs the video engine through complete cue lives and reads the outcome from its registry of
// player ids, the cue's status and the number of finish callbacks. A play or preload may come from
// the test's own thread, which is the GUI thread, or from a worker, and window work reaches the
// GUI thread through call_in_main. The scripted windows record what was asked of them and let a
// test report an end of media, a failure or a first picture. Queued work needs the event loop, so
// tests use wait_for or qWait before looking at its results. A second fixture joins a real audio
// engine to the same windows to follow the soundtrack.
class FakeMonitor final : public PreviewMonitor {
 public:
  void notify_player_started() override { ++started; }
  void notify_player_stopped() override { ++stopped; }
  bool shows_source() const override { return source.load(); }
  // The video engine reads the monitor through shows_source only.
  bool is_visible() const override { return false; }
  std::optional<PreviewSource> current_source() const override { return std::nullopt; }
  std::atomic<bool> source{false};
  int started = 0;
  int stopped = 0;
};

// Keeps the Qt event loop running while it polls, so work queued for the GUI thread can make the
// condition true; a plain sleep would hold that work back. Gives false after 10 seconds, and the
// predicate is called repeatedly, so it should have no side effects.
template <class Pred>
bool wait_for(Pred done) {
  return QTest::qWaitFor(done, 10000);
}

// Each test gets a new cue and a new set of windows. Engines are local to the test bodies, so they
// are destroyed before the windows and the cue held here.
class VideoEngineTest : public ::testing::Test {
 protected:
  VideoEngineTest() {
    cue->id = "v1";
    cue->file_path = "/media/clip.mp4";
  }

  // Leaves audio and notices unset. A cue played with these services has a picture and no sound;
  // tests that need more add it to the returned copy before making the engine.
  VideoEngine::Services services() {
    VideoEngine::Services s;
    s.call_in_main = testing::gui_call_in_main();
    s.open_window = windows.opener();
    return s;
  }
  FinishCallback counting(int& count) {
    // Captures the counter by reference, so the counter has to be alive whenever the run calls
    // back.
    return [&count](const CuePtr&) { ++count; };
  }
  // Runs GO on a worker thread, as the playback engine does.
  void play_from_worker(VideoEngine& engine, const FinishCallback& on_finish) {
    play_from_worker_of(engine, cue, on_finish);
  }
  static void play_from_worker_of(VideoEngine& engine, const std::shared_ptr<VideoCue>& played,
                                  const FinishCallback& on_finish) {
    // The join waits for play to return, not for the set-up. It also blocks the GUI thread
    // meanwhile, so a play that waited for that thread would hang here. When this returns, the
    // set-up is still to run and the event loop must turn.
    std::thread([&] { engine.play(played, played->snapshot(), on_finish, {}); }).join();
  }
  // Uses at, so asking for a window that was not made throws instead of reading past the end.
  FakeWindow& window(std::size_t i) { return *windows.made.at(i); }

  FakeWindows windows;
  std::shared_ptr<VideoCue> cue = std::make_shared<VideoCue>();
};

TEST_F(VideoEngineTest, NaturalEndRemovesThePlayerAndCallsBackOnce) {
  VideoEngine engine(services());
  int finishes = 0;
  engine.play(cue, cue->snapshot(), counting(finishes), {});
  // Called on the GUI thread, play has made its window by the time it returns, so no wait is
  // needed.
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"v1"});
  window(0).media_.report_status(MediaPlayer::Status::EndOfMedia);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(engine.player_ids().empty());
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  engine.stop("v1", 0.0);  // already gone: nothing happens
  EXPECT_EQ(finishes, 1);
}

TEST_F(VideoEngineTest, AGoFromAWorkerReturnsAtOnceAndPlaysOnTheGuiThread) {
  VideoEngine engine(services());
  int finishes = 0;
  play_from_worker(engine, counting(finishes));
  // The id is listed as soon as play returns, before the GUI thread has had a chance to make the
  // window.
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"v1"});
  ASSERT_TRUE(wait_for([&] { return cue->status.load() == CueStatus::PLAYING; }));
  EXPECT_EQ(windows.made.size(), 1u);
  std::thread([&] { engine.stop("v1", 0.0); }).join();
  EXPECT_TRUE(engine.player_ids().empty()) << "a stop removes the player at once";
  // The id goes at once, but the finish callback is waited for, with the event loop running.
  ASSERT_TRUE(wait_for([&] { return finishes == 1; }));
}

TEST_F(VideoEngineTest, ReplayKeepsTheNewPlayerWhenTheOldRunEnds) {
  LogCapture log;
  VideoEngine engine(services());
  int first = 0, second = 0;
  // Both GOs return before the event loop turns, so the second replaces a player whose set-up has
  // not run yet.
  play_from_worker(engine, counting(first));
  play_from_worker(engine, counting(second));
  ASSERT_TRUE(wait_for([&] { return first == 1 && windows.made.size() == 2; }));
  // Each run keeps its own callback: ending the replaced run must not count as the end of the new
  // one.
  EXPECT_EQ(second, 0);
  // Old and new player share the id "v1", so the end of the old one must not remove the entry that
  // now belongs to its successor.
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"v1"});
  EXPECT_NE(log.text().find("relancée pendant qu'elle joue"), std::string::npos);
  // The old run ended on the GUI thread after the new player was registered.
  EXPECT_NE(log.text().find("fin d'un lecteur remplacé"), std::string::npos);
  window(1).media_.report_status(MediaPlayer::Status::EndOfMedia);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(engine.player_ids().empty());
}

// A video that cannot be read ends alone, in error, told once to the operator by its
// file's name; the cue playing beside it plays on.
TEST_F(VideoEngineTest, AnUnreadableVideoEndsAloneAndTellsTheOperator) {
  VideoEngine::Services s = services();
  s.notices = std::make_shared<EngineNotices>();
  std::vector<std::string> told;
  Subscription telling = s.notices->subscribe([&](const std::string& line) { told.push_back(line); });
  VideoEngine engine(s);
  int good_finishes = 0, bad_finishes = 0;
  engine.play(cue, cue->snapshot(), counting(good_finishes), {});
  auto bad = std::make_shared<VideoCue>();
  bad->id = "v2";
  bad->file_path = "/media/shows/moved away.mp4";
  // Set after the first play has made its window, so the unreadable media touches just the second
  // cue.
  windows.prepare = [](FakeWindow& w) { w.media_.unreadable = "No such file or directory"; };
  play_from_worker_of(engine, bad, counting(bad_finishes));
  ASSERT_TRUE(wait_for([&] { return bad_finishes == 1; }));
  EXPECT_EQ(bad->status.load(), CueStatus::ERROR);
  EXPECT_EQ(told, std::vector<std::string>{"Impossible de lire la vidéo « moved away.mp4 » : No such file or directory"});
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"v1"});
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(good_finishes, 0);
  // Leaves the event loop time to deliver a second callback or a repeated message, which the next
  // two checks would catch.
  QTest::qWait(100);
  EXPECT_EQ(bad_finishes, 1);
  EXPECT_EQ(told.size(), 1u);
  engine.stop_all(0.0);
  EXPECT_EQ(good_finishes, 1);
}

TEST_F(VideoEngineTest, PreloadMakesOnePlayerThatGoReuses) {
  VideoEngine engine(services());
  engine.preload_video(cue, cue->snapshot());
  engine.preload_video(cue, cue->snapshot());
  ASSERT_TRUE(wait_for([&] { return !windows.made.empty(); }));
  // A window for the second preload could come later than the first, so the loop runs a little
  // longer before the count is checked.
  QTest::qWait(50);
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(engine.preloaded_ids(), std::vector<std::string>{"v1"});
  EXPECT_FALSE(window(0).visible) << "prepared hidden";
  int finishes = 0;
  // GO moves the player from the preloaded list to the playing one: the window count stays at 1,
  // and the same window becomes visible.
  engine.play(cue, cue->snapshot(), counting(finishes), {});
  EXPECT_EQ(windows.made.size(), 1u);
  EXPECT_TRUE(engine.preloaded_ids().empty());
  EXPECT_TRUE(window(0).visible);
  engine.preload_video(cue, cue->snapshot());  // playing: no second player
  EXPECT_TRUE(engine.preloaded_ids().empty());
  window(0).media_.report_status(MediaPlayer::Status::EndOfMedia);
  EXPECT_EQ(finishes, 1);
}

TEST_F(VideoEngineTest, PreloadMadeBeforeTheMonitorShowedASourceIsNotReused) {
  VideoEngine engine(services());
  auto monitor = std::make_shared<FakeMonitor>();
  engine.set_preview_monitor(monitor);
  engine.preload_video(cue, cue->snapshot());
  ASSERT_TRUE(wait_for([&] { return windows.requests.size() == 1; }));
  // The source appears between the preload and GO. The prepared window was requested with
  // preview_only false, which no longer fits, so GO requests a second one with it true.
  monitor->source = true;
  engine.play(cue, cue->snapshot(), {}, {});
  ASSERT_EQ(windows.requests.size(), 2u);
  EXPECT_FALSE(windows.requests[0].preview_only);
  EXPECT_TRUE(windows.requests[1].preview_only);
  // One notice for two windows: the start of the run is reported, the preload is not.
  EXPECT_EQ(monitor->started, 1);
  engine.stop_all(0.0);
}

TEST_F(VideoEngineTest, PreloadedWindowIsReusedOnlyWhileItsRendererFits) {
  struct Case {
    const char* name;
    bool made_gl;
    bool wants_gl;
    // False queues preload and GO together from a worker, so GO finds no finished window whose
    // renderer could be wrong.
    bool made_before_go;
    // The total made: 1 when the prepared window serves, 2 when it is dropped for another. In "GPU
    // to software" the first window is GL, GO wants none, and a second is made.
    std::size_t windows;
  };
  for (const Case c : {Case{"GPU kept", true, true, true, 1}, Case{"GPU to software", true, false, true, 2},
                       Case{"software to GPU", false, true, true, 2}, Case{"not made yet", true, false, false, 1}}) {
    FakeWindows made;
    VideoEngine::Services s = services();
    s.open_window = made.opener();
    // Shared by the two lambdas below: one records the windows counted as GL, the other looks them
    // up by address.
    auto gl_windows = std::make_shared<std::vector<const PlayerWindow*>>();
    s.is_gl = [gl_windows](const PlayerWindow& w) {
      return std::find(gl_windows->begin(), gl_windows->end(), &w) != gl_windows->end();
    };
    made.prepare = [&, gl_windows](FakeWindow& w) {
      // The window is not yet in the list when prepare runs, so an empty list means the first one.
      // A replacement is therefore not marked as GL.
      if (c.made_gl && made.made.empty()) gl_windows->push_back(&w);
    };
    s.wants_gl = [&](const Cue&, bool) { return c.wants_gl; };
    VideoEngine engine(s);
    if (c.made_before_go) {
      engine.preload_video(cue, cue->snapshot());
      ASSERT_TRUE(wait_for([&] { return made.made.size() == 1; })) << c.name;
      engine.play(cue, cue->snapshot(), {}, {});
    } else {
      // The preload's set-up is still queued for the GUI thread when GO comes.
      std::thread([&] {
        engine.preload_video(cue, cue->snapshot());
        engine.play(cue, cue->snapshot(), {}, {});
      }).join();
      ASSERT_TRUE(wait_for([&] { return cue->status.load() == CueStatus::PLAYING; })) << c.name;
    }
    EXPECT_EQ(made.made.size(), c.windows) << c.name;
    engine.shutdown();
    // Lets work queued by the shutdown run while this round's windows and lambdas still exist.
    QTest::qWait(1);
  }
}

// A GO prepares the next cue, then starts its own: the preparation's window waits until
// the started cue's first picture is out, and is made then.
TEST_F(VideoEngineTest, TheNextCuesPreparationWaitsForTheStartedCuesFirstPicture) {
  VideoEngine engine(services());
  auto next = std::make_shared<VideoCue>();
  next->id = "v2";
  next->file_path = "/media/next.mp4";
  // Holds back the first picture of each window, so the test decides when the started cue counts
  // as shown.
  windows.prepare = [](FakeWindow& w) { w.hold_first_picture = true; };
  // Preloaded ahead of GO, so in plain queue order the next cue's window would come first; the
  // checks below require the opposite.
  engine.preload_video(next, next->snapshot());
  play_from_worker(engine, {});
  ASSERT_TRUE(wait_for([&] { return !windows.made.empty(); }));
  // A preparation that didn't wait for the picture would have 200 ms to show itself as a second
  // request.
  QTest::qWait(200);
  ASSERT_EQ(windows.requests.size(), 1u) << "the next cue's window was made before the started cue's picture";
  EXPECT_TRUE(windows.requests[0].on_close) << "the first window made is the started cue's";
  // Releases the preparation: the second window appears after this picture, and "v2" is then
  // listed as preloaded.
  window(0).show_first_picture();
  ASSERT_TRUE(wait_for([&] { return windows.made.size() == 2; }));
  EXPECT_EQ(engine.preloaded_ids(), std::vector<std::string>{"v2"});
  engine.shutdown();
}

TEST_F(VideoEngineTest, StopAllStopsPreviewsAndKeepsPreloadedPlayersShutdownEmptiesBoth) {
  VideoEngine engine(services());
  auto other = std::make_shared<VideoCue>();
  other->id = "v2";
  other->file_path = "/media/next.mp4";
  engine.play(cue, cue->snapshot(), {}, {});
  engine.preview(cue);
  engine.preload_video(other, other->snapshot());
  auto ids = engine.player_ids();
  // A preview is listed under the cue's id plus "_preview", so it can run beside the cue itself
  // without replacing it.
  EXPECT_EQ(ids, (std::vector<std::string>{"v1", "v1_preview"}));
  engine.stop_all(0.0);
  EXPECT_TRUE(engine.player_ids().empty());
  // Stop All ends what plays, previews included, but a prepared cue stays ready for its GO.
  // Shutdown is what releases it.
  EXPECT_EQ(engine.preloaded_ids(), std::vector<std::string>{"v2"});
  engine.shutdown();
  EXPECT_TRUE(engine.preloaded_ids().empty());
}

// Stop All on the GUI thread while a worker's GO is still queued there, cold or on a
// prepared player: the run ends once, no window is left open, and the cue is not playing.
TEST_F(VideoEngineTest, StopAllBeforeTheQueuedSetUpLeavesNoWindowAndEndsTheRunOnce) {
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared" : "cold");
    FakeWindows made;
    VideoEngine::Services s = services();
    s.open_window = made.opener();
    VideoEngine engine(s);
    auto played = std::make_shared<VideoCue>();
    played->id = "v1";
    played->file_path = "/media/clip.mp4";
    if (prepared) engine.preload_video(played, played->snapshot());
    int finishes = 0;
    play_from_worker_of(engine, played, counting(finishes));
    // No event loop has turned since GO, so this stop comes ahead of the queued set-up, which must
    // then not start the run again.
    engine.stop_all(0.0);
    // Waits past the release delay and two close delays, so that late closes are counted as well.
    QTest::qWait(VideoPlayer::RELEASE_DELAY_MS + 2 * VideoPlayer::CLOSE_DELAY_MS);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(engine.player_ids().empty());
    EXPECT_NE(played->status.load(), CueStatus::PLAYING);
    // Exactly one close: 0 would be a window left open, 2 a window closed twice. When no window
    // was made, there is nothing to check.
    for (const auto& win : made.made) EXPECT_EQ(win->closes, 1) << "a window left open";
  }
}

TEST_F(VideoEngineTest, PreviewPlaysACopyOffFullScreenAndStaysUntilStopped) {
  VideoEngine engine(services());
  cue->fullscreen = true;
  engine.preview(cue);
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_TRUE(windows.requests[0].preview);
  window(0).media_.report_status(MediaPlayer::Status::EndOfMedia);
  // Unlike a cue's own run, which leaves the registry at its natural end, a preview waits there
  // for stop_preview.
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"v1_preview"}) << "a preview that ends stays listed";
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE) << "the preview's status is its copy's";
  // Takes the cue's own id, not the "_preview" one under which the player is listed.
  engine.stop_preview("v1");
  EXPECT_TRUE(engine.player_ids().empty());
}

TEST_F(VideoEngineTest, SeekRateAndGeometryReachTheWindowsOnTheGuiThread) {
  VideoEngine engine(services());
  engine.play(cue, cue->snapshot(), {}, {});
  engine.preview(cue);
  std::thread([&] { engine.seek("v1", 12.3456); }).join();
  ASSERT_TRUE(wait_for([&] { return !seeks_of(window(0).media_).empty(); }));
  // Seconds become whole milliseconds by cutting, not rounding: 12.3456 s is 12345.6 ms and gives
  // 12345.
  EXPECT_EQ(seeks_of(window(0).media_), std::vector<std::int64_t>{12345});
  // A rate of zero or below is replaced by normal speed, so 0.0, -2.0 and 1.5 reach the media as
  // 1.0, 1.0 and 1.5.
  for (double rate : {0.0, -2.0, 1.5}) engine.update_playback_rate("v1", rate);
  const auto rates = rates_of(window(0).media_);
  ASSERT_EQ(rates.size(), 4u);  // the set-up's, then each change
  EXPECT_EQ(std::vector<std::string>(rates.begin() + 1, rates.end()),
            (std::vector<std::string>{std::to_string(1.0), std::to_string(1.0), std::to_string(1.5)}));
  const int before = window(0).geometry_applied, preview_before = window(1).geometry_applied;
  // One call reaches both the playing window and the preview's, and each applies its geometry
  // once.
  engine.update_geometry(cue);
  EXPECT_EQ(window(0).geometry_applied, before + 1);
  EXPECT_EQ(window(1).geometry_applied, preview_before + 1);
  engine.stop_all(0.0);
  engine.update_geometry(cue);  // nothing playing: nothing to change
  engine.seek("v1", 1.0);
}

TEST_F(VideoEngineTest, PauseAndResumeReachThePlayer) {
  VideoEngine engine(services());
  engine.play(cue, cue->snapshot(), {}, {});
  std::thread([&] { engine.pause("v1"); }).join();
  // The status changes before the worker's pause call returns, while the media itself is paused
  // later on the GUI thread, hence the wait below.
  EXPECT_EQ(cue->status.load(), CueStatus::PAUSED);
  ASSERT_TRUE(wait_for([&] { return window(0).media_.playback_state() == MediaPlayer::State::Paused; }));
  engine.resume("v1");
  EXPECT_EQ(window(0).media_.playback_state(), MediaPlayer::State::Playing);
  // An id without a player is ignored.
  engine.pause("nobody");
  engine.stop_all(0.0);
}

TEST_F(VideoEngineTest, WithoutPlayerTheSoundQueriesGiveTheirDefaults) {
  VideoEngine engine(services());
  const MixLevels none = engine.get_audio_snapshot("v1");
  EXPECT_DOUBLE_EQ(none.master_db, 0.0);
  EXPECT_TRUE(none.faders.empty());
  EXPECT_EQ(engine.soundtrack("v1"), Soundtrack::NO_PLAYER);
  engine.play(cue, cue->snapshot(), {}, {});
  // Two different answers: NO_PLAYER means the id is not playing, NONE that it plays without a
  // soundtrack. A caller waiting for sound can stop waiting in both cases.
  EXPECT_EQ(engine.soundtrack("v1"), Soundtrack::NONE) << "no audio engine: no sound will come";
  // A fader change for a picture without sound has nothing to act on and must simply return.
  engine.update_video_faders("v1", -3.0, {});
  engine.stop_all(0.0);
}

// With the real audio engine on the offline back-end and a file made with ffmpeg.
class VideoEngineSoundTest : public VideoEngineTest {
 protected:
  void SetUp() override {
    // Checked before anything else, since the clip for these tests is made with ffmpeg.
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    cue->file_path = testing::make_tone(dir, "clip.mov", 48000, 2, "-c:v mpeg4 -c:a pcm_s16le", 4.0, true).string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    audio.warm_up();
  }
  // The soundtracks play through the audio engine.
  VideoEngine::Services with_sound() {
    VideoEngine::Services s = services();
    s.audio = audio.engine->services();
    return s;
  }
  testing::TempFolder dir{"tvx-video-sound"};
  testing::OfflineEngine audio{testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  // Declared after the audio engine because it is built from that engine's back-end. Members are
  // destroyed in reverse order, so the pump goes first.
  testing::DevicePump pump{audio.backend};
};

TEST_F(VideoEngineSoundTest, RateAndFaderChangesKeepEachOther) {
  VideoEngine engine(with_sound());
  engine.play(cue, cue->snapshot(), {}, {});
  // The soundtrack starts later than the picture, so the changes wait until it is running.
  ASSERT_TRUE(wait_for([&] { return engine.soundtrack("v1") == Soundtrack::RUNNING; }));
  engine.update_playback_rate("v1", 1.5);
  engine.update_video_faders("v1", -6.0, {{"1", -2.0}});
  // Each update carries just its own values, so the snapshot has to show the new rate and the new
  // levels together.
  MixLevels levels = engine.get_audio_snapshot("v1");
  EXPECT_DOUBLE_EQ(levels.rate, 1.5);
  EXPECT_DOUBLE_EQ(levels.master_db, -6.0);
  ASSERT_NE(levels.faders.find("1"), nullptr);
  EXPECT_DOUBLE_EQ(*levels.faders.find("1"), -2.0);
  // Going back to normal speed must leave the master at -6.0 and not rebuild the levels from the
  // cue.
  engine.update_playback_rate("v1", 1.0);
  EXPECT_DOUBLE_EQ(engine.get_audio_snapshot("v1").master_db, -6.0);
  engine.stop_all(0.0);
}

TEST_F(VideoEngineSoundTest, StopWithAFadeFadesTheSoundAndEndsThePictureAtOnce) {
  VideoEngine engine(with_sound());
  int finishes = 0;
  engine.play(cue, cue->snapshot(), counting(finishes), {});
  ASSERT_TRUE(wait_for([&] { return engine.soundtrack("v1") == Soundtrack::RUNNING; }));
  auto sound = engine.soundtrack_hook("v1");
  ASSERT_NE(sound, nullptr);
  // Taken before the stop, because the id leaves the registry at once while the sound goes on
  // fading. Holding the player lets the test follow it to its end.
  auto player = sound->audio_player();
  engine.stop("v1", 3.0);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(engine.player_ids().empty());
  const auto voices = player->streams();
  ASSERT_FALSE(voices.empty());
  // Each voice must be in its fade; the separate stop flag checked next would cut the sound
  // instead.
  for (const auto& voice : voices) EXPECT_TRUE(voice->fading());
  EXPECT_FALSE(player->run()->stop.load()) << "the sound fades, it is not cut";
  // Gives the 3 second fade ample time to finish and the player's thread to end by itself.
  EXPECT_TRUE(player->join_for(20.0));
}

// A fading Stop All fades the picture itself and then stops the player: the sound
// fades over the same time instead of playing full until it is cut.
TEST_F(VideoEngineSoundTest, FadingStopAllFadesTheSoundWhileThePictureStays) {
  VideoEngine engine(with_sound());
  int finishes = 0;
  engine.play(cue, cue->snapshot(), counting(finishes), {});
  ASSERT_TRUE(wait_for([&] { return engine.soundtrack("v1") == Soundtrack::RUNNING; }));
  auto player = engine.soundtrack_hook("v1")->audio_player();
  // Touches the sound alone: the player stays listed and no finish is called until the stop
  // further down.
  engine.fade_out_sound("v1", 3.0);
  ASSERT_TRUE(wait_for([&] {
    const auto voices = player->streams();
    // The empty check matters, since all_of is true for an empty list and the wait would pass
    // before any voice exists.
    return !voices.empty() && std::all_of(voices.begin(), voices.end(), [](const auto& v) { return v->fading(); });
  }));
  EXPECT_FALSE(player->run()->stop.load()) << "the sound fades, it is not cut";
  EXPECT_EQ(engine.player_ids(), std::vector<std::string>{"v1"});
  EXPECT_EQ(finishes, 0);
  // Stops while the 3 second fade may still be going: the run finishes now, and the sound must end
  // too.
  engine.stop("v1", 0.0);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(player->join_for(20.0));
}

// GO and a pause from a worker, both before the GUI thread runs the set-up: the
// picture and the sound both hold the pause.
TEST_F(VideoEngineSoundTest, PauseBeforeTheSetupHoldsPictureAndSound) {
  VideoEngine engine(with_sound());
  // The join keeps the GUI thread busy until both calls are made, so the pause is known before any
  // window or sound exists. The set-up must apply it instead of starting to play.
  std::thread([&] {
    engine.play(cue, cue->snapshot(), {}, {});
    engine.pause("v1");
  }).join();
  ASSERT_TRUE(wait_for([&] { return engine.soundtrack("v1") == Soundtrack::RUNNING; }));
  auto player = engine.soundtrack_hook("v1")->audio_player();
  // The sound is running as a soundtrack but held by its own pause flag, apart from the state of
  // the picture's media.
  EXPECT_TRUE(player->run()->pause.load());
  EXPECT_EQ(window(0).media_.playback_state(), MediaPlayer::State::Paused);
  EXPECT_EQ(cue->status.load(), CueStatus::PAUSED);
  engine.resume("v1");
  EXPECT_TRUE(wait_for([&] { return !player->run()->pause.load(); }));
  engine.stop_all(0.0);
  EXPECT_TRUE(player->join_for(10.0));
}

TEST_F(VideoEngineSoundTest, PausedSoundKeepsItsPlaceAndStopAllEndsIt) {
  VideoEngine engine(with_sound());
  engine.play(cue, cue->snapshot(), {}, {});
  ASSERT_TRUE(wait_for([&] { return engine.soundtrack("v1") == Soundtrack::RUNNING; }));
  engine.pause("v1");
  // The sound is paused when the stop comes, so it must notice the stop without being resumed
  // first.
  engine.stop_all(0.0);
  // Waits until the registry holds no video stream, which shows that the paused sound was really
  // released.
  EXPECT_TRUE(wait_for([&] { return registered_video_stream_count() == 0; }));
}

}  // namespace
}  // namespace tvx
