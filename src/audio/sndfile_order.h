// The patch's channel order (L, R, C, LFE, rear L, rear R, ...) for files libsndfile
// reads: shared by the whole decode and the pager, so a long file streamed page by
// page plays its channels where a short one decoded whole does.
#pragma once

#include <cstddef>
#include <vector>

#include <sndfile.h>

namespace tvx {

// For each column in the patch's order, the file's column that goes there; empty when
// the file's order is that already or is not known.
std::vector<int> sndfile_patch_order(SNDFILE* file, const SF_INFO& info);

// Every frame of `data` (frames × from.size() interleaved) in the new order: column c
// takes the old column from[c]. Nothing happens for an empty order.
void reorder_frames(float* data, std::size_t frames, const std::vector<int>& from);

}  // namespace tvx
