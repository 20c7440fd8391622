// The program's media player on its own decoder, with clips made by ffmpeg whose
// pictures carry their number: what every source that does not open ends in, what a
// loaded clip shows before play, its end, pauses, seeks and rate, a blocked network
// open that a stop breaks; then the video player on it, as the program runs it.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fake_player_window.h"
#include "i18n/i18n.h"
#include "support/audio_media.h"
#include "support/net_peers.h"
#include "support/test_files.h"
#include "support/video_clips.h"
#include "video/player/ffmpeg_media_player.h"
#include "video/player/video_player.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;
using Status = MediaPlayer::Status;
using State = MediaPlayer::State;

// The number a frame of a numbered clip shows; -1 when it does not map.
int number_of(const QVideoFrame& frame_in) {
  QVideoFrame frame = frame_in;
  if (!frame.map(QVideoFrame::ReadOnly)) return -1;
  const int n = testing::picture_number(frame.bits(0), frame.bytesPerLine(0));
  frame.unmap();
  return n;
}

// What a player says, in order, and the pictures its sink shows.
struct Seen {
  std::vector<std::string> events;  // "status 2", "state 0", "error ..."
  std::vector<Status> statuses;
  std::vector<State> states;
  std::vector<QString> errors;
  std::vector<int> numbers;
  std::vector<QVideoFrame> frames;
  bool saw(Status s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }
  int count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
};

std::string status_event(Status s) { return "status " + std::to_string(static_cast<int>(s)); }
std::string state_event(State s) { return "state " + std::to_string(static_cast<int>(s)); }

class FfmpegPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &context, [this](const QVideoFrame& f) {
      if (!f.isValid()) return;
      seen.frames.push_back(f);
      seen.numbers.push_back(number_of(f));
    });
  }

  std::unique_ptr<FfmpegMediaPlayer> make(FfmpegMediaPlayer::Options options = {}) {
    auto player = std::make_unique<FfmpegMediaPlayer>(std::move(options));
    watch(*player);
    return player;
  }
  void watch(FfmpegMediaPlayer& player) {
    seen = Seen{};
    player.set_video_sink(&sink);
    QObject::connect(&player, &MediaPlayer::media_status_changed, &context, [this](Status s) {
      seen.statuses.push_back(s);
      seen.events.push_back(status_event(s));
    });
    QObject::connect(&player, &MediaPlayer::playback_state_changed, &context, [this](State s) {
      seen.states.push_back(s);
      seen.events.push_back(state_event(s));
    });
    QObject::connect(&player, &MediaPlayer::error_occurred, &context, [this](const QString& e) {
      seen.errors.push_back(e);
      seen.events.push_back("error " + e.toStdString());
    });
  }
  // Three seconds at 25 pictures a second, marked BT.709 limited range.
  std::filesystem::path numbered(double seconds = 3.0) {
    return testing::make_numbered_clip(dir, "numbered.mp4", seconds, 25,
                                       "-c:v libx264 -g 10 -bf 2 -crf 12 -pix_fmt yuv420p -colorspace bt709 "
                                       "-color_primaries bt709 -color_trc bt709 -color_range tv");
  }
  static QUrl file(const std::filesystem::path& path) { return QUrl::fromLocalFile(QString::fromStdString(path.string())); }
  // Events run for a while, so that anything still coming has come.
  static void settle(int ms = 150) { QTest::qWait(ms); }

  testing::TempFolder dir{"tvx-ffmpeg-player"};
  QObject context;
  QVideoSink sink;
  Seen seen;
};

