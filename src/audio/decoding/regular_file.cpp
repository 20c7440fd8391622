/*
 * Opens media files for libsndfile and for FFmpeg, both through media_fd, which turns opening
 * errors into AudioDecodeError messages. open_sound_file catches these and returns null with the
 * text, while open_file_io lets them through. For FFmpeg the descriptor sits in a FileIo, passed
 * to read_packet and seek as their opaque pointer. close_file_io must end each context, as it
 * releases the buffer, the FileIo and the descriptor.
 */
#include "audio/decoding/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <cstring>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "audio/decoding/decode.h"
#include "core/user_file.h"

namespace tvx {

namespace {

// Bytes FFmpeg reads at a time from a file (its own file protocol reads as much).
constexpr int IO_BUFFER_BYTES = 64 * 1024;

struct FileIo {
  int fd = -1;
};

int read_packet(void* opaque, std::uint8_t* buffer, int size) {
  const int fd = static_cast<FileIo*>(opaque)->fd;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(size));
    if (got > 0) return static_cast<int>(got);
    // FFmpeg expects this code at the end of a file, not a count of zero.
    if (got == 0) return AVERROR_EOF;
    if (errno != EINTR) return AVERROR(errno);
  }
}

std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
  const int fd = static_cast<FileIo*>(opaque)->fd;
  // A size query: the read position stays where it is.
  if (whence == AVSEEK_SIZE) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return AVERROR(errno);
    return info.st_size;
  }
  // AVSEEK_FORCE is a flag FFmpeg may add to whence; lseek would reject the value with it.
  const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}

// The descriptor of a regular file (user_file.h), its failures as the decoders word them.
int media_fd(const std::string& path) {
  if (path.empty()) throw AudioDecodeError("chemin de fichier invalide");
  try {
    return tvx::open_regular_file(std::filesystem::path(path));
  } catch (const UserFileError& e) {
    if (e.reason() == UserFileError::Reason::NulInPath) throw AudioDecodeError("chemin de fichier invalide");
    // EISDIR is left out so that a directory gets the "not a regular file" message below.
    if (e.reason() == UserFileError::Reason::System && e.system_error() != 0 && e.system_error() != EISDIR) {
      throw AudioDecodeError(std::strerror(e.system_error()));
    }
    throw AudioDecodeError("ce n'est pas un fichier ordinaire");
  }
}

}  // namespace

SNDFILE* open_sound_file(const std::string& path, SF_INFO& info, std::string& error) {
  int fd = -1;
  try {
    fd = media_fd(path);
  } catch (const AudioDecodeError& e) {
    error = e.what();
    return nullptr;
  }
  SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);  // closes fd when it fails
  // With no handle, libsndfile gives the error of the failed open.
  if (!file) error = sf_strerror(nullptr);
  return file;
}

namespace ffmpeg {

AVIOContext* open_file_io(const std::string& path) {
  auto* file = new FileIo{media_fd(path)};
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(IO_BUFFER_BYTES));
  AVIOContext* io = buffer ? avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, file, read_packet, nullptr, seek) : nullptr;
  if (!io) {
    av_free(buffer);
    ::close(file->fd);
    delete file;
    throw AudioDecodeError("mémoire insuffisante");
  }
  return io;
}

void close_file_io(AVIOContext* io) {
  if (!io) return;
  auto* file = static_cast<FileIo*>(io->opaque);
  // Freed through the context, since FFmpeg may have replaced the buffer first given, and
  // avio_context_free leaves it allocated.
  av_freep(&io->buffer);
  avio_context_free(&io);
  if (file) {
    ::close(file->fd);
    delete file;
  }
}

}  // namespace ffmpeg
}  // namespace tvx
