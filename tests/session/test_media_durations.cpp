// Media lengths and file verdicts learnt in the background: which cues are probed, on
// how many threads, what is reported, and the real reading of generated files.
#include <QThread>

#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "support/audio_media.h"
#include "support/playback_fixture.h"
#include "session/media_durations.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

// Checks how media lengths and file verdicts reach the cues. The tests hand cues to a
// MediaDurationProber, which returns how many it queued, reads them on its own thread through a
// reader function, stores the length and verdict in each cue and then reports how many cues
// changed. Some tests pass their own reader to script and count its answers; others use the real
// one on generated files. When something was queued the callback comes from the prober's thread,
// so results travel through atomics or a mutex, and a test waits for the count before it reads the
// rest.
std::shared_ptr<AudioCue> sound(const std::string& path, double known = 0.0) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = path;
  // 0.0 means the length is not known yet. The field is atomic because the probe thread writes it
  // while a test may read it.
  cue->_file_duration.store(known);
  return cue;
}

TEST(MediaDurations, UnknownLocalMediaAreProbedOneAfterAnotherOnOneThread) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<std::string> probed;
  // This reader answers by file name: missing.wav throws, silent.wav is playable with length 0,
  // and the others last 12.5 seconds. The lock is needed because it runs off the test's thread.
  MediaDurationProber prober([&](const std::string& path, CueType) {
    std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
    probed.push_back(path);
    if (path == "missing.wav") throw std::runtime_error("absent");
    return media_info::HeaderReading{FileCheck::PLAYABLE, path == "silent.wav" ? 0.0 : 12.5};
  });
  auto group = std::make_shared<GroupCue>();
  auto nested = sound("nested.wav");
  group->children.push_back(nested);
  auto video = std::make_shared<VideoCue>();
  video->file_path = "clip.mp4";
  // The stream, the empty path and the wait cue must not be queued, and the group counts only
  // through its nested child. That leaves 6 cues here, and 40 more are added below.
  CueVector cues{sound("a.wav"), sound("known.wav", 3.0), sound("missing.wav"), sound("silent.wav"),
                 sound("http://host/stream.mp3"), sound(""), create_cue(CueType::WAIT), group, video};
  for (int i = 0; i < 40; ++i) cues.push_back(sound("many" + std::to_string(i) + ".wav"));

  std::atomic<int> changed{-1};
  std::atomic<int> calls{0};
  const std::size_t queued = prober.probe_cues_async(cues, [&](int n) {
    // Stored before calls is raised, so once the wait sees calls at 1 the count is already in
    // place.
    changed = n;
    ++calls;
  });
  // a, known (its file not read yet), missing, silent, nested, clip, 40 more
  EXPECT_EQ(queued, 46u);
  ASSERT_TRUE(testing::pump_until([&] { return calls.load() == 1; }));
  // Of the 46 queued, the known file does not count either: its length stays 3.0 and finding it
  // playable is no change. So 46 - 3 = 43.
  EXPECT_EQ(changed.load(), 43);  // the missing and the silent file stay unknown
  // Read without the mutex: the atomic calls was raised after the last probe, which orders the
  // inserts before this read.
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
  EXPECT_DOUBLE_EQ(nested->_file_duration.load(), 12.5);
  EXPECT_DOUBLE_EQ(static_cast<AudioCue&>(*cues[1])._file_duration.load(), 3.0);

  // Everything known now: no probing, an immediate report of no change.
  int again = -1;
  // With nothing queued the callback runs inside the call itself, so a plain int will do and no
  // wait is needed.
  EXPECT_EQ(prober.probe_cues_async({cues[0], nested}, [&](int n) { again = n; }), 0u);
  EXPECT_EQ(again, 0);
  prober.stop();
  // The second call checks that a prober already stopped accepts another stop().
  prober.stop();
}

TEST(MediaDurations, HeadersOfRealFilesGiveTheirLength) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-probe");
  const auto wav = testing::make_tone(dir, "tone.wav", 48000, 2, "-c:a pcm_s16le", 1.5);
  EXPECT_NEAR(probe_media_header(wav.string()), 1.5, 0.01);
  testing::write_file(dir.path() / "text.wav", "not a sound");
  // This function throws on a file it cannot read, whereas read_media_header, tested further down,
  // returns a verdict.
  EXPECT_ANY_THROW(probe_media_header((dir.path() / "text.wav").string()));
}

