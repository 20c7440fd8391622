// Header lengths: what is never opened, the readers' order, a stream's length where
// the container has none, the cache against files that arrive or change, and which
// cues are probed.
#include <sys/stat.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "media_files.h"
#include "media_info/media_probe.h"
#include "media_info/peaks.h"
#include "support/audio_media.h"
#include "support/log_capture.h"
#include "support/media_fifo.h"
#include "support/need_program.h"

namespace tvx::media_info {
namespace {

using testing::TempFolder;

// Both what has no path and what names a network address give 0, whatever the case of the scheme.
// The cache must also stay empty, so such a path leaves no entry behind.
TEST(MediaProbe, EmptyPathsAndNetworkAddressesOpenNothing) {
  DurationCache cache;
  for (const char* path : {"", "rtsp://host/live", "RTSP://Host/Live", "srt://host:9000", "https://host/a.mp4"}) {
    EXPECT_EQ(cache.probe_duration(path), 0.0) << path;
  }
  EXPECT_EQ(cache.size(), 0u);
}

// Lets a unique_ptr own a context made by hand. avformat_free_context also frees the streams added
// to it, so the test never releases one itself.
struct FormatFree {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};

// Neither reader of a header, nor the waveform's, waits on a FIFO or reads a device.
TEST(MediaProbe, FifosAndDevicesAreRefusedWithoutWaiting) {
  TempFolder dir{"tvx-probe-fifo"};
  const testing::MediaFifo sound_pipe(dir / "pipe.wav");
  const testing::MediaFifo container_pipe(dir / "pipe.mp4");
  // A device reached through a link with a sound's extension: neither the name nor the link may
  // hide what it leads to. It has no writer to let go, hence the null fifo beside it in the list
  // below.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.wav");
  for (const auto& [path, fifo] : std::vector<std::pair<std::filesystem::path, const testing::MediaFifo*>>{
           {sound_pipe.path(), &sound_pipe}, {container_pipe.path(), &container_pipe}, {dir / "zero.wav", nullptr}}) {
    // The pointer is copied into the closure by name because C++17 does not allow a structured
    // binding to be captured directly.
    const auto release = [fifo = fifo] {
      if (fifo) fifo->release();
    };
    const std::string p = path.string();
    // The header readers refuse the path themselves; the waveform's refuses it first.
    for (const auto& [reader, open] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"sndfile", [p] { _probe_with_sndfile(p); }},
             {"ffmpeg", [p] { _probe_with_ffmpeg(p); }},
             {"peaks", [p] { compute_peaks(p); }}}) {
      const std::string refusal = testing::refusal_without_waiting(p + " " + reader, open, release);
      // For the waveform any refusal will do, since its own check comes first and may word it
      // differently. Only "(ouvert)" fails; the two header readers must give the exact message.
      if (std::string_view(reader) == "peaks") {
        EXPECT_NE(refusal, "(ouvert)") << p;
      } else {
        EXPECT_EQ(refusal, "ce n'est pas un fichier ordinaire") << p << " " << reader;
      }
    }
    EXPECT_EQ(file_fault(p), FileCheck::UNREADABLE) << p;
  }
}

