// Reading whole files: libsndfile and FFmpeg paths, levels against the source,
// sample rates, channel counts, packed and planar sample formats, and the mended
// FFmpeg faults (normalisation, standard error, protocols).
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "audio/decode.h"
#include "support/audio_media.h"

namespace tvx {
namespace {

using testing::make_tone;
using testing::TempFolder;

class AudioDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::have_ffmpeg()) GTEST_SKIP() << "ffmpeg n'est pas installé : pas de fichiers de test";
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

// A container may announce any length: the decode reserves from what the file can
// hold and grows with checked sizes, so a huge announcement reads the real sound.
TEST_F(AudioDecode, HugeAnnouncedDurationDecodesTheRealLength) {
  const auto mkv = make_tone(dir, "huit.mkv", 96000, 8, "-c:a pcm_s16le");
  const std::string bytes = testing::read_file(mkv);
  const std::size_t at = bytes.find(std::string("\x44\x89\x88", 3));  // Duration, an 8-byte float
  ASSERT_NE(at, std::string::npos);
  for (const double milliseconds : {6.0e15, 9.2e15}) {  // the second wraps frames × 8 channels × 4 bytes
    SCOPED_TRACE(milliseconds);
    std::string patched = bytes;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &milliseconds, sizeof bits);
    for (int i = 0; i < 8; ++i) patched[at + 3 + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    const auto path = dir / "huit.m4a";
    testing::write_file(path, patched);
    const DecodedAudioPtr audio = _read_audio_data(path.string());
    ASSERT_EQ(audio->channels(), 8);
    EXPECT_NEAR(static_cast<double>(audio->frames()) / 96000, 0.5, 0.01);
    EXPECT_NEAR(testing::channel_levels(*audio, 7).peak, testing::tone_amplitude(7), 1e-3);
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
  }
}

// A file without a frame is an error on both readers, with the same message.
TEST_F(AudioDecode, EmptyFilesFailOnEitherReader) {
  const auto wav = testing::make_float_wav(dir, "vide.wav", 0, 2, 48000, [](std::size_t, int) { return 0.0f; });
  std::filesystem::copy_file(wav, dir / "vide.m4a");
  for (const auto& path : {wav, dir / "vide.m4a"}) {
    SCOPED_TRACE(path.string());
    try {
      _read_audio_data(path.string());
      FAIL() << "un fichier vide a été lu";
    } catch (const AudioDecodeError& e) {
      EXPECT_STREQ(e.what(), "Flux audio vide");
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
