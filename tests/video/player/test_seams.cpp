// The seams the video windows stand on: the Qt screens, the Qt media player's wiring
// (no sound of its own, frames reach the GUI thread), and the scripted test player.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QVideoSink>
#include <thread>

#include "support/fake_media_player.h"
#include "video/player/qt_media_player.h"
#include "video/player/screens.h"

namespace tvx {
namespace {

TEST(Screens, QtScreensListTheApplicationsScreensInQtsOrder) {
  const auto screens = app_screens();
  const auto rects = screens->geometries();
  // Fatal on a mismatch, because the loop below indexes both lists with the same counter.
  ASSERT_EQ(rects.size(), static_cast<size_t>(QGuiApplication::screens().size()));
  for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i], QGuiApplication::screens()[int(i)]->geometry());
  EXPECT_EQ(screens->primary_geometry(), QGuiApplication::primaryScreen()->geometry());
}

TEST(Screens, QtScreensGiveOtherThreadsTheirCopy) {
  const auto screens = app_screens();
  std::vector<QRect> seen;
  QRect primary;
  // The test's own thread is blocked in join() while the reader runs, so both calls must answer
  // without the GUI thread's event loop; a reader that waited for it would hang here. After the
  // join the two locals can be read without a lock.
  std::thread reader([&] {
    seen = screens->geometries();
    primary = screens->primary_geometry();
  });
  reader.join();
  EXPECT_EQ(seen, screens->geometries());
  EXPECT_EQ(primary, screens->primary_geometry());
}

TEST(Screens, FixedScreensWithoutAScreenHaveNoPrimary) {
  FixedScreens none({});
  EXPECT_TRUE(none.geometries().empty());
  EXPECT_TRUE(none.primary_geometry().isNull());
}

TEST(MediaPlayerSeam, QtPlayerStartsEmptyAndTakesASink) {
  QtMediaPlayer player;
  QVideoSink sink;
  player.set_video_sink(&sink);
  EXPECT_EQ(player.media_status(), MediaPlayer::Status::NoMedia);
  EXPECT_EQ(player.playback_state(), MediaPlayer::State::Stopped);
  EXPECT_FALSE(player.has_audio());
}

TEST(MediaPlayerSeam, FakePlayerRecordsCallsAndEmitsReports) {
  test::FakeMediaPlayer player;
  QVideoSink sink;
  player.set_video_sink(&sink);
  int frames = 0;
  // Adding isValid() counts the valid frames alone, so an empty frame reaching the sink would
  // leave the count at 0.
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& f) { frames += f.isValid(); });
  player.deliver(test::solid_frame(2, 2, 0xffffffff));
  EXPECT_EQ(frames, 1);
  std::vector<MediaPlayer::Status> statuses;
  QObject::connect(&player, &MediaPlayer::media_status_changed,
                   [&](MediaPlayer::Status s) { statuses.push_back(s); });
  // The space in the path checks that the recorded text is the readable form of the URL, not one
  // with %20.
  player.set_source(QUrl::fromLocalFile("/tmp/a b.mp4"));
  player.set_position(1500);
  player.play();
  // A report goes out as a signal and leaves no entry in calls, nor do the sink and the frame set
  // up above; hence three entries, in call order.
  player.report_status(MediaPlayer::Status::EndOfMedia);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"source file:///tmp/a b.mp4", "seek 1500", "play"}));
  EXPECT_EQ(statuses, std::vector<MediaPlayer::Status>{MediaPlayer::Status::EndOfMedia});
}

}  // namespace
}  // namespace tvx
