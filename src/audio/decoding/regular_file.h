// Media files are opened only when they are regular files, and the opening never
// waits: a path that names a FIFO or a device (a damaged show, an import, a peer's
// record) would otherwise hold the opening thread in open() for ever.
//
// Any thread; nothing shared.
#pragma once

#include <string>

#include <sndfile.h>

extern "C" {
struct AVIOContext;
}

namespace tvx {

// libsndfile on the descriptor of a regular file (core's open_regular_file), closed with
// the file: null, with the reason in `error`, when the path is no regular file or
// libsndfile cannot read it.
SNDFILE* open_sound_file(const std::string& path, SF_INFO& info, std::string& error);

namespace ffmpeg {

// FFmpeg's reading of a local file through that descriptor, with seeking and the
// file's size. Throws AudioDecodeError. Freed, with its descriptor, by close_file_io.
AVIOContext* open_file_io(const std::string& path);
void close_file_io(AVIOContext* io);

}  // namespace ffmpeg
}  // namespace tvx
