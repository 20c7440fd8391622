// The decoded-audio cache: preloading, recency, budget, rates, the decoding pool and
// failures. A fake reader
// stands in for decoding (sizes chosen per path); one case decodes a real file.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "audio/decoding/cache.h"
#include "support/audio_media.h"
#include "support/log_capture.h"
#include "support/need_program.h"

namespace tvx {
namespace {

// A reader whose files are `frames` of mono silence at 48 kHz (or at `rates[path]`),
// converted by the length to the rate asked, and which can hold its decodes until
// the test lets them go.
class FakeReader {
 public:
  std::map<std::string, std::size_t> frames;
  std::map<std::string, int> rates;
  std::atomic<int> calls{0};
  std::atomic<int> most_at_once{0};

  DecodedAudioCache::Reader reader() {
    return [this](const std::string& path, const std::atomic<bool>*, int rate) -> DecodedAudioPtr {
      ++calls;
      const int now = ++running_;
      for (int seen = most_at_once; now > seen && !most_at_once.compare_exchange_weak(seen, now);) {
      }
      {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return open_; });
      }
      --running_;
      auto it = frames.find(path);
      if (it == frames.end()) throw AudioDecodeError("fichier introuvable");
      const int own = rates.count(path) ? rates.at(path) : 48000;
      const int out = rate > 0 ? rate : own;
      std::vector<float> samples(it->second * static_cast<std::size_t>(out) / static_cast<std::size_t>(own), 0.0f);
      return DecodedAudio::from_samples(samples.data(), samples.size(), 1, out);
    };
  }
  void hold() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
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
  std::atomic<int> running_{0};
};

class Cache : public ::testing::Test {
 protected:
  static constexpr std::size_t BUDGET = 1000 * 4;  // bytes: 1000 mono frames
  DecodedAudioCache make(bool available = true) {
    return DecodedAudioCache({available, BUDGET, fake.reader()});
  }
  static void load(DecodedAudioCache& cache, const std::string& path) {
    cache.preload(path);
    cache.wait_idle();
  }
  FakeReader fake;
};

TEST_F(Cache, LeastRecentlyUsedLeavesFirstWithinTheBudget) {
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
    load(cache, "c.wav");
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"a.wav", "c.wav"}));
  }
}

TEST_F(Cache, AFileLargerThanTheBudgetStaysAloneUntilTheNextInsertion) {
  fake.frames = {{"a.wav", 100}, {"b.wav", 100}, {"enorme.wav", 5000}, {"c.wav", 100}};
  auto cache = make();
  load(cache, "a.wav");
  load(cache, "b.wav");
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
  EXPECT_EQ(cache._get_cached("a.wav"), nullptr);
  fake.release();
  cache.wait_idle();
  EXPECT_EQ(fake.calls, 1);
  EXPECT_FALSE(cache.is_loading("a.wav"));
  EXPECT_TRUE(cache._get_cached("a.wav"));
}

// A GO's decode joins the preload under way, or is made once and kept for the next GO.
TEST_F(Cache, AGoDecodeJoinsThePreloadUnderWayAndIsKept) {
  fake.frames = {{"a.wav", 10}, {"b.wav", 20}};
  auto cache = make();
  fake.hold();
  cache.preload("a.wav", 48000);
  DecodedAudioPtr joined;
  std::thread go([&] { joined = cache.load_now("a.wav", 48000, nullptr); });
  // The preload's decode has started; the GO waits for it rather than decoding again.
  for (int i = 0; i < 5000 && fake.calls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(cache.is_loading("a.wav", 48000));
  fake.release();
  go.join();
  EXPECT_EQ(fake.calls, 1);
  EXPECT_EQ(joined, cache._get_cached("a.wav", 48000));

  const DecodedAudioPtr first = cache.load_now("b.wav", 48000, nullptr);
  EXPECT_EQ(cache.load_now("b.wav", 48000, nullptr), first);
  EXPECT_EQ(cache._get_cached("b.wav", 48000), first);
  EXPECT_EQ(fake.calls, 2);
}

TEST_F(Cache, AFailedPreloadLogsOnceStoresNothingAndMayBeTriedAgain) {
  LogCapture log;
  auto cache = make();
  load(cache, "manque.wav");
  const std::string text = log.text();
  const std::string line = "[AudioEngine] Preload error manque.wav: fichier introuvable";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos);
  EXPECT_EQ(cache.cache_bytes(), 0u);
  fake.frames["manque.wav"] = 10;
  load(cache, "manque.wav");
  EXPECT_TRUE(cache._get_cached("manque.wav"));
}

