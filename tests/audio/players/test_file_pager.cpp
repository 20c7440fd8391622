// Long files streamed from their heads on the offline back-end: a GO on a file out of
// the cache plays from its first frame without a whole decode, sample for sample
// across the head and the streamed pages (also trimmed, looped, sped up and sought);
// cues on one file share one pager; many long files keep the cache within its budget;
// a file at another rate than its output's streams as its whole conversion; a file
// damaged after its head ends the cue in error with a log line.
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/players/audio_player.h"
#include "audio/players/mix.h"
#include "audio/players/video_soundtrack_player.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/log_capture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using namespace testing;

constexpr int RATE = 48000;
constexpr double HEAD = 0.25;                 // seconds: 12,000 frames, under two pages
constexpr std::size_t LONG_FRAMES = 3 * RATE;  // well past twice the head

// Sample i of the left channel carries i, of the right -i: exact in a float file.
float coded(std::size_t i, int c) { return c == 0 ? static_cast<float>(i) : -static_cast<float>(i); }

class LongFiles {
 public:
  explicit LongFiles(std::size_t budget = 64u << 20) {
    settings_ = make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    AudioEngine::Options options;
    options.settings = [s = settings_] { return std::shared_ptr<const SettingsValues>(s); };
    options.cache_max_bytes = budget;
    options.head_seconds = HEAD;
    engine = std::make_shared<AudioEngine>(backend, options);
    engine->open_persistent_streams();
    wait_until([&] { return !engine->devices().open_outputs().empty(); });
    device = device_stream(*backend, std::nullopt);
  }
  ~LongFiles() {
    engine->shutdown();
    console_state().reset_for_tests();
  }

  std::string file(const std::string& name, std::size_t frames = LONG_FRAMES) {
    return make_float_wav(dir, name, frames, 2, RATE, coded).string();
  }

  // Pumps one block once the pages it reads are decoded (or the file failed): the test
  // runs the device faster than real time, the decoders at their own pace.
  bool pump(const std::shared_ptr<StreamPlayer>& voice, std::vector<float>& block) {
    const MemorySpan& span = voice->span();
    if (span.pager && !voice->eof()) {
      const std::size_t pos = voice->position();
      const std::size_t last = std::min(pos + OUT_BLOCKSIZE * 2, span.frames - 1);
      wait_until([&] {
        return span.pager->failed() || (span.pager->has(span.first + std::min(pos, span.frames - 1)) &&
                                        span.pager->has(span.first + last));
      });
    }
    return device->pump(block);
  }

  // The cue's voice once it is in its output's mix.
  std::shared_ptr<StreamPlayer> voice(const std::string& cue_id) {
    std::shared_ptr<StreamPlayer> found;
    wait_until([&] {
      auto player = engine->player(cue_id);
      if (!player || !player->streams_ready() || player->streams().empty()) return false;
      found = std::dynamic_pointer_cast<StreamPlayer>(player->streams().front());
      return found != nullptr;
    });
    return found;
  }

  TempFolder dir{"tvx-pager"};
  std::shared_ptr<OfflineAudioBackend> backend = std::make_shared<OfflineAudioBackend>();
  std::shared_ptr<AudioEngine> engine;
  std::shared_ptr<OfflineAudioBackend::Stream> device;

 private:
  std::shared_ptr<SettingsValues> settings_;
};

struct PlayCase {
  const char* name;
  bool preload;
  double start_time;
  int loop_count;  // 0: no loop
};

