// The one logging facility: spdlog's default logger, with Torvaline's line format
// "HH:MM:SS [LEVEL] message". Parts prefix their lines themselves ("[Playback] ...").
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace tvx {

// Longest message of a log line, in bytes; a longer one is cut, with an ellipsis.
inline constexpr std::size_t MAX_LOG_MESSAGE_BYTES = 8192;

// Installs the default logger, writing to standard output. Called once at start,
// before other threads run; the application adds its log file as a further sink.
void init_logging();

// Adds a sink (the run's log file) to the default logger, with the same format.
void add_log_sink(spdlog::sink_ptr sink);

// The line format of every sink: "HH:MM:SS [LEVEL] message".
std::unique_ptr<spdlog::formatter> make_log_formatter();

// The local date and time as "YYYYMMDD_HHMMSS", which names the run's logs and the
// diagnostic archives.
std::string local_file_stamp();

}  // namespace tvx
