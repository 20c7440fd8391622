// What the usage tests share: a data folder of their own, a clock that reads a given
// date, python3's json module as the independent reader of written texts.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/spawned_process.h"
#include "support/test_files.h"
#include "usage/calendar.h"

namespace tvx::usage::testing {

inline Clock fixed_clock(int year, int month, int day) {
  return [=] { return LocalDate{year, month, day}; };
}

// What Python makes of a JSON file when it reads it and writes it back with its
// defaults (", " and ": ", ASCII only): the text itself when it is byte-exact.
inline std::string python_rewrite(const std::filesystem::path& file) {
  tvx::testing::SpawnedProcess python(
      "/usr/bin/python3",
      {"-c",
       "import json, sys\n"
       "value = json.loads(open(sys.argv[1], encoding='utf-8').read())\n"
       "sys.stdout.write(json.dumps(value))",
       file.string()});
  if (!python.started()) return "<python3 did not start>";
  // Bounded, so that a stuck child fails the test instead of hanging it.
  for (int i = 0; i < 3000 && python.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (python.running() || python.exit_code() != 0) return "<python3 failed: " + python.errors() + ">";
  return python.output();
}

// The same for a text: written to a file of the folder first.
inline std::string python_rewrite(const std::filesystem::path& folder, const std::string& text) {
  const std::filesystem::path file = folder / "python-input.json";
  tvx::testing::write_file(file, text);
  return python_rewrite(file);
}

}  // namespace tvx::usage::testing