TEST(FilePager, LongFilePlaysFromItsFirstFrameSampleForSampleAcrossHeadAndPages) {
  const PlayCase cases[] = {
      {"not cached", false, 0.0, 0},
      {"head preloaded", true, 0.0, 0},
      {"trimmed start", false, 1.0, 0},
      {"two passes", false, 0.5, 2},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    LongFiles fx;
    const std::string path = fx.file("long.wav");
    if (c.preload) {
      fx.engine->preload(path);
      fx.engine->cache().wait_idle();
      // Only the head is decoded: a whole decode would hold the file's 1.1 MB.
      EXPECT_LT(fx.engine->cache().cache_bytes(), LONG_FRAMES * 2 * sizeof(float) / 4);
    }
    auto cue = audio_cue(path);
    cue->start_time = c.start_time;
    cue->loop = c.loop_count > 0;
    cue->loop_count = c.loop_count;
    fx.engine->play(cue, cue->snapshot(), {});
    // A preloaded head plays from the GO's next block, as a cached file does.
    if (c.preload) {
      EXPECT_TRUE(fx.engine->player_ready(cue->id));
    }
    auto voice = fx.voice(cue->id);
    ASSERT_TRUE(voice);
    ASSERT_TRUE(voice->span().pager);

    const std::size_t first = static_cast<std::size_t>(c.start_time * RATE);
    const std::size_t span = LONG_FRAMES - first;
    const std::size_t expected = span * static_cast<std::size_t>(std::max(1, c.loop_count));
    std::vector<float> all, block;
    std::size_t most = 0;  // pages held at once: the heads and a window ahead, never the file
    while (all.size() < (expected + 2 * OUT_BLOCKSIZE) * 2 && fx.pump(voice, block)) {
      all.insert(all.end(), block.begin(), block.end());
      most = std::max(most, voice->span().pager->resident_bytes());
    }
    EXPECT_LE(most, 10 * FilePager::PAGE_FRAMES * 2 * sizeof(float));
    std::size_t wrong = 0, first_wrong = 0;
    for (std::size_t k = 0; k < expected + OUT_BLOCKSIZE; ++k) {
      const std::size_t i = first + k % span;
      const bool past = k >= expected;
      const float left = all[2 * k], right = all[2 * k + 1];
      if (past ? (left != 0.0f || right != 0.0f) : (left != coded(i, 0) || right != coded(i, 1))) {
        if (wrong++ == 0) first_wrong = k;
      }
    }
    EXPECT_EQ(wrong, 0u) << "first wrong output frame " << first_wrong;
    EXPECT_EQ(fx.engine->underruns(), 0u);
    EXPECT_TRUE(wait_until([&] { return cue->status.load() == CueStatus::IDLE; }));
  }
}

TEST(FilePager, SpedUpAndSoughtStreamsStayInOrderAndEndOnTime) {
  LongFiles fx;
  const std::string path = fx.file("long.wav");

  // One and a half times as fast: the file lasts two thirds of its frames, within a block.
  auto fast = audio_cue(path);
  fast->playback_rate = 1.5;
  fx.engine->play(fast, fast->snapshot(), {});
  auto voice = fx.voice(fast->id);
  ASSERT_TRUE(voice);
  std::vector<float> block;
  std::size_t frames = 0;
  while (!voice->eof() && frames < LONG_FRAMES) {
    ASSERT_TRUE(fx.pump(voice, block));
    frames += OUT_BLOCKSIZE;
  }
  EXPECT_NEAR(static_cast<double>(frames), LONG_FRAMES / 1.5, 2.0 * OUT_BLOCKSIZE);

  // A seek far past what is decoded: silence while the decoder gets there, never the
  // old sound, then the file from the target itself on, frame after frame.
  auto cue = audio_cue(path);
  fx.engine->play(cue, cue->snapshot(), {});
  voice = fx.voice(cue->id);
  ASSERT_TRUE(voice);
  for (int b = 0; b < 10; ++b) ASSERT_TRUE(fx.pump(voice, block));
  fx.engine->seek(cue->id, 2.0);
  std::vector<float> after;
  for (int b = 0; b < 40; ++b) {
    ASSERT_TRUE(fx.device->pump(block));  // not paced: the decoder is behind here
    after.insert(after.end(), block.begin(), block.end());
    wait_until([&] {
      const auto& pager = voice->span().pager;
      return pager->has(voice->position()) && pager->has(voice->position() + 2 * OUT_BLOCKSIZE);
    }, 1.0);
  }
  // The old sound ramps out, then silence or the target's sound ramping in, then the
  // file from the target on at full gain, frame after frame.
  const std::size_t n = after.size() / 2;
  const std::size_t ramp = static_cast<std::size_t>(Declick::RAMP_SECONDS * RATE) + 1;
  std::size_t k = 0;  // the first frame at full gain after the seek
  while (k + 1 < n && !(after[2 * k] >= 2 * RATE && after[2 * k] == std::floor(after[2 * k]) &&
                        after[2 * k + 2] == after[2 * k] + 1.0f)) {
    ++k;
  }
  ASSERT_LT(k + 1, n) << "nothing heard after the seek";
  const std::size_t landed = static_cast<std::size_t>(after[2 * k]);
  // Held in place while the decoder got there: full gain comes one ramp after the target.
  EXPECT_GE(landed, 2 * RATE);
  EXPECT_LE(landed, 2 * RATE + ramp);
  for (std::size_t j = 0; j < k; ++j) {
    if (after[2 * j] > 0.0f && after[2 * j] < RATE) {
      EXPECT_LT(j, OUT_BLOCKSIZE + ramp) << "old sound after the seek's ramp";  // never stale sound
    }
  }
  for (std::size_t j = k; j < n; ++j) {
    ASSERT_EQ(after[2 * j], coded(landed + (j - k), 0)) << j;
  }
}

