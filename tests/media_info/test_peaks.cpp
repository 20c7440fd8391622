// Waveform peaks of real files: the buckets and their normalisation, the decoder each
// name takes, the containers' sample layouts, the failure texts the loader hands over,
// the shared cache and what it accepts from outside.
#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "media_files.h"
#include "media_info/peaks.h"
#include "media_info/peaks_cache.h"
#include "media_info/peaks_loader.h"
#include "support/audio_media.h"
#include "support/need_program.h"

namespace tvx::media_info {
namespace {

using testing::TempFolder;

// Exact in 16 bits; the loudest frame, 0.75, is the last one.
float ramp(std::size_t i, std::size_t frames) {
  // The last frame outweighs the others, which stay at or below 97/256 (about 0.38), so 0.75 is
  // the divisor of every normalised value.
  if (i + 1 == frames) return 0.75f;
  // 37 and 97 share no factor, so neighbouring frames differ and the pattern repeats only after 97
  // frames: i = 0 gives 1/256, i = 1 gives 38/256, i = 3 gives 15/256. The + 1 keeps each frame
  // above zero, so a bucket left empty would show.
  return static_cast<float>((i * 37) % 97 + 1) / 256.0f;
}

// Bucket k of L frames spans floor(k·L/N) .. floor((k+1)·L/N) − 1.
std::vector<float> expected_peaks(std::size_t frames) {
  // A sound shorter than N_PICS frames gets one bucket per frame and no padding.
  const std::size_t buckets = std::min(frames, N_PICS);
  std::vector<float> out(buckets, 0.0f);
  for (std::size_t k = 0; k < buckets; ++k) {
    // The product comes before the division, so the remainder is spread and not lost. With N_PICS
    // at 4000 and 4001 frames, k = 3999 runs from 15999999 / 4000 = 3999 to 4001: the last bucket
    // takes two frames, the others one.
    const std::size_t from = frames <= N_PICS ? k : k * frames / N_PICS;
    const std::size_t to = frames <= N_PICS ? k + 1 : (k + 1) * frames / N_PICS;
    for (std::size_t i = from; i < to; ++i) out[k] = std::max(out[k], ramp(i, frames) / 0.75f);
  }
  return out;
}

TEST(Peaks, BucketsCoverEveryFrameAndTopAtOne) {
  TempFolder dir("tvx-peaks");
  struct Case {
    std::size_t frames;
    int format;
    const char* ext;
  };
  // The lengths sit on each side of the bucket count: fewer frames than buckets, then one above
  // it, an exact multiple and one with a remainder, over float and 16-bit files.
  for (const Case& c : {Case{1000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, ".wav"}, Case{4000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, ".wav"},
                        Case{4001, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, ".flac"}, Case{8000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, ".wav"},
                        Case{12345, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, ".flac"}}) {
    SCOPED_TRACE(std::to_string(c.frames) + c.ext);
    // The second channel is the first one halved and inverted, so the first sets the peak of each
    // frame and expected_peaks() needs only ramp().
    const auto path = testing::make_sound(dir, std::to_string(c.frames) + c.ext, c.format, c.frames, 2,
                                          [&](std::size_t i, int ch) { return ch == 0 ? ramp(i, c.frames) : -0.5f * ramp(i, c.frames); });
    const Peaks peaks = decode_peaks(path.string());
    const std::vector<float> expected = expected_peaks(c.frames);
    // Fatal on purpose: the loop below indexes the decoded values by the expected size.
    ASSERT_EQ(peaks.values->size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      // A 16-bit step is about 3.1e-5, or 4.1e-5 once divided by 0.75, so the tolerance leaves
      // room for two of them.
      ASSERT_NEAR((*peaks.values)[k], expected[k], 1e-4) << "peak " << k;  // 16-bit steps
    }
    EXPECT_DOUBLE_EQ(peaks.duration, static_cast<double>(c.frames) / 48000);
  }
}

TEST(Peaks, EveryFrameBelongsToABucket) {
  TempFolder dir("tvx-peaks");
  // One frame over a multiple of the bucket count, and one frame under the next. Whole-number
  // buckets of frames / N_PICS would be one frame wide in both and leave up to 3999 frames out
  // when N_PICS is 4000.
  for (const std::size_t frames : {std::size_t{4001}, std::size_t{7999}}) {
    SCOPED_TRACE(frames);
    // Silence but for the last frame: the tail once dropped holds the whole sound.
    const auto path = testing::make_sound(dir, std::to_string(frames) + ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, frames, 1,
                                          [&](std::size_t i, int) { return i + 1 == frames ? 0.5f : 0.0f; });
    const Peaks peaks = decode_peaks(path.string());
    ASSERT_EQ(peaks.values->size(), N_PICS);
    // The lone 0.5 is the loudest frame, so normalisation lifts it to 1.
    EXPECT_FLOAT_EQ(peaks.values->back(), 1.0f);
    // Exactly one bucket may be non-zero: the last frame must not leak into its neighbour. The
    // cast matches the signed type std::count returns.
    EXPECT_EQ(std::count(peaks.values->begin(), peaks.values->end(), 0.0f), static_cast<long>(N_PICS - 1));
    EXPECT_DOUBLE_EQ(peaks.duration, static_cast<double>(frames) / 48000);
  }
}

// PeakBuckets lays out its edges from the length announced at construction, while add() may bring
// more or fewer frames. The first case checks that a surplus is kept, the second that a shortage
// gives fewer buckets instead of trailing zeros.
TEST(Peaks, BucketsOfARecountedLengthMoveOnlyTheirLastEdges) {
  std::vector<float> ones(10000, 0.5f);
  ones[9999] = 1.0f;
  PeakBuckets longer(8000);  // 10000 given: the 2000 beyond join the last bucket
  longer.add(ones.data(), ones.size());
  const std::vector<float> grown = std::move(longer).finish();
  ASSERT_EQ(grown.size(), N_PICS);
  // The only 1.0 is at index 9999, past the announced 8000, so it reaches the last bucket only if
  // the surplus is kept there.
  EXPECT_FLOAT_EQ(grown.back(), 1.0f);
  // Still 0.5 after division by the peak of 1.0: the extra frames did not push the earlier edges
  // along.
  EXPECT_FLOAT_EQ(grown[N_PICS - 2], 0.5f);

  PeakBuckets shorter(8000);  // 7000 given: the buckets past them stay out
  shorter.add(ones.data(), 7000);
  // With N_PICS at 4000, 8000 announced frames make buckets of two, and 7000 frames fill 7000 / 2
  // = 3500 of them.
  EXPECT_EQ(std::move(shorter).finish().size(), 3500u);
}

TEST(Peaks, DecoderIsChosenByTheNameAlone) {
  struct Case {
    const char* path;
    bool container;
  };
  // Letter case does not matter, and only the extension of the last path component counts: the dot
  // in "dir.mp4/noise" belongs to a folder. Nothing creates these names, so the answer cannot come
  // from file contents.
  for (const Case& c : {Case{"CLIP.MOV", true}, Case{"a/b.m4a", true}, Case{"x.WebM", true}, Case{"v.wma", true},
                        Case{"song.mp3", false}, Case{"take.flac", false}, Case{"noise", false},
                        Case{"dir.mp4/noise", false}, Case{"show.flv", false}}) {
    EXPECT_EQ(uses_container_path(c.path), c.container) << c.path;
  }
}

TEST(Peaks, ContainersGiveOneValuePerFrameAndTheirLength) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TempFolder dir("tvx-peaks");
  struct Case {
    const char* name;
    int channels;
    const char* options;
    // Seconds allowed around 2.0. AAC codes blocks of 1024 samples, 21.3 ms at 48000 Hz, so its
    // length may be off by about a block; PCM has no such padding.
    double tolerance;
  };
  // AAC is planar float; PCM in MOV and MKV is packed; the piped Matroska has no length.
  for (const Case& c : {Case{"tone.m4a", 2, "-c:a aac", 0.025}, Case{"tone.mov", 2, "-c:a pcm_s16le", 1e-9},
                        Case{"tone.mkv", 6, "-c:a pcm_s24le", 1e-9}, Case{"piped.mkv", 2, "-c:a pcm_s16le -f matroska", 1e-9}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::path path;
    if (std::string(c.name) == "piped.mkv") {
      path = dir / c.name;
      // ffmpeg cannot seek back in a pipe to fill in the duration, hence the detour through cat.
      // Given the file name directly, it would write the length this case has to do without.
      testing::run_tool("ffmpeg -nostdin -v error -y -f lavfi -i \"aevalsrc=exprs=0.3*sin(2*PI*440*t)|0.1*sin(2*PI*440*t):s=48000:d=2\" " +
                        std::string(c.options) + " - | cat > \"" + path.string() + "\"");
    } else {
      path = testing::make_tone(dir, c.name, 48000, c.channels, c.options, 2.0);
    }
    const Peaks peaks = decode_peaks(path.string());
    // For piped.mkv the container announces nothing, so the 2 seconds have to come out of reading
    // the stream.
    EXPECT_NEAR(peaks.duration, 2.0, c.tolerance);
    ASSERT_EQ(peaks.values->size(), N_PICS);
    EXPECT_FLOAT_EQ(*std::max_element(peaks.values->begin(), peaks.values->end()), 1.0f);
  }
}

TEST(Peaks, PackedMkvHasItsRealDuration) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TempFolder dir("tvx-peaks");
  // Counting values instead of frames would stretch the length by the channel count: one second of
  // 6 channels is 48000 frames but 288000 values.
  for (const int channels : {2, 6}) {
    const auto path = testing::make_tone(dir, std::to_string(channels) + ".mkv", 48000, channels, "-c:a pcm_s16le", 1.0);
    const Peaks peaks = decode_peaks(path.string());
    EXPECT_DOUBLE_EQ(peaks.duration, 1.0) << channels << " channels";
  }
}

TEST(Peaks, SilenceSoundlessVideoAndOneLoudChannel) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TVX_NEED_PROGRAM("sox", "sox");
  TempFolder dir("tvx-peaks");
  const auto silence = dir / "silence.wav";
  testing::run_tool("sox -n -r 48000 -c 2 \"" + silence.string() + "\" trim 0 1");
  const Peaks quiet = decode_peaks(silence.string());
  ASSERT_EQ(quiet.values->size(), N_PICS);
  // The loudest sample is 0 here, so a plain division by it would give NaN, which is not equal to
  // 0.
  EXPECT_TRUE(std::all_of(quiet.values->begin(), quiet.values->end(), [](float v) { return v == 0.0f; }));