TEST_F(Cache, EvictedAudioStaysAliveForItsHolder) {
  fake.frames = {{"a.wav", 10}};
  auto cache = make();
  load(cache, "a.wav");
  const DecodedAudioPtr held = cache._get_cached("a.wav");
  cache.evict("a.wav");
  EXPECT_EQ(cache._get_cached("a.wav"), nullptr);
  EXPECT_EQ(held->frames(), 10u);
}

// One file at two rates is two entries; its own rate answers a request for that
// same rate; evicting the file forgets every rate.
TEST_F(Cache, RatesOfOneFileAreKeptApart) {
  fake.frames = {{"a.wav", 441}, {"b.wav", 480}};
  fake.rates = {{"a.wav", 44100}};
  DecodedAudioCache cache({true, 4 * BUDGET, fake.reader()});
  load(cache, "a.wav");
  cache.preload("a.wav", 48000);
  cache.preload("b.wav");
  cache.wait_idle();
  EXPECT_EQ(fake.calls, 3);
  ASSERT_TRUE(cache._get_cached("a.wav"));
  EXPECT_EQ(cache._get_cached("a.wav")->sample_rate(), 44100);
  ASSERT_TRUE(cache._get_cached("a.wav", 48000));
  EXPECT_EQ(cache._get_cached("a.wav", 48000)->frames(), 480u);
  EXPECT_EQ(cache._get_cached("a.wav", 96000), nullptr);
  EXPECT_EQ(cache.cache_bytes(), (441u + 480u + 480u) * 4);
  // b.wav is at 48 kHz already: no second decode for that rate.
  cache.preload("b.wav", 48000);
  cache.wait_idle();
  EXPECT_EQ(fake.calls, 3);
  EXPECT_EQ(cache._get_cached("b.wav", 48000), cache._get_cached("b.wav"));
  cache.evict("a.wav");
  EXPECT_EQ(cache._get_cached("a.wav"), nullptr);
  EXPECT_EQ(cache._get_cached("a.wav", 48000), nullptr);
  EXPECT_EQ(cache.paths(), (std::vector<std::string>{"b.wav"}));
  EXPECT_EQ(cache.cache_bytes(), 480u * 4);
}

// Decodes share a small pool: the others wait in line, counted as loading, and all
// end cached.
TEST_F(Cache, AtMostThePoolSizeDecodesAtOnce) {
  for (int i = 0; i < 6; ++i) fake.frames["f" + std::to_string(i) + ".wav"] = 10;
  DecodedAudioCache cache({true, BUDGET, fake.reader(), 2});
  fake.hold();
  for (int i = 0; i < 6; ++i) cache.preload("f" + std::to_string(i) + ".wav");
  while (fake.calls < 2) std::this_thread::yield();
  EXPECT_TRUE(cache.is_loading("f5.wav"));
  EXPECT_FALSE(cache.is_loading("f5.wav", 48000));
  fake.release();
  cache.wait_idle();
  EXPECT_EQ(fake.calls, 6);
  EXPECT_EQ(fake.most_at_once, 2);
  EXPECT_EQ(cache.paths().size(), 6u);
}

TEST(CacheDecoding, PreloadDecodesRealFiles) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-cache");
  const auto path = testing::make_tone(dir, "son.flac", 44100, 2, "-c:a flac");
  DecodedAudioCache cache;
  cache.preload(path.string());
  cache.wait_idle();
  const DecodedAudioPtr audio = cache._get_cached(path.string());
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->sample_rate(), 44100);
  EXPECT_EQ(cache.cache_bytes(), audio->byte_size());
  cache.preload(path.string(), 48000);
  cache.wait_idle();
  const DecodedAudioPtr converted = cache._get_cached(path.string(), 48000);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->sample_rate(), 48000);
  EXPECT_NEAR(static_cast<double>(converted->frames()), audio->frames() * 48000.0 / 44100, 2.0);
  EXPECT_EQ(DecodedAudioCache().max_bytes(), 524288000u);
}

}  // namespace
}  // namespace tvx
