// Media lengths learnt in the background: which cues are probed, on how many threads,
// what is reported, and the real header reading of generated files.
#include <QThread>

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "support/audio_media.h"
#include "support/playback_fixture.h"
#include "session/media_durations.h"

namespace tvx::ui {
namespace {

std::shared_ptr<AudioCue> sound(const std::string& path, double known = 0.0) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = path;
  cue->_file_duration.store(known);
  return cue;
}

TEST(MediaDurations, UnknownLocalMediaAreProbedOneAfterAnotherOnOneThread) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<std::string> probed;
  MediaDurationProber prober([&](const std::string& path) {
    std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
    probed.push_back(path);
    if (path == "missing.wav") throw std::runtime_error("absent");
    return path == "silent.wav" ? 0.0 : 12.5;
  });
  auto group = std::make_shared<GroupCue>();
  auto nested = sound("nested.wav");
  group->children.push_back(nested);
  auto video = std::make_shared<VideoCue>();
  video->file_path = "clip.mp4";
  CueVector cues{sound("a.wav"), sound("known.wav", 3.0), sound("missing.wav"), sound("silent.wav"),
                 sound("http://host/stream.mp3"), sound(""), create_cue(CueType::WAIT), group, video};
  for (int i = 0; i < 40; ++i) cues.push_back(sound("many" + std::to_string(i) + ".wav"));

  std::atomic<int> changed{-1};
  std::atomic<int> calls{0};
  const std::size_t queued = prober.probe_cues_async(cues, [&](int n) {
    changed = n;
    ++calls;
  });
  EXPECT_EQ(queued, 45u);  // a, missing, silent, nested, clip, 40 more
  ASSERT_TRUE(testing::pump_until([&] { return calls.load() == 1; }));
  EXPECT_EQ(changed.load(), 43);  // the missing and the silent file stay unknown
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
  EXPECT_DOUBLE_EQ(nested->_file_duration.load(), 12.5);
  EXPECT_DOUBLE_EQ(static_cast<AudioCue&>(*cues[1])._file_duration.load(), 3.0);

  // Everything known now: no probing, an immediate report of no change.
  int again = -1;
  EXPECT_EQ(prober.probe_cues_async({cues[0], nested}, [&](int n) { again = n; }), 0u);
  EXPECT_EQ(again, 0);
  prober.stop();
  prober.stop();
}

TEST(MediaDurations, HeadersOfRealFilesGiveTheirLength) {
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "ffmpeg absent";
  testing::TempFolder dir("tvx-probe");
  const auto wav = testing::make_tone(dir, "tone.wav", 48000, 2, "-c:a pcm_s16le", 1.5);
  EXPECT_NEAR(probe_media_header(wav.string()), 1.5, 0.01);
  testing::write_file(dir.path() / "text.wav", "not a sound");
  EXPECT_ANY_THROW(probe_media_header((dir.path() / "text.wav").string()));
}

TEST(MediaDurations, CuesSharingAFileCostOneProbeAndDoneRunsOnTheProbeThread) {
  std::atomic<int> probes{0};
  MediaDurationProber prober([&](const std::string&) {
    ++probes;
    return 7.5;
  });
  auto first = sound("/show/take.wav");
  auto second = sound("/show/take.wav");
  std::mutex mutex;
  std::string thread;
  std::atomic<int> changed{-1};
  ASSERT_EQ(prober.probe_cues_async({first, second}, [&](int n) {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      std::lock_guard lock(mutex);
      thread = name;
    }
    changed = n;
  }), 2u);
  ASSERT_TRUE(testing::pump_until([&] { return changed.load() >= 0; }));
  EXPECT_EQ(changed.load(), 2);
  EXPECT_EQ(probes.load(), 1);
  EXPECT_DOUBLE_EQ(first->_file_duration.load(), 7.5);
  EXPECT_DOUBLE_EQ(second->_file_duration.load(), 7.5);
  std::lock_guard lock(mutex);
  EXPECT_EQ(thread, MediaDurationProber::THREAD_NAME);
}

TEST(MediaDurations, TheDefaultProbeReadsHeadersOfLocalFilesOnly) {
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "ffmpeg absent";
  testing::TempFolder dir("tvx-probe");
  const auto clip = testing::make_tone(dir, "clip.mov", 48000, 2, "-c:a pcm_s16le", 1.5);
  const auto later = dir / "later.wav";
  MediaDurationProber prober;
  auto present = sound(clip.string());
  auto absent = sound(later.string());
  std::atomic<int> changed{-1};
  prober.probe_cues_async({present, absent}, [&](int n) { changed = n; });
  ASSERT_TRUE(testing::pump_until([&] { return changed.load() >= 0; }));
  EXPECT_EQ(changed.load(), 1);
  EXPECT_NEAR(present->_file_duration.load(), 1.5, 0.01);
  // The file copied in after the first probe is seen at the next.
  testing::make_tone(dir, "later.wav", 48000, 1, "-c:a pcm_s16le", 0.5);
  changed = -1;
  EXPECT_EQ(prober.probe_cues_async({present, absent}, [&](int n) { changed = n; }), 1u);
  ASSERT_TRUE(testing::pump_until([&] { return changed.load() >= 0; }));
  EXPECT_NEAR(absent->_file_duration.load(), 0.5, 0.01);
}

}  // namespace
}  // namespace tvx::ui