  // A video with no audio stream is not an error: it yields a flat line as long as the video.
  const Peaks mute = decode_peaks(testing::make_silent_video(dir, "mute.mp4").string());
  EXPECT_EQ(*mute.values, std::vector<float>(N_PICS, 0.0f));
  EXPECT_NEAR(mute.duration, 0.5, 0.01);

  auto wave = [](std::size_t i) { return 0.6f * static_cast<float>(std::sin(0.01 * static_cast<double>(i))); };
  const auto left = testing::make_sound(dir, "left.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 20000, 2,
                                        [&](std::size_t i, int c) { return c == 0 ? wave(i) : 0.0f; });
  const auto mono = testing::make_sound(dir, "mono.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 20000, 1,
                                        [&](std::size_t i, int) { return wave(i); });
  // The silent channel must leave no trace, so the two lists are compared exactly, with no
  // tolerance.
  EXPECT_EQ(*decode_peaks(left.string()).values, *decode_peaks(mono.string()).values);
}

TEST(Peaks, SoundlessMediaSpanTheirAnnouncedLengthOrFail) {
  struct FormatFree {
    void operator()(AVFormatContext* f) const { avformat_free_context(f); }
  };
  // The context owns the streams added to it and frees them with itself, so the stream pointer
  // below must not be freed apart.
  std::unique_ptr<AVFormatContext, FormatFree> format(avformat_alloc_context());
  // Both places that can hold a length are marked unknown, the context here and its stream below.
  format->duration = AV_NOPTS_VALUE;
  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  stream->duration = AV_NOPTS_VALUE;
  stream->time_base = {1, 44100};
  // Caught by hand and not with EXPECT_THROW, because the kind and the text of the error are
  // checked as well.
  try {
    peaks_media_muet(*format);
    ADD_FAILURE() << "no length, no peaks";
  } catch (const PeaksError& e) {
    EXPECT_EQ(e.kind(), PeaksError::Kind::CONTAINER);
    EXPECT_STREQ(e.what(), "duree du media inconnue");
  }
  // 441000 ticks of 1/44100 s are 10 seconds. The context's own duration is still unknown, so the
  // stream's has to serve.
  stream->duration = 441000;
  const Peaks peaks = peaks_media_muet(*format);
  EXPECT_EQ(*peaks.values, std::vector<float>(N_PICS, 0.0f));
  EXPECT_DOUBLE_EQ(peaks.duration, 10.0);
}