TEST(FilePager, FileAtAnotherRateStreamsAsItsWholeConversion) {
  LongFiles fx;
  const std::string path =
      make_float_wav(fx.dir, "cd.wav", 3 * 44100, 2, 44100, [](std::size_t i, int c) {
        return static_cast<float>(0.5 * std::sin(0.01 * static_cast<double>(i) * (c + 1)));
      }).string();
  const DecodedAudioPtr whole = _read_audio_data(path, nullptr, RATE);
  auto cue = audio_cue(path);
  fx.engine->play(cue, cue->snapshot(), {});
  auto voice = fx.voice(cue->id);
  ASSERT_TRUE(voice && voice->span().pager);
  EXPECT_NEAR(static_cast<double>(voice->span().frames), static_cast<double>(whole->frames()), 1.0);
  std::vector<float> all, block;
  while (!voice->eof() && fx.pump(voice, block)) all.insert(all.end(), block.begin(), block.end());
  ASSERT_GE(all.size() / 2, whole->frames() - 1);
  double worst = 0.0;
  for (std::size_t k = 0; k + 1 < whole->frames(); ++k) {
    for (int c = 0; c < 2; ++c) worst = std::max(worst, std::abs(double(all[2 * k + c]) - whole->at(k, c)));
  }
  EXPECT_LT(worst, 1e-6);
  EXPECT_EQ(fx.engine->underruns(), 0u);
}

TEST(FilePager, CuesOnOneLongFileShareOnePagerAndManyFilesKeepTheBudget) {
  {
    LongFiles fx;
    const std::string path = fx.file("shared.wav");
    auto a = audio_cue(path), b = audio_cue(path);
    b->start_time = 1.5;
    fx.engine->play(a, a->snapshot(), {});
    fx.engine->play(b, b->snapshot(), {});
    auto va = fx.voice(a->id), vb = fx.voice(b->id);
    ASSERT_TRUE(va && vb);
    EXPECT_EQ(va->span().pager, vb->span().pager);
    EXPECT_EQ(fx.engine->cache().find_pager(path, RATE), va->span().pager);
    // A preload of the playing file decodes nothing more.
    fx.engine->preload(path);
    EXPECT_FALSE(fx.engine->cache().is_loading(path, RATE));
    EXPECT_TRUE(fx.engine->cache()._get_cached(path, RATE) == nullptr);

    // A short file is decoded whole by its GO, into the cache for the next cues.
    const std::string short_path = fx.file("short.wav", RATE / 4);
    auto c = audio_cue(short_path);
    fx.engine->play(c, c->snapshot(), {});
    auto vc = fx.voice(c->id);
    ASSERT_TRUE(vc);
    EXPECT_FALSE(vc->span().pager);
    EXPECT_EQ(fx.engine->cache()._get_cached(short_path, RATE), vc->span().audio);
  }
  {
    // Room for about three heads (two pages each, stereo).
    const std::size_t page = FilePager::PAGE_FRAMES * 2 * sizeof(float);
    LongFiles fx(7 * page);
    std::vector<std::string> paths;
    for (int f = 0; f < 8; ++f) {
      paths.push_back(fx.file("f" + std::to_string(f) + ".wav"));
      fx.engine->preload(paths.back());
      fx.engine->cache().wait_idle();
      EXPECT_LE(fx.engine->cache().cache_bytes(), 7 * page);
    }
    auto newest = fx.engine->cache().find_pager(paths.back(), RATE);
    ASSERT_TRUE(newest);
    EXPECT_TRUE(newest->pins_ready());
    const auto kept = fx.engine->cache().paths();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), paths.front()), 0);
  }
}

TEST(FilePager, FileDamagedAfterItsHeadEndsTheCueInErrorWithALogLine) {
  LogCapture log;
  LongFiles fx;
  const std::string path = fx.file("damaged.wav");
  fx.engine->preload(path);
  fx.engine->cache().wait_idle();
  // Cut to one second of sound: the header still announces three.
  std::filesystem::resize_file(path, 44 + RATE * 2 * sizeof(float));
  auto cue = audio_cue(path);
  std::atomic<int> finished{0};
  fx.engine->play(cue, cue->snapshot(), [&](const CuePtr&) { ++finished; });
  auto voice = fx.voice(cue->id);
  ASSERT_TRUE(voice);
  std::vector<float> block;
  for (std::size_t f = 0; f < LONG_FRAMES && finished.load() == 0; f += OUT_BLOCKSIZE) {
    ASSERT_TRUE(fx.pump(voice, block));
  }
  ASSERT_TRUE(wait_until([&] { return finished.load() == 1; }));
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_TRUE(voice->failed());
  EXPECT_NE(log.text().find("[AudioEngine] Read error " + path), std::string::npos) << log.text();
  // The frames before the damage were played.
  EXPECT_GE(voice->position(), static_cast<std::size_t>(RATE / 2));
}

