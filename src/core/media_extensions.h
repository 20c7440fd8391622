// The program's one set of media file extensions: what counts as an audio, video or
// image file wherever a file becomes a cue (drops, browsing, the readiness check).
// Lower case, leading dot included. Pure functions, any thread. (The audio decoder's
// own sets choose a decoding path; they are another matter.)
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/cue.h"

namespace tvx::media {

inline constexpr std::array<std::string_view, 11> AUDIO_EXTENSIONS{
    ".wav", ".aif", ".aiff", ".caf", ".mp3", ".flac", ".ogg", ".opus", ".m4a", ".aac", ".wma"};
inline constexpr std::array<std::string_view, 12> VIDEO_EXTENSIONS{
    ".mp4", ".m4v", ".mov", ".mkv", ".avi", ".wmv", ".webm", ".mxf", ".prores", ".mpeg", ".mpg", ".flv"};
inline constexpr std::array<std::string_view, 9> IMAGE_EXTENSIONS{
    ".png", ".jpg", ".jpeg", ".bmp", ".gif", ".webp", ".tif", ".tiff", ".ico"};

// The lower-cased extension of the path's file name, dot included: from its last dot,
// except that dots leading the name start none (".wav" has no extension). Empty when none.
std::string file_extension(std::string_view path);

// AUDIO, VIDEO or IMAGE by the path's extension; none for any other file.
std::optional<CueType> media_cue_type(std::string_view path);

// The name a cue made from the file takes: the file name without its folder and its
// last extension, case kept ("scene.final" for "/show/scene.final.MOV").
std::string media_cue_name(std::string_view path);

}  // namespace tvx::media