TEST(Peaks, LoaderHandsTheFailureTextsOfEachPath) {
  TempFolder dir("tvx-peaks");
  testing::make_sound(dir, "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 1, [](std::size_t, int) { return 0.0f; });
  testing::write_file(dir / "text.mp4", "not a film");
  testing::write_file(dir / "text.wav", "not a sound");
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);  // would block an opening
  ASSERT_EQ(::mkfifo((dir / "pipe.mov").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* prefix;
  };
  // The prefix follows the decoder chosen by the name: .wav and .flac give one, .mp4 and .mov the
  // other, whether the file is missing, empty, unreadable or a pipe.
  for (const Case& c : {Case{"empty.wav", "Erreur: "}, Case{"text.wav", "Erreur: "}, Case{"pipe.wav", "Erreur: "},
                        Case{"missing.flac", "Erreur: "}, Case{"text.mp4", "Extraction audio: "},
                        Case{"pipe.mov", "Extraction audio: "}}) {
    const PeaksResult result = load_peaks_now((dir / c.name).string());
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.path, (dir / c.name).string());
    // rfind with position 0 tests only the start of the text: 0 when it begins with the prefix,
    // npos otherwise.
    EXPECT_EQ(result.error.rfind(c.prefix, 0), 0u) << c.name << ": " << result.error;
    // Longer than the prefix, so a reason follows it.
    EXPECT_GT(result.error.size(), std::string(c.prefix).size()) << c.name;
    EXPECT_FALSE(PeaksCache::shared().find((dir / c.name).string())) << c.name;
  }
}

