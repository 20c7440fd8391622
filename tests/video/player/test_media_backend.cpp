// What Qt Multimedia's FFmpeg back end really reports for a short clip, played through
// the program's media player: the statuses on the way in and at the end, the last
// position against the length, the frames, the start seek and the rate. The video
// player's end and seek rules stand on these.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio/decoding/stream_probe.h"
#include "support/audio_media.h"
#include "support/free_port.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "fake_player_window.h"
#include "video/player/qt_media_player.h"
#include "video/player/video_player.h"
#include "support/need_program.h"

namespace tvx {
namespace {

std::filesystem::path make_clip(const testing::TempFolder& dir, double seconds) {
  const auto path = dir.path() / "clip.mp4";
  const std::string command = fmt::format(
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration={0} -f lavfi -i "
      "sine=frequency=440:sample_rate=48000:duration={0} -c:v mpeg4 -q:v 5 -c:a aac -shortest \"{1}\"",
      seconds, path.string());
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire le clip");
  return path;
}

struct Observed {
  std::vector<MediaPlayer::Status> statuses;
  std::vector<MediaPlayer::State> states;
  int frames = 0;
  qint64 last_frame_position = -1;   // the player's position when the last frame came
  qint64 first_frame_start_ms = -1;  // the first frame's own time
  qint64 last_frame_start_ms = -1;   // the last frame's own time
  QVideoFrameFormat::PixelFormat pixel_format = QVideoFrameFormat::Format_Invalid;
  bool saw(MediaPlayer::Status s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }
};

class QtMediaBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    clip = make_clip(dir, 2.0);
    player.set_video_sink(&sink);
    QObject::connect(&player, &MediaPlayer::media_status_changed, [this](MediaPlayer::Status s) { seen.statuses.push_back(s); });
    QObject::connect(&player, &MediaPlayer::playback_state_changed, [this](MediaPlayer::State s) { seen.states.push_back(s); });
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [this](const QVideoFrame& f) {
      if (!f.isValid()) return;
      if (seen.frames++ == 0) {
        seen.first_frame_start_ms = f.startTime() / 1000;
        seen.pixel_format = f.pixelFormat();
      }
      seen.last_frame_position = player.position();
      seen.last_frame_start_ms = f.startTime() / 1000;
    });
  }

  // Plays the loaded clip from `from_ms` until its first frame shows. Qt 6.4's FFmpeg
  // back end, which the program's own players do not use, may hang at its start on a
  // loaded machine (playing, its clock a few ms in, no frame ever): such a start is
  // made again once, and said. False when the second start shows nothing either.
  bool play_to_a_first_frame(qint64 from_ms = -1) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (from_ms >= 0) player.set_position(from_ms);
      player.play();
      if (QTest::qWaitFor([&] { return seen.frames > 0; }, 10000)) return true;
      std::printf("no frame 10 s after play (position %lld, state %d): started again\n",
                  static_cast<long long>(player.position()), static_cast<int>(player.playback_state()));
      player.stop();
    }
    return false;
  }

  testing::TempFolder dir{"tvx-video-backend"};
  std::filesystem::path clip;
  QtMediaPlayer player;
  QVideoSink sink;
  Observed seen;
};

TEST_F(QtMediaBackend, ReportsTheEndOfAClipAfterItsLastFrame) {
  player.set_source(QUrl::fromLocalFile(QString::fromStdString(clip.string())));
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.saw(MediaPlayer::Status::Loaded); }, 10000));
  const qint64 length = player.duration();
  ASSERT_TRUE(play_to_a_first_frame()) << "no frame after two starts";
  const bool ended = QTest::qWaitFor([&] { return seen.saw(MediaPlayer::Status::EndOfMedia); }, 20000);
  std::string statuses;
  for (auto s : seen.statuses) statuses += std::to_string(static_cast<int>(s)) + " ";
  // Where a clip that never ended stood: stalled on a frame, or never started.
  ASSERT_TRUE(ended) << "no end after 20 s: frames " << seen.frames << ", last frame at " << seen.last_frame_start_ms
                     << " ms, position " << player.position() << ", statuses " << statuses << ", state "
                     << static_cast<int>(player.playback_state());
  std::printf("length %lld ms, frames %d (pixel format %d), last frame at %lld ms, position at end %lld, "
              "statuses %s, states %zu\n",
              static_cast<long long>(length), seen.frames, static_cast<int>(seen.pixel_format),
              static_cast<long long>(seen.last_frame_position), static_cast<long long>(player.position()),
              statuses.c_str(), seen.states.size());
  EXPECT_NEAR(static_cast<double>(length), 2000.0, 50.0);
  // Its last frames were shown before the end came (a busy machine may drop a few).
  EXPECT_GE(seen.last_frame_start_ms, length - 250);
  EXPECT_EQ(seen.states.back(), MediaPlayer::State::Stopped);
}

TEST_F(QtMediaBackend, StartSeekOnceLoadedLandsOnTheStartTime) {
  player.set_source(QUrl::fromLocalFile(QString::fromStdString(clip.string())));
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.saw(MediaPlayer::Status::Loaded); }, 10000));
  player.set_playback_rate(2.0);
  ASSERT_TRUE(play_to_a_first_frame(1200)) << "no frame after two starts";
  std::printf("first frame at %lld ms after a seek to 1200, rate %.2f, position %lld\n",
              static_cast<long long>(seen.first_frame_start_ms), player.playback_rate(),
              static_cast<long long>(player.position()));
  EXPECT_NEAR(static_cast<double>(seen.first_frame_start_ms), 1200.0, 80.0);
  EXPECT_DOUBLE_EQ(player.playback_rate(), 2.0);
  player.stop();
}