// The container's length is in microseconds and wins when it is positive: 2'500'000 gives 2.5 even
// though the stream says 441000 / 44100 = 10. With no value or 0 there, streams are tried in
// order, passing over those without a length, so the third case reaches 90000 / 90000 = 1. A zero
// time base or no stream at all ends at 0.
TEST(MediaProbe, HeaderLengthIsTheContainersElseTheFirstStreamWithOne) {
  struct Case {
    std::int64_t container_us;
    std::vector<std::pair<std::int64_t, AVRational>> streams;  // duration, time base
    double seconds;
  };
  const std::vector<Case> cases{
      {2'500'000, {{441000, {1, 44100}}}, 2.5},
      {AV_NOPTS_VALUE, {{441000, {1, 44100}}}, 10.0},
      {0, {{AV_NOPTS_VALUE, {1, 1000}}, {0, {1, 1000}}, {90000, {1, 90000}}}, 1.0},
      {AV_NOPTS_VALUE, {{5000, {0, 1}}}, 0.0},
      {AV_NOPTS_VALUE, {}, 0.0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The context is filled in memory and no file is opened, which allows combinations that are
    // hard to obtain from a real encoder.
    std::unique_ptr<AVFormatContext, FormatFree> format(avformat_alloc_context());
    format->duration = cases[i].container_us;
    for (const auto& [duration, base] : cases[i].streams) {
      AVStream* stream = avformat_new_stream(format.get(), nullptr);
      stream->duration = duration;
      stream->time_base = base;
    }
    EXPECT_DOUBLE_EQ(header_seconds(*format), cases[i].seconds) << "case " << i;
  }
}

TEST(MediaProbe, RealHeadersInTheExtensionsOrder) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  TempFolder dir("tvx-probe");
  testing::make_tone(dir, "Clip.MP4", 48000, 2, "-c:a aac", 1.5, true);
  testing::make_tone(dir, "song.wav", 48000, 2, "-c:a pcm_s16le", 1.25);
  testing::make_tone(dir, "take.flac", 44100, 1, "-c:a flac", 0.75);
  testing::make_tone(dir, "film.mkv", 48000, 2, "-c:a pcm_s16le", 2.0);
  testing::make_silent_video(dir, "mute.mov");
  testing::write_file(dir / "text.wav", "not a sound");
  testing::write_file(dir / "text.MP4", "not a film");
  struct Case {
    const char* name;
    double seconds;
    // Uncompressed and FLAC lengths are exact to the frame. AAC is coded in blocks of 1024
    // samples, about 21 ms at 48000 Hz, so its length may exceed the 1.5 s asked for.
    double tolerance;
  };
  DurationCache cache;
  for (const Case& c : {Case{"Clip.MP4", 1.5, 0.05}, Case{"song.wav", 1.25, 1e-9}, Case{"take.flac", 0.75, 1e-9},
                        Case{"film.mkv", 2.0, 0.01}, Case{"mute.mov", 0.5, 0.01}}) {
    EXPECT_NEAR(cache.probe_duration((dir / c.name).string()), c.seconds, c.tolerance) << c.name;
  }

  // Both readers fail: 0, one debug line each, in the order the extension gives.
  const auto level = spdlog::default_logger()->level();
  // The lines looked for below are debug ones, so the level has to be lowered before the probes
  // run and put back afterwards for the tests that follow in this process.
  spdlog::default_logger()->set_level(spdlog::level::debug);
  for (const auto& [name, first, second] : {std::tuple{"text.wav", "_probe_with_sndfile", "_probe_with_ffmpeg"},
                                            std::tuple{"text.MP4", "_probe_with_ffmpeg", "_probe_with_sndfile"}}) {
    // One capture per file, so the positions compared below come from this probe alone.
    LogCapture log;
    EXPECT_EQ(cache.probe_duration((dir / name).string()), 0.0) << name;
    const std::string text = log.text();
    const auto at_first = text.find(std::string("par ") + first);
    const auto at_second = text.find(std::string("par ") + second);
    ASSERT_NE(at_first, std::string::npos) << text;
    ASSERT_NE(at_second, std::string::npos) << text;
    // The position in the log stands for the order of the attempts: sndfile first for .wav, ffmpeg
    // first for .MP4, upper case included.
    EXPECT_LT(at_first, at_second) << name;
  }
  spdlog::default_logger()->set_level(level);
  EXPECT_EQ(cache.size(), 5u);  // failures are not kept
}

TEST(MediaProbe, FileCreatedAfterAMissIsSeen) {
  TempFolder dir("tvx-probe");
  DurationCache cache;
  const std::string path = (dir / "later.wav").string();
  // This miss must not be remembered as a length of 0, or the file written next would keep it.
  EXPECT_EQ(cache.probe_duration(path), 0.0);
  testing::make_mono_wav(dir, "later.wav", 2.0);
  EXPECT_DOUBLE_EQ(cache.probe_duration(path), 2.0);
}

