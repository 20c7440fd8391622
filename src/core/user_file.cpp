/*
 * Opens a file named from outside and reads it whole under a byte cap. read_user_file takes its
 * descriptor from open_regular_file, which has by then refused folders, pipes and devices, and
 * measures and reads through that same descriptor. Refusals decided here leave through fail, those
 * that come with an errno through fail_system, both as UserFileError, and Closer gives the
 * descriptor back on the way out.
 */
#include "core/user_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvx {
namespace {

std::string system_failure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "fichier introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case EISDIR:
      return "c'est un dossier";
    case ENOMEM:
      return "mémoire insuffisante";
    default:
      return "lecture impossible (" + std::generic_category().message(error) + ")";
  }
}

[[noreturn]] void fail(UserFileError::Reason reason, const std::string& why) { throw UserFileError(why, reason); }

[[noreturn]] void fail_system(int error) {
  throw UserFileError(system_failure(error), UserFileError::Reason::System, error);
}

// Closes on scope exit, exceptions included; an fd of -1 means there is nothing to close.
struct Closer {
  int fd;
  ~Closer() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool has_nul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

int open_regular_file(const std::filesystem::path& path) {
  if (path.empty()) fail_system(ENOENT);
  // The system would stop at the NUL and open another path.
  if (has_nul(path.native())) fail(UserFileError::Reason::NulInPath, "le chemin contient un caractère nul");
  // Non-blocking so that a named pipe is refused below instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) fail_system(errno);
  Closer closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail_system(errno);
  if (S_ISDIR(info.st_mode)) fail_system(EISDIR);
  if (!S_ISREG(info.st_mode)) fail(UserFileError::Reason::NotRegular, "ce n'est pas un fichier ordinaire");
  // Only O_NONBLOCK is cleared; the other status flags are kept as read.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) fail_system(errno);
  // The caller owns the descriptor from here: closer would otherwise close it on return.
  closer.fd = -1;
  return fd;
}

std::string read_user_file(const std::filesystem::path& path, std::size_t max_bytes) {
  const int fd = open_regular_file(path);
  const Closer closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) fail_system(errno);
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
    fail(UserFileError::Reason::TooLarge, "fichier trop grand");
  }

  try {
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
      // The file may grow while it is read: the cap holds on what is read.
      if (filled == text.size()) {
        if (text.size() > max_bytes) fail(UserFileError::Reason::TooLarge, "fichier trop grand");
        // Also gives an empty buffer room, as a zero-length read would pass for the end of the
        // file. One byte beyond the cap is enough to detect excess: with max_bytes 100 the buffer
        // stops at 101, and filling it is refused on the next turn.
        text.resize(std::min(text.size() + 65536, max_bytes + 1));
      }
      const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail_system(errno);
      }
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
    return text;
  } catch (const std::bad_alloc&) {
    fail_system(ENOMEM);
  }
}

}  // namespace tvx
