// The thumbnail label with real files made here: an ffmpeg clip, PNG pictures, a file
// that is no media, a stream sent on the loopback. The cache lives for the process, so
// each case uses paths of its own.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/audio_media.h"
#include "support/free_port.h"
#include "support/event_pump.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "video/player/video_thumb.h"
#include "support/need_program.h"

namespace tvx {
namespace {

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

std::filesystem::path make_clip(const testing::TempFolder& dir) {
  const auto path = dir.path() / "clip.mp4";
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=2 -c:v mpeg4 -q:v 5 \"" +
      path.string() + "\"";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire le clip");
  return path;
}

std::filesystem::path make_png(const testing::TempFolder& dir, const std::string& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 30));
  const auto path = dir.path() / name;
  if (!image.save(q(path), "PNG")) throw std::runtime_error("PNG non écrit");
  return path;
}

bool shows_placeholder(const VideoThumb& thumb) {
  const QImage shown = thumb.pixmap().toImage();
  return shown.size() == QSize(320, VideoThumb::THUMB_H) && shown.pixelColor(0, 0) == QColor("#111");
}

// Pictures decoded on the worker.
class VideoThumbFiles : public ::testing::Test {
 protected:
  testing::TempFolder dir{"tvx-thumb"};
};
// Captures through the media back end (whose threads the thread sanitizer does not see).
using VideoThumbCapture = VideoThumbFiles;

TEST(VideoThumb, ExtensionPicksTheBranch) {
  struct Case {
    const char* path;
    const char* ext;
    bool image;
  };
  const Case cases[] = {
      {"/m/a.png", ".png", true},         {"/m/A.PNG", ".png", true},
      {"/m/clip.MP4", ".mp4", false},     {"/m/noext", "", false},
      {"/m/.png", "", false},             {"/m/..png", "", false},
      {"/m.d/file", "", false},           {"http://h/x.jpg", ".jpg", true},
      {"rtsp://h:8554/stream1", "", false}, {"/m/a.tar.TIFF", ".tiff", true},
      {"/m/logo.svg", ".svg", true},      {"/m/i.ico", ".ico", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VideoThumb::extension_of(QString::fromUtf8(c.path)), QString::fromUtf8(c.ext)) << c.path;
    EXPECT_EQ(VideoThumb::is_image_path(QString::fromUtf8(c.path)), c.image) << c.path;
  }
}

TEST(VideoThumb, NewWidgetShowsThePlaceholderAndAnEmptyPathKeepsIt) {
  VideoThumb thumb;
  EXPECT_EQ(thumb.height(), VideoThumb::THUMB_H);
  EXPECT_TRUE(shows_placeholder(thumb));
  thumb.load(QString());
  EXPECT_TRUE(shows_placeholder(thumb));
  EXPECT_FALSE(thumb.capturing());
  EXPECT_TRUE(thumb.current_path().isEmpty());
}