TEST(Peaks, LoaderNormalisesContainersLikeComputePeaks) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TempFolder dir("tvx-peaks");
  const auto path = testing::make_tone(dir, "tone.mov", 48000, 2, "-c:a pcm_s16le", 1.0);
  // Kept for the last check, which compares values as pointers: equality there means the same
  // buffer, not a second decoding with equal numbers.
  const PeaksResult loaded = load_peaks_now(path.string());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_FLOAT_EQ(*std::max_element(loaded.peaks->values->begin(), loaded.peaks->values->end()), 1.0f);
  // The loader filled the cache: the host's computation is served from it.
  EXPECT_EQ(compute_peaks(path.string()).values, loaded.peaks->values);
}

std::string thread_name() {
  // Zero-filled, so the name reads as empty if the call fails and leaves the buffer alone.
  char name[32] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

TEST(PeaksLoader, HandsEachResultWithItsPathOnItsThread) {
  TempFolder dir("tvx-peaks");
  const auto a = testing::make_mono_wav(dir, "a.wav", 1.0);
  const auto b = testing::make_mono_wav(dir, "b.wav", 2.0);
  std::mutex mutex;
  std::condition_variable cond;
  std::vector<std::pair<PeaksResult, std::string>> results;
  // Declared after the mutex, the condition and the results its callbacks capture by reference, so
  // it is destroyed before them even when an ASSERT leaves the test early.
  PeaksLoader loader;
  for (const auto& path : {a, b, dir / "gone.wav"}) {
    ASSERT_TRUE(loader.load(path.string(), [&](PeaksResult r) {
      // Callbacks run on the loader's thread, so the results are shared with the waiting test and
      // need the lock.
      std::lock_guard lock(mutex);
      results.emplace_back(std::move(r), thread_name());
      cond.notify_all();
    }));
  }
  {
    std::unique_lock lock(mutex);
    // The long limit turns a lost callback into a failure instead of a hang.
    ASSERT_TRUE(cond.wait_for(lock, std::chrono::seconds(60), [&] { return results.size() == 3; }));
  }
  // Read without the lock: all three callbacks have stored their result and no load is pending.
  // Results are expected in the order of the requests.
  EXPECT_EQ(results[0].first.path, a.string());
  EXPECT_DOUBLE_EQ(results[0].first.peaks->duration, 1.0);
  EXPECT_EQ(results[1].first.path, b.string());
  EXPECT_DOUBLE_EQ(results[1].first.peaks->duration, 2.0);
  EXPECT_FALSE(results[2].first.ok());
  for (const auto& [result, thread] : results) EXPECT_EQ(thread, PeaksLoader::THREAD_NAME);
  loader.stop();
  // After stop() a request is refused through the return value.
  EXPECT_FALSE(loader.load(a.string(), [](PeaksResult) {}));
}

TEST(PeaksLoader, StopDropsWhatIsQueuedAndCallsNothingAfterIt) {
  TempFolder dir("tvx-peaks");
  const auto path = testing::make_mono_wav(dir, "a.wav", 0.5);
  std::mutex mutex;
  std::condition_variable cond;
  int calls = 0;
  bool release = false;
  PeaksLoader loader;
  // The first callback blocks the worker, so the other nineteen requests are still queued when the
  // stop comes.
  for (int i = 0; i < 20; ++i) {
    loader.load(path.string(), [&](PeaksResult) {
      std::unique_lock lock(mutex);
      ++calls;
      cond.notify_all();
      // The wait gives the mutex back while it sleeps; otherwise the test could neither read calls
      // nor set release.
      cond.wait(lock, [&] { return release; });  // the first result holds the worker
    });
  }
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(cond.wait_for(lock, std::chrono::seconds(60), [&] { return calls == 1; }));
  }
  // Stopped from another thread because release is set further down: if stop() waits for the
  // running callback, calling it here would never return.
  std::thread stopper([&] { loader.stop(); });
  // Refused once the stop has begun: then the worker may go on.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (loader.load(path.string(), [](PeaksResult) {}) && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  {
    // Set only once a load has been refused. Released earlier, the worker could take the second
    // request before the stop and raise calls to 2.
    std::lock_guard lock(mutex);
    release = true;
  }
  cond.notify_all();
  stopper.join();
  std::lock_guard lock(mutex);
  // The requests of the polling loop carry an empty callback, so this counts only the twenty
  // above.
  EXPECT_EQ(calls, 1);
}