TEST_F(FfmpegPlayer, ASourceThatDoesNotOpenEndsInvalidWithOneErrorAfterTheCall) {
  const auto truncated = dir / "truncated.mp4";
  std::filesystem::copy_file(numbered(), truncated);
  std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) / 2);
  testing::write_file(dir / "text.mp4", std::string(2000, 'x') + "\nnot a film\n");
  testing::write_file(dir / "empty.mp4", "");
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString((dir / "picture.mp4").string()), "PNG"));
  const QString silent_udp = QStringLiteral("udp://127.0.0.1:%1").arg(test::free_port());

  struct Case {
    const char* what;
    QUrl url;
    std::string error;  // the start of the reason
    std::string whole = {};  // where the library's error is a common one: all of it, in French
  };
  const std::vector<Case> cases = {
      {"missing path", file(dir / "absent.mp4"), "ouverture impossible : ",
       "ouverture impossible : fichier ou dossier introuvable"},
      {"text named .mp4", file(dir / "text.mp4"), "ouverture impossible : ",
       "ouverture impossible : données illisibles : fichier endommagé ou format inconnu"},
      {"picture named .mp4", file(dir / "picture.mp4"), "le fichier n'est pas une vidéo",
       "le fichier n'est pas une vidéo que le programme sait lire"},
      {"truncated MP4", file(truncated), "ouverture impossible : "},
      {"0-byte file", file(dir / "empty.mp4"), "ouverture impossible : "},
      {"directory", file(dir.path()), "ouverture impossible : "},
      {"address nobody sends to", QUrl(silent_udp), "aucune réponse en 0.3 s"},
      {"address of no network", QUrl(QStringLiteral("qrc:/clip.mp4")), "adresse non prise en charge (qrc)"},
  };
  FfmpegMediaPlayer::Options hasty;
  hasty.decoder.network_timeout = 300ms;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto player = make(hasty);
    player->set_source(c.url);
    EXPECT_TRUE(seen.events.empty()) << "told inside set_source: " << seen.events.front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.saw(Status::Invalid); }, 10000));
    settle();
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.errors[0].toStdString().rfind(c.error, 0), 0u) << seen.errors[0].toStdString();
    if (!c.whole.empty()) {
      EXPECT_EQ(seen.errors[0].toStdString(), c.whole);
    }
    EXPECT_EQ(player->error_string(), seen.errors[0]);
    EXPECT_EQ(seen.count(status_event(Status::Invalid)), 1);
    EXPECT_TRUE(seen.frames.empty());
    EXPECT_FALSE(player->decoding());
    // Still usable: a stop, a play that does nothing, an empty source.
    player->stop();
    player->play();
    player->set_source(QUrl());
    settle(50);
    EXPECT_EQ(player->media_status(), Status::NoMedia);
    EXPECT_EQ(seen.errors.size(), 1u);
  }
}

TEST_F(FfmpegPlayer, ALoadedClipShowsItsFirstPictureBeforePlay) {
  auto player = make();
  EXPECT_FALSE(player->decoding()) << "no source, no thread";
  player->set_source(file(numbered()));
  EXPECT_TRUE(player->decoding());
  EXPECT_TRUE(seen.events.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.saw(Status::Loaded) && !seen.frames.empty(); }, 10000));
  settle(300);
  EXPECT_EQ(seen.statuses, (std::vector<Status>{Status::Loading, Status::Loaded}));
  EXPECT_TRUE(seen.states.empty());
  EXPECT_EQ(player->duration(), 3000);
  EXPECT_DOUBLE_EQ(player->frame_rate(), 25.0);
  EXPECT_TRUE(player->has_video());
  EXPECT_FALSE(player->has_audio());
  EXPECT_TRUE(player->is_seekable());
  EXPECT_EQ(player->position(), 0);
  // Frame 0 alone, as its planes, with the stream's colours.
  ASSERT_EQ(seen.numbers, std::vector<int>{0});
  const QVideoFrameFormat format = seen.frames[0].surfaceFormat();
  EXPECT_EQ(format.pixelFormat(), QVideoFrameFormat::Format_YUV420P);
  EXPECT_EQ(format.colorSpace(), QVideoFrameFormat::ColorSpace_BT709);
  EXPECT_EQ(format.colorRange(), QVideoFrameFormat::ColorRange_Video);
  EXPECT_EQ(format.colorTransfer(), QVideoFrameFormat::ColorTransfer_BT709);
  EXPECT_EQ(seen.frames[0].startTime(), 0);
  EXPECT_EQ(seen.frames[0].endTime(), 40000);
}