// The branches: image decoded then cached, video captured then cached, a file that is
// no media and a missing file ending on the placeholder after the wait, nothing cached.
TEST_F(VideoThumbCapture, EachBranchShowsCachesOrFallsBack) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  const auto clip = make_clip(dir);
  const auto small_png = make_png(dir, "small.PNG", QSize(40, 30));   // scaled up: 160 x 120
  const auto wide_png = make_png(dir, "wide.png", QSize(2400, 150));  // 1920 x 120
  const auto not_media = dir.path() / "notes.mkv";
  testing::write_file(not_media, "not a video at all");
  const auto missing = dir.path() / "missing.mov";

  struct Case {
    std::filesystem::path path;
    bool thumbnail;  // else the placeholder
    int width;       // fixed width once shown; 0: left free
    const char* log;
  };
  const Case cases[] = {
      {small_png, true, 160, nullptr},
      {wide_png, true, 1920, nullptr},
      {clip, true, 160, nullptr},
      {not_media, false, 0, "[VideoThumb] Timeout 3s sans frame, status="},
      {missing, false, 0, "[VideoThumb] Timeout 3s sans frame, status="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    LogCapture log;
    VideoThumb thumb;
    thumb.set_capture_timeout_ms(1500);
    const int free_width = thumb.maximumWidth();
    int shown = 0;
    QObject::connect(&thumb, &VideoThumb::shown, [&] { ++shown; });
    thumb.load(q(c.path));
    ASSERT_TRUE(testing::pump_until([&] { return shown > 0; }, 20.0));
    EXPECT_FALSE(thumb.capturing());
    EXPECT_EQ(VideoThumb::thumb_cache().contains(q(c.path)), c.thumbnail);
    if (c.thumbnail) {
      EXPECT_EQ(thumb.pixmap().height(), VideoThumb::THUMB_H);
      EXPECT_EQ(thumb.maximumWidth(), c.width);
      EXPECT_EQ(thumb.minimumWidth(), c.width);
    } else {
      EXPECT_TRUE(shows_placeholder(thumb));
      EXPECT_EQ(thumb.maximumWidth(), free_width);
    }
    if (c.log) {
      EXPECT_NE(log.text().find(c.log), std::string::npos) << log.text();
    }

    // Again, in another widget: from the cache at once, or tried again.
    VideoThumb again;
    again.set_capture_timeout_ms(1500);
    again.load(q(c.path));
    EXPECT_EQ(again.capturing(), !c.thumbnail && !VideoThumb::is_image_path(q(c.path)));
    if (c.thumbnail) {
      EXPECT_EQ(again.pixmap().cacheKey(), VideoThumb::thumb_cache().find(q(c.path))->cacheKey());
    }
  }
}

TEST_F(VideoThumbFiles, NetworkImageAddressTakesTheImageBranchAndEndsOnThePlaceholder) {
  VideoThumb thumb;
  int shown = 0;
  QObject::connect(&thumb, &VideoThumb::shown, [&] { ++shown; });
  thumb.load(QStringLiteral("http://127.0.0.1:9/poster.jpg"));
  EXPECT_FALSE(thumb.capturing());
  ASSERT_TRUE(testing::pump_until([&] { return shown > 0; }));
  EXPECT_TRUE(shows_placeholder(thumb));
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(QStringLiteral("http://127.0.0.1:9/poster.jpg")));
}

TEST_F(VideoThumbFiles, LaterCachedPathStaysWhenAnEarlierDecodingEnds) {
  const auto a = make_png(dir, "a.png", QSize(800, 600));
  const auto b = make_png(dir, "b.png", QSize(20, 10));
  {
    VideoThumb warm;
    int shown = 0;
    QObject::connect(&warm, &VideoThumb::shown, [&] { ++shown; });
    warm.load(q(b));
    ASSERT_TRUE(testing::pump_until([&] { return shown > 0; }));
  }
  VideoThumb thumb;
  thumb.load(q(a));
  thumb.load(q(b));
  const qint64 b_key = thumb.pixmap().cacheKey();
  // The decoding of a ends on the worker, in order, before a second decoding of b would.
  const auto c = make_png(dir, "c.png", QSize(10, 10));
  VideoThumb probe;
  int probe_shown = 0;
  QObject::connect(&probe, &VideoThumb::shown, [&] { ++probe_shown; });
  probe.load(q(c));
  ASSERT_TRUE(testing::pump_until([&] { return probe_shown > 0; }));
  testing::pump_for(0.05);
  EXPECT_EQ(thumb.pixmap().cacheKey(), b_key);
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(q(a)));
}

TEST_F(VideoThumbCapture, EmptyPathDuringACaptureEndsIt) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  const auto clip = dir.path() / "never.mp4";
  std::filesystem::copy_file(make_clip(dir), clip);
  VideoThumb thumb;
  thumb.load(q(clip));
  ASSERT_TRUE(thumb.capturing());
  thumb.load(QString());
  EXPECT_FALSE(thumb.capturing());
  testing::pump_for(0.5);
  EXPECT_TRUE(shows_placeholder(thumb));
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(q(clip)));
}

