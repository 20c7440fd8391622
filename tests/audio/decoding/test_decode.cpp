// Reading whole files: libsndfile and FFmpeg paths, levels against the source,
// sample rates and their conversion to a device's, channel counts, packed and planar
// sample formats, multichannel orders, and the mended FFmpeg faults (normalisation,
// standard error, protocols).
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "audio/decoding/decode.h"
#include "audio/decoding/file_pager.h"
#include "support/audio_media.h"
#include "support/media_fifo.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using testing::make_tone;
using testing::TempFolder;

class AudioDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  }
  TempFolder dir{"tvx-decode"};
};

struct FormatCase {
  const char* name;
  int rate;
  int channels;
  const char* options;
  bool ffmpeg;       // read by FFmpeg rather than libsndfile
  double tolerance;  // relative, on levels
  bool video = false;
};

// Every made file comes back at its own rate and width, each channel at the level
// it was made with (lossless exactly, lossy within a few per cent).
TEST_F(AudioDecode, FilesComeBackAtTheirOwnRateWidthAndLevel) {
  const FormatCase cases[] = {
      {"mono16k.wav", 16000, 1, "-c:a pcm_s16le", false, 0.002},
      {"stereo44.flac", 44100, 2, "-c:a flac", false, 0.002},
      {"six96.flac", 96000, 6, "-c:a flac -sample_fmt s32", false, 0.002},
      {"stereo44.mp3", 44100, 2, "-c:a libmp3lame -b:a 192k", false, 0.06},
      {"stereo48.m4a", 48000, 2, "-c:a aac -b:a 192k", true, 0.06},         // planar floats
      {"stereo22.mov", 22050, 2, "-c:a pcm_s16le", true, 0.002},           // packed 16-bit
      {"six96.mkv", 96000, 6, "-c:a pcm_s32le", true, 0.002},              // packed 32-bit, 6 channels
      {"clip.mp4", 48000, 2, "-c:v mpeg4 -c:a aac -b:a 192k", true, 0.06, true},
      {"Voix.M4A", 32000, 1, "-c:a aac -b:a 128k -f ipod", true, 0.06},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = make_tone(dir, c.name, c.rate, c.channels, c.options, 0.5, c.video);
    EXPECT_EQ(decodes_with_ffmpeg(path.string()), c.ffmpeg);
    const DecodedAudioPtr audio = _read_audio_data(path.string());
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->sample_rate(), c.rate);
    ASSERT_EQ(audio->channels(), c.channels);
    EXPECT_NEAR(static_cast<double>(audio->frames()) / c.rate, 0.5, 0.06);
    for (int ch = 0; ch < c.channels; ++ch) {
      SCOPED_TRACE("canal " + std::to_string(ch));
      const auto levels = testing::channel_levels(*audio, ch);
      const double amplitude = testing::tone_amplitude(ch);
      EXPECT_NEAR(levels.peak, amplitude, amplitude * c.tolerance + 1e-4);
      EXPECT_NEAR(levels.rms, amplitude / std::sqrt(2.0), amplitude * c.tolerance + 1e-4);
    }
  }
}

