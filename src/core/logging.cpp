#include "core/logging.h"

#include "core/credential_mask.h"
#include "core/redaction.h"

#include <ctime>
#include <memory>
#include <string_view>

#include <spdlog/pattern_formatter.h>
#include <spdlog/spdlog.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace tvx {
namespace {

// Level names as the log files have always shown them.
class LevelNameFlag final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    std::string_view name = level_name(msg.level);
    dest.append(name.data(), name.data() + name.size());
  }
  std::unique_ptr<custom_flag_formatter> clone() const override {
    return std::make_unique<LevelNameFlag>();
  }

 private:
  static std::string_view level_name(spdlog::level::level_enum level) {
    switch (level) {
      case spdlog::level::trace:
      case spdlog::level::debug: return "DEBUG";
      case spdlog::level::info: return "INFO";
      case spdlog::level::warn: return "WARNING";
      case spdlog::level::err: return "ERROR";
      case spdlog::level::critical: return "CRITICAL";
      default: return "NOTSET";
    }
  }
};

// The message, every address in it without its user information and every value a
// secret's name announces masked (redact_credentials): whoever logs a text from outside
// (a stream's address, a library's own message, a peer's record), its credentials never
// reach a file. A message past MAX_LOG_MESSAGE_BYTES keeps its start and an ellipsis:
// a text from outside never makes a line that fills a file and rotates the run's start
// away.
class MessageFlag final : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    std::string_view text(msg.payload.data(), msg.payload.size());
    // Cleaned whole before any cut: a cut inside an address could keep its password.
    std::string clean = text.find("://") != std::string_view::npos ? addresses_for_log(text) : std::string(text);
    clean = redact_credentials(clean);
    text = clean;
    const std::string_view kept = utf8_byte_prefix(text, MAX_LOG_MESSAGE_BYTES);
    dest.append(kept.data(), kept.data() + kept.size());
    if (kept.size() < text.size()) {
      constexpr std::string_view ellipsis = "…";
      dest.append(ellipsis.data(), ellipsis.data() + ellipsis.size());
    }
  }
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<MessageFlag>(); }
};

}  // namespace

std::unique_ptr<spdlog::formatter> make_log_formatter() {
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  formatter->add_flag<LevelNameFlag>('*').add_flag<MessageFlag>('&').set_pattern("%H:%M:%S [%*] %&");
  return formatter;
}

void init_logging() {
  auto logger = std::make_shared<spdlog::logger>("tvx", std::make_shared<spdlog::sinks::stdout_sink_mt>());
  logger->set_formatter(make_log_formatter());
  logger->set_level(spdlog::level::debug);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(std::move(logger));
}

void add_log_sink(spdlog::sink_ptr sink) {
  sink->set_formatter(make_log_formatter());
  spdlog::default_logger()->sinks().push_back(std::move(sink));
}

std::string local_file_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t size = std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return std::string(text, size);
}

}  // namespace tvx