TEST_F(FfmpegPlayer, PlaysInOrderToTheEndThenStopsAndPlaysAgain) {
  auto player = make();
  player->set_source(file(numbered(1.0)));
  player->play();
  EXPECT_TRUE(seen.events.empty()) << "told inside play";
  EXPECT_EQ(player->playback_state(), State::Playing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.saw(Status::EndOfMedia); }, 10000));
  settle();
  for (std::size_t i = 1; i < seen.numbers.size(); ++i) EXPECT_LT(seen.numbers[i - 1], seen.numbers[i]);
  EXPECT_EQ(seen.numbers.back(), 24);
  // The video player counts on this order: the stop, then the end of the media; once.
  const std::vector<std::string> end = {state_event(State::Stopped), status_event(Status::EndOfMedia)};
  EXPECT_EQ(std::vector<std::string>(seen.events.end() - 2, seen.events.end()), end);
  EXPECT_EQ(seen.count(status_event(Status::EndOfMedia)), 1);
  EXPECT_EQ(seen.count(state_event(State::Stopped)), 1);
  EXPECT_EQ(player->position(), 1000);

  const std::size_t first = seen.numbers.size();
  player->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.numbers.size() > first + 2; }, 10000));
  // From its start (or a little later, when this thread was slow to take the first).
  EXPECT_LT(seen.numbers[first], 12) << "played again from its start";
  EXPECT_EQ(player->playback_state(), State::Playing);
  player->stop();
  settle();
  EXPECT_EQ(player->playback_state(), State::Stopped);
  EXPECT_EQ(player->position(), 0);
  EXPECT_EQ(player->media_status(), Status::Loaded);
}

TEST_F(FfmpegPlayer, PauseFreezesSeeksLandOnTheirPictureAndRateTwoRunsTwiceAsFast) {
  auto player = make();
  player->set_source(file(numbered()));
  player->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.numbers.empty() && seen.numbers.back() >= 5; }, 10000));
  player->pause();
  settle(50);
  const qint64 held = player->position();
  const std::size_t shown = seen.numbers.size();
  settle(300);
  EXPECT_EQ(player->position(), held);
  EXPECT_EQ(seen.numbers.size(), shown);

  // Paused: the picture sought shows, and only it.
  player->set_position(1000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.numbers.size() > shown; }, 10000));
  settle(200);
  EXPECT_EQ(std::vector<int>(seen.numbers.begin() + static_cast<std::ptrdiff_t>(shown), seen.numbers.end()),
            std::vector<int>{25});
  EXPECT_EQ(player->position(), 1000);

  // Playing: the first picture after the seek is the one sought, or one just after it
  // when this thread was slow to take it (only the newest picture waits for it).
  player->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.numbers.back() >= 28; }, 10000));
  const std::size_t before = seen.numbers.size();
  player->set_position(2000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.numbers.size() > before; }, 10000));
  EXPECT_GE(seen.numbers[before], 50);
  EXPECT_LE(seen.numbers[before], 53);

  player->set_playback_rate(2.0);
  const auto t0 = std::chrono::steady_clock::now();
  const qint64 p0 = player->position();
  settle(300);
  const qint64 p1 = player->position();
  const double wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_NEAR(static_cast<double>(p1 - p0) / wall_ms, 2.0, 0.1);
  EXPECT_DOUBLE_EQ(player->playback_rate(), 2.0);
}

