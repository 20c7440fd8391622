#include "core/logging.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace tvx {
namespace {

TEST(Logging, LinesCarryTimeLevelAndMessage) {
  LogCapture log;
  spdlog::info("[TVX] démarrage");
  spdlog::warn("[Playback] en retard");
  spdlog::error("[AudioEngine] échec");
  const std::regex line(R"(\d\d:\d\d:\d\d \[(INFO|WARNING|ERROR)\] \[\w+\] .+)");
  std::istringstream lines(log.text());
  std::vector<std::string> levels;
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    levels.push_back(match[1]);
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"INFO", "WARNING", "ERROR"}));
}

}  // namespace
}  // namespace tvx
