// Streamed soundtracks on the offline back-end, from files made with ffmpeg whose
// every frame tells its index: the span between start and end (samples decoded
// before the start dropped), loops by seeking back, fades, progress against the
// known duration, seeks (whatever the decoder and the device are doing when they
// come), pause, resume, seek and stop without clicks, a file without sound, a file
// at another rate than the output's, and the rate probe.
#include <cstdio>
#include <fstream>
#include <numbers>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "audio/players/video_soundtrack_player.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using OfflineStream = OfflineAudioBackend::Stream;

float frame_value(std::size_t i) { return static_cast<float>(i + 1) / 65536.0f; }

// A QuickTime file with 32-bit float PCM in chunks: seeking lands on a chunk, before the time asked.
std::filesystem::path make_counting_mkv(const testing::TempFolder& dir, std::size_t frames, int rate = 48000) {
  const auto raw = dir / "count.f32";
  {
    std::ofstream out(raw, std::ios::binary);
    for (std::size_t i = 0; i < frames; ++i) {
      const float v = frame_value(i);
      out.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
  }
  const auto path = dir / ("count" + std::to_string(rate) + ".mov");
  const std::string command = "ffmpeg -nostdin -v error -y -f f32le -ar " + std::to_string(rate) + " -ac 1 -i \"" +
                              raw.string() + "\" -c:a pcm_f32le \"" + path.string() + "\"";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire count.mov");
  return path;
}

struct Played {
  std::vector<float> left;
  double max_progress = 0.0;
  int loops = 0;
};

constexpr std::size_t DEVICE_BLOCK = 1024;

// A soundtrack voice whose decoder runs on a pool of the test's, rendered block by
// block by the test, which plays the part of the device's audio thread.
class Soundtrack {
 public:
  explicit Soundtrack(StreamPlayerStreaming::Params params) : run_(params.run ? params.run : std::make_shared<RunFlags>()) {
    params.config.total_ch = 2;
    params.config.ch_vol = {{1, 1.0}};
    params.run = run_;
    params.on_ready = [ready = ready_] { ++*ready; };
    player_ = std::make_shared<StreamPlayerStreaming>(params);
    EXPECT_TRUE(player_->start(pool_));
    testing::wait_until([&] { return ready_->load() > 0; }, 30.0);
    EXPECT_EQ(ready_->load(), 1);
  }
  ~Soundtrack() {
    player_->end_decoding();  // a failed test leaves no decoder running
    pool_.stop_and_join(5.0);
  }

  StreamPlayerStreaming& player() { return *player_; }
  // When the last block pumped is heard: a millisecond a block, as the test's device says.
  std::int64_t heard_ns() const { return blocks_ * 1'000'000; }
  const Played& played() const { return played_; }

  // One device block; false once the voice has ended.
  bool pump() {
    if (ended_) return false;
    block_.assign(DEVICE_BLOCK * 2, 0.0f);
    ++blocks_;
    ended_ = !player_->render(VoiceBlock{block_.data(), DEVICE_BLOCK, 2, 48000, heard_ns()});
    const auto left = testing::channel_of(block_, 2, 0);
    played_.left.insert(played_.left.end(), left.begin(), left.end());
    played_.max_progress = std::max(played_.max_progress, run_->progress.load());
    played_.loops = std::max(played_.loops, run_->loops.load());
    return true;
  }
  // The test's device runs faster than real time; paced, it gives a decoder slowed by
  // a loaded machine (a sanitizer's build) a moment before each block of pump_to_end,
  // so that what is heard is what the voice does, not a device outrunning its decoder.
  void pace_with_decoder() { paced_ = true; }
  void pace() {
    if (!paced_) return;
    testing::wait_until([&] { return player_->queued_frames() >= DEVICE_BLOCK || player_->decoder_ended(); }, 0.05);
  }
  void pump(int blocks) {
    for (int i = 0; i < blocks; ++i) {
      pace();
      ASSERT_TRUE(pump()) << "ended after " << i << " of " << blocks << " blocks";
    }
  }
  // Pumps until the voice ends. Bounded in time, not in blocks: a decoder slowed by a
  // loaded machine only means more silent blocks, which the tests leave out.
  void pump_to_end(const std::function<void(StreamPlayerStreaming&, int)>& each = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; pump(); ++i) {
      pace();
      if (each) each(*player_, i);
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the voice has not ended";
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(ended_);
    player_->end_decoding();
    EXPECT_TRUE(testing::wait_until([&] { return player_->finished(); }));
  }

 private:
  std::shared_ptr<RunFlags> run_;
  std::shared_ptr<std::atomic<int>> ready_ = std::make_shared<std::atomic<int>>(0);
  ThreadGroup pool_;
  std::shared_ptr<StreamPlayerStreaming> player_;
  std::vector<float> block_;
  bool ended_ = false;
  bool paced_ = false;
  std::int64_t blocks_ = 0;
  Played played_;
};

// Runs a soundtrack player to its end, pumping its own device stream.
Played play(StreamPlayerStreaming::Params params, const std::function<void(StreamPlayerStreaming&, int)>& each = {}) {
  Soundtrack soundtrack(std::move(params));
  soundtrack.pump_to_end(each);
  return soundtrack.played();
}

std::vector<float> nonzero(const std::vector<float>& v) {
  std::vector<float> out;
  std::copy_if(v.begin(), v.end(), std::back_inserter(out), [](float x) { return x != 0.0f; });
  return out;
}

// The heard frames of the counting file as runs of consecutive indices: "0..4095 43200..47999".
std::string runs_of(const std::vector<float>& heard) {
  std::string text;
  long first = -2, last = -2;
  auto flush = [&] {
    if (first >= 0) text += fmt::format("{}..{} ", first, last);
  };
  for (float v : heard) {
    const long frame = std::lround(static_cast<double>(v) * 65536.0) - 1;
    if (frame != last + 1) {
      flush();
      first = frame;
    }
    last = frame;
  }
  flush();
  return text;
}

// `heard` (silence left out) is exactly these spans [from, to) of the counting file, in
// order, but for the ramps at each join (a seek): the old sound goes on past its span
// for a ramp's length (less when it ends first), each frame at a gain within (0, 1];
// the next span's first ramp's length of frames come at gains within (0, 1].
::testing::AssertionResult heard_exactly(const std::vector<float>& heard,
                                         const std::vector<std::pair<std::size_t, std::size_t>>& spans) {
  const std::size_t ramp = Declick(48000).length();
  std::size_t i = 0;
  auto next_sound = [&]() -> const float* {
    while (i < heard.size() && heard[i] == 0.0f) ++i;
    return i < heard.size() ? &heard[i++] : nullptr;
  };
  auto fail = [&](const char* what, std::size_t frame) {
    return ::testing::AssertionFailure() << what << " at frame " << frame << " of the file (output frame " << i
                                         << "); heard " << runs_of(nonzero(heard));
  };
  for (std::size_t si = 0; si < spans.size(); ++si) {
    const auto [from, to] = spans[si];
    for (std::size_t f = from; f < to; ++f) {
      const float* h = next_sound();
      if (!h) return fail("sound missing", f);
      const bool ramping_in = si > 0 && f - from < ramp;
      if (ramping_in ? !(*h <= frame_value(f) * (1.0f + 1e-6f)) : *h != frame_value(f)) return fail("wrong sound", f);
    }
    if (si + 1 == spans.size()) break;
    // The ramp out: the old sound goes on, fading, until silence or the ramp's end.
    for (std::size_t k = 0; k < ramp && i < heard.size() && heard[i] != 0.0f; ++k, ++i) {
      if (!(heard[i] <= frame_value(to + k) * (1.0f + 1e-6f))) return fail("no ramp out", to + k);
    }
  }
  if (next_sound()) return fail("sound after the end", 0);
  return ::testing::AssertionSuccess();
}

TEST(StreamedSoundtrack, PlaysItsSpanLoopsBySeekingBackAndReportsProgress) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-soundtrack");
  StreamPlayerStreaming::Params params;
  params.file_path = make_counting_mkv(dir, 48000).string();
  params.start_time = 0.25;
  params.end_time = 0.5;
  params.loop = true;
  params.loop_count = 2;
  const Played played = play(params);
  const auto heard = nonzero(played.left);
  ASSERT_EQ(heard.size(), 24000u);
  for (std::size_t k = 0; k < heard.size(); ++k) ASSERT_EQ(heard[k], frame_value(12000 + k % 12000)) << k;
  EXPECT_EQ(played.loops, 1);
  EXPECT_GT(played.max_progress, 0.9);  // against the span's known length
}

