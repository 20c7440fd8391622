// The audio-video offset delay, driven by an injected clock: the test moves the clock
// and runs the release tick itself, so nothing depends on how fast the machine is.
#include <gtest/gtest.h>

#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <atomic>
#include <cstring>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/alloc_counter.h"
#include "support/log_capture.h"
#include "video/live_inputs/av_delay.h"

namespace tvx {
namespace {

// Plays scripted pictures and sound blocks into an AvOffsetDelay and compares what comes out, and
// when, with the expected list. Rig joins the clock, the delay and a text log of its outputs. A
// test sets the clock, feeds the delay through _deliver_frame or hand_on_sound, then calls
// _flush_delays to let due items out. Tests whose outputs must throw, refuse or run beside a
// second thread build their own delay. The last test checks the capture sink without any delay.
class FakeClock final : public MonotonicClock {
 public:
  // Tests count in whole milliseconds and the delay in seconds: set_ms(120) reads back as 0.12.
  double now() const override { return ms_.load() / 1000.0; }
  void set_ms(int ms) { ms_.store(ms); }

 private:
  // Atomic because one test moves the clock on its own thread while a producer thread is calling
  // into the delay.
  std::atomic<int> ms_{0};
};

// A picture whose colour carries its number, and a one-sample block that does too.
QImage picture(int id, int size = 4) {
  QImage img(size, size, QImage::Format_RGB32);
  // The id becomes the low 24 bits of an opaque colour: 3 is stored as pixel 0xff000003.
  img.fill(QColor::fromRgb(static_cast<QRgb>(id)));
  return img;
}
// Masks off the opaque alpha byte that RGB32 pixels carry, so ids have to fit in 24 bits.
int id_of(const QImage& img) { return static_cast<int>(img.pixel(0, 0) & 0xffffff); }

// What left the delay, in order: "P<id>@<ms>" for a picture, "S<id>@<ms>" for sound.
struct Rig {
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::vector<std::string> out;
  int sink_attempts = 0;
  // Declared last so that it is destroyed first: its output callbacks write into the members above
  // through a captured this. For the same reason a Rig must stay where it was built.
  std::unique_ptr<AvOffsetDelay> delay;