TEST_F(FfmpegPlayer, StopBreaksTheOpenOfAnUnansweredAddressAtOnce) {
  test::TcpPeer silent([](int fd) { test::read_all(fd, 10.0); });
  FfmpegMediaPlayer::Options patient;
  patient.decoder.network_timeout = 30s;
  auto player = make(patient);
  player->set_source(QUrl(QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(silent.port())));
  player->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return silent.connections() == 1; }, 5000));
  const auto before = std::chrono::steady_clock::now();
  player->stop();
  const auto stopped = std::chrono::steady_clock::now() - before;
  EXPECT_LT(stopped, 20ms) << "stop() waits for nothing";
  EXPECT_FALSE(player->decoding());
  settle();
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_EQ(player->media_status(), Status::NoMedia);
  EXPECT_EQ(player->playback_state(), State::Stopped);
  const auto gone = std::chrono::steady_clock::now();
  player.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - gone, 1s) << "the destructor joins an interrupted thread";
}

// The operator reads these in the notice of a video that cannot play.
TEST(FfmpegPlayerReasons, EveryReasonTheDecoderGivesIsTranslated) {
  for (const std::string_view reason : decoder_reasons()) {
    EXPECT_NE(i18n::tr(reason, "en").toStdString(), reason);
    EXPECT_NE(i18n::tr(reason, "zh").toStdString(), reason);
  }
}

// The program's whole picture path but the window: the video player on this media
// player, in a window that is only a sink.
class DecoderWindow final : public PlayerWindow {
 public:
  explicit DecoderWindow(FfmpegMediaPlayer::Options options = {}) : media_(std::move(options)) {
    media_.set_video_sink(&sink_);
    QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &object_, [this](const QVideoFrame& f) {
      if (!f.isValid() || stopped) return;
      numbers.push_back(number_of(f));
    });
  }
  MediaPlayer& media() override { return media_; }
  QObject* qobject() override { return &object_; }
  double frame_rate() const override { return media_.frame_rate(); }
  void set_on_close(std::function<void()>) override {}
  void apply_geometry(const Cue&) override {}
  void show_and_raise() override {}
  void hide() override {}
  void stop_conversion() override { stopped = true; }
  void clear_picture() override {}
  void release_buffers() override {}
  void close_and_delete() override { closed = true; }

  std::vector<int> numbers;
  bool stopped = false;
  bool closed = false;

 private:
  QObject object_;
  FfmpegMediaPlayer media_;
  QVideoSink sink_;
};

class DecoderVideoPlayer : public FfmpegPlayer {
 protected:
  std::shared_ptr<VideoPlayer> make_player(const std::shared_ptr<VideoCue>& cue, const std::string& path) {
    cue->file_path = path;
    return std::make_shared<VideoPlayer>(cue, cue->snapshot(),
                                         VideoPlayer::Services{testing::gui_call_in_main(),
                                                               [this](const Cue&, const WindowRequest&) {
                                                                 window = std::make_shared<DecoderWindow>(options);
                                                                 return window;
                                                               }},
                                         [this](const CuePtr&) { ++finishes; });
  }
  FfmpegMediaPlayer::Options options;
  std::shared_ptr<DecoderWindow> window;
  int finishes = 0;
};

TEST_F(DecoderVideoPlayer, AClipPlaysToItsLastPictureAndEndsOnce) {
  auto cue = std::make_shared<VideoCue>();
  auto player = make_player(cue, numbered(2.0).string());
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finishes == 1; }, 20000));
  settle();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status, CueStatus::DONE);
  ASSERT_FALSE(window->numbers.empty());
  EXPECT_GE(window->numbers.back(), 48);
}

TEST_F(DecoderVideoPlayer, ALoopingClipPlaysEveryPassFromItsStartTime) {
  auto cue = std::make_shared<VideoCue>();
  cue->loop = true;
  cue->start_time = 0.5;
  auto player = make_player(cue, numbered(2.0).string());
  player->start();
  // Each pass shows pictures 12 to 49.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return window && std::count(window->numbers.begin(), window->numbers.end(), 49) >= 3;
  }, 20000));
  EXPECT_GE(cue->_loops_done, 2);
  EXPECT_EQ(finishes, 0);
  // Each pass after the first starts back at picture 12 (or just after it, when this
  // thread was slow to take it), never at 0.
  int restarts = 0;
  for (std::size_t i = 1; i < window->numbers.size(); ++i) {
    if (window->numbers[i] >= window->numbers[i - 1]) continue;
    EXPECT_GE(window->numbers[i], 12);
    EXPECT_LT(window->numbers[i], 20);
    ++restarts;
  }
  EXPECT_GE(restarts, 2);
  player->stop();
  EXPECT_EQ(finishes, 1);
}

