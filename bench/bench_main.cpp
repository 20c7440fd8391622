// Benchmark entry: the settings of the process live in a fresh temporary folder, so
// that a run never reads or writes the user's own settings.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/secret_store_linux.h"

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "tvx-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  setenv("TVX_DATA_DIR", folder.c_str(), 1);
  tvx::platform::install_secret_store();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
