// Decoding a 5-minute stereo file into the decoded-audio cache, against the FFmpeg
// command line decoding the same file to raw floats (`ffmpeg -i F -f f32le -`), and
// the cache's peak memory against the size of the file's float samples.
//
// Counters: "ratio" = our time / ffmpeg's time (target at most 1.2);
// "peak_ratio" = peak memory added while decoding / float size (target at most 1.1).
// Also: a 3-minute file converted to 48 kHz while it decodes.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "audio/decoding/cache.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// The test tone of each format and length, made once per run (stereo, 44100 Hz).
const std::string& tone_file(const std::string& extension, int seconds) {
  static std::map<std::string, std::string> made;
  const std::string name = "ton_" + std::to_string(seconds) + "s" + extension;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const fs::path dir = fs::temp_directory_path() / ("tvx-bench-audio-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / name).string();
  const std::map<std::string, std::string> codecs{
      {".m4a", "-c:a aac -b:a 192k"}, {".flac", "-c:a flac"}, {".wav", "-c:a pcm_s16le"}, {".mp3", "-c:a libmp3lame -b:a 192k"}};
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i \"aevalsrc=exprs=0.3*sin(2*PI*440*t)|0.2*sin(2*PI*554*t):s=44100:d=" +
      std::to_string(seconds) + "\" " + codecs.at(extension) + " \"" + path + "\"";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + path);
  return made.emplace(name, path).first->second;
}

const std::string& five_minutes(const std::string& extension) { return tone_file(extension, 300); }

// The cache as it decodes a file whole (a long file is otherwise paged from its head).
DecodedAudioCache::Options whole_decodes() {
  DecodedAudioCache::Options options;
  options.page_files = false;
  return options;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double time_ffmpeg_cli(const std::string& path) {
  const std::string command = "ffmpeg -nostdin -v quiet -i \"" + path + "\" -f f32le - > /dev/null";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg a échoué sur " + path);
  return seconds(std::chrono::steady_clock::now() - start);
}

void BM_DecodeToCache(benchmark::State& state, const std::string& extension) {
  const std::string& path = five_minutes(extension);
  double ours = 0.0;
  double theirs = 0.0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DecodedAudioCache cache(whole_decodes());
    cache.preload(path);
    cache.wait_idle();
    DecodedAudioPtr audio = cache._get_cached(path);
    ours += seconds(std::chrono::steady_clock::now() - start);
    if (!audio) {
      state.SkipWithError("décodage impossible");
      return;
    }
    bytes = audio->byte_size();
    state.PauseTiming();
    theirs += time_ffmpeg_cli(path);
    state.ResumeTiming();
  }
  state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
  state.counters["ffmpeg_s"] = theirs / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours / theirs;
  state.counters["float_MB"] = static_cast<double>(bytes) / 1e6;
}

long status_kb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) {
      // "VmHWM:\t  1234 kB"
      const char* first = line.c_str() + std::strlen(key);
      while (*first == ' ' || *first == '\t') ++first;
      long kb = 0;
      std::from_chars(first, line.c_str() + line.size(), kb);
      return kb;
    }
  }
  return -1;
}

// Peak resident memory added while one file decodes into a cache, from a fresh
// high-water mark (writing 5 to clear_refs resets it).
void BM_CachePeakMemory(benchmark::State& state, const std::string& extension) {
  const std::string& path = five_minutes(extension);
  double ratio = 0.0;
  for (auto _ : state) {
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before_kb = status_kb("VmRSS:");
    DecodedAudioCache cache(whole_decodes());
    cache.preload(path);
    cache.wait_idle();
    DecodedAudioPtr audio = cache._get_cached(path);
    const long peak_kb = status_kb("VmHWM:");
    if (!audio || before_kb < 0 || peak_kb < 0) {
      state.SkipWithError("mesure impossible");
      return;
    }
    ratio = static_cast<double>(peak_kb - before_kb) * 1024.0 / static_cast<double>(audio->byte_size());
    state.counters["float_MB"] = static_cast<double>(audio->byte_size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak_kb - before_kb) * 1024.0 / 1e6;
  }
  state.counters["peak_ratio"] = ratio;
}

// A 3-minute stereo 44.1 kHz file decoded and converted to 48 kHz, against the same
// decode at the file's own rate. Counters: "convert_s" and "own_rate_s" per decode,
// "conversion_share" = the part of the time the conversion adds.
void BM_DecodeConvertTo48k(benchmark::State& state, const std::string& extension) {
  const std::string& path = tone_file(extension, 180);
  double converting = 0.0;
  double own = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    DecodedAudioPtr audio = _read_audio_data(path, nullptr, 48000);
    converting += seconds(std::chrono::steady_clock::now() - start);
    benchmark::DoNotOptimize(audio);
    if (!audio || audio->sample_rate() != 48000) {
      state.SkipWithError("conversion impossible");
      return;
    }
    audio.reset();
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    audio = _read_audio_data(path);
    own += seconds(std::chrono::steady_clock::now() - start);
    audio.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["convert_s"] = converting / n;
  state.counters["own_rate_s"] = own / n;
  state.counters["conversion_share"] = (converting - own) / converting;
}

BENCHMARK_CAPTURE(BM_DecodeConvertTo48k, wav, std::string(".wav"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeConvertTo48k, flac, std::string(".flac"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeConvertTo48k, m4a, std::string(".m4a"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeToCache, m4a, std::string(".m4a"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeToCache, flac, std::string(".flac"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeToCache, mp3, std::string(".mp3"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeToCache, wav, std::string(".wav"))->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CachePeakMemory, m4a, std::string(".m4a"))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CachePeakMemory, flac, std::string(".flac"))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tvx
