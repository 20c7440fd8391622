// Reading QLab workspaces made by tests/import/make_workspaces.py: a 5,000-cue show
// (time, and the heap's peak against the file's size), the 2^40-leaf doubling chain
// (forty objects, each decoded once), and the refusal of a crafted file one node past
// the bound. The heap is counted by this program's own operator new, so the peak is
// the reader's alone.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "import/workspace.h"

namespace {

// Both are constant-initialised, so allocations made by static constructors before main are
// counted correctly too.
std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

// Counts the usable size rather than the size asked for, because release() can only read the
// usable size back. Using one measure on both sides brings live_bytes back to its earlier value
// once a block is freed.
void counted(void* p) {
  const std::size_t now = live_bytes += malloc_usable_size(p);
  std::size_t peak = peak_bytes.load();
  // A failed exchange reloads peak with the value now stored, so the loop ends when now is
  // recorded or another thread has recorded at least as much.
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
}

void* allocate(std::size_t n, std::size_t alignment) {
  // A request for 0 bytes becomes 1, since malloc(0) may return null and would be taken for
  // exhaustion. The aligned branch rounds the size up to a multiple of the alignment: 100 bytes at
  // 64 gives 163 / 64 * 64 = 128.
  void* p = alignment <= alignof(std::max_align_t) ? std::malloc(n ? n : 1)
                                                   : std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  if (p == nullptr) throw std::bad_alloc();
  counted(p);
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read before free, while the block is still valid.
  live_bytes -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

// Alignment 0 selects the malloc branch. Blocks from either branch go back through free, so every
// delete form can share release().
void* operator new(std::size_t n) { return allocate(n, 0); }
void* operator new[](std::size_t n) { return allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

namespace tvx {
namespace {

namespace fs = std::filesystem;

// The scripts run once, on the first call; the benchmarks call this before their loops, so
// generation is not timed.
const fs::path& fixtures() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "tvx-bench-workspaces";
    fs::create_directories(dir);
    const std::string script = TVX_WORKSPACE_SCRIPT;
    const std::string all = "python3 '" + script + "' '" + dir.string() + "'";
    const std::string big = "python3 '" + script + "' --cues 5000 '" + (dir / "show-5000.qlab5").string() + "'";
    if (std::system(all.c_str()) != 0 || std::system(big.c_str()) != 0) std::abort();
    return dir;
  }();
  return folder;
}

// Every cue of the one list, in order, with the number its index gives.
bool all_cues_read(const Classeur& classeur, int count) {
  if (classeur.listes.size() != 1) return false;
  const DecodedValue* cues = classeur.listes[0]->record()->find("cues");
  if (cues == nullptr || cues->list() == nullptr || cues->list()->size() != static_cast<std::size_t>(count))
    return false;
  for (int i = 0; i < count; ++i) {
    const DecodedValue* number = (*cues->list())[static_cast<std::size_t>(i)]->record()->find("number");
    if (number == nullptr || number->text() == nullptr || *number->text() != std::to_string(i + 1)) return false;
  }
  return true;
}

void BM_ReadWorkspace(benchmark::State& state) {
  const fs::path file = fixtures() / "show-5000.qlab5";
  const auto file_size = static_cast<double>(fs::file_size(file));
  double peak = 0;
  for (auto _ : state) {
    const std::size_t before = live_bytes.load();
    // Starting the peak at the live total leaves only the growth during the read, and keeps the
    // subtraction below from going under zero, as counted() only raises the peak.
    peak_bytes = before;
    const Classeur classeur = lire_fichier(file);
    peak = std::max(peak, static_cast<double>(peak_bytes.load() - before));
    // The peak is already taken, so the strings built by the check do not enter it. The classeur
    // is destroyed after timing resumes, so freeing it is part of the measured time.
    state.PauseTiming();
    if (!all_cues_read(classeur, 5000)) state.SkipWithError("the workspace did not read back cue by cue");
    state.ResumeTiming();
  }
  state.counters["file_MB"] = file_size / (1 << 20);
  state.counters["peak_heap_MB"] = peak / (1 << 20);
  // Heap growth per byte of file: a 10 MB peak for a 2 MB file gives 5.
  state.counters["peak_per_file_byte"] = peak / file_size;
}
BENCHMARK(BM_ReadWorkspace)->Unit(benchmark::kMillisecond);

void BM_ReadDoublingChain(benchmark::State& state) {
  const fs::path file = fixtures() / "chain.qlab5";
  for (auto _ : state) benchmark::DoNotOptimize(lire_fichier(file).listes.size());
}
BENCHMARK(BM_ReadDoublingChain)->Unit(benchmark::kMillisecond);

void BM_RefuseTooManyNodes(benchmark::State& state) {
  const fs::path file = fixtures() / "fail-too-many-nodes.qlab5";
  for (auto _ : state) {
    // The refusal is the expected result, so the time includes throwing and unwinding; only
    // ClasseurIllisible counts as one.
    try {
      lire_fichier(file);
      state.SkipWithError("a file past the node bound was read");
    } catch (const ClasseurIllisible&) {
    }
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_RefuseTooManyNodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx

BENCHMARK_MAIN();