TEST(StreamedSoundtrack, FadesSeeksAndFilesWithoutSound) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-soundtrack");
  StreamPlayerStreaming::Params params;
  params.file_path = make_counting_mkv(dir, 48000).string();
  params.fade_in = 0.1;
  params.fade_out = 0.1;
  Played played = play(params);
  auto heard = nonzero(played.left);
  ASSERT_GE(heard.size(), 47990u);
  // Frame 0 is at gain 0.0 and so missing here: heard[k] is frame k + 1.
  EXPECT_NEAR(heard[2399] / frame_value(2400), 0.5, 0.01);
  EXPECT_NEAR(heard[23999], frame_value(24000), 1e-6);
  EXPECT_LT(heard.back() / frame_value(47999), 0.01);

  // A seek goes on from the time asked, in file time.
  StreamPlayerStreaming::Params seeking;
  seeking.file_path = params.file_path;
  played = play(seeking, [](StreamPlayerStreaming& player, int block) {
    if (block == 3) player.seek(0.9);
  });
  heard = nonzero(played.left);
  const std::size_t ramp = Declick(48000).length();  // the new time ramps in
  const auto jump = std::find(heard.begin(), heard.end(), frame_value(43200 + ramp));
  ASSERT_NE(jump, heard.end());
  EXPECT_EQ(heard.back(), frame_value(47999));
  EXPECT_EQ(static_cast<std::size_t>(heard.end() - jump), 4800u - ramp);
  // Nothing queued before the seek is heard after it, however late the decoder takes it.
  EXPECT_TRUE(heard_exactly(played.left, {{0, 4 * DEVICE_BLOCK}, {43200, 48000}}));

  // A video without sound ends as an empty sound.
  StreamPlayerStreaming::Params silent;
  silent.file_path = testing::make_silent_video(dir, "silent.mp4").string();
  EXPECT_TRUE(nonzero(play(silent).left).empty());

  // A file at 44.1 kHz is heard at the output's 48 kHz at its own pitch: 0.1 s lasts
  // 4800 frames there, and each frame holds the file's sound of its time.
  StreamPlayerStreaming::Params other_rate;
  other_rate.file_path = make_counting_mkv(dir, 4410, 44100).string();
  heard = nonzero(play(other_rate).left);
  EXPECT_NEAR(static_cast<double>(heard.size()), 4800.0, 8.0);
  EXPECT_NEAR(heard[2400], frame_value(2205), frame_value(3) - frame_value(0));

  EXPECT_EQ(_get_video_samplerate(make_counting_mkv(dir, 4410, 44100).string()), 44100);
  EXPECT_EQ(_get_video_samplerate(silent.file_path), 48000);
  EXPECT_EQ(_get_video_samplerate((dir / "absent.mp4").string()), 48000);
}

