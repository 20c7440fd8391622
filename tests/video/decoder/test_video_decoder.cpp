// The decoder on real FFmpeg, with clips made by ffmpeg whose pictures carry their
// number and a clock the test moves by hand: what it shows once open, while the clock
// runs, after seeks (from the key frame before the position), at the end, for a file
// with sound only, and how a blocked network open breaks at once.
#include <filesystem>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/audio_media.h"
#include "support/log_capture.h"
#include "support/media_fifo.h"
#include "support/net_peers.h"
#include "support/test_files.h"
#include "support/video_clips.h"
#include "audio/backends/setup.h"
#include "video/decoder/video_decoder.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;
using testing::picture_number;

// A clock the test sets: held, or moving at `speed` (the decoder only reads it).
class HandClock final : public MediaClock {
 public:
  std::int64_t now_us() const override { return now_.load(); }
  double speed() const override { return speed_.load(); }
  void set_ms(std::int64_t ms) { now_.store(ms * 1000); }
  void set_speed(double speed) { speed_.store(speed); }

 private:
  std::atomic<std::int64_t> now_{0};
  std::atomic<double> speed_{0.0};
};

struct Shown {
  int number = -1;
  std::int64_t start_ms = 0;
  std::uint64_t epoch = 0;
};

// Everything the decoder says, kept for the test's thread.
class Recorder final : public DecoderListener {
 public:
  std::unique_ptr<PictureBuffer> allocate(const PictureShape& shape) override {
    allocated_.fetch_add(1);
    return heap_.allocate(shape);
  }
  // How many pictures the decoder asked memory for.
  int allocated() const { return allocated_.load(); }
  void loaded(const MediaInfo& info) override {
    std::lock_guard lock(mutex_);
    info_ = info;
    ++loads_;
    changed_.notify_all();
  }
  void failed(const DecoderFailure& failure) override {
    std::lock_guard lock(mutex_);
    failures_.push_back(failure.text());
    changed_.notify_all();
  }
  void present(Picture picture, std::uint64_t epoch) override {
    const PicturePlane first = picture.buffer->plane(0);
    int number = picture_number(first.data, first.stride);
    if (picture.shape.format == PictureFormat::P010) number = picture_number(first.data, first.stride, 2, 1);
    if (picture.shape.format == PictureFormat::BGRX) number = picture_number(first.data, first.stride, 4, 1);
    std::lock_guard lock(mutex_);
    shown_.push_back({number, picture.start_us / 1000, epoch});
    changed_.notify_all();
  }
  void ended(std::uint64_t epoch) override {
    std::lock_guard lock(mutex_);
    ends_.push_back(epoch);
    changed_.notify_all();
  }

  // Waits until `done` holds of what was said (or 10 s).
  bool wait(const std::function<bool(const Recorder&)>& done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return done(*this); });
  }
  // Copies, taken under the lock.
  std::vector<Shown> shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<std::uint64_t> ends() const {
    std::lock_guard lock(mutex_);
    return ends_;
  }
  std::vector<std::string> failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
  }
  MediaInfo info() const {
    std::lock_guard lock(mutex_);
    return info_;
  }
  int loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
  }

  // For wait's predicates, which run under the lock.
  const std::vector<Shown>& shown_locked() const { return shown_; }
  const std::vector<std::uint64_t>& ends_locked() const { return ends_; }
  std::size_t failures_locked() const { return failures_.size(); }
  int loads_locked() const { return loads_; }

 private:
  HeapPictureAllocator heap_;
  std::atomic<int> allocated_{0};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  MediaInfo info_;
  int loads_ = 0;
  std::vector<std::string> failures_;
  std::vector<Shown> shown_;
  std::vector<std::uint64_t> ends_;
};

// The last picture shown under `epoch` is number `n`.
std::function<bool(const Recorder&)> showing(int n, std::uint64_t epoch) {
  return [n, epoch](const Recorder& r) {
    const auto& shown = r.shown_locked();
    return !shown.empty() && shown.back().epoch == epoch && shown.back().number == n;
  };
}

class VideoDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  }
  // Three seconds at 25 pictures a second: picture n from n × 40 ms.
  std::string numbered() {
    if (clip_.empty()) clip_ = testing::make_numbered_clip(dir_, "numbered.mp4", 3.0).string();
    return clip_;
  }
  std::unique_ptr<VideoDecoder> decoder(const std::string& source, std::int64_t start_ms = 0, std::uint64_t epoch = 1,
                                        VideoDecoder::Options options = {}) {
    return std::make_unique<VideoDecoder>(source, clock_, recorder_, start_ms, epoch, options);
  }

  testing::TempFolder dir_{"tvx-video-decoder"};
  std::string clip_;
  std::shared_ptr<HandClock> clock_ = std::make_shared<HandClock>();
  Recorder recorder_;
};

TEST_F(VideoDecoderTest, OpensAndShowsItsFirstPictureWhileTheClockHolds) {
  auto d = decoder(numbered());
  ASSERT_TRUE(recorder_.wait(showing(0, 1)));
  const MediaInfo info = recorder_.info();
  EXPECT_EQ(recorder_.loads(), 1);
  EXPECT_EQ(info.duration_ms, 3000);
  EXPECT_TRUE(info.has_video);
  EXPECT_FALSE(info.has_audio);
  EXPECT_TRUE(info.seekable);
  EXPECT_DOUBLE_EQ(info.frame_rate, 25.0);
  // The clock holds at 0: nothing more is shown, however long it waits.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(recorder_.shown().size(), 1u);
  EXPECT_TRUE(recorder_.failures().empty());
}

TEST_F(VideoDecoderTest, PicturesFollowTheClockInOrderAndLateOnesArePassedOver) {
  auto d = decoder(numbered());
  ASSERT_TRUE(recorder_.wait(showing(0, 1)));
  clock_->set_speed(1.0);
  // Step by step, each picture when the clock reaches it.
  for (int n = 1; n <= 12; ++n) {
    clock_->set_ms(n * 40);
    d->wake();
    ASSERT_TRUE(recorder_.wait(showing(n, 1))) << "picture " << n;
  }
  // A leap, once the pictures ahead are decoded: those already past are not shown.
  std::this_thread::sleep_for(100ms);
  clock_->set_ms(600);
  d->wake();
  ASSERT_TRUE(recorder_.wait(showing(15, 1)));
  const auto shown = recorder_.shown();
  ASSERT_EQ(shown.size(), 14u);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_LT(shown[i - 1].number, shown[i].number);
    EXPECT_EQ(shown[i].start_ms, shown[i].number * 40);
  }
}

TEST_F(VideoDecoderTest, SeeksShowThePictureAtOrJustBeforeThePosition) {
  struct Case {
    std::int64_t ms;
    int picture;
  };
  // Key frames every 10 pictures: each seek decodes forward from the one before.
  const std::vector<Case> cases = {{1000, 25}, {1039, 25}, {1040, 26}, {0, 0}, {2990, 74}, {2400, 60}, {5000, 74}};
  auto d = decoder(numbered());
  ASSERT_TRUE(recorder_.wait(showing(0, 1)));
  std::uint64_t epoch = 1;
  // Held: the sought picture shows at once all the same.
  for (const Case& c : cases) {
    clock_->set_ms(c.ms);
    d->seek(c.ms, ++epoch);
    EXPECT_TRUE(recorder_.wait(showing(c.picture, epoch))) << "held, at " << c.ms;
  }
  // Running: the first picture after the seek is the one sought, then the next ones.
  clock_->set_speed(1.0);
  for (const Case& c : {Case{1000, 25}, Case{2000, 50}}) {
    clock_->set_ms(c.ms);
    d->seek(c.ms, ++epoch);
    ASSERT_TRUE(recorder_.wait([&](const Recorder& r) {
      for (const Shown& s : r.shown_locked())
        if (s.epoch == epoch) return true;
      return false;
    }));
    for (const Shown& s : recorder_.shown()) {
      if (s.epoch != epoch) continue;
      EXPECT_EQ(s.number, c.picture) << "running, at " << c.ms;
      break;
    }
    clock_->set_ms(c.ms + 80);
    d->wake();
    EXPECT_TRUE(recorder_.wait(showing(c.picture + 2, epoch)));
  }
}

