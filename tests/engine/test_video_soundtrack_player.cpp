// Streamed soundtracks on the offline back-end, from files made with ffmpeg whose
// every frame tells its index: the span between start and end (samples decoded
// before the start dropped), loops by seeking back, fades, progress against the
// known duration, seeks, a file without sound, and the rate probe.
#include <cstdio>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "audio_media.h"
#include "audio_player_fixture.h"
#include "engine/video_soundtrack_player.h"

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

// Runs a soundtrack player to its end, pumping its own device stream.
Played play(StreamPlayerStreaming::Params params, const std::function<void(StreamPlayerStreaming&, int)>& each = {}) {
  auto backend = std::make_shared<OfflineAudioBackend>();
  params.backend = backend;
  params.config.total_ch = 2;
  params.config.ch_vol = {{1, 1.0}};
  params.run = params.run ? params.run : std::make_shared<RunFlags>();
  std::atomic<int> done{0};
  params.on_done = [&] { ++done; };
  auto player = std::make_shared<StreamPlayerStreaming>(params);
  player->start();
  std::shared_ptr<OfflineStream> device;
  testing::wait_until([&] {
    auto open = backend->open_streams();
    if (!open.empty()) device = open.front();
    return device != nullptr || done.load() > 0;
  });
  Played played;
  std::vector<float> block;
  for (int i = 0; device && i < 2000 && device->pump(block, 1024); ++i) {
    auto left = testing::channel_of(block, 2, 0);
    played.left.insert(played.left.end(), left.begin(), left.end());
    played.max_progress = std::max(played.max_progress, params.run->progress.load());
    played.loops = std::max(played.loops, params.run->loops.load());
    if (each) each(*player, i);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  testing::wait_until([&] { return done.load() == 1; });
  EXPECT_EQ(done.load(), 1);
  EXPECT_TRUE(player->wait_finished(2.0));
  return played;
}

std::vector<float> nonzero(const std::vector<float>& v) {
  std::vector<float> out;
  std::copy_if(v.begin(), v.end(), std::back_inserter(out), [](float x) { return x != 0.0f; });
  return out;
}

TEST(StreamedSoundtrack, PlaysItsSpanLoopsBySeekingBackAndReportsProgress) {
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "ffmpeg absent";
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
  if (!testing::have_ffmpeg()) GTEST_SKIP() << "ffmpeg absent";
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
  const auto jump = std::find(heard.begin(), heard.end(), frame_value(43200));
  ASSERT_NE(jump, heard.end());
  EXPECT_EQ(heard.back(), frame_value(47999));
  EXPECT_EQ(static_cast<std::size_t>(heard.end() - jump), 4800u);

  // A video without sound ends as an empty sound.
  StreamPlayerStreaming::Params silent;
  silent.file_path = testing::make_silent_video(dir, "silent.mp4").string();
  EXPECT_TRUE(nonzero(play(silent).left).empty());

  EXPECT_EQ(_get_video_samplerate(make_counting_mkv(dir, 4410, 44100).string()), 44100);
  EXPECT_EQ(_get_video_samplerate(silent.file_path), 48000);
  EXPECT_EQ(_get_video_samplerate((dir / "absent.mp4").string()), 48000);
}

}  // namespace
}  // namespace tvx