// Pause, resume, seek and stop ramp the streamed sound out and back in: on a
// full-scale sine no sample-to-sample jump goes past twice the sine's own largest
// step. A stopped voice's sound ends within the ramp.
TEST(StreamedSoundtrack, PauseResumeSeekAndStopDoNotClick) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-soundtrack");
  // 440 Hz at full scale (the first made tone's amplitude times 20).
  const auto sine = testing::make_tone(dir, "sine.wav", 48000, 1, "-c:a pcm_f32le", 1.0, false, 20.0);
  const double own_step = 2.0 * std::sin(std::numbers::pi * 440.0 / 48000.0);
  const std::size_t ramp = Declick(48000).length();
  enum class Act { Pause, Resume, Seek, Stop };
  const std::pair<const char*, Act> cases[] = {
      {"pause", Act::Pause}, {"resume", Act::Resume}, {"seek", Act::Seek}, {"stop", Act::Stop}};
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    StreamPlayerStreaming::Params params;
    params.file_path = sine.string();
    params.run = std::make_shared<RunFlags>();
    Soundtrack soundtrack(params);
    soundtrack.pace_with_decoder();
    soundtrack.pump(3);
    const std::size_t acted_at = soundtrack.played().left.size();
    switch (act) {
      case Act::Pause:
        params.run->pause.store(true);
        soundtrack.pump(3);
        break;
      case Act::Resume:
        params.run->pause.store(true);
        soundtrack.pump(2);
        params.run->pause.store(false);
        soundtrack.pump_to_end();
        break;
      case Act::Seek:
        soundtrack.player().seek(0.5 + 0.25 / 440.0);  // to a crest
        soundtrack.pump_to_end();
        break;
      case Act::Stop:
        params.run->stop.store(true);
        soundtrack.pump_to_end();
        break;
    }
    const auto& left = soundtrack.played().left;
    EXPECT_LE(testing::largest_step(left), 2.0 * own_step);
    EXPECT_GT(testing::largest_step(left), 0.9 * own_step);  // the sine was heard
    if (act == Act::Stop || act == Act::Pause) {
      const auto last = std::find_if(left.rbegin(), left.rend(), [](float v) { return v != 0.0f; });
      EXPECT_LE(static_cast<std::size_t>(left.rend() - last), acted_at + ramp);
    }
  }
}

