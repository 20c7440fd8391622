#include "core/logging.h"

#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/message_throttle.h"
#include "support/log_capture.h"
#include "support/secret_name_lines.h"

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

TEST(Logging, AddressesAreLoggedWithoutTheirUserInformation) {
  LogCapture log;
  spdlog::info("[VideoEngine] flux rtsp://admin:pa55@cam.local/live et http://u@h/x?user=a@b, http://h/p@q");
  spdlog::info("{}", "[Qt] 100 % {} brut");
  EXPECT_EQ(log.text().find("pa55"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("[VideoEngine] flux rtsp://cam.local/live et http://h/x?user=a@b, http://h/p@q\n"),
            std::string::npos)
      << log.text();
  EXPECT_NE(log.text().find("[Qt] 100 % {} brut\n"), std::string::npos) << log.text();
}

// What a line from outside may carry, as the log writes it: the value a secret's name
// announces masked, as the diagnostic archive masks it.
TEST(Logging, ValuesThatSecretsNamesAnnounceAreMasked) {
  LogCapture log;
  for (const testing::MaskedLine& row : testing::SECRET_NAME_LINES) spdlog::info("[TVX] {}", row.in);
  for (const testing::MaskedLine& row : testing::SECRET_NAME_LINES) {
    EXPECT_NE(log.text().find(std::string("[TVX] ") + row.out + "\n"), std::string::npos)
        << row.out << "\n" << log.text();
  }
}

TEST(MessageThrottle, EachDistinctMessagePassesOncePerMinute) {
  MessageThrottle throttle;
  // (message, seconds, let through)
  const std::vector<std::tuple<std::string, double, bool>> steps = {
      {"Unknown PCM cards.pcm.rear", 0.0, true},   {"Unknown PCM cards.pcm.rear", 0.1, false},
      {"Unknown PCM cards.pcm.front", 0.2, true},  {"Unknown PCM cards.pcm.rear", 59.9, false},
      {"Unknown PCM cards.pcm.rear", 60.0, true},  {"Unknown PCM cards.pcm.front", 60.1, false},
      {"Unknown PCM cards.pcm.rear", 119.9, false}, {"Unknown PCM cards.pcm.front", 200.0, true},
  };
  for (const auto& [message, at, passes] : steps) EXPECT_EQ(throttle.admit(message, at), passes) << message << " " << at;
}

TEST(MessageThrottle, EndlesslyNewMessagesAreForgottenNotHoarded) {
  MessageThrottle throttle;
  for (std::size_t i = 0; i < 3 * MessageThrottle::MAX_KEPT; ++i) {
    ASSERT_TRUE(throttle.admit("port " + std::to_string(i), 1.0));
  }
  // The oldest was forgotten to make room: it passes again, within the minute.
  EXPECT_TRUE(throttle.admit("port 0", 2.0));
  EXPECT_FALSE(throttle.admit("port 0", 3.0));
}

}  // namespace
}  // namespace tvx