// Multichannel files come back in the patch's order (L, R, C, LFE, rear L, rear R,
// ...) whatever order their format stores: Vorbis and Opus store 5.1 as L, C, R, rear
// L, rear R, LFE. Each channel of a made file is a sine of its own frequency (the LFE
// at 55 Hz, which codecs may low-pass); each column must be strongest at its own.
TEST_F(AudioDecode, MultichannelFilesComeBackInThePatchsOrder) {
  const FormatCase cases[] = {
      {"five48.ogg", 48000, 5, "-c:a libvorbis -q:a 6", false, 0.0},
      {"six48.ogg", 48000, 6, "-c:a libvorbis -q:a 6", false, 0.0},
      {"eight48.ogg", 48000, 8, "-c:a libvorbis -q:a 6", false, 0.0},
      {"six48.opus", 48000, 6, "-c:a libopus -b:a 384k", false, 0.0},
      {"six48.wav", 48000, 6, "-c:a pcm_s16le", false, 0.0},
      {"six48.mkv", 48000, 6, "-c:a libvorbis -q:a 6", true, 0.0},  // FFmpeg's layouts are in that order already
  };
  const std::atomic<bool> stop{false};
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = make_tone(dir, c.name, c.rate, c.channels, c.options, 0.5, false, 1.0, true);
    ASSERT_EQ(decodes_with_ffmpeg(path.string()), c.ffmpeg);
    const DecodedAudioPtr audio = _read_audio_data(path.string());
    ASSERT_TRUE(audio);
    ASSERT_EQ(audio->channels(), c.channels);
    auto power = [&](int column, double hz) {
      double re = 0.0, im = 0.0;
      for (std::size_t i = 0; i < audio->frames(); ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / audio->sample_rate();
        re += audio->at(i, column) * std::cos(phase);
        im += audio->at(i, column) * std::sin(phase);
      }
      return re * re + im * im;
    };
    for (int column = 0; column < c.channels; ++column) {
      int strongest = -1;
      double best = 0.0;
      for (int k = 0; k < c.channels; ++k) {
        const double p = power(column, k == 3 ? 55.0 : 440.0 + 110.0 * k);
        if (p > best) {
          best = p;
          strongest = k;
        }
      }
      EXPECT_EQ(strongest, column) << "column " << column;
    }
    // A long file streamed page by page plays its channels where the whole decode does.
    if (c.ffmpeg) continue;
    FilePager pager(path.string(), 0, FilePager::PAGE_FRAMES);
    const std::size_t frames = std::min(pager.frames(), FilePager::PAGE_FRAMES);
    pager.pin(0, frames);
    for (int turn = 0; turn < 1000 && !pager.pins_ready(); ++turn) pager.work(stop);
    ASSERT_TRUE(pager.pins_ready());
    ASSERT_FALSE(pager.failed());
    PageCursor cursor;
    cursor.end = pager.frames();
    pager.attach(&cursor);
    std::vector<float> paged(frames * static_cast<std::size_t>(c.channels));
    EXPECT_TRUE(pager.gather(cursor, 0, frames, paged.data()));
    pager.detach(&cursor);
    for (std::size_t i = 0; i < frames; ++i) {
      for (int column = 0; column < c.channels; ++column) {
        ASSERT_EQ(paged[i * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(column)],
                  audio->at(i, column))
            << "frame " << i << ", column " << column;
      }
    }
  }
}

// A quiet sound decoded by FFmpeg keeps its level: it is never raised to full scale.
TEST_F(AudioDecode, QuietFfmpegAudioPlaysAtTheLevelOfTheSameWave) {
  const auto wav = make_tone(dir, "quiet.wav", 48000, 2, "-c:a pcm_s16le", 0.5, false, 0.2);
  const auto m4a = make_tone(dir, "quiet.m4a", 48000, 2, "-c:a aac -b:a 192k", 0.5, false, 0.2);
  const auto from_wav = _read_audio_data(wav.string());
  const auto from_m4a = _read_audio_data(m4a.string());
  for (int ch = 0; ch < 2; ++ch) {
    const double expected = testing::channel_levels(*from_wav, ch).peak;
    EXPECT_NEAR(expected, testing::tone_amplitude(ch) * 0.2, 1e-3);
    EXPECT_NEAR(testing::channel_levels(*from_m4a, ch).peak, expected, expected * 0.06);
  }
}

TEST_F(AudioDecode, FailuresNameTheirCause) {
  const auto silent = testing::make_silent_video(dir, "plan.mp4");
  try {
    _read_audio_data(silent.string());
    FAIL() << "une vidéo sans son a été lue";
  } catch (const AudioDecodeError& e) {
    EXPECT_STREQ(e.what(), "Pas de piste audio dans le fichier");
  }
  EXPECT_THROW(_read_audio_data((dir / "absent.wav").string()), AudioDecodeError);
  EXPECT_THROW(_read_audio_data((dir / "absent.m4a").string()), AudioDecodeError);
  testing::write_file(dir / "abime.wav", "RIFF n'importe quoi");
  EXPECT_THROW(_read_audio_data((dir / "abime.wav").string()), AudioDecodeError);
}