  explicit Rig(bool device = false, AvOffsetDelay::Limits limits = {}) {
    AvOffsetDelay::Outputs o;
    o.commit = [this](const QImage& img) { record("P", id_of(img)); };
    // Reads one sample per frame, which holds because sound() below sends mono blocks. A block of
    // several frames would be logged as several entries.
    o.sound = [this](const float* block, std::size_t frames, int, int) {
      for (std::size_t i = 0; i < frames; ++i) record("S", static_cast<int>(block[i]));
    };
    // The increment makes the result true on each call, so the attachment is counted and reported
    // as done. Without device the callback stays empty, as for an input that has no sink of its
    // own to attach.
    if (device) o.attach_own_sink = [this] { return ++sink_attempts > 0; };
    delay = std::make_unique<AvOffsetDelay>(std::move(o), clock, limits);
  }
  void record(const char* kind, int id) {
    // Adding 0.5 rounds to the nearest millisecond; a product a hair under 115 would otherwise be
    // cut to 114.
    out.push_back(kind + std::to_string(id) + "@" + std::to_string(static_cast<int>(clock->now() * 1000.0 + 0.5)));
  }
  void sound(int id) {
    // The sample is a local that is gone when this method returns, so a held block can only come
    // out right if the delay has kept the value and not the pointer.
    const float s = static_cast<float>(id);
    delay->hand_on_sound(&s, 1, 1, 48000);
  }
};

// One step of a script: at `ms`, a picture or a sound block arrives (its id), the
// offset changes, or the release timer ticks.
struct Step {
  // Time since the start of the script, not since the previous step.
  int ms;
  char what;  // 'P' picture, 'S' sound, 'O' offset change, 'T' tick
  int value = 0;
};

struct OffsetCase {
  const char* name;
  // Goes in through apply_stored_offset before the first step; the 'O' steps use apply_av_offset
  // instead.
  int stored_offset;
  std::vector<Step> steps;
  std::vector<std::string> released;
  // Whether a release timer exists after the last step. It stays true once a non-zero offset has
  // been applied, even if the offset has gone back to 0.
  bool timer_at_end;
};

// Deadlines are arrival plus the delay in force at the tick. At +120, S2 arrives at 10 and is due
// at 130, so the tick at 125 leaves it and the one at 135 sends it. After the change to +40, S1
// and S2 are due at 40 and 90 and both leave at 115, while S3 is due at 140 and leaves at 145.
TEST(LiveVideo, AvOffsetCasesWithAnInjectedClock) {
  // When an offset returns to 0, an item that arrives while older ones are still held joins them:
  // S3 at 25 waits for the tick at 30 behind S1 and S2. Sent at once, it would overtake them. S4
  // finds the queue empty and leaves at 40 without a tick.
  const std::vector<OffsetCase> cases = {
      {"0 holds nothing and makes no timer", 0,
       {{0, 'P', 1}, {0, 'S', 2}, {10, 'O', 0}},
       {"P1@0", "S2@0"}, false},
      {"+120 holds sound, not pictures", 120,
       {{0, 'S', 1}, {10, 'S', 2}, {20, 'P', 3}, {105, 'T'}, {120, 'T'}, {125, 'T'}, {135, 'T'}},
       {"P3@20", "S1@120", "S2@135"}, true},
      {"-80 holds pictures, not sound; a tick commits every due picture oldest first", -80,
       {{0, 'P', 1}, {5, 'P', 2}, {10, 'P', 3}, {10, 'S', 4}, {75, 'T'}, {90, 'T'}, {100, 'T'}},
       {"S4@10", "P1@90", "P2@90", "P3@90"}, true},
      {"+120 to +40 releases what is now due, the rest at its new deadline", 120,
       {{0, 'S', 1}, {50, 'S', 2}, {100, 'S', 3}, {110, 'O', 40}, {115, 'T'}, {135, 'T'}, {145, 'T'}},
       {"S1@115", "S2@115", "S3@145"}, true},
      {"+120 to 0 releases within one tick, keeps the order, then sends at once", 120,
       {{0, 'S', 1}, {10, 'S', 2}, {20, 'O', 0}, {25, 'S', 3}, {30, 'T'}, {40, 'S', 4}},
       {"S1@30", "S2@30", "S3@30", "S4@40"}, true},
      {"a sign flip: queued sound leaves at the next tick, pictures start to wait", 120,
       {{0, 'S', 1}, {10, 'O', -80}, {15, 'P', 2}, {25, 'T'}, {30, 'S', 3}, {95, 'T'}},
       {"S1@25", "S3@30", "P2@95"}, true},
      {"0 to -200 to 0: held pictures show within a tick, newer ones after them", 0,
       {{0, 'P', 1}, {10, 'O', -200}, {20, 'P', 2}, {100, 'T'}, {150, 'O', 0}, {155, 'P', 3}, {160, 'T'},
        {170, 'P', 4}},
       {"P1@0", "P2@160", "P3@160", "P4@170"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.delay->apply_stored_offset(c.stored_offset);
    for (const auto& s : c.steps) {
      // The clock moves before the step acts, because arrival times and release times are both
      // read from it.
      rig.clock->set_ms(s.ms);
      switch (s.what) {
        case 'P': rig.delay->_deliver_frame(picture(s.value)); break;
        case 'S': rig.sound(s.value); break;
        case 'O': rig.delay->apply_av_offset(s.value); break;
        default: rig.delay->_flush_delays(); break;
      }
    }
    EXPECT_EQ(rig.out, c.released);
    EXPECT_EQ(rig.delay->release_timer() != nullptr, c.timer_at_end);
    // No event loop runs in this test, so the real timer does not fire between steps; only its
    // settings are checked. It must still be active after a return to 0.
    if (const QTimer* t = rig.delay->release_timer()) {
      EXPECT_EQ(t->interval(), AvOffsetDelay::RELEASE_INTERVAL_MS);
      EXPECT_TRUE(t->isActive());
    }
  }
}

// The smallest int is included because its negation does not fit in an int: the delay has to be
// computed in a wider type to give 2147483.648 s.
TEST(LiveVideo, OffsetsGiveTheDelaysOfTheirSign) {
  struct Case {
    int offset;
    double audio, video;
  };
  for (const Case c : {Case{120, 0.12, 0.0}, Case{-80, 0.0, 0.08}, Case{0, 0.0, 0.0},
                       Case{INT32_MIN, 0.0, 2147483.648}}) {
    SCOPED_TRACE(c.offset);
    Rig rig;
    rig.delay->apply_av_offset(c.offset);
    EXPECT_DOUBLE_EQ(rig.delay->audio_delay(), c.audio);
    EXPECT_DOUBLE_EQ(rig.delay->video_delay(), c.video);
  }
}

TEST(LiveVideo, ASecondReleaseTimerIsNeverCreated) {
  // A change that reaches the player before its set-up, then the set-up's own offset.
  for (const int stored : {-200, 0, 120}) {
    SCOPED_TRACE(stored);
    Rig rig;
    rig.delay->apply_av_offset(-200);
    // The address identifies the timer: a second one made while the first is alive would have a
    // different address.
    const QTimer* first = rig.delay->release_timer();
    ASSERT_NE(first, nullptr);
    rig.delay->apply_stored_offset(stored);
    rig.delay->apply_av_offset(300);
    EXPECT_EQ(rig.delay->release_timer(), first);
  }
}

TEST(LiveVideo, OwnSinkIsAttachedOnceForADeviceInput) {
  Rig rig(/*device=*/true);
  rig.delay->apply_av_offset(120);  // sound only: pictures stay on the window's sink
  EXPECT_EQ(rig.sink_attempts, 0);
  rig.delay->apply_av_offset(-200);
  // Going back to 0 does not detach the sink, so the later -300 finds it in place and the count
  // stays at 1.
  rig.delay->apply_av_offset(0);
  rig.delay->apply_av_offset(-300);
  EXPECT_EQ(rig.sink_attempts, 1);

  // Before the set-up there is no session to attach to: the set-up attaches it.
  AvOffsetDelay::Outputs o;
  bool has_session = false;
  int attached = 0;
  o.attach_own_sink = [&] {
    if (has_session) ++attached;
    // Returning false means not attached yet, and the delay asks again at set-up. Returning true
    // ends the attempts.
    return has_session;
  };
  AvOffsetDelay early(std::move(o), rig.clock);
  early.apply_av_offset(-200);
  has_session = true;
  early.apply_stored_offset(-200);
  EXPECT_EQ(attached, 1);
}

TEST(LiveVideo, OwnSinkFailureIsLoggedAndTheDelaysStay) {
  LogCapture log;
  AvOffsetDelay::Outputs o;
  int attempts = 0;
  // Unlike a false result, a throw is final for live changes: the second offset does not try
  // again, yet its delay of 0.1 s still applies.
  o.attach_own_sink = [&]() -> bool {
    ++attempts;
    throw std::runtime_error("pas de session");
  };
  AvOffsetDelay delay(std::move(o), std::make_shared<FakeClock>());
  delay.apply_av_offset(-200);
  delay.apply_av_offset(-100);
  EXPECT_EQ(attempts, 1);
  EXPECT_DOUBLE_EQ(delay.video_delay(), 0.1);
  EXPECT_NE(delay.release_timer(), nullptr);
  EXPECT_NE(log.text().find("[InVideoEngine] apply_av_offset (sink): pas de session"), std::string::npos);

  // At set-up the failure is the set-up's.
  AvOffsetDelay::Outputs o2;
  o2.attach_own_sink = []() -> bool { throw std::runtime_error("x"); };
  AvOffsetDelay at_setup(std::move(o2), std::make_shared<FakeClock>());
  // The same exception passes through apply_stored_offset to the caller, where apply_av_offset
  // logs it and carries on.
  EXPECT_THROW(at_setup.apply_stored_offset(-200), std::runtime_error);
}

TEST(LiveVideo, DelayQueueDropsTheOldestAtItsByteCap) {
  EXPECT_EQ(PICTURE_QUEUE_BYTE_CAP, std::size_t{512} * 1024 * 1024);
  const auto bytes = static_cast<std::size_t>(picture(0).sizeInBytes());
  LogCapture log;
  // A 4 by 4 RGB32 picture takes 64 bytes, so the cap is 192 bytes, or three pictures.
  Rig rig(false, {.picture_bytes = 3 * bytes});
  rig.delay->apply_stored_offset(-100);
  // All six arrive at 0 ms. Pictures 4, 5 and 6 each push out the oldest one, leaving exactly
  // those three, all due at 100 ms.
  for (int id = 1; id <= 6; ++id) rig.delay->_deliver_frame(picture(id));
  EXPECT_EQ(rig.delay->queued_pictures(), 3u);
  EXPECT_EQ(rig.delay->queued_picture_bytes(), 3 * bytes);
  rig.clock->set_ms(100);
  rig.delay->_flush_delays();
  EXPECT_EQ(rig.out, (std::vector<std::string>{"P4@100", "P5@100", "P6@100"}));
  EXPECT_EQ(rig.delay->queued_picture_bytes(), 0u);
  const std::string text = log.text();
  const auto first = text.find("[InVideoEngine] images retardées");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("[InVideoEngine] images retardées", first + 1), std::string::npos) << "logged once";
}

TEST(LiveVideo, NothingLeavesOnceTheFinishHasBegun) {
  Rig rig;
  rig.delay->apply_stored_offset(120);
  rig.sound(1);
  // The sign flip leaves the sound block queued while pictures begin to wait, so finish() has both
  // queues to empty.
  rig.delay->apply_av_offset(-80);
  rig.delay->_deliver_frame(picture(2));
  rig.delay->finish();
  EXPECT_EQ(rig.delay->release_timer(), nullptr);
  EXPECT_EQ(rig.delay->queued_pictures(), 0u);
  EXPECT_EQ(rig.delay->queued_sound_slots(), 0u);
  // Well past both deadlines, so anything still held would show up in the log.
  rig.clock->set_ms(1000);
  rig.delay->_flush_delays();
  rig.delay->_deliver_frame(picture(3));
  rig.sound(4);
  rig.delay->apply_av_offset(0);
  EXPECT_TRUE(rig.out.empty());
  // The change to 0 after finish() is ignored: the delay keeps the 80 ms it had.
  EXPECT_DOUBLE_EQ(rig.delay->video_delay(), 0.08);
}

TEST(LiveVideo, AWindowGoneLosesItsPicturesSilently) {
  AvOffsetDelay::Outputs o;
  o.commit = [](const QImage&) { throw std::runtime_error("native window destroyed"); };
  auto clock = std::make_shared<FakeClock>();
  AvOffsetDelay delay(std::move(o), clock);
  delay.apply_stored_offset(-50);
  delay._deliver_frame(picture(1));
  delay._deliver_frame(picture(2));
  clock->set_ms(60);
  // Both pictures are due at 50 ms. Each commit throws, and the flush must swallow that and still
  // remove both from the queue.
  EXPECT_NO_THROW(delay._flush_delays());
  EXPECT_EQ(delay.queued_pictures(), 0u);
}

// The sound producer is a capture callback: it must neither allocate nor lock, and the
// blocks it queues while the GUI thread releases others leave whole and in order.
TEST(LiveVideo, HeldSoundFromTheCaptureThreadNeitherAllocatesNorReorders) {
  constexpr int kBlocks = 3000;
  // At two channels a 512-sample slot holds 256 frames, so one block fills three slots of 256, 256
  // and 188 frames.
  constexpr std::size_t kFrames = 700;  // wider than one slot: split by frames
  auto clock = std::make_shared<FakeClock>();
  std::vector<float> got;
  std::atomic<bool> done{false};
  AvOffsetDelay::Outputs o;
  o.sound = [&](const float* block, std::size_t frames, int channels, int) {
    got.insert(got.end(), block, block + frames * static_cast<std::size_t>(channels));
  };
  AvOffsetDelay delay(std::move(o), clock, {.sound_slots = 64, .slot_samples = 512});
  delay.apply_stored_offset(5);
  long allocations = -1;
  std::thread producer([&] {
    std::vector<float> block(kFrames * 2);
    // Starts after the block's buffer is built, so that set-up allocation is not counted.
    testing::AllocationCount count;
    for (int b = 0; b < kBlocks; ++b) {
      // Each sample holds its own position in the whole stream. The total is 3000 * 1400 =
      // 4,200,000, below 2^24, so a float holds each number exactly.
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(b * block.size() + i);
      // Waits for room rather than losing blocks: the test checks order, not the cap.
      while (delay.queued_sound_slots() + 4 > 64) std::this_thread::yield();
      delay.hand_on_sound(block.data(), kFrames, 2, 48000);
    }
    count.stop();
    allocations = count.allocations();
    done = true;
  });
  // The clock moves one millisecond per tick: every block falls due five ticks on.
  for (int ms = 1; !done.load() || delay.queued_sound_slots() > 0; ++ms) {
    clock->set_ms(ms);
    delay._flush_delays();
  }
  producer.join();
  EXPECT_EQ(allocations, 0);
  ASSERT_EQ(got.size(), kBlocks * kFrames * 2);
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != static_cast<float>(i)) {
      ADD_FAILURE() << "sample " << i << " is " << got[i];
      // Stops at the first wrong sample, since one lost block would shift all that follow and
      // flood the report.
      break;
    }
  }
}

TEST(LiveVideo, HeldSoundBeyondItsRingIsDroppedAndLoggedOnce) {
  LogCapture log;
  Rig rig(false, {.sound_slots = 2});
  rig.delay->apply_stored_offset(50);
  // Each one-sample block takes a whole slot, so 1 and 2 fill the ring and 3 and 4 are refused.
  // Pictures do the opposite and give up their oldest.
  for (int id = 1; id <= 4; ++id) rig.sound(id);
  rig.clock->set_ms(50);
  rig.delay->_flush_delays();
  rig.delay->_flush_delays();
  EXPECT_EQ(rig.out, (std::vector<std::string>{"S1@50", "S2@50"})) << "the queued blocks are kept, the newest dropped";
  const std::string text = log.text();
  const auto first = text.find("[InVideoEngine] son retardé");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("[InVideoEngine] son retardé", first + 1), std::string::npos);
}

TEST(LiveVideo, OwnSinkDeliversCaptureFramesAsRgb32) {
  // An empty frame gives a null image, which the sink must not pass on; the second setVideoFrame
  // below checks that.
  EXPECT_TRUE(live_picture_of(QVideoFrame()).isNull());
  QObject window;
  std::vector<QImage> delivered;
  QVideoSink* sink = make_own_sink(&window, [&](const QImage& img) { delivered.push_back(img); });
  EXPECT_EQ(sink->parent(), &window);
  QVideoFrame frame(QVideoFrameFormat(QSize(8, 6), QVideoFrameFormat::Format_ARGB8888));
  ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
  // Fills the alpha bytes with 0x80 too, so the source is half transparent while the delivered
  // image has to be plain RGB32.
  std::memset(frame.bits(0), 0x80, static_cast<std::size_t>(frame.mappedBytes(0)));
  frame.unmap();
  sink->setVideoFrame(frame);
  sink->setVideoFrame(QVideoFrame());
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].format(), QImage::Format_RGB32);
  EXPECT_EQ(delivered[0].size(), QSize(8, 6));
}

}  // namespace
}  // namespace tvx
