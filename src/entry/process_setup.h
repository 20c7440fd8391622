// The process's own preparation, before the application object exists: Qt's
// environment defaults, FFmpeg kept quiet, and a TLS key-log variable that would make
// every TLS connection of the process fail taken out of the environment.
#pragma once

#include <optional>
#include <string>

namespace tvx::entry {

// First thing in main, on the only thread: QT_LOGGING_RULES and QT_MEDIA_BACKEND get a
// default when absent (a present one, even empty, is the user's and stays), and FFmpeg
// logs nothing. Never fails.
void prepare_process();

// Main thread, after the log is set up: removes SSLKEYLOGFILE from the environment when
// the file it names cannot be opened for appending, logs one warning and returns the
// path; an absent, empty or usable value is left alone (null result).
std::optional<std::string> _neutraliser_sslkeylogfile();

}  // namespace tvx::entry
