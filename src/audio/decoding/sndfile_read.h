// What the whole decode and the pager share of reading a file with libsndfile, so
// that a long file streamed page by page plays as a short one decoded whole: the
// patch's channel order (L, R, C, LFE, rear L, rear R, ...) and the rate converter.
#pragma once

#include <cstddef>
#include <vector>

#include <sndfile.h>

#include "audio/decoding/ffmpeg.h"

namespace tvx {

// For each column in the patch's order, the file's column that goes there; empty when
// the file's order is that already or is not known.
std::vector<int> sndfile_patch_order(SNDFILE* file, const SF_INFO& info);

// Every frame of `data` (frames × from.size() interleaved) in the new order: column c
// takes the old column from[c]. Nothing happens for an empty order.
void reorder_frames(float* data, std::size_t frames, const std::vector<int>& from);

// A converter of the file's interleaved float frames to `out_rate`, channels kept as
// they are; throws AudioDecodeError when FFmpeg cannot make one.
ffmpeg::Swr sndfile_converter(const SF_INFO& info, int out_rate);

}  // namespace tvx