TEST(MediaProbe, ReplacedFileIsProbedAgain) {
  TempFolder dir("tvx-probe");
  DurationCache cache;
  const std::string path = (dir / "take.wav").string();
  testing::make_mono_wav(dir, "take.wav", 1.0);
  EXPECT_DOUBLE_EQ(cache.probe_duration(path), 1.0);
  EXPECT_DOUBLE_EQ(cache.probe_duration(path), 1.0);
  // Same path, new content: 1 s holds 96,000 bytes of samples and 4 s holds 384,000, so the files
  // differ in size as well as in time.
  testing::make_mono_wav(dir, "take.wav", 4.0);
  EXPECT_DOUBLE_EQ(cache.probe_duration(path), 4.0);
  // The new length takes the place of the old one; a replaced file does not add a second entry.
  EXPECT_EQ(cache.size(), 1u);
}

TEST(MediaProbe, PlaylistRenamedMp4OpensNothing) {
  TempFolder dir("tvx-probe");
  const auto real = testing::make_mono_wav(dir, "real.wav", 3.0);
  // Each names the real sound: read as what they are, they would give its 3 seconds.
  testing::write_file(dir / "list.mp4", "ffconcat version 1.0\nfile 'real.wav'\n");
  testing::write_file(dir / "hls.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\nreal.wav\n#EXT-X-ENDLIST\n");
  // This one gives the sound's full path where the others above use a name relative to their
  // folder, so both ways of pointing at it are covered.
  testing::write_file(dir / "hls.wav", "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\n" + real.string() + "\n#EXT-X-ENDLIST\n");
  testing::write_file(dir / "sub.m4a", "subfile,,start,0,end,0,,:" + real.string());
  DurationCache cache;
  for (const char* name : {"list.mp4", "hls.mp4", "hls.wav", "sub.m4a"}) {
    EXPECT_EQ(cache.probe_duration((dir / name).string()), 0.0) << name;
    // The waveform decoder must refuse them too, not only the length probe.
    EXPECT_THROW(decode_peaks((dir / name).string()), PeaksError) << name;
  }
  // Nor is a FIFO named like a sound opened: it would block the thread.
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  EXPECT_EQ(cache.probe_duration((dir / "pipe.wav").string()), 0.0);
}

// A `known` of 0 means the length has not been found yet, which is what makes a cue a candidate
// for probing.
std::shared_ptr<AudioCue> sound(const std::string& path, double known = 0.0) {
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = path;
  cue->_file_duration.store(known);
  return cue;
}

// `cue` inside `depth` nested groups.
CuePtr nested(CuePtr cue, int depth) {
  // Each turn wraps the result of the last, so the outermost group is returned; a depth of 0 gives
  // the cue itself.
  for (int i = 0; i < depth; ++i) {
    auto group = std::make_shared<GroupCue>();
    group->children.push_back(std::move(cue));
    cue = group;
  }
  return cue;
}

TEST(MediaProbe, CuesNeedingProbeInDocumentOrderDownToDepthSixteen) {
  auto known = sound("a.wav", 12.0);
  auto unknown = sound("b.wav");
  // A stream cue is left out by its type, even when its path looks like a local file.
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "c.mp4";
  auto child = std::make_shared<VideoCue>();
  child->file_path = "d.mp4";
  auto group = nested(child, 1);
  auto deep16 = sound("deep16.wav");
  auto deep17 = sound("deep17.wav");
  const CueVector found = cues_needing_probe(
      {known, unknown, stream, group, sound(""), sound("rtsp://host/x"), nested(deep16, 16), nested(deep17, 17)});
  // Compares the very cue objects and their order. The video cue is returned, not the group around
  // it; sixteen groups are still walked through and a seventeenth is not.
  EXPECT_EQ(found, (CueVector{unknown, child, deep16}));
}

}  // namespace
}  // namespace tvx::media_info