// FFmpeg is quieted through its own log: the process's standard error stays in
// place, so what another thread writes there while files open is never lost.
TEST_F(AudioDecode, FfmpegLogIsSilencedWithoutTouchingStandardError) {
  testing::write_file(dir / "abime.m4a", std::string(4096, 'x'));  // FFmpeg would complain about it
  const auto captured = dir / "stderr.txt";
  fflush(stderr);
  const int saved = dup(2);
  const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(saved, 0);
  ASSERT_GE(file, 0);
  dup2(file, 2);
  close(file);

  std::atomic<bool> done{false};
  int lines = 0;
  std::thread writer([&] {
    while (!done.load()) {
      const std::string line = "ligne " + std::to_string(lines) + "\n";
      if (write(2, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
      ++lines;
    }
  });
  int failures = 0;
  for (int i = 0; i < 40; ++i) {
    try {
      _read_audio_data((dir / "abime.m4a").string());
    } catch (const AudioDecodeError&) {
      ++failures;
    }
  }
  done = true;
  writer.join();
  dup2(saved, 2);
  close(saved);

  EXPECT_EQ(failures, 40);
  std::string expected;
  for (int i = 0; i < lines; ++i) expected += "ligne " + std::to_string(i) + "\n";
  EXPECT_EQ(testing::read_file(captured), expected);
}

// A local path is a file: FFmpeg's other protocols cannot be reached through it.
TEST_F(AudioDecode, LocalPathsOpenOnlyAsFiles) {
  const auto a = make_tone(dir, "a.m4a", 48000, 1, "-c:a aac");
  const auto b = make_tone(dir, "b.m4a", 48000, 1, "-c:a aac");
  const std::string paths[] = {
      "concat:" + a.string() + "|" + b.string(),
      "subfile,,start,0,end,0,,:" + a.string(),
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(decodes_with_ffmpeg(path));
    EXPECT_THROW(_read_audio_data(path), AudioDecodeError);
  }
  EXPECT_EQ(ffmpeg_protocol_whitelist(a.string()), "file");
  for (const char* address : {"http://127.0.0.1/son.m4a", "RTSP://camera/flux", "srt://hote:9000"}) {
    SCOPED_TRACE(address);
    const std::string list = "," + ffmpeg_protocol_whitelist(address) + ",";
    for (const char* banned : {",file,", ",concat,", ",subfile,", ",data,"}) EXPECT_EQ(list.find(banned), std::string::npos);
    EXPECT_NE(list.find(",tcp,"), std::string::npos);
  }
}

// A path that names a FIFO or a device (a damaged show, an import) is refused by both
// readers, the whole decode's and the pager's, without waiting in open().
TEST_F(AudioDecode, FifosAndDevicesAreRefusedWithoutWaiting) {
  const testing::MediaFifo sound_pipe(dir / "pipe.wav");
  const testing::MediaFifo container_pipe(dir / "pipe.m4a");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.wav");
  std::filesystem::create_symlink("/dev/zero", dir / "zero.m4a");
  const std::vector<std::pair<std::filesystem::path, const testing::MediaFifo*>> paths = {
      {sound_pipe.path(), &sound_pipe},
      {container_pipe.path(), &container_pipe},
      {dir / "zero.wav", nullptr},
      {dir / "zero.m4a", nullptr},
  };
  for (const auto& [path, fifo] : paths) {
    const auto release = [fifo = fifo] {
      if (fifo) fifo->release();
    };
    EXPECT_EQ(testing::refusal_without_waiting(
                  path.string(), [&path = path] { _read_audio_data(path.string()); }, release),
              "ce n'est pas un fichier ordinaire")
        << path;
    if (FilePager::pageable(path.string())) {
      EXPECT_EQ(testing::refusal_without_waiting(
                    path.string(), [&path = path] { FilePager(path.string(), 48000, 4096); }, release),
                "ce n'est pas un fichier ordinaire")
          << path;
    }
  }
}

// A sine per channel as the tone files carry them, and how a decode matches it: the
// frequency from zero crossings, the level, and the length at the decoded rate.
double tone_sample(std::size_t i, int channel, int rate) {
  return testing::tone_amplitude(channel) * std::sin(2.0 * M_PI * (440.0 + 110.0 * channel) * static_cast<double>(i) / rate);
}

double zero_crossing_frequency(const DecodedAudio& audio, int channel) {
  const std::size_t from = audio.frames() / 10;
  const std::size_t to = audio.frames() - audio.frames() / 10;
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((audio.at(i - 1, channel) < 0.0f) != (audio.at(i, channel) < 0.0f)) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) / 2.0 * audio.sample_rate() / static_cast<double>(last - first);
}

void expect_tones(const DecodedAudio& audio, int channels, double tolerance) {
  ASSERT_EQ(audio.channels(), channels);
  for (int ch = 0; ch < channels; ++ch) {
    SCOPED_TRACE("canal " + std::to_string(ch));
    EXPECT_NEAR(zero_crossing_frequency(audio, ch), 440.0 + 110.0 * ch, 1.0);
    const auto levels = testing::channel_levels(audio, ch);
    const double amplitude = testing::tone_amplitude(ch);
    EXPECT_NEAR(levels.peak, amplitude, amplitude * tolerance + 1e-4);
    EXPECT_NEAR(levels.rms, amplitude / std::sqrt(2.0), amplitude * tolerance + 1e-4);
  }
}

// Files at the usual rates, one to six channels, converted to 48 kHz by either
// reader (a WAV read by libsndfile, the same bytes read by FFmpeg, real AAC): each
// channel keeps its pitch and level, and the length scales with the rate.
TEST_F(AudioDecode, FilesConvertToTheDeviceRateKeepingPitchLevelAndLength) {
  constexpr int DEVICE = 48000;
  for (const int rate : {22050, 44100, 48000, 96000}) {
    for (const int channels : {1, 2, 6}) {
      const std::size_t frames = static_cast<std::size_t>(rate) / 2;
      const std::string name = "ton" + std::to_string(rate) + "_" + std::to_string(channels);
      const auto wav = testing::make_float_wav(dir, name + ".wav", frames, channels, rate, [&](std::size_t i, int c) {
        return static_cast<float>(tone_sample(i, c, rate));
      });
      std::filesystem::copy_file(wav, dir / (name + ".m4a"));  // the WAV through FFmpeg
      for (const auto& path : {wav, dir / (name + ".m4a")}) {
        SCOPED_TRACE(path.filename().string());
        const DecodedAudioPtr audio = _read_audio_data(path.string(), nullptr, DEVICE);
        ASSERT_TRUE(audio);
        EXPECT_EQ(audio->sample_rate(), DEVICE);
        EXPECT_NEAR(static_cast<double>(audio->frames()), DEVICE / 2.0, 2.0);
        expect_tones(*audio, channels, 0.002);
      }
    }
  }
  const struct {
    const char* name;
    int rate;
    int channels;
  } lossy[] = {{"stereo44.m4a", 44100, 2}, {"stereo96.m4a", 96000, 2}, {"mono22.aac", 22050, 1}};
  for (const auto& c : lossy) {
    SCOPED_TRACE(c.name);
    const auto path = make_tone(dir, c.name, c.rate, c.channels, "-c:a aac -b:a 256k");
    const DecodedAudioPtr audio = _read_audio_data(path.string(), nullptr, DEVICE);
    EXPECT_EQ(audio->sample_rate(), DEVICE);
    EXPECT_NEAR(static_cast<double>(audio->frames()) / DEVICE, 0.5, 0.06);
    expect_tones(*audio, c.channels, 0.06);
  }
}

// Samples that carry their index come out where their time says, from the very
// first: the conversion neither delays the start nor loses the tail. At the file's
// own rate nothing is touched.
TEST_F(AudioDecode, ConversionKeepsTheFirstSampleFirst) {
  constexpr int DEVICE = 48000;
  constexpr double STEP = 1e-4;  // one index, as a sample value
  for (const int rate : {22050, 44100, 48000, 96000}) {
    const std::size_t frames = static_cast<std::size_t>(rate) / 10;
    const auto ramp = [](std::size_t i, int c) { return static_cast<float>((c == 0 ? 1.0 : -1.0) * STEP * i); };
    const std::string name = "rampe" + std::to_string(rate);
    const auto wav = testing::make_float_wav(dir, name + ".wav", frames, 2, rate, ramp);
    std::filesystem::copy_file(wav, dir / (name + ".m4a"));
    for (const auto& path : {wav, dir / (name + ".m4a")}) {
      SCOPED_TRACE(path.filename().string());
      const DecodedAudioPtr audio = _read_audio_data(path.string(), nullptr, DEVICE);
      ASSERT_EQ(audio->channels(), 2);
      const double per_frame = static_cast<double>(rate) / DEVICE;  // source indices per output frame
      EXPECT_NEAR(static_cast<double>(audio->frames()), frames / per_frame, 1.0);
      if (rate == DEVICE) {
        ASSERT_EQ(audio->frames(), frames);
        for (std::size_t i = 0; i < frames; ++i) ASSERT_EQ(audio->at(i, 1), ramp(i, 1)) << i;
        continue;
      }
      // A frame early or late is off by STEP × per_frame everywhere; the band
      // limit's ripple at the ramp's corners stays within a fraction of it, past the
      // first few frames.
      const double tolerance = 0.25 * STEP * per_frame;
      EXPECT_NEAR(audio->at(0, 0), 0.0, tolerance);
      const std::size_t end = audio->frames() / 2;  // the long filter rings far before the drop to silence
      int wrong = 0;
      for (std::size_t k = 4; k < end; ++k) {
        for (int c = 0; c < 2; ++c) {
          if (std::abs(audio->at(k, c) - (c == 0 ? 1.0 : -1.0) * STEP * per_frame * k) > tolerance && ++wrong < 5) {
            ADD_FAILURE() << "trame " << k << " canal " << c << " : " << audio->at(k, c);
          }
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// A container may announce any length: the decode reserves from what the file can
// hold and grows with checked sizes, so a huge announcement reads the real sound.
TEST_F(AudioDecode, HugeAnnouncedDurationDecodesTheRealLength) {
  const auto mkv = make_tone(dir, "huit.mkv", 96000, 8, "-c:a pcm_s16le");
  const std::string bytes = testing::read_file(mkv);
  const std::size_t at = bytes.find(std::string("\x44\x89\x88", 3));  // Duration, an 8-byte float
  ASSERT_NE(at, std::string::npos);
  for (const double milliseconds : {6.0e15, 9.2e15}) {  // the second wraps frames × 8 channels × 4 bytes
    std::string patched = bytes;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &milliseconds, sizeof bits);
    for (int i = 0; i < 8; ++i) patched[at + 3 + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    const auto path = dir / "huit.m4a";
    testing::write_file(path, patched);
    for (const int target : {0, 48000, 192000}) {  // the estimate scales with the conversion
      SCOPED_TRACE(fmt::format("{} ms vers {}", milliseconds, target));
      const DecodedAudioPtr audio = _read_audio_data(path.string(), nullptr, target);
      ASSERT_EQ(audio->channels(), 8);
      const int rate = target ? target : 96000;
      EXPECT_EQ(audio->sample_rate(), rate);
      EXPECT_NEAR(static_cast<double>(audio->frames()) / rate, 0.5, 0.01);
      EXPECT_NEAR(testing::channel_levels(*audio, 7).peak, testing::tone_amplitude(7), 1e-3);
    }
  }
}

// A local file is read by a media demuxer only: a playlist or a concat list, whatever
// its extension, never reaches the files it names.
TEST_F(AudioDecode, LocalPlaylistsAreRefused) {
  make_tone(dir, "voisin.wav", 48000, 1, "-c:a pcm_s16le");
  make_tone(dir, "voisin.ts", 48000, 1, "-c:a aac");
  const std::string hls = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.5,\nvoisin.ts\n#EXT-X-ENDLIST\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"liste.m4a", "ffconcat version 1.0\nfile voisin.wav\n"},
      {"liste.aac", hls},
      {"liste.mp4", hls},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::write_file(dir / c.name, c.text);
    ASSERT_TRUE(decodes_with_ffmpeg((dir / c.name).string()));
    EXPECT_THROW(_read_audio_data((dir / c.name).string()), AudioDecodeError);
    EXPECT_THROW(_read_audio_data((dir / c.name).string(), nullptr, 48000), AudioDecodeError);
  }
}

// A file without a frame is an error on both readers, with the same message.
TEST_F(AudioDecode, EmptyFilesFailOnEitherReader) {
  const auto wav = testing::make_float_wav(dir, "vide.wav", 0, 2, 48000, [](std::size_t, int) { return 0.0f; });
  std::filesystem::copy_file(wav, dir / "vide.m4a");
  for (const auto& path : {wav, dir / "vide.m4a"}) {
    for (const int target : {0, 44100}) {
      SCOPED_TRACE(path.string() + " vers " + std::to_string(target));
      try {
        _read_audio_data(path.string(), nullptr, target);
        FAIL() << "un fichier vide a été lu";
      } catch (const AudioDecodeError& e) {
        EXPECT_STREQ(e.what(), "Flux audio vide");
      }
    }
  }
}

TEST(AudioDecodeRouting, ExtensionsChooseTheReader) {
  struct Case {
    const char* path;
    std::string extension;
    bool ffmpeg;
    bool video;
  };
  const Case cases[] = {
      {"/son/Voix.M4A", ".m4a", true, false},  {"/son/clip.mkv", ".mkv", true, true},
      {"/son/son.WAV", ".wav", false, false},  {"/son/sans_extension", "", false, false},
      {"/dossier.mp4/son", "", false, false},  {"/son/plan.MOV", ".mov", true, true},
      {"/son/a.aac", ".aac", true, false},      {"https://h/live.m3u8", ".m3u8", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(file_extension(c.path), c.extension);
    EXPECT_EQ(decodes_with_ffmpeg(c.path), c.ffmpeg);
    EXPECT_EQ(is_video_file(c.path), c.video);
  }
}

}  // namespace
}  // namespace tvx