// Deleted while its capture or its decoding runs: nothing reaches it afterwards, no
// line is logged, and the decoded image is not cached.
TEST(VideoThumb, WidgetDeletedDuringCaptureIsNeverTouched) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir{"tvx-thumb"};
  const auto clip = dir.path() / "deleted.mp4";
  std::filesystem::copy_file(make_clip(dir), clip);
  const auto png = make_png(dir, "deleted.png", QSize(3000, 2000));
  LogCapture log;
  {
    auto* capturing = new VideoThumb;
    capturing->set_capture_timeout_ms(200);
    capturing->load(q(clip));
    ASSERT_TRUE(capturing->capturing());
    auto* decoding = new VideoThumb;
    decoding->load(q(png));
    capturing->deleteLater();
    decoding->deleteLater();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  testing::pump_for(1.0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(q(clip)));
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(q(png)));
  EXPECT_EQ(log.text().find("[VideoThumb]"), std::string::npos) << log.text();
}

TEST_F(VideoThumbCapture, StreamOnTheLoopbackGivesItsFirstFrame) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  const auto clip = make_clip(dir);
  const QString url = QStringLiteral("udp://127.0.0.1:%1").arg(test::free_port());
  QProcess sender;
  sender.start("ffmpeg", {"-nostdin", "-v", "error", "-re", "-stream_loop", "-1", "-i", q(clip), "-c", "copy",
                          "-bsf:v", "dump_extra", "-f", "mpegts", url + "?pkt_size=1316"});
  ASSERT_TRUE(sender.waitForStarted(10000));
  VideoThumb thumb;
  thumb.set_capture_timeout_ms(15000);
  int shown = 0;
  QObject::connect(&thumb, &VideoThumb::shown, [&] { ++shown; });
  thumb.load(url);
  // Opened as typed.
  ASSERT_TRUE(testing::pump_until([&] { return !thumb.capture_source().isEmpty() || shown > 0; }, 20.0));
  if (shown == 0) {
    EXPECT_EQ(thumb.capture_source().toString(), url);
  }
  ASSERT_TRUE(testing::pump_until([&] { return shown > 0; }, 20.0));
  EXPECT_TRUE(VideoThumb::thumb_cache().contains(url));
  EXPECT_EQ(thumb.pixmap().height(), VideoThumb::THUMB_H);
  sender.kill();
  sender.waitForFinished(10000);
}

// A small PNG padded with a text chunk of 160 MB before its pixels: the placeholder,
// without the padding read into memory.
TEST_F(VideoThumbFiles, PngPaddedBeforeItsPixelsShowsThePlaceholderWithLittleMemory) {
  const auto small = make_png(dir, "petite.png", QSize(64, 64));
  std::ifstream in(small, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t after_header = 8 + 25;  // signature and IHDR
  constexpr std::uint32_t PADDING = 160u * 1024 * 1024;
  const auto padded = dir.path() / "rembourree.png";
  {
    std::ofstream out(padded, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(after_header));
    const char length[4] = {char(PADDING >> 24), char((PADDING >> 16) & 0xFF), char((PADDING >> 8) & 0xFF),
                            char(PADDING & 0xFF)};
    out.write(length, 4);
    out.write("tEXtComment", 12);  // type, keyword and its NUL, then zeros (a hole)
    out.seekp(PADDING - 8 + 4, std::ios::cur);  // the rest of the data and its CRC
    out.write(png.data() + after_header, static_cast<std::streamsize>(png.size() - after_header));
  }
  std::ofstream("/proc/self/clear_refs") << "5";
  const auto peak_kb = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1L;
  };
  [[maybe_unused]] const long before = peak_kb();

  VideoThumb thumb;
  int shown = 0;
  QObject::connect(&thumb, &VideoThumb::shown, [&] { ++shown; });
  thumb.load(q(padded));
  ASSERT_TRUE(testing::pump_until([&] { return shown > 0; }));

  EXPECT_TRUE(shows_placeholder(thumb));
  EXPECT_FALSE(VideoThumb::thumb_cache().contains(q(padded)));
  // A sanitizer's shadow memory grows the peak by tens of megabytes on its own (93 MB
  // seen under ThreadSanitizer): the bound holds for the program's own build.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  if (before > 0) {
    EXPECT_LT(peak_kb() - before, 32L * 1024);
  }
#endif
}

}  // namespace
}  // namespace tvx
