// Reading a file the user chose (a show, the settings, a warp file, subtitles, an
// import): the one guarded way, so that a named pipe, a device or a huge file can
// neither block the program nor exhaust its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tvx {

// Size caps per kind of file, far above any real one, so that memory stays bounded
// (with the JSON readers' value limits): a show at its cue cap, of the largest
// ordinary cue records, writes 219 MB (project.h) and every writer of show files
// holds to this cap too; settings are tens of kilobytes, masks
// embedded as images included a few megabytes; a warp file is a grid of at most
// 17 by 17 points; a film's subtitles are about 100 KB.
inline constexpr std::size_t MAX_SHOW_FILE_BYTES = std::size_t{320} << 20;
inline constexpr std::size_t MAX_SETTINGS_FILE_BYTES = std::size_t{16} << 20;
inline constexpr std::size_t MAX_WARP_FILE_BYTES = std::size_t{1} << 20;
inline constexpr std::size_t MAX_SUBTITLE_FILE_BYTES = std::size_t{1} << 20;

// A file that cannot be read; what() is the reason alone, in the operator's words
// ("fichier introuvable", "ce n'est pas un fichier ordinaire", "fichier trop grand"...).
// reason() and system_error() carry the same for a caller that words it in the
// interface's language.
class UserFileError : public std::runtime_error {
 public:
  enum class Reason {
    System,      // the system refused: system_error() is its errno (0 when unknown)
    NotRegular,  // a pipe, a device, a socket
    TooLarge,
    NulInPath,
  };

  explicit UserFileError(const std::string& text, Reason reason = Reason::System, int system_error = 0)
      : std::runtime_error(text), reason_(reason), system_error_(system_error) {}

  Reason reason() const { return reason_; }
  int system_error() const { return system_error_; }

 private:
  Reason reason_;
  int system_error_;
};

// A descriptor of `path` for reading, once it is known to be a regular file: opened
// without blocking (a pipe with no writer, or a device, would hold the opening for
// ever), checked by that descriptor (what is checked is what is read), then made
// blocking for the reads. The one opening of every reader of a file named from outside:
// shows, settings, media, pictures, workspaces. Throws UserFileError (NulInPath,
// NotRegular, or System with EISDIR for a folder). The caller closes it.
int open_regular_file(const std::filesystem::path& path);

// The whole content of a regular file of at most max_bytes. The file is opened
// without blocking (a pipe is refused, never waited on) and links are followed; a
// path holding a NUL byte is refused. Throws UserFileError.
std::string read_user_file(const std::filesystem::path& path, std::size_t max_bytes);

// Whether a path or path text holds a NUL byte: the system would read it cut short.
bool has_nul(std::string_view path);

}  // namespace tvx