// The player on the real back end, in a window that is only a media player and a sink.
class SinkWindow final : public PlayerWindow {
 public:
  SinkWindow() {
    media_.set_video_sink(&sink_);
    QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &object_, [this](const QVideoFrame& f) {
      if (!f.isValid() || stopped) return;
      const qint64 at = f.startTime() / 1000;
      if (frames++ == 0) first_frame_ms = at;
      // A frame well before the last one shown begins another pass of the clip.
      if (passes.empty() || at < passes.back().last_ms - 500) passes.push_back({at, at, 0});
      passes.back().last_ms = at;
      ++passes.back().frames;
    });
  }
  MediaPlayer& media() override { return media_; }
  QObject* qobject() override { return &object_; }
  double frame_rate() const override { return 25.0; }
  void set_on_close(std::function<void()>) override {}
  void apply_geometry(const Cue&) override {}
  void show_and_raise() override {}
  void hide() override {}
  void stop_conversion() override { stopped = true; }
  void clear_picture() override {}
  void release_buffers() override {}
  void close_and_delete() override { closed = true; }

  // The frames shown between two jumps back of their media time.
  struct Pass {
    qint64 first_ms;
    qint64 last_ms;
    int frames;
  };
  std::string passes_text() const {
    std::string out;
    for (const Pass& p : passes) out += fmt::format("[{}-{} ms, {} frames] ", p.first_ms, p.last_ms, p.frames);
    return out;
  }

  int frames = 0;
  qint64 first_frame_ms = -1;  // media time of the first frame shown
  qint64 last_frame_ms() const { return passes.empty() ? -1 : passes.back().last_ms; }
  std::vector<Pass> passes;
  bool closed = false;
  bool stopped = false;

 private:
  QObject object_;
  QtMediaPlayer media_;
  QVideoSink sink_;
};

class BackendPlayer : public QtMediaBackend {
 protected:
  std::shared_ptr<VideoPlayer> make(const std::shared_ptr<VideoCue>& cue, const std::string& path = {}) {
    cue->file_path = path.empty() ? clip.string() : path;
    return std::make_shared<VideoPlayer>(
        cue, cue->snapshot(),
        VideoPlayer::Services{testing::gui_call_in_main(),
                              [this](const Cue&, const WindowRequest&) {
                                window = std::make_shared<SinkWindow>();
                                return window;
                              }},
        [this](const CuePtr&) { ++finishes; });
  }
  std::shared_ptr<SinkWindow> window;
  int finishes = 0;
};

// The whole clip is shown: ending half a second early would leave its last 12 frames
// unseen. A busy machine drops frames to keep time, never the clip's last half second.
TEST_F(BackendPlayer, ClipPlaysToItsLastFrame) {
  auto cue = std::make_shared<VideoCue>();
  auto player = make(cue);
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finishes == 1; }, 60000));
  EXPECT_EQ(cue->status, CueStatus::DONE);
  EXPECT_GE(window->last_frame_ms(), 1750) << window->passes_text();
}

// Every pass plays: the 6.4 back end decodes nothing more when sought in the clip's
// last frames while it plays, or restarted inside its own end-of-media report. Each
// pass shows its start time's picture and plays on to the clip's end, whatever frames
// a busy machine drops meanwhile.
TEST_F(BackendPlayer, LoopingClipPlaysEveryPass) {
  auto cue = std::make_shared<VideoCue>();
  cue->loop = true;
  cue->start_time = 0.5;
  auto player = make(cue);
  player->start();
  // Three whole passes: a fourth has begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window && window->passes.size() >= 4; }, 60000))
      << "passes " << (window ? window->passes_text() : std::string());
  for (std::size_t i = 0; i < 3; ++i) {
    const SinkWindow::Pass& pass = window->passes[i];
    EXPECT_NEAR(static_cast<double>(pass.first_ms), 500.0, 200.0) << "pass " << i << ": " << window->passes_text();
    EXPECT_GE(pass.last_ms, 1750) << "pass " << i << ": " << window->passes_text();
  }
  EXPECT_GE(cue->_loops_done, 2);
  EXPECT_EQ(finishes, 0);
  player->stop();
  EXPECT_EQ(finishes, 1);
}

// Preloaded and loaded before GO, the clip's first frame shown is at its start time.
TEST_F(BackendPlayer, PreloadedClipShowsItsStartTimeFirst) {
  auto cue = std::make_shared<VideoCue>();
  cue->start_time = 1.2;
  auto player = make(cue);
  player->preload();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return window && (window->media().media_status() == MediaPlayer::Status::Loaded ||
                      window->media().media_status() == MediaPlayer::Status::Buffered);
  }, 10000));
  ASSERT_EQ(window->frames, 0);
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->frames > 0; }, 10000));
  EXPECT_NEAR(static_cast<double>(window->first_frame_ms), 1200.0, 40.0);
  player->stop();
}

// A trimmed end still ends the play where it says.
TEST_F(BackendPlayer, TrimmedClipEndsAtItsEndTime) {
  auto cue = std::make_shared<VideoCue>();
  cue->end_time = 1.2;
  auto player = make(cue);
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finishes == 1; }, 20000));
  EXPECT_EQ(cue->status, CueStatus::DONE);
  EXPECT_LT(window->frames, 40);
}

// The stop flag breaks FFmpeg's wait for a stream, whatever the time-out.
TEST(VideoStream, StopBreaksTheCheckOfAnAddressNobodySendsTo) {
  const auto address = fmt::format("udp://127.0.0.1:{}", test::free_port());
  const std::atomic<bool> stop{true};
  EXPECT_EQ(check_video_stream(address, std::chrono::hours(1), &stop), "arrêté");
}

}  // namespace
}  // namespace tvx