TEST(MediaDurations, CuesSharingAFileCostOneProbeAndDoneRunsOnTheProbeThread) {
  std::atomic<int> probes{0};
  MediaDurationProber prober([&](const std::string&, CueType) {
    ++probes;
    return media_info::HeaderReading{FileCheck::PLAYABLE, 7.5};
  });
  auto first = sound("/show/take.wav");
  auto second = sound("/show/take.wav");
  std::mutex mutex;
  std::string thread;
  // -1 cannot be a count, so any value from 0 up tells that the callback ran, even if nothing
  // changed.
  std::atomic<int> changed{-1};
  // Both cues are queued although a single read serves them: the return value and the reported
  // number count cues, not files.
  ASSERT_EQ(prober.probe_cues_async({first, second}, [&](int n) {
    // Linux limits a thread name to 16 bytes with its terminator, so 32 holds it whole. Zeroing
    // keeps the string terminated even if the call fails.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      std::lock_guard lock(mutex);
      thread = name;
    }
    // Set last: the test waits on changed and then reads thread, so the name must already be
    // stored.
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
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-probe");
  const auto clip = testing::make_tone(dir, "clip.mov", 48000, 2, "-c:a pcm_s16le", 1.5);
  const auto later = dir / "later.wav";
  MediaDurationProber prober;
  auto present = sound(clip.string());
  auto absent = sound(later.string());
  std::atomic<int> changed{-1};
  prober.probe_cues_async({present, absent}, [&](int n) { changed = n; });
  ASSERT_TRUE(testing::pump_until([&] { return changed.load() >= 0; }));
  EXPECT_EQ(changed.load(), 2);  // a length learnt, a file found missing
  EXPECT_NEAR(present->_file_duration.load(), 1.5, 0.01);
  EXPECT_EQ(current_file_check(*present), FileCheck::PLAYABLE);
  EXPECT_EQ(current_file_check(*absent), FileCheck::MISSING);
  // The file copied in after the first probe is seen at the next.
  testing::make_tone(dir, "later.wav", 48000, 1, "-c:a pcm_s16le", 0.5);
  // Without this reset the wait would pass at once on the 2 left by the first pass.
  changed = -1;
  // Only the absent cue is queued: the other has both a length and a PLAYABLE verdict, while a
  // MISSING verdict is looked into again on every pass.
  EXPECT_EQ(prober.probe_cues_async({present, absent}, [&](int n) { changed = n; }), 1u);
  ASSERT_TRUE(testing::pump_until([&] { return changed.load() >= 0; }));
  EXPECT_NEAR(absent->_file_duration.load(), 0.5, 0.01);
  EXPECT_EQ(current_file_check(*absent), FileCheck::PLAYABLE);
}

TEST(MediaDurations, TheProgramsReaderTellsWhyAFileCannotPlay) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder dir("tvx-check");
  const std::string tone = testing::make_tone(dir, "tone.wav", 48000, 2, "-c:a pcm_s16le", 1.5).string();
  const std::string clip = testing::make_silent_video(dir, "clip.mp4").string();
  const std::string still = (dir / "still.png").string();
  // Makes a one-frame picture. The assert stops the test if ffmpeg fails, since the still's row
  // below would otherwise report MISSING and hide the cause.
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:s=16x16 -frames:v 1 \"" + still + "\"").c_str()), 0);
  testing::write_file(dir / "text.wav", "not a sound");
  testing::write_file(dir / "text.png", "not a picture");
  std::filesystem::create_directory(dir / "folder.wav");
  // The pipe has no writer, so a reader that opened it would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  const std::string p = dir.path().string() + "/";
  // The verdict depends on the cue type as well as on the file. MISSING is for a path that leads
  // nowhere, UNREADABLE for one that exists but is no regular file, and NOT_MEDIA for a regular
  // file whose content does not suit the type: tone.wav is PLAYABLE as AUDIO and NOT_MEDIA as
  // IMAGE. A URL stays UNCHECKED.
  const struct {
    std::string path;
    CueType kind;
    FileCheck check;
  } cases[] = {
      {tone, CueType::AUDIO, FileCheck::PLAYABLE},
      {clip, CueType::VIDEO, FileCheck::PLAYABLE},
      {still, CueType::IMAGE, FileCheck::PLAYABLE},
      {p + "absent.wav", CueType::AUDIO, FileCheck::MISSING},
      {tone + "/inner.wav", CueType::AUDIO, FileCheck::MISSING},  // a file taken for a folder
      {p + "absent.png", CueType::IMAGE, FileCheck::MISSING},
      {p + "folder.wav", CueType::AUDIO, FileCheck::UNREADABLE},
      {p + "folder.wav", CueType::IMAGE, FileCheck::UNREADABLE},
      {p + "pipe.wav", CueType::AUDIO, FileCheck::UNREADABLE},  // never opened: it would block
      {p + "text.wav", CueType::AUDIO, FileCheck::NOT_MEDIA},
      {p + "text.png", CueType::IMAGE, FileCheck::NOT_MEDIA},
      {tone, CueType::IMAGE, FileCheck::NOT_MEDIA},  // a sound is no picture
      {"http://host/a.wav", CueType::AUDIO, FileCheck::UNCHECKED},
  };
  for (const auto& c : cases) {
    const media_info::HeaderReading reading = read_media_header(c.path, c.kind);
    EXPECT_EQ(reading.check, c.check) << c.path << " " << to_value(c.kind);
  }
  EXPECT_NEAR(read_media_header(tone, CueType::AUDIO).seconds, 1.5, 0.01);
}

