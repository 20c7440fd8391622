// Benchmark entry: the settings of the process live in a fresh temporary folder, so
// that a run never reads or writes the user's own settings. `--report [case...]` runs
// the engine report instead of the Google benchmarks (report.cpp), and `--case` is
// one run of one of its cases, in the process the report starts for it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "bench_report.h"
#include "platform/secret_store_linux.h"

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "tvx-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  setenv("TVX_DATA_DIR", folder.c_str(), 1);
  tvx::platform::install_secret_store();
  if (argc > 1 && (std::string(argv[1]) == "--report" || std::string(argv[1]) == "--case")) {
    const std::vector<std::string> args(argv + 2, argv + argc);
    const int status = std::string(argv[1]) == "--report" ? tvx::bench::run_report("/proc/self/exe", args)
                                                          : tvx::bench::run_case(args);
    tvx::close_app();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tvx::close_app();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