TEST(PeaksCache, LocalEntriesFollowTheirFileAndReceivedOnesStay) {
  TempFolder dir("tvx-peaks");
  const auto path = testing::make_mono_wav(dir, "take.wav", 1.0);
  EXPECT_DOUBLE_EQ(compute_peaks(path.string()).duration, 1.0);
  testing::make_mono_wav(dir, "take.wav", 3.0);  // replaced under the same name
  // A stale entry would still answer 1.0.
  EXPECT_DOUBLE_EQ(compute_peaks(path.string()).duration, 3.0);
  std::filesystem::remove(path);  // gone: the last peaks still show
  EXPECT_DOUBLE_EQ(compute_peaks(path.string()).duration, 3.0);

  // A failure is not kept: the file that arrives later is decoded.
  const auto later = dir / "later.wav";
  // The file does not exist yet, and unlike take.wav above no earlier peaks can stand in for it.
  EXPECT_THROW(compute_peaks(later.string()), PeaksError);
  testing::make_mono_wav(dir, "later.wav", 0.5);
  EXPECT_DOUBLE_EQ(compute_peaks(later.string()).duration, 0.5);

  // Received from a host, with no local file: used as stored, before any file.
  const std::string remote = (dir / "host-only.wav").string();
  ASSERT_TRUE(PeaksCache::shared().store_received(remote, {0.0f, 0.5f, 1.0f}, 12.0));
  EXPECT_DOUBLE_EQ(compute_peaks(remote).duration, 12.0);
  // Three values stay three: a received list is not resampled to N_PICS.
  EXPECT_EQ(PeaksCache::shared().find(remote)->values->size(), 3u);
}

TEST(Peaks, MalformedReceivedPeaksAreRefused) {
  // NaN compares false with everything, so a test for "below 0 or above 1" alone would let it
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> values;
    double duration;
    bool accepted;
  };
  // The accepted rows sit on the limits: exactly N_PICS values with a zero duration, and an empty
  // list. Each refused row breaks one rule: too many values, a value that is not finite or lies
  // outside 0 to 1, or a duration that is negative or not finite.
  const std::vector<Case> cases{
      {std::vector<float>(N_PICS, 1.0f), 0.0, true},
      {{}, 5.0, true},
      {std::vector<float>(N_PICS + 1, 0.5f), 5.0, false},
      {{0.5f, nan}, 5.0, false},
      {{0.5f, inf}, 5.0, false},
      {{-0.1f}, 5.0, false},
      {{1.5f}, 5.0, false},
      {{0.5f}, -1.0, false},
      {{0.5f}, std::numeric_limits<double>::quiet_NaN(), false},
      {{0.5f}, std::numeric_limits<double>::infinity(), false},
  };
  const std::string path = "/nowhere/received.wav";
  // A good entry goes in first, so that a refused store which erased or replaced it would be
  // noticed.
  ASSERT_TRUE(PeaksCache::shared().store_received(path, {0.25f}, 1.0));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(well_formed(c.values, c.duration), c.accepted) << "case " << i;
    // Accepted rows are not stored: they would replace the entry whose duration of 1.0 the later
    // rows check.
    if (c.accepted) continue;
    EXPECT_FALSE(PeaksCache::shared().store_received(path, c.values, c.duration)) << "case " << i;
    EXPECT_DOUBLE_EQ(PeaksCache::shared().find(path)->duration, 1.0) << "a refused store keeps the entry";
  }
}

}  // namespace
}  // namespace tvx::media_info