// Where the sound stands, as the picture reads it: each block's first frame heard
// (the counting file tells which it is), held where it goes on while paused or
// seeking, then ended.
TEST(StreamedSoundtrack, PublishesWhereItStandsAtTheDevice) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-soundtrack");
  const auto counting = make_counting_mkv(dir, 48000);
  StreamPlayerStreaming::Params params;
  params.file_path = counting.string();
  params.run = std::make_shared<RunFlags>();
  params.position = std::make_shared<SoundtrackPosition>();
  Soundtrack soundtrack(params);
  using State = PlayedPosition::State;
  auto told = [&] { return params.position->read().value_or(PlayedPosition{}); };
  // The file frame a block's first sample is, from the value of one past a ramp in.
  auto first_frame_heard = [&] {
    const auto& left = soundtrack.played().left;
    return std::lround(left[left.size() - DEVICE_BLOCK + 300] * 65536.0f) - 1 - 300;
  };
  EXPECT_FALSE(params.position->read()) << "nothing told before the voice is mixed";
  soundtrack.pump(4);
  PlayedPosition at = told();
  EXPECT_EQ(at.state, State::PLAYING);
  EXPECT_EQ(std::lround(at.media_s * 48000), first_frame_heard());
  EXPECT_EQ(at.heard_ns, soundtrack.heard_ns());
  EXPECT_DOUBLE_EQ(at.block_s, DEVICE_BLOCK / 48000.0);

  params.run->pause.store(true);
  soundtrack.pump(2);  // the ramp out, then silence
  at = told();
  EXPECT_EQ(at.state, State::HELD);
  const double held_at = at.media_s;
  soundtrack.pump(3);
  EXPECT_DOUBLE_EQ(told().media_s, held_at) << "a paused sound stands still";
  params.run->pause.store(false);
  soundtrack.pump(1);
  at = told();
  EXPECT_EQ(at.state, State::PLAYING);
  EXPECT_EQ(std::lround(at.media_s * 48000), std::lround(held_at * 48000)) << "on again from where it held";

  soundtrack.player().seek(0.5);
  soundtrack.pump(1);  // ramped out
  at = told();
  ASSERT_TRUE(testing::wait_until([&] {
    soundtrack.pump();
    at = told();
    return at.state == State::PLAYING;
  })) << "the seek was not served";
  EXPECT_EQ(std::lround(at.media_s * 48000), first_frame_heard());
  EXPECT_NEAR(at.media_s, 0.5, 0.03);  // the seek lands on a chunk of the file

  soundtrack.pump_to_end();
  EXPECT_EQ(told().state, State::ENDED);
  EXPECT_NEAR(told().media_s, 1.0, DEVICE_BLOCK / 48000.0);  // where its last block began
}

// The decoder and the device in each state a seek can find them in: the sound after
// the last seek is heard exactly, from the time asked to the real end, and nothing
// queued before it.
TEST(StreamedSoundtrack, SeeksTakeEffectWhateverTheDecoderAndDeviceAreDoing) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  constexpr std::size_t QUEUE = StreamPlayerStreaming::MAXBUF * StreamPlayerStreaming::BLOCK;
  constexpr std::size_t LONG = 288000;  // 6 s: more than the queue holds
  enum class Decoder { WaitsForRoom, QueuedItsEnd };
  struct Case {
    const char* name;
    std::size_t frames;  // of the counting file
    Decoder decoder;     // when the seeks come
    int blocks_before;   // played before them
    std::vector<double> seeks;  // asked back to back
    std::size_t resumes_at;     // frame heard first after them
  };
  const Case cases[] = {
      {"decoder waiting for room", LONG, Decoder::WaitsForRoom, 3, {5.5}, 264000},
      {"several, decoder waiting for room", LONG, Decoder::WaitsForRoom, 2, {1.0, 5.5}, 264000},
      {"decoder drained, end marker queued", 48000, Decoder::QueuedItsEnd, 3, {0.9}, 43200},
      // 46 full blocks: the device stands at the end marker but has not looked at it yet.
      {"device right before the end marker", 46 * DEVICE_BLOCK, Decoder::QueuedItsEnd, 46, {0.5}, 24000},
      {"several in a row", 48000, Decoder::QueuedItsEnd, 2, {0.2, 0.5, 0.9}, 43200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder dir("tvx-soundtrack");
    StreamPlayerStreaming::Params params;
    params.file_path = make_counting_mkv(dir, c.frames).string();
    Soundtrack soundtrack(params);
    StreamPlayerStreaming& player = soundtrack.player();
    auto in_state = [&] {
      return c.decoder == Decoder::WaitsForRoom ? player.queued_frames() == QUEUE : player.decoder_ended();
    };
    ASSERT_TRUE(testing::wait_until(in_state, 30.0));
    soundtrack.pump(c.blocks_before);
    ASSERT_TRUE(testing::wait_until(in_state, 30.0));  // the decoder has filled the room played
    for (double t : c.seeks) player.seek(t);
    soundtrack.pump_to_end();
    const std::size_t before = static_cast<std::size_t>(c.blocks_before) * DEVICE_BLOCK;
    EXPECT_TRUE(heard_exactly(soundtrack.played().left, {{0, before}, {c.resumes_at, c.frames}}));
  }
}

}  // namespace
}  // namespace tvx
