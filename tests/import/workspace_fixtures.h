// The workspaces of make_workspaces.py, written once per test program into a
// temporary folder that goes with the program.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace tvx::testing {

inline const std::filesystem::path& workspace_fixtures() {
  static const auto folder = [] {
    auto made = std::make_unique<TempFolder>("tvx-workspaces");
    const std::string command =
        "python3 '" + std::string(TVX_WORKSPACE_SCRIPT) + "' '" + made->path().string() + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not run " << command;
    return made;
  }();
  return folder->path();
}

inline std::vector<std::uint8_t> fixture_bytes(const std::string& name) {
  const std::string text = read_file(workspace_fixtures() / name);
  return {text.begin(), text.end()};
}

}  // namespace tvx::testing
