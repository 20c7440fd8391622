// The decoded-audio cache: preloading, recency, budget and failures. A fake reader
// stands in for decoding (sizes chosen per path); one case decodes a real file.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include <gtest/gtest.h>

#include "audio/cache.h"
#include "support/audio_media.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

// A reader whose files are `frames` of mono silence, and which can hold a decode
// until the test lets it go.
class FakeReader {
 public:
  // Length of each known file; a path not listed fails as missing. The reader looks here without
  // the lock, so change it only while no decode is under way.
  std::map<std::string, std::size_t> frames;
  std::atomic<int> calls{0};

  DecodedAudioCache::Reader reader() {
    // The lambda captures this, so the FakeReader has to outlive the cache that calls it. A call
    // is counted before the gate, so held decodes count too.
    return [this](const std::string& path, const std::atomic<bool>*) -> DecodedAudioPtr {
      ++calls;
      {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return open_; });
      }
      auto it = frames.find(path);
      if (it == frames.end()) throw AudioDecodeError("fichier introuvable");
      std::vector<float> samples(it->second, 0.0f);
      return DecodedAudio::from_samples(samples.data(), samples.size(), 1, 48000);
    };
  }
  // Takes effect for decodes that reach the gate afterwards, so it comes before preload.
  void hold() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  // Needed before wait_idle whenever a decode is held, or the wait would never end.
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = true;
};

class Cache : public ::testing::Test {
 protected:
  static constexpr std::size_t BUDGET = 1000 * 4;  // bytes: 1000 mono frames
  DecodedAudioCache make(bool available = true) {
    return DecodedAudioCache({available, BUDGET, fake.reader()});
  }
  // Waiting after each preload makes the order of insertion the order of the calls, which the
  // recency checks rely on.
  static void load(DecodedAudioCache& cache, const std::string& path) {
    cache.preload(path);
    cache.wait_idle();
  }
  FakeReader fake;
};

TEST_F(Cache, LeastRecentlyUsedLeavesFirstWithinTheBudget) {
  // 600 + 300 + 200 frames is 1100, over the budget of 1000. Dropping a.wav leaves 500 frames,
  // 2000 bytes at 4 per sample.
  fake.frames = {{"a.wav", 600}, {"b.wav", 300}, {"c.wav", 200}};
  {
    auto cache = make();
    load(cache, "a.wav");
    load(cache, "b.wav");
    load(cache, "c.wav");  // over budget: the oldest goes
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"b.wav", "c.wav"}));
    EXPECT_EQ(cache.cache_bytes(), 500u * 4);
  }
  {
    auto cache = make();
    load(cache, "a.wav");
    load(cache, "b.wav");
    ASSERT_TRUE(cache._get_cached("a.wav"));  // a lookup makes it the newest
    // The lookup left b.wav the oldest, so its 300 frames go and 800 remain.
    load(cache, "c.wav");
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"a.wav", "c.wav"}));
  }
}

TEST_F(Cache, AFileLargerThanTheBudgetStaysAloneUntilTheNextInsertion) {
  fake.frames = {{"a.wav", 100}, {"b.wav", 100}, {"enorme.wav", 5000}, {"c.wav", 100}};
  auto cache = make();
  load(cache, "a.wav");
  load(cache, "b.wav");
  // 5000 frames are five times the budget. Making room empties the cache of the rest but spares
  // the entry just added; the next insertion finds it oldest and drops it.
  load(cache, "enorme.wav");
  EXPECT_EQ(cache.paths(), (std::vector<std::string>{"enorme.wav"}));
  EXPECT_EQ(cache.cache_bytes(), 5000u * 4);
  load(cache, "c.wav");
  EXPECT_EQ(cache.paths(), (std::vector<std::string>{"c.wav"}));
  EXPECT_EQ(cache.cache_bytes(), 100u * 4);
}

TEST_F(Cache, PreloadSkipsWhatNeedsNoDecoding) {
  fake.frames = {{"a.wav", 10}, {"b.wav", 10}};
  auto unavailable = make(false);
  unavailable.preload("a.wav");
  auto cache = make();
  // None of these three paths reaches the reader: an empty one, a video file with its extension in
  // capitals, and a stream address.
  cache.preload("");
  cache.preload("/media/plan.MOV");
  cache.preload("rtsp://camera/flux");
  cache.wait_idle();
  EXPECT_EQ(fake.calls, 0);
  load(cache, "a.wav");
  load(cache, "b.wav");
  load(cache, "a.wav");  // already cached: no decode, recency unchanged
  EXPECT_EQ(fake.calls, 2);
  EXPECT_EQ(cache.paths(), (std::vector<std::string>{"a.wav", "b.wav"}));
  cache.evict("absent.wav");
  cache.evict("a.wav");
  EXPECT_EQ(cache.paths(), (std::vector<std::string>{"b.wav"}));
  EXPECT_EQ(cache.cache_bytes(), 10u * 4);
}

TEST_F(Cache, ADecodeUnderWayIsNeitherRepeatedNorWaitedFor) {
  fake.frames = {{"a.wav", 10}};
  auto cache = make();
  fake.hold();
  cache.preload("a.wav");
  cache.preload("a.wav");
  EXPECT_TRUE(cache.is_loading("a.wav"));
  // The lookup answers null at once; if it waited for the held decode, the test would hang here.
  EXPECT_EQ(cache._get_cached("a.wav"), nullptr);
  fake.release();
  cache.wait_idle();
  EXPECT_EQ(fake.calls, 1);
  EXPECT_FALSE(cache.is_loading("a.wav"));
  EXPECT_TRUE(cache._get_cached("a.wav"));
}

TEST_F(Cache, AFailedPreloadLogsOnceStoresNothingAndMayBeTriedAgain) {
  LogCapture log;
  auto cache = make();
  load(cache, "manque.wav");
  const std::string text = log.text();
  const std::string line = "[AudioEngine] Preload error manque.wav: fichier introuvable";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  // Searching again from one character past the first match shows the line was logged once.
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos);
  EXPECT_EQ(cache.cache_bytes(), 0u);
  // The failure is not remembered: once the file exists, the same path decodes.
  fake.frames["manque.wav"] = 10;
  load(cache, "manque.wav");
  EXPECT_TRUE(cache._get_cached("manque.wav"));
}

TEST_F(Cache, EvictedAudioStaysAliveForItsHolder) {
  fake.frames = {{"a.wav", 10}};
  auto cache = make();
  load(cache, "a.wav");
  // This shared pointer keeps the samples alive; evict drops the cache's own reference.
  const DecodedAudioPtr held = cache._get_cached("a.wav");
  cache.evict("a.wav");
  EXPECT_EQ(cache._get_cached("a.wav"), nullptr);
  EXPECT_EQ(held->frames(), 10u);
}

TEST(CacheDecoding, PreloadDecodesRealFiles) {
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "ffmpeg n'est pas installé";
  testing::TempFolder dir("tvx-cache");
  const auto path = testing::make_tone(dir, "son.flac", 44100, 2, "-c:a flac");
  DecodedAudioCache cache;
  cache.preload(path.string());
  cache.wait_idle();
  const DecodedAudioPtr audio = cache._get_cached(path.string());
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->sample_rate(), 44100);
  EXPECT_EQ(cache.cache_bytes(), audio->byte_size());
  // The default budget is 500 x 1024 x 1024 bytes.
  EXPECT_EQ(DecodedAudioCache().max_bytes(), 524288000u);
}

}  // namespace
}  // namespace tvx
