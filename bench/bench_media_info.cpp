// Waveform peaks of 2-hour 48 kHz stereo files (WAV, FLAC, AAC) and the header lengths
// of a 500-cue show.
//
// BM_Peaks: seconds per file; "ffmpeg_s" = the FFmpeg command line decoding the same
// file to nothing (`-f null`), its start-up (the same command on a 1-second file)
// removed, and "ratio" = ours / that (targets: WAV at most 3 s, compressed at most 1.1);
// "peak_MB" = the growth of the process's peak memory while the peaks are made (target
// at most 64 MB, where holding the signal as floats would take 2.8 GB).
// BM_ProbeShow: "gui_ms" = the time of the request on the calling thread (target at
// most 1 ms), "probe_s" = until the probe thread reports (target at most 1 s).
//
// The long files are made once in the system's temporary folder (tvx-bench-peaks, about
// 2 GB) and kept for later runs: making them takes minutes.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <benchmark/benchmark.h>

#include "core/models/cue_media.h"
#include "media_info/media_probe.h"
#include "media_info/peaks.h"
#include "session/media_durations.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("échec de : " + command);
}

const fs::path& bench_folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "tvx-bench-peaks";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Two tones over pink noise: FLAC and AAC get a sound that does not fold to nothing.
std::string long_file(const std::string& extension) {
  const fs::path wav = bench_folder() / "long.wav";
  if (!fs::exists(wav)) {
    run("ffmpeg -nostdin -v error -y -f lavfi -i \"sine=f=440:r=48000:d=7200\" -f lavfi -i \"sine=f=554:r=48000:d=7200\""
        " -f lavfi -i \"anoisesrc=c=pink:r=48000:a=0.1:d=7200\" -filter_complex"
        " \"[0][1]amerge=inputs=2,volume=0.4[t];[2]pan=stereo|c0=c0|c1=c0[n];[t][n]amix=inputs=2:normalize=0\""
        " -c:a pcm_s16le \"" + (bench_folder() / "long.tmp.wav").string() + "\"");
    fs::rename(bench_folder() / "long.tmp.wav", wav);
  }
  if (extension == ".wav") return wav.string();
  const fs::path out = bench_folder() / ("long" + extension);
  if (!fs::exists(out)) {
    const fs::path tmp = bench_folder() / ("long.tmp" + extension);
    run("ffmpeg -nostdin -v error -y -i \"" + wav.string() + "\" " + (extension == ".flac" ? "-c:a flac" : "-c:a aac -b:a 192k") +
        " \"" + tmp.string() + "\"");
    fs::rename(tmp, out);
  }
  return out.string();
}

double ffmpeg_decode_s(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  run("ffmpeg -nostdin -v quiet -i \"" + path + "\" -map 0:a -f null - </dev/null");
  return seconds_since(start);
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long status_kb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
  }
  return 0;
}

void BM_Peaks(benchmark::State& state, const std::string& extension) {
  std::string path;
  double startup = 0.0;
  try {
    path = long_file(extension);
    const fs::path short_file = bench_folder() / ("short" + extension);
    if (!fs::exists(short_file)) run("ffmpeg -nostdin -v error -y -i \"" + path + "\" -t 1 \"" + short_file.string() + "\"");
    startup = ffmpeg_decode_s(short_file.string());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  double ours = 0.0;
  double peak_mb = 0.0;
  for (auto _ : state) {
    { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak restarts from now
    const long before = status_kb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const media_info::Peaks peaks = media_info::decode_peaks(path);
    const double elapsed = seconds_since(start);
    state.SetIterationTime(elapsed);
    ours += elapsed;
    peak_mb = std::max(peak_mb, static_cast<double>(status_kb("VmHWM:") - before) / 1024.0);
    benchmark::DoNotOptimize(peaks.values->data());
  }
  const double theirs = std::max(ffmpeg_decode_s(path) - startup, 1e-6);
  ours /= static_cast<double>(state.iterations());
  state.counters["ffmpeg_s"] = theirs;
  state.counters["ratio"] = ours / theirs;
  state.counters["peak_MB"] = peak_mb;
}
BENCHMARK_CAPTURE(BM_Peaks, wav, std::string(".wav"))->Iterations(2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Peaks, flac, std::string(".flac"))->Iterations(2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Peaks, aac, std::string(".m4a"))->Iterations(2)->Unit(benchmark::kMillisecond)->UseManualTime();

// A show of `count` cues over distinct paths (hard links to a few 10-second files of
// the kinds a show holds), probed through a fresh header cache each time.
void BM_ProbeShow(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const fs::path dir = bench_folder() / "show";
  std::vector<std::string> paths;
  try {
    fs::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> kinds{
        {"tone.wav", "-c:a pcm_s16le"}, {"tone.flac", "-c:a flac"}, {"tone.m4a", "-c:a aac"}, {"tone.mp3", "-c:a libmp3lame"}};
    for (const auto& [name, codec] : kinds) {
      if (!fs::exists(dir / name)) {
        run("ffmpeg -nostdin -v error -y -f lavfi -i \"sine=f=440:r=48000:d=10\" -ac 2 " + codec + " \"" + (dir / name).string() + "\"");
      }
    }
    if (!fs::exists(dir / "clip.mp4")) {
      run("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=10 -f lavfi -i \"sine=r=48000:d=10\""
          " -c:v libx264 -preset ultrafast -c:a aac -shortest \"" + (dir / "clip.mp4").string() + "\"");
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& source = i % 5 == 4 ? "clip.mp4" : kinds[i % 4].first;
      const fs::path link = dir / ("cue" + std::to_string(i) + "-" + source);
      if (!fs::exists(link)) fs::create_hard_link(dir / source, link);
      paths.push_back(link.string());
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  double gui_ms = 0.0;
  double probe_s = 0.0;
  for (auto _ : state) {
    CueVector cues;
    for (const std::string& path : paths) {
      CuePtr cue = path.ends_with(".mp4") ? CuePtr(std::make_shared<VideoCue>()) : CuePtr(std::make_shared<AudioCue>());
      if (auto* audio = dynamic_cast<AudioCue*>(cue.get())) audio->file_path = path;
      if (auto* video = dynamic_cast<VideoCue*>(cue.get())) video->file_path = path;
      cues.push_back(cue);
    }
    media_info::DurationCache cache;
    MediaDurationProber prober([&cache](const std::string& p, CueType) { return cache.read_header(p); });
    std::mutex mutex;
    std::condition_variable cond;
    int changed = -1;
    const auto start = std::chrono::steady_clock::now();
    prober.probe_cues_async(cues, [&](int n) {
      std::lock_guard lock(mutex);
      changed = n;
      cond.notify_all();
    });
    gui_ms += seconds_since(start) * 1000.0;
    {
      std::unique_lock lock(mutex);
      cond.wait(lock, [&] { return changed >= 0; });
    }
    const double elapsed = seconds_since(start);
    probe_s += elapsed;
    state.SetIterationTime(elapsed);
    if (changed != static_cast<int>(count)) state.SkipWithError("des durées manquent");
  }
  state.counters["gui_ms"] = gui_ms / static_cast<double>(state.iterations());
  state.counters["probe_s"] = probe_s / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProbeShow)->Arg(500)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace tvx
