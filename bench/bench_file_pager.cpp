// How long a head of each long file must be: 16 GOs at once on 5-minute stereo files
// out of the system's cache (dropped with POSIX_FADV_DONTNEED), through the cache's
// page decoders, each voice reading in real time.
//
// Counters (seconds, the worst of the 16 files):
// "first_page" = a cold GO without a head: opening the file and decoding its first page;
// "past_head" = a preloaded GO: until the page right after the head is decoded (the head
// must last longer); "underruns" = reads that found their page missing over 8 s;
// "peak_rss_mb" = the process's peak resident memory (16 files of 5 minutes decoded
// whole would take 1.8 GB).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/decoding/cache.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int FILES = 16;
constexpr int RATE = 48000;

std::vector<std::string> make_files(const std::string& extension) {
  const fs::path dir = fs::temp_directory_path() / ("tvx-bench-pager-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<std::string> paths;
  for (int f = 0; f < FILES; ++f) {
    const std::string path = (dir / ("long" + std::to_string(f) + extension)).string();
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i \"aevalsrc=exprs=0.3*sin(2*PI*" +
                                std::to_string(300 + 20 * f) + "*t)|0.2*sin(2*PI*554*t):s=44100:d=300\" " +
                                (extension == ".flac" ? "-c:a flac" : "-c:a pcm_s16le") + " \"" + path + "\"";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire " + path);
    paths.push_back(path);
  }
  return paths;
}

void drop_from_system_cache(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) continue;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void BM_SixteenColdGos(benchmark::State& state, const std::string& extension) {
  static std::map<std::string, std::vector<std::string>> made;
  if (!made.count(extension)) made[extension] = make_files(extension);
  const auto& paths = made[extension];
  double first_page = 0.0, past_head = 0.0;
  std::uint64_t underruns = 0;
  for (auto _ : state) {
    DecodedAudioCache::Options options;
    options.max_bytes = 64u << 20;  // 16 heads and nothing else
    auto cache = std::make_shared<DecodedAudioCache>(options);
    // The first frame of the first page after the head's.
    const std::size_t past = ((cache->head_frames(RATE) - 1) / FilePager::PAGE_FRAMES + 1) * FilePager::PAGE_FRAMES;

    // Cold GOs without a head: open, first page.
    drop_from_system_cache(paths);
    {
      std::vector<std::jthread> gos;
      std::vector<double> took(FILES);
      for (int f = 0; f < FILES; ++f) {
        gos.emplace_back([&, f] {
          const auto t = Clock::now();
          auto pager = cache->open_pager(paths[f], RATE);
          PageCursor cursor;
          cursor.end = pager->frames();
          pager->attach(&cursor);
          pager->wait_for_page(0, 10.0);
          took[f] = since(t);
          pager->detach(&cursor);
        });
      }
      gos.clear();
      first_page = std::max(first_page, *std::max_element(took.begin(), took.end()));
    }
    for (const auto& path : paths) cache->evict(path);

    // Preloaded heads, the files out of the system's cache again, then 16 GOs read in real time.
    for (const auto& path : paths) cache->preload(path, RATE);
    cache->wait_idle();
    drop_from_system_cache(paths);
    std::vector<FilePagerPtr> pagers;
    for (const auto& path : paths) pagers.push_back(cache->find_pager(path, RATE));
    std::vector<PageCursor> cursors(FILES);
    std::vector<double> ready(FILES, -1.0);
    const auto go = Clock::now();
    for (int f = 0; f < FILES; ++f) {
      cursors[f].end = pagers[f]->frames();
      pagers[f]->attach(&cursors[f]);
    }
    std::vector<float> block(256 * 2);
    while (since(go) < 8.0) {
      const auto pos = static_cast<std::size_t>(since(go) * RATE);
      for (int f = 0; f < FILES; ++f) {
        cursors[f].pos.store(pos);
        if (!pagers[f]->gather(cursors[f], pos, 256, block.data())) ++underruns;
        if (ready[f] < 0.0 && pagers[f]->has(past)) ready[f] = since(go);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int f = 0; f < FILES; ++f) pagers[f]->detach(&cursors[f]);
    past_head = std::max(past_head, *std::max_element(ready.begin(), ready.end()));
  }
  state.counters["first_page"] = first_page;
  state.counters["past_head"] = past_head;
  state.counters["underruns"] = static_cast<double>(underruns);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK_CAPTURE(BM_SixteenColdGos, wav_44k_to_48k, std::string(".wav"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SixteenColdGos, flac_44k_to_48k, std::string(".flac"))->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tvx