TEST_F(DecoderVideoPlayer, APreloadedClipHoldsItsFirstPictureAndStartsAtItsStartTime) {
  auto cue = std::make_shared<VideoCue>();
  cue->start_time = 1.2;
  auto player = make_player(cue, numbered().string());
  player->preload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window && !window->numbers.empty(); }, 10000));
  EXPECT_EQ(window->numbers, std::vector<int>{0}) << "decoded before GO";
  const auto go = std::chrono::steady_clock::now();
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->numbers.size() > 1; }, 10000));
  // Picture 30 is at 1.2 s; the clock runs on from GO, so a loaded machine may show a
  // later one, but never one past the time that has gone by since GO (25 a second).
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - go).count();
  EXPECT_GE(window->numbers[1], 30);
  EXPECT_LE(window->numbers[1], 30 + static_cast<int>(std::ceil(waited * 25)) + 1) << "waited " << waited << " s";
  player->stop();
}

// A stream cue from a sender on the loopback (with sound, and the codec's headers
// repeated, so that the stream's check and the decoder find both quickly).
TEST_F(DecoderVideoPlayer, AStreamFromTheLoopbackShowsItsPicture) {
  const auto clip = testing::make_tone(dir, "sent.mp4", 48000, 1, "-c:v mpeg4 -q:v 5 -g 10 -c:a aac -shortest", 3.0, true);
  const QString url = QStringLiteral("udp://127.0.0.1:%1").arg(test::free_port());
  QProcess sender;
  sender.start("ffmpeg", {"-nostdin", "-v", "error", "-re", "-stream_loop", "-1", "-i",
                          QString::fromStdString(clip.string()), "-c", "copy", "-bsf:v", "dump_extra", "-f",
                          "mpegts", url + "?pkt_size=1316"});
  ASSERT_TRUE(sender.waitForStarted(10000));
  auto stream = std::make_shared<StreamCue>();
  auto player = make_player(stream, url.toStdString());
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window && window->numbers.size() > 10; }, 20000))
      << "pictures " << (window ? window->numbers.size() : 0);
  EXPECT_EQ(stream->status, CueStatus::PLAYING);
  EXPECT_EQ(window->media().duration(), 0) << "a live stream has no length";
  player->stop();
  EXPECT_EQ(stream->status, CueStatus::DONE);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->closed; }, 10000));
  sender.kill();
  sender.waitForFinished(10000);
}

// A stream nobody sends: GO never waits for it, the GUI thread runs on, and the cue
// ends in error within the media player's time-out.
TEST_F(DecoderVideoPlayer, AnAddressNobodySendsToEndsInErrorWhileTheInterfaceRuns) {
  options.decoder.network_timeout = 2s;
  auto stream = std::make_shared<StreamCue>();
  auto player = make_player(stream, fmt::format("udp://127.0.0.1:{}", test::free_port()));
  // The largest gap between the ticks of a GUI-thread timer.
  QTimer ticks;
  auto last = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration largest_gap{};
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const auto now = std::chrono::steady_clock::now();
    largest_gap = std::max(largest_gap, now - last);
    last = now;
  });
  ticks.start(10);
  const auto started = std::chrono::steady_clock::now();
  player->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finishes > 0; }, 20000));
  const auto took = std::chrono::steady_clock::now() - started;
  ticks.stop();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(stream->status, CueStatus::ERROR);
  // Generous bounds: the GUI thread was never held anywhere near the time-out.
  EXPECT_LT(took, 10s);
  EXPECT_LT(largest_gap, 1000ms) << std::chrono::duration_cast<std::chrono::milliseconds>(largest_gap).count() << " ms";
}

}  // namespace
}  // namespace tvx