// Long files FFmpeg reads for their sound alone are streamed while they play, never
// decoded whole at GO nor held in the cache: what they play from their start point,
// pass after pass, is their whole decode's span, to the sample.
TEST(LongCompressedFiles, StreamAsTheirWholeDecodeFromTheirStartAndAcrossLoops) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  // A raw AAC stream announces a length estimated from its bit rate.
  struct Format { const char* name; const char* codec; double length_within; };
  const Format formats[] = {
      {"long.m4a", "-c:a aac -b:a 256k", 0.05},
      {"long.aac", "-c:a aac -b:a 256k -f adts", 0.2},
      {"long.wma", "-c:a wmav2 -b:a 256k", 0.05},
  };
  struct Play { double start_time; int loop_count; };
  const Play plays[] = {{0.0, 0}, {1.3, 2}};
  constexpr double SECONDS = 4.0;
  for (const Format& f : formats) {
    LongFiles fx;
    // A chirp on each side: no two stretches alike, so an offset cannot hide.
    const std::string path = (fx.dir / f.name).string();
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i \"aevalsrc=exprs=0.5*sin(2*PI*(200+150*t)*t)|"
        "0.4*sin(2*PI*(500-60*t)*t):s={}:d={}\" {} \"{}\"", RATE, SECONDS, f.codec, path);
    ASSERT_EQ(std::system(command.c_str()), 0) << f.name;
    const DecodedAudioPtr whole = _read_audio_data(path, nullptr, RATE);
    ASSERT_TRUE(whole);
    fx.engine->preload(path);
    fx.engine->cache().wait_idle();
    EXPECT_EQ(fx.engine->cache().cache_bytes(), 0u) << f.name << ": nothing decoded ahead";
    for (const Play& p : plays) {
      SCOPED_TRACE(fmt::format("{} from {} s, {} passes", f.name, p.start_time, p.loop_count));
      auto cue = audio_cue(path);
      cue->start_time = p.start_time;
      cue->loop = p.loop_count > 0;
      cue->loop_count = p.loop_count;
      fx.engine->play(cue, cue->snapshot(), {});
      std::shared_ptr<StreamPlayerStreaming> voice;
      ASSERT_TRUE(wait_until([&] {
        auto player = fx.engine->player(cue->id);
        if (!player || !player->streams_ready() || player->streams().empty()) return false;
        voice = std::dynamic_pointer_cast<StreamPlayerStreaming>(player->streams().front());
        return voice != nullptr;
      })) << "streamed, not decoded whole";
      EXPECT_EQ(fx.engine->cache().cache_bytes(), 0u);
      EXPECT_NEAR(cue->_file_duration, SECONDS, f.length_within);
      std::vector<float> all, block;
      const std::size_t first = static_cast<std::size_t>(std::llround(p.start_time * RATE));
      const std::size_t span = whole->frames() - first;
      const std::size_t passes = static_cast<std::size_t>(std::max(1, p.loop_count));
      while (all.size() < (span * passes + 4 * OUT_BLOCKSIZE) * 2) {
        wait_until([&] { return voice->queued_frames() >= OUT_BLOCKSIZE || voice->decoder_ended(); }, 2.0);
        if (!fx.device->pump(block)) break;
        all.insert(all.end(), block.begin(), block.end());
      }
      ASSERT_GE(all.size(), span * passes * 2);
      // Each pass: the lag that fits it best, and how far it is from the whole decode there.
      for (std::size_t pass = 0; pass < passes; ++pass) {
        const std::size_t at = pass * span;
        std::size_t worst_at = 0;
        auto error = [&](int lag, std::size_t from, std::size_t count) {
          float worst = 0.0f;
          for (std::size_t k = from; k < from + count; ++k) {
            const auto i = static_cast<std::ptrdiff_t>(first + k) + lag;
            if (i < 0 || static_cast<std::size_t>(i) >= whole->frames()) continue;
            for (int c = 0; c < 2; ++c) {
              const float e = std::abs(all[2 * (at + k) + static_cast<std::size_t>(c)] -
                                       whole->at(static_cast<std::size_t>(i), c));
              if (e > worst) {
                worst = e;
                worst_at = k;
              }
            }
          }
          return worst;
        };
        int best = 0;
        for (int lag = -64; lag <= 64; ++lag) {
          if (error(lag, 2048, 4096) < error(best, 2048, 4096)) best = lag;
        }
        EXPECT_EQ(best, 0) << "pass " << pass << " starts " << best << " frames off";
        // From its very first frame to its last, the pass is the whole decode's.
        EXPECT_LT(error(best, 0, span - std::size_t(std::abs(best))), 2e-3f)
            << "pass " << pass << ", worst at frame " << worst_at << " of " << span;
      }
      EXPECT_TRUE(wait_until([&] { return cue->status.load() == CueStatus::IDLE; }));
    }
  }
}

}  // namespace
}  // namespace tvx