TEST(MediaDurations, AVerdictCountsForItsOwnPathAndAForcedCheckReadsAgain) {
  std::atomic<int> reads{0};
  // Atomic because the test changes the answer while the prober's thread may be reading it.
  std::atomic<FileCheck> answer{FileCheck::MISSING};
  MediaDurationProber prober([&](const std::string&, CueType) {
    ++reads;
    return media_info::HeaderReading{answer.load(), answer.load() == FileCheck::PLAYABLE ? 2.0 : 0.0};
  });
  auto picture = std::make_shared<ImageCue>();
  picture->file_path = "/show/still.png";
  std::atomic<int> changed{-1};
  // Cleared before the request: the worker may answer before the request returns.
  const auto wait = [&](const auto& request) {
    changed = -1;
    EXPECT_EQ(request(), 1u);
    return testing::pump_until([&] { return changed.load() >= 0; });
  };
  ASSERT_TRUE(wait([&] { return prober.probe_cues_async({picture}, [&](int n) { changed = n; }); }));
  // The reading carries no length, so the one change counted is the verdict going from UNCHECKED
  // to MISSING.
  EXPECT_EQ(changed.load(), 1);
  EXPECT_EQ(current_file_check(*picture), FileCheck::MISSING);
  // Another file named: the old verdict says nothing of it.
  picture->file_path = "/show/other.png";
  EXPECT_EQ(current_file_check(*picture), FileCheck::UNCHECKED);
  answer = FileCheck::PLAYABLE;
  ASSERT_TRUE(wait([&] { return prober.probe_cues_async({picture}, [&](int n) { changed = n; }); }));
  EXPECT_EQ(changed.load(), 0);  // not read yet and playable look alike
  EXPECT_EQ(current_file_check(*picture), FileCheck::PLAYABLE);
  // A playable file is not read again by a pass, only when asked.
  EXPECT_EQ(prober.probe_cues_async({picture}, [](int) {}), 0u);
  answer = FileCheck::NOT_MEDIA;
  ASSERT_TRUE(wait([&] { return prober.check_cues_async({picture}, [&](int n) { changed = n; }); }));
  EXPECT_EQ(changed.load(), 1);
  EXPECT_EQ(current_file_check(*picture), FileCheck::NOT_MEDIA);
  // One read for still.png, one for other.png and one for the forced check. The pass that queued
  // nothing added none.
  EXPECT_EQ(reads.load(), 3);
}

}  // namespace
}  // namespace tvx::ui
