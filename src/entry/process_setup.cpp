#include "entry/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "audio/backends/setup.h"

namespace tvx::entry {
namespace {

// The kind of a file-system error, named as the warning line has always named it.
const char* error_kind(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "PermissionError";
    case ENOENT: return "FileNotFoundError";
    case ENOTDIR: return "NotADirectoryError";
    case EISDIR: return "IsADirectoryError";
    default: return "OSError";
  }
}

}  // namespace

void prepare_process() {
  // Qt Multimedia's own categories would otherwise flood the log at every media open.
  setenv("QT_LOGGING_RULES", "qt.multimedia.ffmpeg=false;qt.multimedia=false", 0);
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  try {
    silence_ffmpeg_log();
  } catch (...) {
  }
}

std::optional<std::string> _neutraliser_sslkeylogfile() {
  const char* value = std::getenv("SSLKEYLOGFILE");
  if (!value || *value == '\0') return std::nullopt;
  const std::string path = value;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  const int error = errno;
  unsetenv("SSLKEYLOGFILE");
  const std::string line = std::string("[TLS] SSLKEYLOGFILE retirée de l'environnement, fichier inaccessible (") +
                           error_kind(error) + " : " + path +
                           ") ; souvent posée par l'analyse HTTPS d'un antivirus";
  if (auto* logger = spdlog::default_logger_raw()) logger->log(spdlog::source_loc{}, spdlog::level::warn, line);
  return path;
}

}  // namespace tvx::entry