TEST_F(VideoDecoderTest, TheEndIsToldOnceAfterTheLastPictureAndAgainAfterASeek) {
  auto d = decoder(numbered());
  ASSERT_TRUE(recorder_.wait(showing(0, 1)));
  clock_->set_speed(1.0);
  clock_->set_ms(2960);
  d->wake();
  ASSERT_TRUE(recorder_.wait(showing(74, 1)));
  EXPECT_TRUE(recorder_.ends().empty()) << "the last picture is still on until 3000 ms";
  clock_->set_ms(3000);
  d->wake();
  ASSERT_TRUE(recorder_.wait([](const Recorder& r) { return !r.ends_locked().empty(); }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(recorder_.ends(), std::vector<std::uint64_t>{1});
  // Played again from the start: the first picture, and a new end.
  clock_->set_ms(0);
  d->seek(0, 2);
  ASSERT_TRUE(recorder_.wait(showing(0, 2)));
  clock_->set_ms(3100);
  d->wake();
  ASSERT_TRUE(recorder_.wait([](const Recorder& r) { return r.ends_locked().size() == 2; }));
  EXPECT_EQ(recorder_.ends(), (std::vector<std::uint64_t>{1, 2}));
}

// A file emptied while it plays (the show's folder cleaned, a copy started over it)
// ends the picture in error, saying why, never as a normal end.
TEST_F(VideoDecoderTest, AFileEmptiedWhilePlayingFailsOnceAndSaysWhy) {
  struct Case { const char* name; const char* codec; };
  const Case cases[] = {
      {"emptied.avi", "-c:v rawvideo -pix_fmt yuv420p"},
      {"emptied.nut", "-c:v rawvideo -pix_fmt yuv420p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    const auto clip = testing::make_numbered_clip(dir_, c.name, 8.0, 25, c.codec);
    ASSERT_GT(std::filesystem::file_size(clip), 256u * 1024u) << "past what FFmpeg reads ahead";
    auto clock = std::make_shared<HandClock>();
    VideoDecoder d(clip.string(), clock, recorder, 0, 1, {});
    ASSERT_TRUE(recorder.wait(showing(0, 1)));
    clock->set_speed(1.0);
    clock->set_ms(400);
    d.wake();
    ASSERT_TRUE(recorder.wait(showing(10, 1)));
    std::filesystem::resize_file(clip, 0);
    for (int ms = 440; ms <= 8200 && recorder.failures().empty(); ms += 40) {
      clock->set_ms(ms);
      d.wake();
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(recorder.wait([](const Recorder& r) { return r.failures_locked() > 0 || !r.ends_locked().empty(); }));
    EXPECT_TRUE(recorder.ends().empty()) << "no normal end";
    ASSERT_EQ(recorder.failures().size(), 1u);
    EXPECT_NE(recorder.failures()[0].find("lecture interrompue : le fichier a été vidé ou raccourci pendant la "
                                          "lecture (0 octets au lieu de "),
              std::string::npos)
        << recorder.failures()[0];
  }
}

// A source that names a FIFO or a device fails at once, without waiting in open().
TEST_F(VideoDecoderTest, AFifoOrADeviceFailsWithoutWaiting) {
  const testing::MediaFifo fifo(dir_.path() / "pipe.mp4");
  std::filesystem::create_symlink("/dev/zero", dir_.path() / "zero.mp4");
  for (const std::filesystem::path& path : {fifo.path(), dir_.path() / "zero.mp4"}) {
    Recorder recorder;
    auto made = std::make_unique<VideoDecoder>(path.string(), clock_, recorder, 0, 1, VideoDecoder::Options{});
    const bool failed = recorder.wait([](const Recorder& r) { return r.failures_locked() > 0; });
    EXPECT_TRUE(failed) << path << " waits in open()";
    while (!recorder.wait([](const Recorder& r) { return r.failures_locked() > 0; })) fifo.release();
    ASSERT_EQ(recorder.failures().size(), 1u) << path;
    EXPECT_NE(recorder.failures()[0].find("ce n'est pas un fichier ordinaire"), std::string::npos)
        << recorder.failures()[0];
    EXPECT_EQ(recorder.loads(), 0);
  }
}

TEST_F(VideoDecoderTest, AFileWithSoundOnlyRunsToItsEndWithoutAPicture) {
  const auto sound = testing::make_tone(dir_, "tone.m4a", 48000, 2, "-c:a aac", 1.0);
  auto d = decoder(sound.string());
  ASSERT_TRUE(recorder_.wait([](const Recorder& r) { return r.loads_locked() == 1; }));
  const MediaInfo info = recorder_.info();
  EXPECT_FALSE(info.has_video);
  EXPECT_TRUE(info.has_audio);
  EXPECT_NEAR(static_cast<double>(info.duration_ms), 1000.0, 50.0);
  clock_->set_speed(1.0);
  clock_->set_ms(info.duration_ms);
  d->wake();
  ASSERT_TRUE(recorder_.wait([](const Recorder& r) { return !r.ends_locked().empty(); }));
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_TRUE(recorder_.failures().empty());
}

TEST_F(VideoDecoderTest, AnUnansweredNetworkOpenBreaksAtOnceOrFailsAtItsTimeOut) {
  // Accepts, and never says a word.
  test::TcpPeer silent([](int fd) { test::read_all(fd, 10.0); });
  const std::string address = "http://127.0.0.1:" + std::to_string(silent.port()) + "/clip.mp4";

  VideoDecoder::Options patient;
  patient.network_timeout = 30s;
  auto d = decoder(address, 0, 1, patient);
  ASSERT_TRUE([&] {
    for (int i = 0; i < 100 && silent.connections() == 0; ++i) std::this_thread::sleep_for(20ms);
    return silent.connections() == 1;
  }());
  const auto before = std::chrono::steady_clock::now();
  d.reset();  // aborts and joins
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_LT(took, 1s) << "the blocked read is interrupted";
  EXPECT_TRUE(recorder_.failures().empty()) << "an abort is not a failure";
  EXPECT_EQ(recorder_.loads(), 0);

  VideoDecoder::Options hasty;
  hasty.network_timeout = 300ms;
  d = decoder(address, 0, 1, hasty);
  ASSERT_TRUE(recorder_.wait([](const Recorder& r) { return r.failures_locked() == 1; }));
  EXPECT_EQ(recorder_.failures().front(), "aucune réponse en 0.3 s");
  EXPECT_EQ(recorder_.loads(), 0);
  for (int i = 0; i < 100 && !d->finished(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(d->finished()) << "a failed decoder's thread ends";
}

TEST_F(VideoDecoderTest, DamagedPacketsArePassedOverAndSaidOnce) {
  // One PNG a picture: pictures 10 and 20 damaged inside their data.
  const auto clip = testing::make_numbered_clip(dir_, "pictures.nut", 3.0, 25, "-c:v png -pix_fmt rgb24");
  std::string bytes = testing::read_file(clip);
  std::vector<std::size_t> pictures;
  for (std::size_t at = bytes.find("\x89PNG"); at != std::string::npos; at = bytes.find("\x89PNG", at + 1)) pictures.push_back(at);
  ASSERT_EQ(pictures.size(), 75u);
  for (const int n : {10, 20}) {
    for (std::size_t i = pictures[n] + 60; i < pictures[n] + 90; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  }
  const auto damaged = dir_ / "damaged.nut";
  testing::write_file(damaged, bytes);

  LogCapture log;
  auto d = decoder(damaged.string());
  ASSERT_TRUE(recorder_.wait(showing(0, 1)));
  clock_->set_speed(1.0);
  for (int n = 1; n <= 24; ++n) {
    clock_->set_ms(n * 40);
    d->wake();
    if (n == 10 || n == 20) continue;
    ASSERT_TRUE(recorder_.wait(showing(n, 1))) << "picture " << n;
  }
  for (const Shown& s : recorder_.shown()) EXPECT_TRUE(s.number != 10 && s.number != 20) << s.number;
  EXPECT_TRUE(recorder_.failures().empty());
  const std::string text = log.text();
  const std::string said = "[VideoEngine] paquet vidéo endommagé ignoré";
  ASSERT_NE(text.find(said), std::string::npos) << text;
  EXPECT_EQ(text.find(said, text.find(said) + 1), std::string::npos) << "said once: " << text;
}

TEST_F(VideoDecoderTest, AStreamThatFallsSilentWhilePlayingFailsOnce) {
  // A transport stream over HTTP, of which only the first two thirds are sent: enough
  // for FFmpeg's look at its first five seconds.
  const auto clip = testing::make_numbered_clip(dir_, "sent.ts", 12.0, 25, "-c:v libx264 -g 10 -crf 12 -pix_fmt yuv420p");
  const std::string bytes = testing::read_file(clip);
  test::TcpPeer server([&bytes](int fd) {
    test::read_until(fd, "\r\n\r\n");
    test::write_all(fd, "HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\n\r\n" + bytes.substr(0, bytes.size() * 2 / 3));
    test::read_all(fd, 10.0);  // then nothing, until the reader goes
  });
  VideoDecoder::Options hasty;
  hasty.network_timeout = 300ms;
  auto d = decoder("http://127.0.0.1:" + std::to_string(server.port()) + "/clip.ts", 0, 1, hasty);
  ASSERT_TRUE(recorder_.wait(showing(0, 1)));
  clock_->set_speed(1.0);
  clock_->set_ms(10'000);
  d->wake();
  ASSERT_TRUE(recorder_.wait([](const Recorder& r) { return r.failures_locked() > 0; }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(recorder_.failures(), std::vector<std::string>{"aucune image reçue depuis 0.3 s"});
  EXPECT_GT(recorder_.shown().size(), 1u) << "it played until the stream fell silent";
  EXPECT_TRUE(recorder_.ends().empty());
}

// A picture past the limit image cues have (250 megapixels) fails the source as it
// opens, with the limit's words, before a picture is decoded or memory asked for one.
// The files are small: one flat grey picture each.
TEST(VideoDecoder, PicturesOverTheLimitAreRefusedBeforeTheFirstFrame) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-video-limit");
  struct Case {
    const char* name;
    int width, height;
    const char* codec;
  };
  const std::vector<Case> cases = {{"huge.mkv", 16000, 16000, "-c:v png"},
                                   {"wide.mov", 64000, 4000, "-c:v png"}};
  for (const Case& c : cases) {
    const auto path = dir / c.name;
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i \"color=c=gray:s={}x{}:r=1:d=1,format=gray\" -frames:v 1 {} \"{}\"",
        c.width, c.height, c.codec, path.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << c.name;
    ASSERT_LT(std::filesystem::file_size(path), 2u * 1024 * 1024) << c.name;
    auto clock = std::make_shared<HandClock>();
    Recorder recorder;
    VideoDecoder decoder(path.string(), clock, recorder, 0, 1, VideoDecoder::Options{});
    ASSERT_TRUE(recorder.wait([](const Recorder& r) { return r.failures_locked() > 0; })) << c.name;
    for (int i = 0; i < 200 && !decoder.finished(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(decoder.finished()) << c.name;
    const auto failures = recorder.failures();
    ASSERT_EQ(failures.size(), 1u) << c.name;
    EXPECT_EQ(failures[0], fmt::format("{} x {} pixels, au-delà de la limite de 250 mégapixels", c.width, c.height))
        << c.name;
    EXPECT_EQ(recorder.loads(), 0) << c.name;
    EXPECT_TRUE(recorder.shown().empty()) << c.name;
    EXPECT_EQ(recorder.allocated(), 0) << c.name << ": memory was asked for a picture";
  }
}

}  // namespace
}  // namespace tvx
