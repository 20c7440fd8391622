#include "core/atomic_writer.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/user_file.h"

namespace tvx {
namespace {

constexpr int RENAME_ATTEMPTS = 5;
constexpr auto RENAME_PAUSE = std::chrono::milliseconds(50);

atomic_writer_detail::RenameFunction& rename_function() {
  static atomic_writer_detail::RenameFunction function = [](const char* from, const char* to) {
    return ::rename(from, to);
  };
  return function;
}

[[noreturn]] void throw_errno(AtomicWriteError::Step step, const std::string& what, const std::filesystem::path& path,
                              int error) {
  throw AtomicWriteError(step, what, path, std::error_code(error, std::generic_category()));
}

// Reads the file-creation mask without leaving it changed for other threads:
// /proc holds it; umask() would have to set it to read it.
mode_t creation_mask() {
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      std::string_view text(line);
      if (!text.starts_with("Umask:")) continue;
      text.remove_prefix(6);
      while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
      unsigned mask = 0;
      if (std::from_chars(text.data(), text.data() + text.size(), mask, 8).ec == std::errc{}) {
        std::fclose(status);
        return static_cast<mode_t>(mask);
      }
    }
    std::fclose(status);
  }
  return 022;
}

// Links followed one by one, even to a target that does not exist yet (a dangling
// link is written through, creating its target); a missing target resolves its folder.
std::filesystem::path resolved_target(const std::filesystem::path& path) {
  constexpr int MAX_LINK_HOPS = 40;  // the system's own limit on a chain of links
  std::filesystem::path current = std::filesystem::absolute(path);
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) break;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  std::error_code error;
  std::filesystem::path target = std::filesystem::weakly_canonical(current, error);
  return error ? current : target;
}

// Whether a folder entry is one of the temporary files of `name` (".name.XXXXXX.tmp").
bool is_temporary_of(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  constexpr std::string_view suffix = ".tmp";
  return entry.size() == prefix.size() + 6 + suffix.size() && entry.starts_with(prefix) && entry.ends_with(suffix);
}

// Temporary files left by saves of the same file that were killed before their
// rename: nothing else ever removes them. Only regular files older than the running
// save, so that a save running beside this one keeps its own. Best effort.
void remove_leftover_temporaries(const std::filesystem::path& target, std::filesystem::file_time_type started) {
  const std::string name = target.filename().string();
  std::error_code error;
  std::filesystem::directory_iterator entries(target.parent_path(), error);
  if (error) return;
  for (const auto& entry : entries) {
    const std::string entry_name = entry.path().filename().string();
    if (!is_temporary_of(entry_name, name)) continue;
    std::error_code ignored;
    if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
    const auto written = entry.last_write_time(ignored);
    if (ignored || written >= started) continue;
    std::filesystem::remove(entry.path(), ignored);
  }
}

void write_all(int fd, std::string_view text, const std::filesystem::path& temp) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw_errno(AtomicWriteError::Step::Write, "écriture impossible", temp, errno);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void atomic_writer_detail::set_rename_for_tests(RenameFunction rename) {
  rename_function() = rename ? std::move(rename) : [](const char* from, const char* to) {
    return ::rename(from, to);
  };
}

void write_atomically(const std::filesystem::path& path, std::string_view text, bool to_device) {
  // The system would stop at the NUL and write elsewhere (a folder up, another name).
  if (has_nul(path.native())) {
    throw_errno(AtomicWriteError::Step::CreateTemporary, "le chemin contient un caractère nul", path, EINVAL);
  }
  const auto started = std::filesystem::file_time_type::clock::now();
  const std::filesystem::path target = resolved_target(path);
  const std::filesystem::path folder = target.parent_path();

  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX.tmp")).string();
  int fd = ::mkstemps(pattern.data(), 4);  // created exclusively, owner read and write only
  if (fd < 0) {
    throw_errno(AtomicWriteError::Step::CreateTemporary, "création du fichier temporaire impossible", folder, errno);
  }
  const std::filesystem::path temp = pattern;

  try {
    write_all(fd, text, temp);
    if (to_device && ::fsync(fd) != 0) {
      throw_errno(AtomicWriteError::Step::Write, "écriture sur le disque impossible", temp, errno);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) throw_errno(AtomicWriteError::Step::Write, "fermeture impossible", temp, errno);

    struct stat current {};
    const mode_t bits = ::stat(target.c_str(), &current) == 0 ? (current.st_mode & 07777)
                                                               : (0666 & ~creation_mask());
    (void)::chmod(temp.c_str(), bits);  // a failure keeps the owner-only bits

    for (int attempt = 1;; ++attempt) {
      if (rename_function()(temp.c_str(), target.c_str()) == 0) break;
      const int error = errno;
      const bool refused = error == EACCES || error == EPERM || error == EBUSY;
      if (!refused || attempt == RENAME_ATTEMPTS) {
        throw_errno(AtomicWriteError::Step::Replace, "remplacement impossible", target, error);
      }
      std::this_thread::sleep_for(RENAME_PAUSE);
    }
  } catch (...) {
    if (fd >= 0) ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
  // The new name is an entry of the folder: forced to the device as well, so that a
  // power cut just after a save cannot bring the old content back. Best effort.
  if (const int dir = to_device ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1; dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  remove_leftover_temporaries(target, started);
}

std::string pretty_json(const Json& data) { return data.dump(2, ' ', false, Json::error_handler_t::strict); }

void ecrire_atomique(const std::filesystem::path& path, const Json& data) {
  // Serialised first: a value that cannot be written fails before any file exists.
  write_atomically(path, pretty_json(data));
}

}  // namespace tvx
