/*
 * Checks the shape of a log line by adding an in-memory sink, logging once at three levels and
 * matching each line that comes out.
 */
#include "logging.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

namespace tvx {
namespace {

TEST(Logging, LinesCarryTimeLevelAndMessage) {
  init_logging();
  std::ostringstream out;
  add_log_sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(out));
  spdlog::info("[TVX] démarrage");
  spdlog::warn("[Playback] en retard");
  spdlog::error("[AudioEngine] échec");
  spdlog::default_logger()->flush();
  // The second bracket is the tag written in the message itself; only the time and level come from
  // the logger.
  const std::regex line(R"(\d\d:\d\d:\d\d \[(INFO|WARNING|ERROR)\] \[\w+\] .+)");
  std::istringstream lines(out.str());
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
