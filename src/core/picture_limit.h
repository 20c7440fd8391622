// The largest picture the program takes from a file, whatever reads it: an image cue's
// or a mask's picture (video/mapping/picture_limits.h) and each picture of a video.
//
// Threads: constants only.
#pragma once

#include <cstdint>

namespace tvx {

// More pixels than this is no photograph (the largest camera sensors make about 150
// megapixels) but a bomb: a few kilobytes of PNG may claim gigabytes.
inline constexpr std::int64_t PICTURE_MAX_MEGAPIXELS = 250;
inline constexpr std::int64_t PICTURE_MAX_PIXELS = PICTURE_MAX_MEGAPIXELS * 1000 * 1000;

}  // namespace tvx
